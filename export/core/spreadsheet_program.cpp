#include "export/core/spreadsheet_program.h"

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

std::filesystem::path NewFolder(const std::filesystem::path& root) {
  std::string pattern = (root / (std::string(kWorkbookFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw WorkbookError(FillIn(msg::kReportFolderFailed, {ShownText(root.string()), std::strerror(errno)}));
  return pattern;
}

}  // namespace

void RemoveOldWorkbookFolders(const std::filesystem::path& root, long max_age_seconds) {
  namespace fs = std::filesystem;
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsWorkbookFolderName(it->path().filename().string())) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (now - info.st_mtime <= max_age_seconds) continue;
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
