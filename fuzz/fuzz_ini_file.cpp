// libFuzzer target: the settings file reader on arbitrary bytes, from memory. Besides memory
// errors and hangs it checks that
// - the bytes come back unchanged when nothing is written;
// - every value read is at most the value limit in CP932 and holds no line feed (a lone carriage
//   return is part of its line);
// - writing one rate key and one option switch gives back the written values, also after the
//   written bytes are read again, and leaves every other rate key and switch as it read before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cp932.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"

namespace {

using kanaru::IniFile;

struct Snapshot {
  std::array<std::optional<std::string>, kanaru::kRateKeys.size()> rates;
  std::array<bool, kanaru::kOptionSwitches.size()> switches{};
};

Snapshot Read(const IniFile& file) {
  Snapshot out;
  for (std::size_t i = 0; i < kanaru::kRateKeys.size(); ++i) {
    out.rates[i] = file.Find(kanaru::kRateSection, kanaru::kRateKeys[i].key);
  }
  for (std::size_t i = 0; i < kanaru::kOptionSwitches.size(); ++i) {
    const auto& entry = kanaru::kOptionSwitches[i];
    out.switches[i] = file.ReadBool(kanaru::kOptionSection, entry.key, entry.fallback);
  }
  return out;
}

}  // namespace

#define CHECK(condition)                                                             \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "check failed, line %d: %s\n", __LINE__, #condition);    \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile file("unused.ini");
  file.LoadBytes(bytes);
  CHECK(file.Bytes() == bytes);

  const Snapshot before = Read(file);
  for (const auto& value : before.rates) {
    if (!value) continue;
    const auto cp932 = kanaru::ToCp932(*value);
    CHECK(cp932 && cp932->size() <= IniFile::kMaxValueBytes);
    CHECK(value->find('\n') == std::string::npos);
  }
  (void)file.ReadInteger("融資額", "初めてマイホーム", 0);

  const std::size_t rate = size % kanaru::kRateKeys.size();
  const std::size_t option = size % kanaru::kOptionSwitches.size();
  const bool on = !before.switches[option];
  CHECK(file.WriteString(kanaru::kRateSection, kanaru::kRateKeys[rate].key, "1.25"));
  CHECK(file.WriteBool(kanaru::kOptionSection, kanaru::kOptionSwitches[option].key, on));

  Snapshot expected = before;
  expected.rates[rate] = "1.25";
  expected.switches[option] = on;
  IniFile again("unused.ini");
  again.LoadBytes(file.Bytes());
  for (const IniFile* written : {&file, &again}) {
    const Snapshot after = Read(*written);
    CHECK(after.rates == expected.rates);
    CHECK(after.switches == expected.switches);
  }
  return 0;
}
