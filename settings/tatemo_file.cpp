#include "settings/tatemo_file.h"

#include <cerrno>
#include <system_error>

#include "engine/cp932.h"
#include "engine/errors.h"
#include "engine/message_text.h"
#include "engine/messages.h"
#include "engine/tstring_list_ex.h"
#include "settings/whole_file.h"

namespace kanaru {

namespace {

// Every line break inside a field (CR LF, CR or LF) as one space.
void LineBreaksAsSpaces(std::string& field) {
  if (field.find_first_of("\r\n") == std::string::npos) return;
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') ++i;
    out += field[i] == '\r' || field[i] == '\n' ? ' ' : field[i];
  }
  field = std::move(out);
}

}  // namespace

TatemoFile ReadTatemoFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::system_error& error) {
    const int code = error.code().value();
    const std::string_view pattern = code == ENOENT || code == ENOTDIR ? msg::kTatemoFileMissing
                                     : code == EFBIG                   ? msg::kTatemoFileTooLarge
                                                                       : msg::kTatemoFileUnreadable;
    throw ConversionError(FillIn(pattern, {ShownText(path)}));
  }
  TatemoFile file;
  TStringListEx list;
  if (const auto text = FromCp932(bytes)) {
    list.SetCSVText(*text);
    file.fields = list.Release();
  } else {
    // Bytes that are not Shift_JIS: the fields before the first that does not convert. The
    // separators are found in the bytes themselves, which no byte of a double-byte character
    // can be mistaken for.
    list.SetCSVText(bytes);
    for (std::string& raw : list.Release()) {
      auto field = FromCp932(raw);
      if (!field) {
        file.undecodable = true;
        break;
      }
      file.fields.push_back(std::move(*field));
    }
  }
  for (std::string& field : file.fields) {
    TrimCellInPlace(field);
    LineBreaksAsSpaces(field);
  }
  return file;
}

}  // namespace kanaru
