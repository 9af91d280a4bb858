#include "export/core/xlsx_automation.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/message_text.h"
#include "engine/messages.h"

namespace kanaru {

namespace {

constexpr double kDefaultFontPoints = 11;  // the file's default font (Calibri 11)
constexpr double kMaxColumnWidth = 255;

[[noreturn]] void Fail(const std::string& what) { throw AutomationError(what); }

std::int32_t IntArgument(const AutomationValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
  if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int32_t>(std::lround(*real));
  Fail("a number was expected");
}

bool BoolArgument(const AutomationValue& value) { return IntArgument(value) != 0; }

TColor ColorArgument(const AutomationValue& value) { return static_cast<TColor>(IntArgument(value)); }

std::string TextArgument(const AutomationValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  Fail("a text was expected");
}

// A colour of the automation layout 00BBGGRR as the file's 0xRRGGBB; the system colour of window
// texts is black; other values outside 00BBGGRR leave the colour automatic.
std::optional<lxw_color_t> FileColor(TColor color) {
  if (color == clWindowText) return static_cast<lxw_color_t>(LXW_COLOR_BLACK);
  if (color > 0xFFFFFF) return std::nullopt;
  const lxw_color_t rgb = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

uint8_t BorderStyle(std::int32_t weight) {
  switch (weight) {
    case 1: return LXW_BORDER_HAIR;
    case 2: return LXW_BORDER_THIN;
    case 3: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
  }
}

bool WholeColumns(const CellRect& rect) { return rect.top == 1 && rect.bottom == kSheetRows; }

// Sheet names are compared as the spreadsheet program does, without regard to ASCII case.
bool SameSheetName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

constexpr double kLargestChartPoints = 4000;
// The file's default chart, in pixels, that the scales of an inserted chart refer to.
constexpr double kDefaultChartWidth = 480, kDefaultChartHeight = 288;

uint8_t FileChartType(std::int32_t type) {
  switch (type) {
    case xlColumnClustered: return LXW_CHART_COLUMN;
    case xlColumnStacked: return LXW_CHART_COLUMN_STACKED;
    case xlAreaStacked: return LXW_CHART_AREA_STACKED;
    default: return LXW_CHART_NONE;
  }
}

uint8_t FileLegendPosition(std::int32_t position) {
  switch (position) {
    case xlLegendPositionBottom: return LXW_CHART_LEGEND_BOTTOM;
    case xlLegendPositionRight: return LXW_CHART_LEGEND_RIGHT;
    default: return LXW_CHART_LEGEND_NONE;
  }
}

std::filesystem::path NewFolder(const std::filesystem::path& root) {
  std::string pattern = (root / (std::string(kWorkbookFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) Fail(FillIn(msg::kReportFolderFailed, {ShownText(root.string()), std::strerror(errno)}));
  return pattern;
}

// Whole rows ("$1:$1", "1:3") or whole columns ("$A:$A", "A:B") as their first and last number.
std::optional<std::pair<int, int>> TitleSpan(std::string address, bool rows) {
  std::erase(address, '$');
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto number = [rows](std::string_view part) -> int {
    if (!rows) return ColumnNumber(part);
    if (part.empty() || part.size() > 7 || part.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    const int row = std::stoi(std::string(part));
    return row <= kSheetRows ? row : 0;
  };
  const int first = number(std::string_view(address).substr(0, colon));
  const int last = number(std::string_view(address).substr(colon + 1));
  if (first < 1 || last < first) return std::nullopt;
  return std::pair{first, last};
}

// A page count of FitToPagesWide or Tall: a whole number, or False (0) for as many as needed.
std::int32_t PageCount(const AutomationValue& value) {
  const std::int32_t pages = IntArgument(value);
  if (pages < 0 || pages > 32767) Fail("no page count " + FormatAutomationValue(value));
  return pages;
}

// The size in points of a sheet's font, the file's own default (Calibri 11) when it has none.
double FontPoints(const XlsxApplication::SheetFont& font) { return font.size > 0 ? font.size : kDefaultFontPoints; }

// The workbook's default font (its first format, the "Normal" style, in which the spreadsheet
// program measures column widths and default row heights) becomes `font`'s name and size.
void SetDefaultFont(lxw_workbook* workbook, const XlsxApplication::SheetFont& font) {
  lxw_format* normal = STAILQ_FIRST(workbook->formats);
  if (!normal || normal->xf_index != 0) Fail("the workbook has no default format");
  if (!font.name.empty()) format_set_font_name(normal, font.name.c_str());
  if (font.size > 0) format_set_font_size(normal, font.size);
}

bool IsWorkbookFolderName(std::string_view name) {
  if (name.size() != kWorkbookFolderPrefix.size() + 6 || !name.starts_with(kWorkbookFolderPrefix)) return false;
  for (char c : name.substr(kWorkbookFolderPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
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

XlsxApplication::XlsxApplication(FileOpener& opener, Clipboard& clipboard, std::filesystem::path temp_root)
    : opener_(opener), clipboard_(clipboard), temp_root_(std::move(temp_root)) {}

XlsxApplication::Workbook& XlsxApplication::Active() {
  if (books_.empty()) Fail("no workbook is open");
  return books_.back();
}

XlsxApplication::Sheet& XlsxApplication::ActiveSheet() {
  Workbook& book = Active();
  return const_cast<Sheet&>(SheetOf(book, book.active));
}

const XlsxApplication::Sheet& XlsxApplication::SheetOf(const Workbook& book, std::int32_t index) {
  if (index == 1) return book.sheet;
  if (index < 1 || index - 2 >= static_cast<std::int32_t>(book.added.size())) Fail("no sheet " + std::to_string(index));
  return book.added[static_cast<std::size_t>(index - 2)];
}

void XlsxApplication::WorkbooksAdd() {
  Workbook book;
  book.name = "Book" + std::to_string(++added_);
  books_.push_back(std::move(book));
}

void XlsxApplication::WorksheetsAdd() {
  Workbook& book = Active();
  book.added.emplace_back();
  book.active = static_cast<std::int32_t>(book.added.size()) + 1;
}

void XlsxApplication::WorksheetActivate(std::int32_t index) {
  Workbook& book = Active();
  SheetOf(book, index);
  book.active = index;
}

std::int32_t XlsxApplication::WorksheetsCount() { return static_cast<std::int32_t>(Active().added.size()) + 1; }

void XlsxApplication::WorksheetDelete(std::int32_t index) {
  Workbook& book = Active();
  SheetOf(book, index);
  if (book.added.empty()) Fail("the only sheet of a workbook cannot be deleted");
  if (index == 1) {
    book.sheet = std::move(book.added.front());
    book.added.erase(book.added.begin());
  } else {
    book.added.erase(book.added.begin() + (index - 2));
  }
  if (book.active == index)
    book.active = 1;
  else if (book.active > index)
    --book.active;
}

std::int32_t XlsxApplication::WorkbooksCount() { return static_cast<std::int32_t>(books_.size()); }

std::string XlsxApplication::WorkbookName(std::int32_t index) {
  if (index < 1 || index > WorkbooksCount()) Fail("no workbook " + std::to_string(index));
  return books_[static_cast<std::size_t>(index - 1)].name;
}

void XlsxApplication::ActiveWorkbookClose() {
  Active();
  books_.pop_back();
}

void XlsxApplication::SetApplication(ApplicationProperty property, const AutomationValue& value) {
  switch (property) {
    case ApplicationProperty::DisplayAlerts:
      display_alerts_ = BoolArgument(value);
      break;
    case ApplicationProperty::WindowState:
      window_state_ = IntArgument(value);
      break;
    case ApplicationProperty::Visible:
      visible_ = BoolArgument(value);
      if (visible_) Show();
      break;
  }
}

void XlsxApplication::Quit() {
  books_.clear();
  quit_ = true;
}

CellRect XlsxApplication::Bounded(const SheetObject& object) const {
  CellRect rect;
  switch (object.kind) {
    case SheetObject::Kind::Cell:
      if (object.row < 1 || object.row > kSheetRows || object.col < 1 || object.col > kSheetCols)
        Fail("no cell at row " + std::to_string(object.row) + ", column " + std::to_string(object.col));
      rect = {object.row, object.col, object.row, object.col};
      break;
    case SheetObject::Kind::Range:
    case SheetObject::Kind::Columns: {
      const auto parsed = ParseA1Address(object.address);
      if (!parsed) Fail("no range \"" + object.address + "\"");
      rect = *parsed;
      break;
    }
    case SheetObject::Kind::AllCells:
    case SheetObject::Kind::Sheet:
      Fail("not served on the whole sheet");
  }
  if (object.entire_column || object.kind == SheetObject::Kind::Columns || WholeColumns(rect))
    Fail("not served on whole columns");
  return rect;
}

void XlsxApplication::SetCellText(Cell& cell, std::string_view text, int row, int col) {
  cell.formula.clear();
  cell.value = std::monostate{};
  if (text.size() > 1 && text.front() == '=') {
    const auto a1 = R1C1ToA1(text, row, col);
    if (!a1) Fail("a reference of \"" + std::string(text) + "\" is outside the sheet");
    cell.formula = *a1;
  } else if (const auto number = ReadTypedNumber(text)) {
    cell.value = number->value;
    if (cell.number_format.empty()) cell.number_format = number->format;
  } else if (!text.empty()) {
    cell.value = std::string(text);
  }
}

void XlsxApplication::SetSheet(const SheetObject& object, SheetProperty property, const AutomationValue& value) {
  Sheet& sheet = ActiveSheet();
  switch (property) {
    case SheetProperty::Name: {
      const std::string name = TextArgument(value);
      if (const auto refusal = SheetNameRefusal(name)) Fail(*refusal);
      const Workbook& book = Active();
      for (std::int32_t i = 1; i <= static_cast<std::int32_t>(book.added.size()) + 1; ++i)
        if (&SheetOf(book, i) != &sheet && SameSheetName(SheetOf(book, i).name, name))
          Fail(FillIn(msg::kSheetNameTaken, {name}));
      sheet.name = name;
      return;
    }
    case SheetProperty::PageSetupOrientation: {
      const std::int32_t orientation = IntArgument(value);
      if (orientation != 1 && orientation != 2) Fail("no orientation " + std::to_string(orientation));
      sheet.orientation = orientation;
      return;
    }
    case SheetProperty::PageSetupCenterHeader:
      sheet.center_header = TextArgument(value);
      return;
    case SheetProperty::PageSetupZoom:
      // False fits the page; a percentage is not served.
      if (!std::holds_alternative<bool>(value) || std::get<bool>(value)) Fail("Zoom is served as False only");
      sheet.fit_to_pages = true;
      return;
    case SheetProperty::PageSetupFitToPagesWide:
      sheet.fit_wide = PageCount(value);
      return;
    case SheetProperty::PageSetupFitToPagesTall:
      sheet.fit_tall = PageCount(value);
      return;
    case SheetProperty::PageSetupPrintTitleRows:
    case SheetProperty::PageSetupPrintTitleColumns: {
      const bool rows = property == SheetProperty::PageSetupPrintTitleRows;
      const auto span = TitleSpan(TextArgument(value), rows);
      if (!span) Fail("no print titles \"" + TextArgument(value) + "\"");
      (rows ? sheet.title_rows : sheet.title_cols) = span;
      return;
    }
    case SheetProperty::FontSize:
    case SheetProperty::FontName:
    case SheetProperty::FontColor:
    case SheetProperty::FontBold:
    case SheetProperty::FontItalic:
    case SheetProperty::FontUnderline:
    case SheetProperty::FontStrikethrough: {
      if (object.kind != SheetObject::Kind::AllCells || object.entire_column) Fail("a font is served on all cells only");
      SheetFont& font = sheet.font;
      if (property == SheetProperty::FontSize) {
        font.size = IntArgument(value);
        if (font.size < 1 || font.size > 409) Fail("no font size " + std::to_string(font.size));
      } else if (property == SheetProperty::FontName) {
        font.name = TextArgument(value);
      } else if (property == SheetProperty::FontColor) {
        font.color = ColorArgument(value);
      } else if (property == SheetProperty::FontBold) {
        font.bold = BoolArgument(value);
      } else if (property == SheetProperty::FontItalic) {
        font.italic = BoolArgument(value);
      } else if (property == SheetProperty::FontUnderline) {
        font.underline = IntArgument(value);
      } else {
        font.strikethrough = BoolArgument(value);
      }
      font.set = true;
      return;
    }
    default:
      break;
  }
  const CellRect rect = Bounded(object);
  if (property == SheetProperty::BordersWeight && BorderStyle(IntArgument(value)) == LXW_BORDER_NONE)
    Fail("no border weight " + std::to_string(IntArgument(value)));
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int col = rect.left; col <= rect.right; ++col) {
      Cell& cell = sheet.cells[{row, col}];
      switch (property) {
        case SheetProperty::Value:
          if (const auto* text = std::get_if<std::string>(&value)) {
            SetCellText(cell, *text, row, col);
          } else {
            cell.formula.clear();
            if (const auto* flag = std::get_if<bool>(&value))
              cell.value = *flag;
            else if (const auto* number = std::get_if<std::int32_t>(&value))
              cell.value = static_cast<double>(*number);
            else
              cell.value = std::get<double>(value);
          }
          break;
        case SheetProperty::NumberFormat:
          cell.number_format = TextArgument(value);
          break;
        case SheetProperty::BordersWeight:
          cell.border_weight = IntArgument(value);
          break;
        case SheetProperty::BordersColor:
          cell.border_color = ColorArgument(value);
          break;
        case SheetProperty::InteriorColor:
          cell.fill = ColorArgument(value);
          break;
        default:
          break;
      }
    }
  }
}

void XlsxApplication::CallSheet(const SheetObject& object, SheetMethod method) {
  Sheet& sheet = ActiveSheet();
  switch (method) {
    case SheetMethod::AutoFit:
      AutoFit(sheet, object);
      return;
    case SheetMethod::Select: {
      const CellRect rect = Bounded(object);
      sheet.selection = {rect.top, rect.left};
      return;
    }
    case SheetMethod::PasteSpecial: {
      const CellRect at = Bounded(object);
      const std::string text = clipboard_.Text();
      if (text.empty()) Fail("the clipboard holds no text");
      int row = at.top;
      for (std::size_t start = 0; start < text.size(); ++row) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (row > kSheetRows) Fail("the clipboard text runs past the last row");
        int col = at.left;
        for (std::size_t field_start = 0;; ++col) {
          const std::size_t tab = line.find('\t', field_start);
          const std::string_view field = line.substr(field_start, tab == std::string_view::npos ? line.npos : tab - field_start);
          if (col > kSheetCols) Fail("the clipboard text runs past the last column");
          SetCellText(sheet.cells[{row, col}], field, row, col);
          if (tab == std::string_view::npos) break;
          field_start = tab + 1;
        }
      }
      return;
    }
  }
}

std::int32_t XlsxApplication::ChartObjectsAdd(const SheetObject& at, double width, double height) {
  Sheet& sheet = ActiveSheet();
  if (at.kind != SheetObject::Kind::Cell) Fail("a chart is placed at a cell");
  const CellRect cell = Bounded(at);
  for (double size : {width, height})
    if (!(size > 0 && size <= kLargestChartPoints)) Fail("no chart size " + FormatAutomationValue(size));
  Chart chart;
  chart.row = cell.top;
  chart.col = cell.left;
  chart.width = width;
  chart.height = height;
  sheet.charts.push_back(std::move(chart));
  return static_cast<std::int32_t>(sheet.charts.size());
}

XlsxApplication::Chart& XlsxApplication::ChartOf(const ChartObject& object) {
  Sheet& sheet = ActiveSheet();
  if (object.chart < 1 || object.chart > static_cast<std::int32_t>(sheet.charts.size()))
    Fail("no chart " + std::to_string(object.chart));
  Chart& chart = sheet.charts[static_cast<std::size_t>(object.chart - 1)];
  if (object.kind == ChartObject::Kind::Series &&
      (object.index < 1 || object.index > static_cast<std::int32_t>(chart.series.size())))
    Fail("no series " + std::to_string(object.index));
  if (object.kind == ChartObject::Kind::Axis && object.index != xlCategory && object.index != xlValue)
    Fail("no axis " + std::to_string(object.index));
  return chart;
}

std::int32_t XlsxApplication::ChartNewSeries(std::int32_t chart) {
  Chart& target = ChartOf({ChartObject::Kind::Chart, chart, 0});
  target.series.emplace_back();
  return static_cast<std::int32_t>(target.series.size());
}

void XlsxApplication::SetChart(const ChartObject& object, ChartProperty property, const AutomationValue& value) {
  Chart& chart = ChartOf(object);
  using Kind = ChartObject::Kind;
  const Kind kind = object.kind;
  ChartAxis& axis = object.index == xlCategory ? chart.categories : chart.values;
  switch (property) {
    case ChartProperty::ChartType:
      if (kind != Kind::Chart) break;
      if (FileChartType(IntArgument(value)) == LXW_CHART_NONE) Fail("no chart type " + FormatAutomationValue(value));
      chart.type = IntArgument(value);
      return;
    case ChartProperty::HasTitle:
      if (kind == Kind::Series) break;
      (kind == Kind::Chart ? chart.has_title : axis.has_title) = BoolArgument(value);
      return;
    case ChartProperty::ChartTitleText:
      if (kind != Kind::Chart) break;
      if (!chart.has_title) Fail("the chart has no title");
      chart.title = TextArgument(value);
      return;
    case ChartProperty::LegendPosition:
      if (kind != Kind::Chart) break;
      if (FileLegendPosition(IntArgument(value)) == LXW_CHART_LEGEND_NONE)
        Fail("no legend position " + FormatAutomationValue(value));
      chart.legend = IntArgument(value);
      return;
    case ChartProperty::AxisTitleText:
      if (kind != Kind::Axis) break;
      if (!axis.has_title) Fail("the axis has no title");
      axis.title = TextArgument(value);
      return;
    case ChartProperty::TickLabelsNumberFormat:
      if (kind != Kind::Axis) break;
      axis.number_format = TextArgument(value);
      return;
    case ChartProperty::SeriesName:
      if (kind != Kind::Series) break;
      chart.series[static_cast<std::size_t>(object.index - 1)].name = TextArgument(value);
      return;
  }
  Fail("no member " + std::string(MemberName(property)) + " of " + object.Path());
}

void XlsxApplication::SetChartSource(const ChartObject& series, ChartSource source, const SheetObject& range) {
  Chart& chart = ChartOf(series);
  if (series.kind != ChartObject::Kind::Series) Fail("data is given to a series");
  if (range.kind != SheetObject::Kind::Range && range.kind != SheetObject::Kind::Cell) Fail("series data is a range");
  const CellRect rect = Bounded(range);
  if (rect.top != rect.bottom && rect.left != rect.right) Fail("series data is one row or one column");
  ChartSeries& target = chart.series[static_cast<std::size_t>(series.index - 1)];
  (source == ChartSource::Values ? target.values : target.categories) = rect;
}

std::optional<double> XlsxApplication::FormulaValue(const Sheet& sheet, const std::string& formula, int depth) const {
  if (depth > 16) return std::nullopt;
  std::string_view body(formula);
  if (!body.starts_with("=")) return std::nullopt;
  body.remove_prefix(1);
  const bool sum = body.starts_with("SUM(") && body.ends_with(")");
  if (sum) body = body.substr(4, body.size() - 5);
  double total = 0;
  std::size_t parts = 0;
  for (std::size_t start = 0; start <= body.size(); ++parts) {
    std::size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) comma = body.size();
    std::string address(body.substr(start, comma - start));
    std::erase(address, '$');
    const auto rect = ParseA1Address(address);
    if (!rect || WholeColumns(*rect)) return std::nullopt;
    for (auto it = sheet.cells.lower_bound({rect->top, rect->left}); it != sheet.cells.end(); ++it) {
      const auto [row, col] = it->first;
      if (row > rect->bottom) break;
      if (col < rect->left || col > rect->right) continue;
      if (!it->second.formula.empty()) {
        if (const auto value = FormulaValue(sheet, it->second.formula, depth + 1)) total += *value;
      } else if (const auto* number = std::get_if<double>(&it->second.value)) {
        total += *number;
      }
    }
    start = comma + 1;
  }
  if (!sum && parts != 1) return std::nullopt;
  return total;
}

std::string XlsxApplication::ShownText(const Sheet& sheet, int row, int col) const {
  const auto it = sheet.cells.find({row, col});
  if (it == sheet.cells.end()) return {};
  const Cell& cell = it->second;
  if (!cell.formula.empty()) {
    const auto value = FormulaValue(sheet, cell.formula);
    return ShownNumber(value.value_or(0), cell.number_format);
  }
  if (const auto* number = std::get_if<double>(&cell.value)) return ShownNumber(*number, cell.number_format);
  if (const auto* text = std::get_if<std::string>(&cell.value)) return *text;
  if (const auto* flag = std::get_if<bool>(&cell.value)) return *flag ? "TRUE" : "FALSE";
  return {};
}

void XlsxApplication::AutoFit(Sheet& sheet, const SheetObject& object) {
  int first = 1, last = kSheetCols;
  if (object.kind != SheetObject::Kind::AllCells) {
    const auto rect = object.kind == SheetObject::Kind::Cell
                          ? std::optional<CellRect>(CellRect{object.row, object.col, object.row, object.col})
                          : ParseA1Address(object.address);
    if (!rect) Fail("no range \"" + object.address + "\"");
    if (!object.entire_column && !(object.kind == SheetObject::Kind::Columns && WholeColumns(*rect)))
      Fail("AutoFit is served on whole columns only");
    first = rect->left;
    last = rect->right;
  } else if (!object.entire_column) {
    Fail("AutoFit is served on whole columns only");
  }
  // Widths in characters of the sheet's font (a half-width character is one), plus a quarter
  // character of margin; the file's widths are in its default font (WriteSheet).
  std::map<int, int> widest;
  for (const auto& [position, cell] : sheet.cells) {
    const int col = position.second;
    if (col < first || col > last) continue;
    const int cells = TextCells(ShownText(sheet, position.first, col));
    if (cells > 0) widest[col] = std::max(widest[col], cells);
  }
  for (const auto& [col, cells] : widest)
    sheet.widths[col] = std::min(kMaxColumnWidth, cells + 0.25);
}

void XlsxApplication::Show() {
  for (Workbook& book : books_)
    if (book.file.empty()) Write(book);
}

void XlsxApplication::Write(Workbook& book) {
  std::filesystem::path root = temp_root_;
  if (root.empty()) {
    std::error_code error;
    root = std::filesystem::temp_directory_path(error);
    if (error) Fail(FillIn(msg::kReportFolderFailed, {"$TMPDIR", error.message()}));
  }
  RemoveOldWorkbookFolders(root, kWorkbookFolderLifetime);
  const std::filesystem::path folder = NewFolder(root);
  const std::filesystem::path file = folder / ((book.sheet.name.empty() ? book.name : book.sheet.name) + ".xlsx");
  const std::string folder_text = folder.string();
  lxw_workbook_options options{};
  options.tmpdir = const_cast<char*>(folder_text.c_str());
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  auto give_up = [&](const std::string& what) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Fail(what);
  };
  const std::string shown_file = kanaru::ShownText(file.string());
  if (!workbook) give_up(FillIn(msg::kReportNotWritten, {shown_file, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)}));
  try {
    SetDefaultFont(workbook, book.sheet.font);
    const auto count = static_cast<std::int32_t>(book.added.size()) + 1;
    for (std::int32_t index = 1; index <= count; ++index)
      WriteSheet(workbook, SheetOf(book, index), index == book.active, book.sheet.font);
  } catch (const AutomationError& error) {
    workbook_close(workbook);
    give_up(error.what());
  }
  if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR)
    give_up(FillIn(msg::kReportNotWritten, {shown_file, lxw_strerror(error)}));
  if (std::string error; !opener_.Open(file, error)) {
    std::string cause = FillIn(msg::kReportNotOpened, {shown_file});
    if (!error.empty()) cause += "\n" + error;
    give_up(cause);
  }
  book.file = file;
  book.sheet.cells.clear();
  for (Sheet& sheet : book.added) sheet.cells.clear();
}

void XlsxApplication::WriteSheet(lxw_workbook* workbook, const Sheet& sheet, bool active, const SheetFont& book_font) {
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.empty() ? nullptr : sheet.name.c_str());
  if (!worksheet) Fail(SheetNameRefusal(sheet.name).value_or(FillIn(msg::kSheetNameTaken, {sheet.name})));

  // One format per distinct look; the sheet font goes into every one.
  std::map<std::string, lxw_format*> formats;
  auto format_of = [&](const Cell* cell) -> lxw_format* {
    std::string key;
    if (cell) {
      key = cell->number_format + '\x1f' + (cell->fill ? std::to_string(*cell->fill) : "-") + '\x1f' +
            std::to_string(cell->border_weight) + '\x1f' +
            (cell->border_color ? std::to_string(*cell->border_color) : "-");
    }
    if (!sheet.font.set && key.empty()) return nullptr;
    auto& format = formats[key];
    if (format) return format;
    format = workbook_add_format(workbook);
    const SheetFont& font = sheet.font;
    if (!font.name.empty()) format_set_font_name(format, font.name.c_str());
    if (font.size > 0) format_set_font_size(format, font.size);
    if (font.color)
      if (const auto color = FileColor(*font.color)) format_set_font_color(format, *color);
    if (font.bold) format_set_bold(format);
    if (font.italic) format_set_italic(format);
    if (font.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (font.strikethrough) format_set_font_strikeout(format);
    if (cell) {
      if (!cell->number_format.empty()) format_set_num_format(format, cell->number_format.c_str());
      if (cell->fill)
        if (const auto color = FileColor(*cell->fill)) {
          format_set_pattern(format, LXW_PATTERN_SOLID);
          format_set_bg_color(format, *color);
        }
      if (cell->border_weight) {
        format_set_border(format, BorderStyle(cell->border_weight));
        if (cell->border_color)
          if (const auto color = FileColor(*cell->border_color)) format_set_border_color(format, *color);
      }
    }
    return format;
  };

  // Columns: fitted widths, and the sheet font over every column. A width in characters of the
  // sheet's font is turned into characters of the workbook's default font.
  lxw_format* column_format = sheet.font.set ? format_of(nullptr) : nullptr;
  const double width_scale = FontPoints(sheet.font) / FontPoints(book_font);
  int next = 1;
  for (const auto& [col, fitted] : sheet.widths) {
    const double width = std::min(kMaxColumnWidth, std::ceil(fitted * width_scale * 4) / 4);
    if (column_format && col > next)
      worksheet_set_column(worksheet, static_cast<lxw_col_t>(next - 1), static_cast<lxw_col_t>(col - 2),
                           LXW_DEF_COL_WIDTH, column_format);
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), width,
                         column_format);
    next = col + 1;
  }
  if (column_format && next <= kSheetCols)
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(next - 1), kSheetCols - 1, LXW_DEF_COL_WIDTH, column_format);

  for (const auto& [position, cell] : sheet.cells) {
    const auto row = static_cast<lxw_row_t>(position.first - 1);
    const auto col = static_cast<lxw_col_t>(position.second - 1);
    lxw_format* format = format_of(&cell);
    lxw_error error = LXW_NO_ERROR;
    if (!cell.formula.empty()) {
      const auto value = FormulaValue(sheet, cell.formula);
      error = value ? worksheet_write_formula_num(worksheet, row, col, cell.formula.c_str(), format, *value)
                    : worksheet_write_formula(worksheet, row, col, cell.formula.c_str(), format);
    } else if (const auto* number = std::get_if<double>(&cell.value)) {
      error = worksheet_write_number(worksheet, row, col, *number, format);
    } else if (const auto* text = std::get_if<std::string>(&cell.value)) {
      error = worksheet_write_string(worksheet, row, col, text->c_str(), format);
    } else if (const auto* flag = std::get_if<bool>(&cell.value)) {
      error = worksheet_write_boolean(worksheet, row, col, *flag, format);
    } else if (format) {
      error = worksheet_write_blank(worksheet, row, col, format);
    }
    if (error != LXW_NO_ERROR) Fail(std::string("a cell cannot be written: ") + lxw_strerror(error));
  }

  worksheet_set_paper(worksheet, 9);  // A4
  if (sheet.orientation == 2)
    worksheet_set_landscape(worksheet);
  else
    worksheet_set_portrait(worksheet);
  if (!sheet.center_header.empty()) worksheet_set_header(worksheet, ("&C" + sheet.center_header).c_str());
  if (sheet.fit_to_pages)
    worksheet_fit_to_pages(worksheet, static_cast<uint16_t>(sheet.fit_wide), static_cast<uint16_t>(sheet.fit_tall));
  if (sheet.title_rows &&
      worksheet_repeat_rows(worksheet, static_cast<lxw_row_t>(sheet.title_rows->first - 1),
                            static_cast<lxw_row_t>(sheet.title_rows->second - 1)) != LXW_NO_ERROR)
    Fail("the print title rows cannot be set");
  if (sheet.title_cols &&
      worksheet_repeat_columns(worksheet, static_cast<lxw_col_t>(sheet.title_cols->first - 1),
                               static_cast<lxw_col_t>(sheet.title_cols->second - 1)) != LXW_NO_ERROR)
    Fail("the print title columns cannot be set");
  const auto [sel_row, sel_col] = sheet.selection;
  worksheet_set_selection(worksheet, static_cast<lxw_row_t>(sel_row - 1), static_cast<lxw_col_t>(sel_col - 1),
                          static_cast<lxw_row_t>(sel_row - 1), static_cast<lxw_col_t>(sel_col - 1));

  for (const Chart& chart : sheet.charts) {
    lxw_chart* drawn = workbook_add_chart(workbook, FileChartType(chart.type));
    if (!drawn) Fail("the chart cannot be made");
    for (const ChartSeries& series : chart.series) {
      if (!series.values) Fail("a series of the chart has no values");
      lxw_chart_series* added = chart_add_series(drawn, nullptr, nullptr);
      if (!added) Fail("the chart's series cannot be made");
      const CellRect& v = *series.values;
      chart_series_set_values(added, worksheet->name, static_cast<lxw_row_t>(v.top - 1),
                              static_cast<lxw_col_t>(v.left - 1), static_cast<lxw_row_t>(v.bottom - 1),
                              static_cast<lxw_col_t>(v.right - 1));
      if (const auto& c = series.categories)
        chart_series_set_categories(added, worksheet->name, static_cast<lxw_row_t>(c->top - 1),
                                    static_cast<lxw_col_t>(c->left - 1), static_cast<lxw_row_t>(c->bottom - 1),
                                    static_cast<lxw_col_t>(c->right - 1));
      if (!series.name.empty()) chart_series_set_name(added, series.name.c_str());
    }
    if (chart.has_title && !chart.title.empty()) chart_title_set_name(drawn, chart.title.c_str());
    for (const auto& [axis, wanted] :
         {std::pair{drawn->x_axis, &chart.categories}, std::pair{drawn->y_axis, &chart.values}}) {
      if (wanted->has_title && !wanted->title.empty()) chart_axis_set_name(axis, wanted->title.c_str());
      if (!wanted->number_format.empty()) chart_axis_set_num_format(axis, wanted->number_format.c_str());
    }
    chart_legend_set_position(drawn, FileLegendPosition(chart.legend));
    lxw_chart_options placement{};
    placement.x_scale = chart.width * 96 / 72 / kDefaultChartWidth;
    placement.y_scale = chart.height * 96 / 72 / kDefaultChartHeight;
    if (const lxw_error error = worksheet_insert_chart_opt(worksheet, static_cast<lxw_row_t>(chart.row - 1),
                                                           static_cast<lxw_col_t>(chart.col - 1), drawn, &placement);
        error != LXW_NO_ERROR)
      Fail(std::string("the chart cannot be placed: ") + lxw_strerror(error));
  }
  if (active) worksheet_activate(worksheet);
}

XlsxHost::XlsxHost(FileOpener& opener, Clipboard& clipboard, std::filesystem::path temp_root)
    : opener_(opener), clipboard_(clipboard), temp_root_(std::move(temp_root)) {}

XlsxHost::~XlsxHost() = default;

AutomationServer* XlsxHost::GetActiveObject() { return Running(); }

XlsxApplication* XlsxHost::Running() {
  if (running_ && running_->HasQuit()) running_.reset();
  return running_.get();
}

std::string XlsxHost::StartFailure() const { return std::string(msg::kNoWorkbookProgram); }

AutomationServer* XlsxHost::CreateInstance() {
  if (!opener_.CanOpenWorkbooks()) return nullptr;
  running_ = std::make_unique<XlsxApplication>(opener_, clipboard_, temp_root_);
  return running_.get();
}

}  // namespace kanaru
