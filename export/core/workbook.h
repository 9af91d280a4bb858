// A spreadsheet workbook as plain data: its sheets, their cells (value, number format, fill,
// borders), the sheet's font, column widths, page set-up and charts. The exports build one with the
// functions below and hand it to the .xlsx writer (xlsx_file.h); nothing here writes a file.
//
// Texts are placed as a spreadsheet program takes typed text: a text that reads as a number is that
// number (money texts with a thousands separator get the format "#,##0"), and "=" with an R1C1
// formula becomes the formula in A1 form with its computed value. AutoFit sets column widths from
// the widest shown text, in characters of the sheet's font.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "export/core/sheet_values.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// A workbook that cannot be built or written as asked; what() is the cause, for the user.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SheetCell {
  // Empty, a number or a text.
  std::variant<std::monostate, double, std::string> value;
  std::string formula;                 // A1 form with its "=", or empty
  std::optional<double> formula_value;  // the formula's computed value, when it is computed here
  std::string number_format;           // "" = General
  std::optional<TColor> fill;
  std::int32_t border_weight = 0;  // 0 none, 1 hairline, 2 thin, 3 medium, 4 thick (all four sides)
  std::optional<TColor> border_color;
  bool operator==(const SheetCell&) const = default;
};

// The font of every cell of a sheet.
struct SheetFont {
  std::string name;
  std::int32_t size = 0;  // points; 0 = the file's default
  std::optional<TColor> color;
  bool bold = false, italic = false, underline = false, strikethrough = false;
  bool set = false;  // the sheet has a font of its own
  bool operator==(const SheetFont&) const = default;
};

enum class ChartKind { StackedColumns };
enum class LegendPosition { Right, Bottom };

struct ChartSeries {
  std::string name;
  CellRect values, categories;  // one column each, of the chart's sheet
  bool operator==(const ChartSeries&) const = default;
};

struct ChartAxis {
  std::string title;          // "" for none
  std::string number_format;  // of the tick labels; "" = General
  bool operator==(const ChartAxis&) const = default;
};

struct SheetChart {
  int row = 1, col = 1;          // the cell at its top-left corner
  double width = 0, height = 0;  // points
  ChartKind kind = ChartKind::StackedColumns;
  std::string title;
  ChartAxis categories, values;
  LegendPosition legend = LegendPosition::Right;
  std::vector<ChartSeries> series;
  bool operator==(const SheetChart&) const = default;
};

// Whole rows or columns printed on every page, first and last from 1.
using TitleSpan = std::pair<int, int>;

struct PageLayout {
  bool landscape = false;  // on A4
  std::string center_header;
  // Fitted to so many pages across and down (0 for as many as needed); nullopt: not fitted.
  std::optional<std::pair<int, int>> fit;
  std::optional<TitleSpan> title_rows, title_cols;
  // Rows from 1 that start a new printed page, ascending (manual page breaks above them).
  std::vector<int> page_break_rows;
  bool operator==(const PageLayout&) const = default;
};

struct Sheet {
  std::string name;                                 // "" keeps the file's default name
  std::map<std::pair<int, int>, SheetCell> cells;   // by (row, column) from 1
  SheetFont font;
  std::map<int, double> widths;  // column -> width in characters of the sheet's font, set by AutoFit
  PageLayout page;
  std::pair<int, int> selection{1, 1};
  std::vector<SheetChart> charts;

  // The cell at (row, col), made when missing.
  SheetCell& At(int row, int col) { return cells[{row, col}]; }
  // The cell, or nullptr when the sheet has none there.
  const SheetCell* Find(int row, int col) const;
};

struct Workbook {
  std::vector<Sheet> sheets;  // the first one first; a workbook has at least one
  std::size_t active = 0;     // the sheet it opens on
};

// Values: a number, or a text as such (no reading as a number).
void PutNumber(Sheet& sheet, int row, int col, double value);
void PutText(Sheet& sheet, int row, int col, std::string_view text);
// A formula in A1 form ("=SUM(B8:B13)") with its value computed over the sheet (FormulaValue).
void PutFormula(Sheet& sheet, int row, int col, std::string formula);
// A text as typed into the cell (see above). Throws WorkbookError for an R1C1 reference outside
// the sheet.
void PutTyped(Sheet& sheet, int row, int col, std::string_view text);
// A user's text (a field's text): a number when it reads as one, as PutTyped, but never a formula:
// a text beginning with "=" stays that text.
void PutUserText(Sheet& sheet, int row, int col, std::string_view text);
// Tab-separated lines (CR LF or LF) placed from (row, col) on, each field as typed; an empty field
// makes an empty cell.
void PlaceTabText(Sheet& sheet, int row, int col, std::string_view text);

// Formatting of every cell of a rectangle.
void SetNumberFormat(Sheet& sheet, const CellRect& rect, std::string_view format);
void SetFill(Sheet& sheet, const CellRect& rect, TColor color);
void SetBorderWeight(Sheet& sheet, const CellRect& rect, std::int32_t weight);
void SetBorderColor(Sheet& sheet, const CellRect& rect, TColor color);

// The rectangle from (row, col) to (row + row_extent, col + col_extent).
CellRect Block(int row, int col, int row_extent, int col_extent);

// A formula's value over the sheet: SUM of references and ranges, or one reference; nullopt for
// any other formula.
std::optional<double> FormulaValue(const Sheet& sheet, std::string_view formula);
// The value a cell shows in its number format ("" for an empty cell).
std::string ShownText(const Sheet& sheet, int row, int col);
// Fits the columns first to last to their widest shown text, in half-width characters and a
// quarter; columns without text keep their width.
void AutoFitColumns(Sheet& sheet, int first = 1, int last = kSheetCols);

}  // namespace kanaru
