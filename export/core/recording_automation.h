// An automation application that writes down every call, for the tests of the call order. It is its
// own host: whether an instance runs and whether one can be started are settings of the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/core/automation.h"

namespace kanaru {

class RecordingAutomation : public AutomationServer, public AutomationHost {
 public:
  // An instance runs before the export (GetActiveObject finds it).
  bool running = false;
  // CreateInstance succeeds (and the new instance runs from then on).
  bool startable = true;
  // The names of the open workbooks; Workbooks → Add appends "Book1", "Book2", ... counting the
  // workbooks added by this object, Close drops the last one, Quit all.
  std::vector<std::string> workbooks;
  // The first call whose log line starts with this text throws AutomationError once it is logged.
  std::string fail_at;

  // One line per call: GetActiveObject("Excel.Application"), CreateObject("Excel.Application"),
  // Workbooks.Add, Workbooks.Count, Workbooks(1).Name, ActiveWorkbook.Close,
  // DisplayAlerts := False, Visible := True, WindowState := 1, Quit,
  // ActiveSheet.Cells(7, 1).PasteSpecial, ActiveSheet.Range("A7:F14").Borders.Weight := 2,
  // ActiveSheet.Cells(8, 7).Value := 2.38, ActiveSheet.Name := "本町", ...
  std::vector<std::string> log;

  AutomationServer* GetActiveObject() override;
  AutomationServer* CreateInstance() override;

  void WorkbooksAdd() override;
  std::int32_t WorkbooksCount() override;
  std::string WorkbookName(std::int32_t index) override;
  void ActiveWorkbookClose() override;
  void SetApplication(ApplicationProperty property, const AutomationValue& value) override;
  void Quit() override;
  void SetSheet(const SheetObject& object, SheetProperty property, const AutomationValue& value) override;
  void CallSheet(const SheetObject& object, SheetMethod method) override;

 private:
  void Log(std::string line);
  int added_ = 0;
  bool failed_ = false;
};

}  // namespace kanaru
