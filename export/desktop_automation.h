// The program's spreadsheet application: the .xlsx application of this platform over the system
// clipboard, opening its workbooks with the desktop's program for .xlsx files. One for the
// program's lifetime, so that a second export finds the first one's application running.
#pragma once

#include <filesystem>
#include <string>

#include "export/core/grid_export.h"
#include "export/core/xlsx_automation.h"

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

// The process's automation host (a DesktopOpener over the SystemClipboard, workbooks under the
// system's temporary directory), or the one set by SetDesktopAutomation.
AutomationHost& DesktopAutomation();
// Replaces the process's host (tests); nullptr restores the desktop's. The host outlives its use.
void SetDesktopAutomation(AutomationHost* host);
// The system clipboard as the export sees it.
Clipboard& DesktopClipboard();

}  // namespace kanaru
