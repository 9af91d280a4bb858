#include "export/core/spreadsheet_program.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/message_text.h"
#include "engine/messages.h"
#include "export/core/xlsx_file.h"

namespace kanaru {

namespace {

bool IsWorkbookFolderName(std::string_view name) {
  if (name.size() != kWorkbookFolderPrefix.size() + 6 || !name.starts_with(kWorkbookFolderPrefix)) return false;
  for (char c : name.substr(kWorkbookFolderPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Closes a descriptor at the end of its scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// True when the open folder `folder` holds the mark file: a regular file of this user (not a link)
// holding exactly kWorkbookFolderMark.
bool HoldsMark(int folder) {
  const std::string name(kWorkbookFolderMarkFile);
  const Descriptor file{::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() ||
      info.st_size != static_cast<off_t>(kWorkbookFolderMark.size()))
    return false;
  std::string text(kWorkbookFolderMark.size(), '\0');
  return ::read(file.fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && text == kWorkbookFolderMark;
}

// Writes the mark file into the new folder; false when that failed.
bool Mark(const std::filesystem::path& folder) {
  const Descriptor file{::open((folder / kWorkbookFolderMarkFile).c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (file.fd < 0) return false;
  return ::write(file.fd, kWorkbookFolderMark.data(), kWorkbookFolderMark.size()) ==
         static_cast<ssize_t>(kWorkbookFolderMark.size());
}

std::filesystem::path NewFolder(const std::filesystem::path& root) {
  std::string pattern = (root / (std::string(kWorkbookFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw WorkbookError(FillIn(msg::kReportFolderFailed, {ShownText(root.string()), std::strerror(errno)}));
  if (!Mark(pattern)) {
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    throw WorkbookError(FillIn(msg::kReportFolderFailed, {ShownText(root.string()), std::strerror(error)}));
  }
  return pattern;
}

}  // namespace

void RemoveOldWorkbookFolders(const std::filesystem::path& root, long max_age_seconds) {
  namespace fs = std::filesystem;
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsWorkbookFolderName(it->path().filename().string())) continue;
    // Opened without following a link, so that what is checked is what is removed.
    const Descriptor folder{::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat info {};
    if (folder.fd < 0 || ::fstat(folder.fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
      continue;
    if (now - info.st_mtime <= max_age_seconds || !HoldsMark(folder.fd)) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

SpreadsheetProgram::SpreadsheetProgram(FileOpener& opener, KanaruXlsxWriteFunction write,
                                       std::filesystem::path temp_root)
    : opener_(opener), write_(write), temp_root_(std::move(temp_root)) {}

bool SpreadsheetProgram::Start() {
  if (!running_) running_ = write_ && opener_.CanOpenWorkbooks();
  return running_;
}

std::string SpreadsheetProgram::StartFailure() const {
  return std::string(write_ ? msg::kNoWorkbookProgram : msg::kXlsxModuleMissing);
}

std::string SpreadsheetProgram::AddWorkbook() {
  books_.push_back("Book" + std::to_string(++added_));
  return books_.back();
}

void SpreadsheetProgram::Discard(bool stop) {
  if (stop) {
    books_.clear();
    added_ = 0;
    running_ = false;
  } else if (!books_.empty()) {
    books_.pop_back();
  }
}

void SpreadsheetProgram::Show(const Workbook& book) {
  std::filesystem::path root = temp_root_;
  if (root.empty()) {
    std::error_code error;
    root = std::filesystem::temp_directory_path(error);
    if (error) throw WorkbookError(FillIn(msg::kReportFolderFailed, {"$TMPDIR", error.message()}));
  }
  RemoveOldWorkbookFolders(root, kWorkbookFolderLifetime);
  const std::filesystem::path folder = NewFolder(root);
  const std::string& first = book.sheets.empty() ? std::string() : book.sheets.front().name;
  const std::filesystem::path file =
      folder / ((first.empty() ? (books_.empty() ? std::string("Book") : books_.back()) : first) + ".xlsx");
  try {
    WriteXlsxFile(book, file, folder, write_);
    if (std::string error; !opener_.Open(file, error)) {
      std::string cause = FillIn(msg::kReportNotOpened, {ShownText(file.string())});
      if (!error.empty()) cause += "\n" + error;
      throw WorkbookError(cause);
    }
  } catch (const WorkbookError&) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    throw;
  }
}

}  // namespace kanaru
