// Whole-file reads and safe whole-file writes (the settings file, CSV files). Failures throw std::system_error
// whose text names the file and the system's reason.
#pragma once

#include <string>
#include <string_view>

namespace kanaru {

// The file's bytes.
std::string ReadFileBytes(const std::string& path);

// Replaces the file's contents with the bytes, or creates it. The bytes go to a new file in the
// same folder, which is flushed to disk and then renamed over the old one: after a failure (no
// such folder, no right to write, a full disk) the old file is still there whole and no temporary
// file is left. A symbolic link is followed and its target replaced, or created when it does not
// exist yet. Temporary files that earlier saves of the same file left behind when they were killed,
// and that are older than a few minutes, are removed. An existing file that the
// process may not open for writing fails (EACCES, EROFS...) and stays as it is. A replaced file
// keeps its permission bits; a new one gets 0666 less the process's umask.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace kanaru
