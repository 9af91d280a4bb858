#include "export/core/recording_automation.h"

namespace kanaru {

void RecordingAutomation::Log(std::string line) {
  log.push_back(std::move(line));
  if (!failed_ && !fail_at.empty() && log.back().starts_with(fail_at)) {
    failed_ = true;
    throw AutomationError("recorded failure at " + log.back());
  }
}

AutomationServer* RecordingAutomation::GetActiveObject() {
  Log("GetActiveObject(\"Excel.Application\")");
  return running ? this : nullptr;
}

AutomationServer* RecordingAutomation::CreateInstance() {
  Log("CreateObject(\"Excel.Application\")");
  if (!startable) return nullptr;
  running = true;
  return this;
}

void RecordingAutomation::WorkbooksAdd() {
  Log("Workbooks.Add");
  series_.clear();
  sheets = 1;
  workbooks.push_back("Book" + std::to_string(++added_));
}

std::int32_t RecordingAutomation::WorkbooksCount() {
  Log("Workbooks.Count");
  return static_cast<std::int32_t>(workbooks.size());
}

std::string RecordingAutomation::WorkbookName(std::int32_t index) {
  Log("Workbooks(" + std::to_string(index) + ").Name");
  if (index < 1 || index > static_cast<std::int32_t>(workbooks.size())) throw AutomationError("no such workbook");
  return workbooks[static_cast<std::size_t>(index - 1)];
}

void RecordingAutomation::ActiveWorkbookClose() {
  Log("ActiveWorkbook.Close");
  if (!workbooks.empty()) workbooks.pop_back();
}

void RecordingAutomation::SetApplication(ApplicationProperty property, const AutomationValue& value) {
  Log(std::string(MemberName(property)) + " := " + FormatAutomationValue(value));
}

void RecordingAutomation::Quit() {
  Log("Quit");
  running = false;
  workbooks.clear();
}

void RecordingAutomation::SetSheet(const SheetObject& object, SheetProperty property, const AutomationValue& value) {
  Log(object.Path() + "." + std::string(MemberName(property)) + " := " + FormatAutomationValue(value));
}

void RecordingAutomation::CallSheet(const SheetObject& object, SheetMethod method) {
  Log(object.Path() + "." + std::string(MemberName(method)));
}

void RecordingAutomation::WorksheetsAdd() {
  Log("ActiveWorkbook.Worksheets.Add");
  series_.clear();
  ++sheets;
}

std::int32_t RecordingAutomation::WorksheetsCount() {
  Log("ActiveWorkbook.Worksheets.Count");
  return sheets;
}

void RecordingAutomation::WorksheetDelete(std::int32_t index) {
  Log("ActiveWorkbook.Worksheets(" + std::to_string(index) + ").Delete");
  if (index < 1 || index > sheets || sheets == 1) throw AutomationError("no sheet to delete");
  --sheets;
}

void RecordingAutomation::WorksheetActivate(std::int32_t index) {
  Log("ActiveWorkbook.Worksheets(" + std::to_string(index) + ").Activate");
}

std::int32_t RecordingAutomation::ChartObjectsAdd(const SheetObject& at, double width, double height) {
  const std::string cell = at.Path();
  Log("ActiveSheet.ChartObjects.Add(" + cell + ".Left, " + cell + ".Top, " + FormatAutomationValue(width) + ", " +
      FormatAutomationValue(height) + ")");
  series_.push_back(0);
  return static_cast<std::int32_t>(series_.size());
}

std::int32_t RecordingAutomation::ChartNewSeries(std::int32_t chart) {
  Log(ChartObject{ChartObject::Kind::Chart, chart, 0}.Path() + ".SeriesCollection.NewSeries");
  if (chart < 1 || chart > static_cast<std::int32_t>(series_.size())) throw AutomationError("no such chart");
  return ++series_[static_cast<std::size_t>(chart - 1)];
}

void RecordingAutomation::SetChart(const ChartObject& object, ChartProperty property, const AutomationValue& value) {
  Log(object.Path() + "." + std::string(MemberName(property)) + " := " + FormatAutomationValue(value));
}

void RecordingAutomation::SetChartSource(const ChartObject& series, ChartSource source, const SheetObject& range) {
  Log(series.Path() + "." + std::string(MemberName(source)) + " := " + range.Path());
}

}  // namespace kanaru
