#include "export/core/automation.h"

#include <cmath>
#include <charconv>

namespace kanaru {

std::string SheetObject::Path() const {
  std::string path = "ActiveSheet";
  switch (kind) {
    case Kind::Sheet:
      break;
    case Kind::Cell:
      path += ".Cells(" + std::to_string(row) + ", " + std::to_string(col) + ")";
      break;
    case Kind::AllCells:
      path += ".Cells";
      break;
    case Kind::Range:
      path += ".Range(\"" + address + "\")";
      break;
    case Kind::Columns:
      path += ".Columns(\"" + address + "\")";
      break;
  }
  if (entire_column) path += ".EntireColumn";
  return path;
}

std::string ChartObject::Path() const {
  std::string path = "ActiveSheet.ChartObjects(" + std::to_string(chart) + ").Chart";
  switch (kind) {
    case Kind::Chart:
      break;
    case Kind::Axis:
      path += ".Axes(" + std::to_string(index) + ")";
      break;
    case Kind::Series:
      path += ".SeriesCollection(" + std::to_string(index) + ")";
      break;
  }
  return path;
}

std::string_view MemberName(SheetProperty property) {
  switch (property) {
    case SheetProperty::Value: return "Value";
    case SheetProperty::NumberFormat: return "NumberFormat";
    case SheetProperty::BordersWeight: return "Borders.Weight";
    case SheetProperty::BordersColor: return "Borders.Color";
    case SheetProperty::InteriorColor: return "Interior.Color";
    case SheetProperty::FontSize: return "Font.Size";
    case SheetProperty::FontName: return "Font.Name";
    case SheetProperty::FontColor: return "Font.Color";
    case SheetProperty::FontBold: return "Font.Bold";
    case SheetProperty::FontItalic: return "Font.Italic";
    case SheetProperty::FontUnderline: return "Font.Underline";
    case SheetProperty::FontStrikethrough: return "Font.Strikethrough";
    case SheetProperty::Name: return "Name";
    case SheetProperty::PageSetupOrientation: return "PageSetup.Orientation";
    case SheetProperty::PageSetupCenterHeader: return "PageSetup.CenterHeader";
    case SheetProperty::PageSetupZoom: return "PageSetup.Zoom";
    case SheetProperty::PageSetupFitToPagesWide: return "PageSetup.FitToPagesWide";
    case SheetProperty::PageSetupFitToPagesTall: return "PageSetup.FitToPagesTall";
    case SheetProperty::PageSetupPrintTitleRows: return "PageSetup.PrintTitleRows";
    case SheetProperty::PageSetupPrintTitleColumns: return "PageSetup.PrintTitleColumns";
  }
  return "?";
}

std::string_view MemberName(SheetMethod method) {
  switch (method) {
    case SheetMethod::PasteSpecial: return "PasteSpecial";
    case SheetMethod::Select: return "Select";
    case SheetMethod::AutoFit: return "AutoFit";
  }
  return "?";
}

std::string_view MemberName(ApplicationProperty property) {
  switch (property) {
    case ApplicationProperty::DisplayAlerts: return "DisplayAlerts";
    case ApplicationProperty::Visible: return "Visible";
    case ApplicationProperty::WindowState: return "WindowState";
  }
  return "?";
}

std::string_view MemberName(ChartProperty property) {
  switch (property) {
    case ChartProperty::ChartType: return "ChartType";
    case ChartProperty::HasTitle: return "HasTitle";
    case ChartProperty::ChartTitleText: return "ChartTitle.Text";
    case ChartProperty::LegendPosition: return "Legend.Position";
    case ChartProperty::AxisTitleText: return "AxisTitle.Text";
    case ChartProperty::TickLabelsNumberFormat: return "TickLabels.NumberFormat";
    case ChartProperty::SeriesName: return "Name";
  }
  return "?";
}

std::string_view MemberName(ChartSource source) {
  switch (source) {
    case ChartSource::Values: return "Values";
    case ChartSource::XValues: return "XValues";
  }
  return "?";
}

std::string FormatAutomationValue(const AutomationValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  char buffer[64];
  const double number = std::get<double>(value);
  // Whole numbers (as yen amounts) in full: 100000.0, not 1e+05.
  const bool whole = std::isfinite(number) && std::fabs(number) < 1e15 && std::trunc(number) == number;
  std::string text(buffer, whole ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed).ptr
                                 : std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
  if (std::isfinite(number) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

namespace {

std::int32_t ColorArgument(TColor color) { return static_cast<std::int32_t>(color); }

}  // namespace

void Borders::SetWeight(std::int32_t weight) { server_->SetSheet(object_, SheetProperty::BordersWeight, weight); }
void Borders::SetColor(TColor color) { server_->SetSheet(object_, SheetProperty::BordersColor, ColorArgument(color)); }
void Interior::SetColor(TColor color) { server_->SetSheet(object_, SheetProperty::InteriorColor, ColorArgument(color)); }

void Font::SetSize(std::int32_t points) { server_->SetSheet(object_, SheetProperty::FontSize, points); }
void Font::SetName(std::string_view name) { server_->SetSheet(object_, SheetProperty::FontName, std::string(name)); }
void Font::SetColor(TColor color) { server_->SetSheet(object_, SheetProperty::FontColor, ColorArgument(color)); }
void Font::SetBold(bool on) { server_->SetSheet(object_, SheetProperty::FontBold, on); }
void Font::SetItalic(bool on) { server_->SetSheet(object_, SheetProperty::FontItalic, on); }
void Font::SetUnderline(std::int32_t style) { server_->SetSheet(object_, SheetProperty::FontUnderline, style); }
void Font::SetStrikethrough(bool on) { server_->SetSheet(object_, SheetProperty::FontStrikethrough, on); }

void Range::SetValue(const AutomationValue& value) { server_->SetSheet(object_, SheetProperty::Value, value); }
void Range::SetNumberFormat(std::string_view format) {
  server_->SetSheet(object_, SheetProperty::NumberFormat, std::string(format));
}
void Range::PasteSpecial() { server_->CallSheet(object_, SheetMethod::PasteSpecial); }
void Range::Select() { server_->CallSheet(object_, SheetMethod::Select); }
void Range::AutoFit() { server_->CallSheet(object_, SheetMethod::AutoFit); }
Range Range::EntireColumn() const {
  SheetObject object = object_;
  object.entire_column = true;
  return {*server_, std::move(object)};
}

void PageSetup::SetOrientation(std::int32_t orientation) {
  server_->SetSheet({}, SheetProperty::PageSetupOrientation, orientation);
}
void PageSetup::SetCenterHeader(std::string_view header) {
  server_->SetSheet({}, SheetProperty::PageSetupCenterHeader, std::string(header));
}
void PageSetup::SetZoomOff() { server_->SetSheet({}, SheetProperty::PageSetupZoom, false); }

namespace {

// A page count, or False for as many pages as needed.
AutomationValue Pages(std::int32_t pages) { return pages > 0 ? AutomationValue(pages) : AutomationValue(false); }

}  // namespace

void PageSetup::SetFitToPagesWide(std::int32_t pages) {
  server_->SetSheet({}, SheetProperty::PageSetupFitToPagesWide, Pages(pages));
}
void PageSetup::SetFitToPagesTall(std::int32_t pages) {
  server_->SetSheet({}, SheetProperty::PageSetupFitToPagesTall, Pages(pages));
}
void PageSetup::SetPrintTitleRows(std::string_view rows) {
  server_->SetSheet({}, SheetProperty::PageSetupPrintTitleRows, std::string(rows));
}
void PageSetup::SetPrintTitleColumns(std::string_view columns) {
  server_->SetSheet({}, SheetProperty::PageSetupPrintTitleColumns, std::string(columns));
}

Range Worksheet::Cells(std::int32_t row, std::int32_t col) const {
  return {*server_, SheetObject{SheetObject::Kind::Cell, row, col, {}, false}};
}
Range Worksheet::Cells() const { return {*server_, SheetObject{SheetObject::Kind::AllCells, 0, 0, {}, false}}; }
Range Worksheet::Range(std::string_view address) const {
  return {*server_, SheetObject{SheetObject::Kind::Range, 0, 0, std::string(address), false}};
}
Range Worksheet::Columns(std::string_view address) const {
  return {*server_, SheetObject{SheetObject::Kind::Columns, 0, 0, std::string(address), false}};
}
void Worksheet::SetName(std::string_view name) { server_->SetSheet({}, SheetProperty::Name, std::string(name)); }

Chart Worksheet::AddChart(std::int32_t row, std::int32_t col, double width, double height) {
  return {*server_, server_->ChartObjectsAdd(SheetObject{SheetObject::Kind::Cell, row, col, {}, false}, width, height)};
}

void Chart::SetChartType(std::int32_t type) {
  server_->SetChart({ChartObject::Kind::Chart, index_, 0}, ChartProperty::ChartType, type);
}
void Chart::SetHasTitle(bool on) {
  server_->SetChart({ChartObject::Kind::Chart, index_, 0}, ChartProperty::HasTitle, on);
}
void Chart::SetChartTitleText(std::string_view text) {
  server_->SetChart({ChartObject::Kind::Chart, index_, 0}, ChartProperty::ChartTitleText, std::string(text));
}
void Chart::SetLegendPosition(std::int32_t position) {
  server_->SetChart({ChartObject::Kind::Chart, index_, 0}, ChartProperty::LegendPosition, position);
}
Series Chart::NewSeries() { return {*server_, index_, server_->ChartNewSeries(index_)}; }

void Axis::SetHasTitle(bool on) { server_->SetChart(object_, ChartProperty::HasTitle, on); }
void Axis::SetAxisTitleText(std::string_view text) {
  server_->SetChart(object_, ChartProperty::AxisTitleText, std::string(text));
}
void Axis::SetTickLabelsNumberFormat(std::string_view format) {
  server_->SetChart(object_, ChartProperty::TickLabelsNumberFormat, std::string(format));
}

void Series::SetName(std::string_view name) {
  server_->SetChart(object_, ChartProperty::SeriesName, std::string(name));
}
void Series::SetValues(const Range& range) { server_->SetChartSource(object_, ChartSource::Values, range.Object()); }
void Series::SetXValues(const Range& range) { server_->SetChartSource(object_, ChartSource::XValues, range.Object()); }

void Application::SetDisplayAlerts(bool on) { server_->SetApplication(ApplicationProperty::DisplayAlerts, on); }
void Application::SetVisible(bool on) { server_->SetApplication(ApplicationProperty::Visible, on); }
void Application::SetWindowState(std::int32_t state) {
  server_->SetApplication(ApplicationProperty::WindowState, state);
}

}  // namespace kanaru
