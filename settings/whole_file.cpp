#include "settings/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kanaru {

namespace {

[[noreturn]] void Fail(int error, const std::string& path) {
  throw std::system_error(error, std::generic_category(), path);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes everything or returns the errno of the failure (0 when written).
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The file `path` names once symbolic links are followed, whether or not the last target exists
// yet. A relative target counts from the folder of its link.
std::filesystem::path FollowLinks(std::filesystem::path path, const std::string& original) {
  namespace fs = std::filesystem;
  constexpr int kMaxLinks = 40;
  for (int links = 0;; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    if (links == kMaxLinks) Fail(ELOOP, original);
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) Fail(ec.value(), original);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
}

// Temporary files of saves that never finished (the process was killed between creating and
// renaming): "." + name + "." + six letters or digits, as mkostemp makes them. Only regular files
// older than this are taken as abandoned, so a save running at the same time is never touched.
constexpr std::time_t kAbandonedAfterSeconds = 5 * 60;
constexpr std::size_t kTempSuffixLength = 6;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void RemoveAbandonedTemporaries(const std::filesystem::path& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string prefix = "." + name + ".";
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != prefix.size() + kTempSuffixLength || entry.compare(0, prefix.size(), prefix) != 0) continue;
    bool suffix_ok = true;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) suffix_ok = suffix_ok && IsAsciiAlnum(entry[i]);
    struct stat info {};
    if (!suffix_ok || ::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime > kAbandonedAfterSeconds) ::unlink(it->path().c_str());
  }
}

}  // namespace

std::string ReadFileBytes(const std::string& path, std::size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(errno, path);
  auto fail = [&](int error) {
    ::close(fd);
    Fail(error, path);
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(errno);
  if (S_ISDIR(info.st_mode)) fail(EISDIR);
  if (!S_ISREG(info.st_mode)) fail(EINVAL);
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) fail(EFBIG);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > max_bytes - bytes.size()) fail(EFBIG);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  if (path.empty()) Fail(ENOENT, path);
  const fs::path target = FollowLinks(path, path);
  if (!target.has_filename()) Fail(EISDIR, path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  mode_t mode = NewFileMode();
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) Fail(EISDIR, path);
    if (!S_ISREG(old.st_mode)) Fail(kNotRegularFileError, path);
    mode = old.st_mode & 07777;
    // A file the process may not write (read-only) is not replaced behind its back either.
    const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) Fail(errno, path);
    ::close(probe);
  }

  RemoveAbandonedTemporaries(folder, target.filename().string());
  std::string temp_name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> temp(temp_name.begin(), temp_name.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail(errno, path);

  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.data(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.data());
    Fail(error, path);
  }

  // Make the rename itself durable; the new contents are already in place if this fails.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace kanaru
