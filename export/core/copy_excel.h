// The export grid's spreadsheet export (CopyExcel) and the steps the report shares with it: the
// sheet's name and font, the formatting of a block of cells, and the export sequence itself, which
// builds a workbook (workbook.h) and shows it with the desktop's spreadsheet program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form.h"
#include "export/core/grid_cells.h"
#include "export/core/grid_export.h"
#include "export/core/spreadsheet_program.h"
#include "export/core/workbook.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// Result codes of the export and the report; the table text's own codes (2, -3) pass through.
enum class ExportResult : std::int32_t {
  Exported = 1,
  NoData = 2,
  NotStarted = -1,      // no spreadsheet program on the desktop, or no .xlsx writer
  Failed = -2,          // the workbook could not be built, written or opened
  TooLarge = -3,        // the table's text would pass the clipboard's limit
};

// The A1 address of the rectangle from (row, col) to (row + row_extent, col + col_extent):
// RangeAddress(7, 1, 7, 5) is "A7:F14". Columns are written in letters, A to Z, AA to ZZ and on.
std::string RangeAddress(int row, int col, int row_extent, int col_extent);

// True when no workbook of `books` has that name (compared exactly).
bool NameIsFree(const std::vector<std::string>& books, std::string_view name);

// The sheet font from CellFont: size, name and colour, and the styles the font has. The size in
// points is the pixel height at 96 dots per inch, rounded (12 pixels are 9 points); a size outside
// 1 to 409 points throws WorkbookError.
void SetSheetFont(Sheet& sheet, const CellFontSpec& font);
std::int32_t FontPointSize(const CellFontSpec& font);

// Names the sheet after `name` unless it is empty: while a workbook of `books` has the candidate's
// name, "(k)" is appended for k = 2, 3, ... (the suffixes accumulate: X, X(2), X(2)(3)); then the
// page header shows the sheet's name ("&A"). A name the format refuses throws WorkbookError with
// the reason (SheetNameRefusal). Gives the name set ("" for none).
std::string NameSheet(Sheet& sheet, std::string_view name, const std::vector<std::string>& books);

// The formatting of a block of cells from (row, col) to (row + row_extent, col + col_extent):
// borders' weight, fill with CellColor, the first row's fill with CellTitleColor (when ColumnName),
// borders' colour; a step whose setting is off (bwNone, clNone) is left out.
void FormatBlock(Sheet& sheet, const XlsGridSettings& settings, int row, int col, int row_extent, int col_extent);

// The grid's sheet (FormatSheet): the table's text placed at (StartRow, StartCol), the block's
// borders and fills, the sheet font, the sheet name, auto-fit of every column, the top-left cell
// selected, the settings' orientation. Steps whose setting is off are left out.
Sheet GridSheet(std::string_view table, const XlsGridSettings& settings, const CellFontSpec& font, int col_extent,
                int row_extent, const std::vector<std::string>& books);

// True when the settings' PageOrientation is landscape.
bool Landscape(const XlsGridSettings& settings);

// Builds a workbook from the table's text and the names of the workbooks the program holds, the
// new one last.
using WorkbookBuilder = std::function<Workbook(const std::string& table, const std::vector<std::string>& books)>;

// The export sequence shared by CopyExcel and the report: no data rows (2, msg::kGridNoData when
// ShowErrDlg); the spreadsheet program started unless it runs (none: msg::kExcelNotStarted always,
// with its StartFailure as the box's detail, -1); a new workbook; the table's text, measured
// against `clipboard_limit` as the clipboard copy measures it (a result other than 1 forgets the
// workbook and is returned; the clipboard itself is not touched); `build`; the workbook shown; 1.
// A failure while building or showing it shows msg::kOleError (when ShowErrDlg; a WorkbookError's
// text, the cause, as the box's detail), forgets the workbook (and stops the program when this
// export started it) and gives -2.
ExportResult RunSheetExport(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                            SpreadsheetProgram& program, const WorkbookBuilder& build,
                            std::uint64_t clipboard_limit = kClipboardByteLimit);

// CopyExcel: RunSheetExport with GridSheet over ColCount - 1 columns and the rows of the text.
ExportResult CopyExcel(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font,
                       Notifier& notifier, SpreadsheetProgram& program,
                       std::uint64_t clipboard_limit = kClipboardByteLimit);

}  // namespace kanaru
