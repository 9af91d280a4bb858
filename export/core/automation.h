// The spreadsheet application as the export and the report drive it: an automation object model
// with exactly the members they call, named as the application names them ("Excel.Application").
//
// The object classes (Application, Workbooks, Worksheet, Range, ...) are small handles; every
// member call goes, late-bound, to an AutomationServer: one entry for each property write and each
// method, given the object it is made on. An AutomationServer is the application itself: the real
// one builds workbooks and shows them through the desktop (xlsx_automation.h), the recording one
// writes down the calls for the tests (recording_automation.h). A failing member call throws
// AutomationError, as a failed automation call raises in the original.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "export/core/xls_grid_settings.h"

namespace kanaru {

class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An automation argument: a string, a double or a 32-bit integer (true/false are the integers -1/0
// in the application's own terms; here they are written as bool).
using AutomationValue = std::variant<std::string, double, std::int32_t, bool>;

// The object of the active sheet a member is called on.
struct SheetObject {
  enum class Kind { Sheet, Cell, AllCells, Range, Columns };
  Kind kind = Kind::Sheet;
  int row = 0, col = 0;   // Cell: spreadsheet row and column, from 1
  std::string address;    // Range and Columns: an A1 address ("A7:H14", "A:A")
  bool entire_column = false;
  // As the application writes it: ActiveSheet.Cells(7, 1), ActiveSheet.Range("A7:H14").EntireColumn.
  std::string Path() const;
};

enum class SheetProperty {
  Value,
  NumberFormat,
  BordersWeight,
  BordersColor,
  InteriorColor,
  FontSize,
  FontName,
  FontColor,
  FontBold,
  FontItalic,
  FontUnderline,
  FontStrikethrough,
  Name,                  // the sheet's name
  PageSetupOrientation,  // 1 portrait, 2 landscape
  PageSetupCenterHeader,
  PageSetupZoom,              // a percentage, or False: the page is fitted by FitToPagesWide and Tall
  PageSetupFitToPagesWide,    // pages across, or False: as many as needed
  PageSetupFitToPagesTall,    // pages down, or False: as many as needed
  PageSetupPrintTitleRows,    // rows printed atop every page: "$1:$1"
  PageSetupPrintTitleColumns, // columns printed left of every page: "$A:$A"
};
enum class SheetMethod { PasteSpecial, Select, AutoFit };
enum class ApplicationProperty { DisplayAlerts, Visible, WindowState };

// A chart of the active sheet (ActiveSheet.ChartObjects(chart).Chart), one of its axes
// (.Axes(index): 1 categories, 2 values) or one of its series (.SeriesCollection(index)).
struct ChartObject {
  enum class Kind { Chart, Axis, Series };
  Kind kind = Kind::Chart;
  std::int32_t chart = 1;
  std::int32_t index = 0;  // Axis: the axis type; Series: from 1
  std::string Path() const;
};

enum class ChartProperty {
  ChartType,               // the chart: xlColumnClustered 51, xlColumnStacked 52, xlAreaStacked 76
  HasTitle,                // the chart or an axis
  ChartTitleText,          // the chart: ChartTitle.Text
  LegendPosition,          // the chart: Legend.Position (xlLegendPositionBottom -4107, ...)
  AxisTitleText,           // an axis: AxisTitle.Text
  TickLabelsNumberFormat,  // an axis: TickLabels.NumberFormat
  SeriesName,              // a series: Name
};
// A series' data: Values, and XValues (the categories).
enum class ChartSource { Values, XValues };

inline constexpr std::int32_t xlColumnClustered = 51;
inline constexpr std::int32_t xlColumnStacked = 52;
inline constexpr std::int32_t xlAreaStacked = 76;
inline constexpr std::int32_t xlCategory = 1;
inline constexpr std::int32_t xlValue = 2;
inline constexpr std::int32_t xlLegendPositionBottom = -4107;
inline constexpr std::int32_t xlLegendPositionRight = -4152;

// The member name as written after the object: "Borders.Weight", "PageSetup.CenterHeader", ...
std::string_view MemberName(SheetProperty property);
std::string_view MemberName(SheetMethod method);
std::string_view MemberName(ApplicationProperty property);
std::string_view MemberName(ChartProperty property);
std::string_view MemberName(ChartSource source);

// The running spreadsheet application. Every call may throw AutomationError.
class AutomationServer {
 public:
  virtual ~AutomationServer() = default;
  // Workbooks → Add: a new workbook with one sheet, which becomes the active one.
  virtual void WorkbooksAdd() = 0;
  // Workbooks → Count, and Workbooks(index) → Name for index 1 to Count.
  virtual std::int32_t WorkbooksCount() = 0;
  virtual std::string WorkbookName(std::int32_t index) = 0;
  // ActiveWorkbook → Close: closes the active workbook (no prompt when DisplayAlerts is false).
  virtual void ActiveWorkbookClose() = 0;
  virtual void SetApplication(ApplicationProperty property, const AutomationValue& value) = 0;
  virtual void Quit() = 0;
  // ActiveSheet → object → property := value, and ActiveSheet → object → method.
  virtual void SetSheet(const SheetObject& object, SheetProperty property, const AutomationValue& value) = 0;
  virtual void CallSheet(const SheetObject& object, SheetMethod method) = 0;
  // ActiveWorkbook → Worksheets → Add(After := the last sheet): a new sheet at the end, which
  // becomes the active one.
  virtual void WorksheetsAdd() = 0;
  // ActiveWorkbook → Worksheets(index) → Activate, index from 1.
  virtual void WorksheetActivate(std::int32_t index) = 0;
  // ActiveWorkbook → Worksheets → Count.
  virtual std::int32_t WorksheetsCount() = 0;
  // ActiveWorkbook → Worksheets(index) → Delete, index from 1: the sheet is removed (the workbook
  // keeps at least one); when it was the active one, the first sheet becomes active.
  virtual void WorksheetDelete(std::int32_t index) = 0;
  // ActiveSheet → ChartObjects → Add(at.Left, at.Top, width, height), `at` a cell, the size in
  // points: a new chart on the active sheet; gives its index (ChartObjects(index)).
  virtual std::int32_t ChartObjectsAdd(const SheetObject& at, double width, double height) = 0;
  // ActiveSheet → ChartObjects(chart) → Chart → SeriesCollection → NewSeries; gives its index.
  virtual std::int32_t ChartNewSeries(std::int32_t chart) = 0;
  // The chart, an axis or a series → property := value.
  virtual void SetChart(const ChartObject& object, ChartProperty property, const AutomationValue& value) = 0;
  // A series → Values or XValues := a range of the active sheet.
  virtual void SetChartSource(const ChartObject& series, ChartSource source, const SheetObject& range) = 0;
};

// Where the application is found or started ("Excel.Application").
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // The running instance (GetActiveObject); nullptr when none runs.
  virtual AutomationServer* GetActiveObject() = 0;
  // Starts a new instance, which is the running one from then on; nullptr when the application
  // cannot be started (the system's automation error of the original).
  virtual AutomationServer* CreateInstance() = 0;
  // Why the last CreateInstance gave nullptr, for the user to act on; "" when nothing is known.
  virtual std::string StartFailure() const { return {}; }
};

// The object model. Handles are cheap values over the server; names follow the application's.

class Borders {
 public:
  Borders(AutomationServer& server, SheetObject object) : server_(&server), object_(std::move(object)) {}
  void SetWeight(std::int32_t weight);
  void SetColor(TColor color);

 private:
  AutomationServer* server_;
  SheetObject object_;
};

class Interior {
 public:
  Interior(AutomationServer& server, SheetObject object) : server_(&server), object_(std::move(object)) {}
  void SetColor(TColor color);

 private:
  AutomationServer* server_;
  SheetObject object_;
};

class Font {
 public:
  Font(AutomationServer& server, SheetObject object) : server_(&server), object_(std::move(object)) {}
  void SetSize(std::int32_t points);
  void SetName(std::string_view name);
  void SetColor(TColor color);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(std::int32_t style);  // 2: single underline
  void SetStrikethrough(bool on);

 private:
  AutomationServer* server_;
  SheetObject object_;
};

class Range {
 public:
  Range(AutomationServer& server, SheetObject object) : server_(&server), object_(std::move(object)) {}
  void SetValue(const AutomationValue& value);
  void SetNumberFormat(std::string_view format);
  void PasteSpecial();
  void Select();
  void AutoFit();
  Range EntireColumn() const;
  // The object the range stands for.
  const SheetObject& Object() const { return object_; }
  kanaru::Borders Borders() const { return {*server_, object_}; }
  kanaru::Interior Interior() const { return {*server_, object_}; }
  kanaru::Font Font() const { return {*server_, object_}; }

 private:
  AutomationServer* server_;
  SheetObject object_;
};

class PageSetup {
 public:
  explicit PageSetup(AutomationServer& server) : server_(&server) {}
  void SetOrientation(std::int32_t orientation);  // 1 portrait, 2 landscape
  void SetCenterHeader(std::string_view header);
  // Zoom := False: the page is fitted to FitToPagesWide pages across and FitToPagesTall down.
  void SetZoomOff();
  // Pages across or down; 0 is written as False, as many as needed.
  void SetFitToPagesWide(std::int32_t pages);
  void SetFitToPagesTall(std::int32_t pages);
  // Print titles, as addresses of whole rows ("$1:$1") or columns ("$A:$A").
  void SetPrintTitleRows(std::string_view rows);
  void SetPrintTitleColumns(std::string_view columns);

 private:
  AutomationServer* server_;
};

class Axis {
 public:
  Axis(AutomationServer& server, std::int32_t chart, std::int32_t type)
      : server_(&server), object_{ChartObject::Kind::Axis, chart, type} {}
  void SetHasTitle(bool on);
  void SetAxisTitleText(std::string_view text);
  void SetTickLabelsNumberFormat(std::string_view format);

 private:
  AutomationServer* server_;
  ChartObject object_;
};

class Series {
 public:
  Series(AutomationServer& server, std::int32_t chart, std::int32_t index)
      : server_(&server), object_{ChartObject::Kind::Series, chart, index} {}
  void SetName(std::string_view name);
  void SetValues(const Range& range);
  void SetXValues(const Range& range);

 private:
  AutomationServer* server_;
  ChartObject object_;
};

class Chart {
 public:
  Chart(AutomationServer& server, std::int32_t index) : server_(&server), index_(index) {}
  void SetChartType(std::int32_t type);
  void SetHasTitle(bool on);
  void SetChartTitleText(std::string_view text);
  void SetLegendPosition(std::int32_t position);
  kanaru::Axis Axes(std::int32_t type) const { return {*server_, index_, type}; }
  // SeriesCollection → NewSeries.
  kanaru::Series NewSeries();

 private:
  AutomationServer* server_;
  std::int32_t index_;
};

class Worksheet {
 public:
  explicit Worksheet(AutomationServer& server) : server_(&server) {}
  kanaru::Range Cells(std::int32_t row, std::int32_t col) const;
  kanaru::Range Cells() const;
  kanaru::Range Range(std::string_view address) const;
  kanaru::Range Columns(std::string_view address) const;
  void SetName(std::string_view name);
  kanaru::PageSetup PageSetup() const { return kanaru::PageSetup(*server_); }
  // ChartObjects → Add(Cells(row, col).Left, Cells(row, col).Top, width, height) → Chart.
  kanaru::Chart AddChart(std::int32_t row, std::int32_t col, double width, double height);

 private:
  AutomationServer* server_;
};

class Workbook {
 public:
  Workbook(AutomationServer& server, std::int32_t index) : server_(&server), index_(index) {}
  std::string Name() const { return server_->WorkbookName(index_); }

 private:
  AutomationServer* server_;
  std::int32_t index_;
};

class Worksheets {
 public:
  explicit Worksheets(AutomationServer& server) : server_(&server) {}
  // Add(After := the last sheet): the new sheet becomes the active one.
  void Add() { server_->WorksheetsAdd(); }
  // Worksheets(index) → Activate, index from 1.
  void Activate(std::int32_t index) { server_->WorksheetActivate(index); }
  std::int32_t Count() const { return server_->WorksheetsCount(); }
  // Worksheets(index) → Delete, index from 1.
  void Delete(std::int32_t index) { server_->WorksheetDelete(index); }

 private:
  AutomationServer* server_;
};

class ActiveWorkbook {
 public:
  explicit ActiveWorkbook(AutomationServer& server) : server_(&server) {}
  void Close() { server_->ActiveWorkbookClose(); }
  kanaru::Worksheets Worksheets() const { return kanaru::Worksheets(*server_); }

 private:
  AutomationServer* server_;
};

class Workbooks {
 public:
  explicit Workbooks(AutomationServer& server) : server_(&server) {}
  void Add() { server_->WorkbooksAdd(); }
  std::int32_t Count() const { return server_->WorkbooksCount(); }
  // Workbooks(index), from 1.
  kanaru::Workbook Item(std::int32_t index) const { return {*server_, index}; }

 private:
  AutomationServer* server_;
};

class Application {
 public:
  explicit Application(AutomationServer& server) : server_(&server) {}
  kanaru::Workbooks Workbooks() const { return kanaru::Workbooks(*server_); }
  kanaru::ActiveWorkbook ActiveWorkbook() const { return kanaru::ActiveWorkbook(*server_); }
  kanaru::Worksheet ActiveSheet() const { return kanaru::Worksheet(*server_); }
  void SetDisplayAlerts(bool on);
  void SetVisible(bool on);
  void SetWindowState(std::int32_t state);
  void Quit() { server_->Quit(); }

 private:
  AutomationServer* server_;
};

// An argument as the application's call log writes it: "text" quoted, integers plain, doubles with
// a decimal point (2.38, 11.0), True/False.
std::string FormatAutomationValue(const AutomationValue& value);

}  // namespace kanaru
