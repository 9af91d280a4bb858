#include "export/core/csv_file.h"

#include <cerrno>
#include <system_error>

#include "engine/cp932.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/tatemo.h"
#include "export/core/grid_export.h"
#include "export/core/tstring_list_ex.h"
#include "settings/text_file.h"

namespace kanaru {

std::vector<std::string> ReadCsvFile(const std::string& path) {
  const auto text = FromCp932(ReadFileBytes(path));
  if (!text) throw std::system_error(EILSEQ, std::generic_category(), path);
  TStringListEx list;
  list.SetCSVText(*text);
  return list.Release();
}

std::vector<std::string> ReadTatemoFile(const std::string& path) {
  std::vector<std::string> fields;
  try {
    fields = ReadCsvFile(path);
  } catch (const std::system_error& error) {
    const int code = error.code().value();
    const std::string_view pattern = code == EILSEQ                      ? msg::kTatemoNotShiftJis
                                     : code == ENOENT || code == ENOTDIR ? msg::kTatemoFileMissing
                                                                         : msg::kTatemoFileUnreadable;
    throw ConversionError(FillIn(pattern, {path}));
  }
  for (std::string& field : fields) TrimCellInPlace(field);
  return fields;
}

}  // namespace kanaru
