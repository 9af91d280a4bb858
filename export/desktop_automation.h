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

// The desktop's program for .xlsx workbooks: `xdg-mime query default` names one, and
// QDesktopServices::openUrl starts it on a file.
class DesktopOpener : public FileOpener {
 public:
  bool CanOpenWorkbooks() override;
  bool Open(const std::filesystem::path& file) override;
};

// The process's automation host (a DesktopOpener over the SystemClipboard, workbooks under the
// system's temporary directory), or the one set by SetDesktopAutomation.
AutomationHost& DesktopAutomation();
// Replaces the process's host (tests); nullptr restores the desktop's. The host outlives its use.
void SetDesktopAutomation(AutomationHost* host);
// The system clipboard as the export sees it.
Clipboard& DesktopClipboard();

}  // namespace kanaru
