// The program's spreadsheet program: the desktop's program for .xlsx files, which opens the
// workbooks the exports write. One for the program's lifetime, so that a second export finds the
// first one's workbooks. The system clipboard, for the grid's own clipboard copy.
#pragma once

#include <filesystem>
#include <string>

#include "export/core/grid_export.h"
#include "export/core/spreadsheet_program.h"

namespace kanaru {

// The application clipboard's plain text.
class SystemClipboard : public Clipboard {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;
};

// The desktop's program for .xlsx workbooks: `xdg-mime query default` names one, and `xdg-open`
// (found on PATH) starts it on a file.
class DesktopOpener : public FileOpener {
 public:
  // How long Open waits for xdg-open to end.
  static constexpr int kOpenerWaitMs = 2000;

  bool CanOpenWorkbooks() override;
  // Starts xdg-open on the file, in a session of its own with its error output kept, and waits for
  // it up to kOpenerWaitMs: an exit status other than 0, or an end by a signal, is a failure whose
  // `error` is xdg-open's error output (its last few lines) and its exit status. An xdg-open still
  // running then is taken as the program open on the file (a desktop without its own opener runs
  // the program in the foreground); it is reaped whenever it ends.
  bool Open(const std::filesystem::path& file, std::string& error) override;
};

// The process's spreadsheet program (a DesktopOpener, the .xlsx writer of the module
// libkanaru_xlsx.so loaded on the first call, workbooks under the system's temporary directory), or
// the one set by SetDesktopSpreadsheet.
SpreadsheetProgram& DesktopSpreadsheet();
// Replaces the process's spreadsheet program (tests); nullptr restores the desktop's. The program
// outlives its use.
void SetDesktopSpreadsheet(SpreadsheetProgram* program);
// The system clipboard as the grid's clipboard copy sees it.
Clipboard& DesktopClipboard();

}  // namespace kanaru
