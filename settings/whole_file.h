// Whole-file reads and safe whole-file writes (the settings file, CSV files). Failures throw std::system_error
// whose text names the file and the system's reason.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace kanaru {

// The largest file the program reads: 64 MiB, far above any settings or database file.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The file's bytes. Only a regular file (or a symbolic link to one) is read, and it is opened
// without waiting, so that a pipe, a device or a socket in its place can neither block nor flood
// the program: a folder fails with EISDIR, any other file that is not a regular one with EINVAL, a
// file of more than `max_bytes` bytes (also one that grows beyond them while it is read) with EFBIG.
std::string ReadFileBytes(const std::string& path, std::size_t max_bytes = kMaxFileBytes);

// The error of a write whose target exists and is not a regular file (a device, a pipe, a socket):
// such a file is never replaced.
inline constexpr int kNotRegularFileError = EINVAL;

// Whether the two paths name one existing file (the same device and inode, whatever the names and
// links on the way); false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Replaces the file's contents with the bytes, or creates it. The bytes go to a new file in the
// same folder, which is flushed to disk and then renamed over the old one: after a failure (no
// such folder, no right to write, a full disk) the old file is still there whole and no temporary
// file is left. A symbolic link is followed and its target replaced, or created when it does not
// exist yet: the link stays, and the file it names gets the bytes. A target that exists and is no
// regular file (a device, a pipe, a socket) fails with kNotRegularFileError and stays as it is; a
// folder fails with EISDIR. Temporary files that earlier saves of the same file left behind when they were killed,
// and that are older than a few minutes, are removed. An existing file that the
// process may not open for writing fails (EACCES, EROFS...) and stays as it is. A replaced file
// keeps its permission bits; a new one gets 0666 less the process's umask.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace kanaru
