// The property database's reader: the Shift_JIS CSV file the property selection reads its lists
// and properties from, split into fields by the rules of engine/tatemo.h's TatemoFile.
#pragma once

#include <string>

#include "engine/tatemo.h"

namespace kanaru {

// The fields of a property-database file, each trimmed of blanks and control characters at both
// ends and with its line breaks as spaces. A file that is not Shift_JIS gives the fields before the
// first field that is not (TatemoFile::undecodable). Throws ConversionError with a Japanese text
// naming the file when it is missing, cannot be read (a folder, a pipe or a device in its place)
// or is larger than kMaxFileBytes. Serves as the TatemoFileReader of the property selection.
TatemoFile ReadTatemoFile(const std::string& path);

}  // namespace kanaru
