// Reading CSV files: Shift_JIS text, read whole and split by SetCSVText into one flat sequence of
// fields. Used by the export grid's CSV read and by the property database.
#pragma once

#include <string>
#include <vector>

#include "engine/tatemo.h"

namespace kanaru {

// The fields of the file at `path`, as UTF-8, untrimmed. Throws std::system_error naming the file:
// the system's error when it cannot be read, EILSEQ when its bytes are not Shift_JIS (code page 932).
std::vector<std::string> ReadCsvFile(const std::string& path);

// The fields of a property-database file, each trimmed of blanks and control characters at both
// ends and with its line breaks as spaces. A file that is not Shift_JIS gives the fields before the
// first field that is not (TatemoFile::undecodable). Throws ConversionError with a Japanese text
// naming the file when it is missing, cannot be read (a folder, a pipe or a device in its place)
// or is larger than kMaxFileBytes. Serves as the TatemoFileReader of the property selection.
TatemoFile ReadTatemoFile(const std::string& path);

}  // namespace kanaru
