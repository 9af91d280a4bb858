// Reading CSV files: Shift_JIS text, read whole and split by SetCSVText into one flat sequence of
// fields, for the export grid's CSV read (the property database has its own reader,
// settings/tatemo_file.h).
#pragma once

#include <string>
#include <vector>

namespace kanaru {

// The fields of the file at `path`, as UTF-8, untrimmed. Throws std::system_error naming the file:
// the system's error when it cannot be read, EILSEQ when its bytes are not Shift_JIS (code page 932).
std::vector<std::string> ReadCsvFile(const std::string& path);

}  // namespace kanaru
