// The export grid's spreadsheet export (CopyExcel) and the routines the report shares with it:
// RangeAddress, NameIsFree, DiscardWorkbook, the export sequence itself and the formatting steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/form.h"
#include "export/core/automation.h"
#include "export/core/grid_cells.h"
#include "export/core/grid_export.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// Result codes of the export and the report; a clipboard copy's own codes (2, -3) pass through.
enum class ExportResult : std::int32_t {
  Exported = 1,
  NoData = 2,
  NotStarted = -1,      // the application was neither running nor startable
  AutomationFailed = -2,
  TooLarge = -3,
};

// The A1 address of the rectangle from (row, col) to (row + row_extent, col + col_extent):
// RangeAddress(7, 1, 7, 5) is "A7:F14". Columns are written in letters, A to Z, AA to ZZ and on.
std::string RangeAddress(int row, int col, int row_extent, int col_extent);

// True when no open workbook of the application has that name: every workbook's name is read
// (Workbooks → Count, then Workbooks(i) → Name for each) and compared exactly.
bool NameIsFree(const Application& application, std::string_view name);

// Undoes a failed export: DisplayAlerts := False (left so), then Quit when the export started the
// application, else ActiveWorkbook → Close.
void DiscardWorkbook(Application& application, bool created);

// The sheet font from CellFont: Cells → Font → Size, Name, Color, then Bold, Italic, Underline
// (2, single) and Strikethrough, each style only when the font has it. The size in points is the
// pixel height at 96 dots per inch, rounded (12 pixels are 9 points).
void SetSheetFont(Worksheet& sheet, const CellFontSpec& font);
std::int32_t FontPointSize(const CellFontSpec& font);

// Names the active sheet after `name` unless it is empty: while a workbook has the candidate's
// name, "(k)" is appended for k = 2, 3, ... (the suffixes accumulate: X, X(2), X(2)(3)); then
// Name := candidate and PageSetup → CenterHeader := "&A". Gives the name set ("" for none).
std::string NameSheet(Application& application, std::string_view name);

// The formatting of a block of cells from (row, col) to (row + row_extent, col + col_extent):
// borders' weight, fill with CellColor, the first row's fill with CellTitleColor (when ColumnName),
// borders' colour; a step whose setting is off (bwNone, clNone) is left out.
void FormatBlock(Worksheet& sheet, const XlsGridSettings& settings, int row, int col, int row_extent, int col_extent);

// Pastes and formats the grid's block (FormatSheet): paste at (StartRow, StartCol), borders,
// fill, title-row fill, border colour, sheet font, sheet name, auto-fit, select the top-left cell.
// Steps whose setting is off (bwNone, clNone, an empty name, no column names, no auto-fit) are
// left out.
void FormatSheet(Application& application, const XlsGridSettings& settings, const CellFontSpec& font, int col_extent,
                 int row_extent);

// PageSetup → Orientation's code of the settings' PageOrientation: 2 landscape, 1 portrait.
std::int32_t PageOrientationCode(const XlsGridSettings& settings);

// The export sequence shared by CopyExcel and the report: no data rows (2, msg::kGridNoData when
// ShowErrDlg); the running application, else a new one (none: msg::kExcelNotStarted always, with
// the host's StartFailure as the box's detail, -1);
// Workbooks → Add; the clipboard copy (a result other than 1 discards the workbook and is
// returned); `format`; PageSetup → Orientation; `more`, when given (further sheets, once the first
// is complete); Visible := True; WindowState := 1 when the application was already running; 1.
// Any failure after the application was reached shows msg::kOleError (when ShowErrDlg; the
// application's AutomationError text, the cause, as the box's detail), discards the workbook and
// gives -2.
ExportResult RunSheetExport(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                            AutomationHost& host, Clipboard& clipboard,
                            const std::function<void(Application&)>& format,
                            std::uint64_t clipboard_limit = kClipboardByteLimit,
                            const std::function<void(Application&)>& more = {});

// CopyExcel: RunSheetExport with FormatSheet over ColCount - 1 columns and the rows copied.
ExportResult CopyExcel(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font,
                       Notifier& notifier, AutomationHost& host, Clipboard& clipboard,
                       std::uint64_t clipboard_limit = kClipboardByteLimit);

}  // namespace kanaru
