// Reading CSV files: Shift_JIS text, read whole and split by SetCSVText into one flat sequence of
// fields. Used by the export grid's CSV read and by the property database.
#pragma once

#include <string>
#include <vector>

namespace kanaru {

// The fields of the file at `path`, as UTF-8, untrimmed. Throws std::system_error naming the file:
// the system's error when it cannot be read, EILSEQ when its bytes are not Shift_JIS (code page 932).
std::vector<std::string> ReadCsvFile(const std::string& path);

// The fields of a property-database file, each trimmed of blanks and control characters at both
// ends. Throws ConversionError with a Japanese text naming the file when it is missing or cannot be
// read, or is not Shift_JIS. Serves as the TatemoFileReader of the property selection.
std::vector<std::string> ReadTatemoFile(const std::string& path);

}  // namespace kanaru
