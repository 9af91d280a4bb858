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
  // The sheets of the active workbook: one after Workbooks → Add, one more for each
  // Worksheets → Add, one less for each Delete.
  std::int32_t sheets = 0;
  // The first call whose log line starts with this text throws AutomationError once it is logged.
  std::string fail_at;

  // One line per call: GetActiveObject("Excel.Application"), CreateObject("Excel.Application"),
  // Workbooks.Add, Workbooks.Count, Workbooks(1).Name, ActiveWorkbook.Close,
  // DisplayAlerts := False, Visible := True, WindowState := 1, Quit,
  // ActiveSheet.Cells(7, 1).PasteSpecial, ActiveSheet.Range("A7:F14").Borders.Weight := 2,
  // ActiveSheet.Cells(8, 7).Value := 2.38, ActiveSheet.Name := "本町",
  // ActiveWorkbook.Worksheets.Add, ActiveWorkbook.Worksheets(1).Activate, ActiveWorkbook.Worksheets.Count,
  // ActiveWorkbook.Worksheets(2).Delete,
  // ActiveSheet.ChartObjects.Add(ActiveSheet.Cells(5, 1).Left, ActiveSheet.Cells(5, 1).Top, 480.0, 288.0),
  // ActiveSheet.ChartObjects(1).Chart.SeriesCollection.NewSeries,
  // ActiveSheet.ChartObjects(1).Chart.SeriesCollection(1).Values := ActiveSheet.Range("E2:E36"), ...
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
  void WorksheetsAdd() override;
  void WorksheetActivate(std::int32_t index) override;
  std::int32_t WorksheetsCount() override;
  void WorksheetDelete(std::int32_t index) override;
  std::int32_t ChartObjectsAdd(const SheetObject& at, double width, double height) override;
  std::int32_t ChartNewSeries(std::int32_t chart) override;
  void SetChart(const ChartObject& object, ChartProperty property, const AutomationValue& value) override;
  void SetChartSource(const ChartObject& series, ChartSource source, const SheetObject& range) override;

 private:
  void Log(std::string line);
  int added_ = 0;
  bool failed_ = false;
  // Series added to each chart of the active sheet (charts counted from 1); a new sheet or
  // workbook starts without charts.
  std::vector<std::int32_t> series_;
};

}  // namespace kanaru
