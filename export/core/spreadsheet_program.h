// The desktop's spreadsheet program as the exports use it: whether the desktop has one, the
// workbooks given to it so far (named Book1, Book2, ... in order, as the program names new
// workbooks), and the showing of a new workbook: written as an .xlsx file (xlsx_file.h) into a new
// folder under the temporary directory and opened with the desktop's program. Showing a workbook
// first removes the program's own folders of earlier days (RemoveOldWorkbookFolders).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/workbook.h"
#include "export/core/xlsx_abi.h"

namespace kanaru {

// The desktop's program for .xlsx workbooks.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // True when the desktop has a program registered to open .xlsx workbooks.
  virtual bool CanOpenWorkbooks() = 0;
  // Opens the file with it; false when that failed, with the opener's own account of the failure
  // in `error` (its error output, its exit status), or "" when it gave none.
  virtual bool Open(const std::filesystem::path& file, std::string& error) = 0;
};

// The folders of the workbooks under the temporary directory: "kanaru-" and six letters or digits.
inline constexpr std::string_view kWorkbookFolderPrefix = "kanaru-";
// The file the program writes into each workbook folder it makes, holding kWorkbookFolderMark: only
// a folder holding it is the program's own. A name of that shape alone proves nothing (a user's
// "kanaru-backup").
inline constexpr std::string_view kWorkbookFolderMarkFile = ".kanaru-workbook-folder";
inline constexpr std::string_view kWorkbookFolderMark = "カナルが報告書のために作ったフォルダです。\n";

// Removes the program's own workbook folders under `root` last changed more than `max_age_seconds`
// ago, with what they hold: real folders (never symbolic links) owned by this user, named
// kWorkbookFolderPrefix and six letters or digits, and holding the mark file (a regular file, not a
// link, of this user, with kWorkbookFolderMark). Every other folder is left, whatever its name.
// Anything that cannot be removed is left.
void RemoveOldWorkbookFolders(const std::filesystem::path& root, long max_age_seconds);
inline constexpr long kWorkbookFolderLifetime = 24 * 60 * 60;

class SpreadsheetProgram {
 public:
  // `write`: the .xlsx writer (xlsx_abi.h), nullptr when its module cannot be loaded. `temp_root`:
  // where the workbooks' folders are made; empty for the system's temporary directory.
  SpreadsheetProgram(FileOpener& opener, KanaruXlsxWriteFunction write, std::filesystem::path temp_root = {});

  // True once an export has started it, until a failed export that started it stops it again.
  bool Running() const { return running_; }
  // Starts it unless it runs: false without a writer or when the desktop has no program for .xlsx
  // workbooks.
  bool Start();
  // Why Start failed, for the user.
  std::string StartFailure() const;

  // The names of the workbooks given to it, in order.
  const std::vector<std::string>& Workbooks() const { return books_; }
  // A new workbook's name, "Book<k>", now among Workbooks().
  std::string AddWorkbook();
  // Undoes a failed export: stops it when `stop` (the export started it: every workbook is
  // forgotten and the names start again from Book1), else forgets the last workbook.
  void Discard(bool stop);

  // Writes `book`, the last workbook added, into a new folder as "<first sheet's name>.xlsx" (or
  // the workbook's name when the sheet keeps its default name) and opens it. Throws WorkbookError
  // with the cause; nothing is left in the temporary directory then.
  void Show(const Workbook& book);

 private:
  FileOpener& opener_;
  KanaruXlsxWriteFunction write_;
  std::filesystem::path temp_root_;
  std::vector<std::string> books_;
  int added_ = 0;
  bool running_ = false;
};

}  // namespace kanaru
