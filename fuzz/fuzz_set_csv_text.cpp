// libFuzzer target: TStringListEx::SetCSVText on arbitrary bytes. Besides memory errors and hangs
// it checks that the fields, each written back enclosed in double quotes, split into the same
// fields again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/tstring_list_ex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kanaru::TStringListEx list;
  list.SetCSVText(text);

  std::size_t field_bytes = 0;
  std::string quoted;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    field_bytes += list[i].size();
    if (i > 0) quoted += ',';
    quoted += '"';
    for (char c : list[i]) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    quoted += '"';
  }
  if (field_bytes > size) std::abort();

  kanaru::TStringListEx again;
  again.SetCSVText(quoted);
  if (again.Strings() != list.Strings()) std::abort();
  return 0;
}
