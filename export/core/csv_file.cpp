#include "export/core/csv_file.h"

#include <cerrno>
#include <system_error>

#include "engine/cp932.h"
#include "engine/tstring_list_ex.h"
#include "settings/whole_file.h"

namespace kanaru {

std::vector<std::string> ReadCsvFile(const std::string& path) {
  const auto text = FromCp932(ReadFileBytes(path));
  if (!text) throw std::system_error(EILSEQ, std::generic_category(), path);
  TStringListEx list;
  list.SetCSVText(*text);
  return list.Release();
}

}  // namespace kanaru
