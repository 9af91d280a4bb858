// The report's second sheet: the year-by-year repayment schedule of the calculated case (the
// same table as the schedule window) with a chart of the balance at each year's end, stacked by
// loan source. It is written through the automation model once the first sheet is complete.
#pragma once

#include <string>
#include <string_view>

#include "engine/schedule.h"
#include "export/core/automation.h"
#include "export/core/grid_cells.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// The print titles of the schedule sheet: its headings' row and its year column.
inline constexpr std::string_view kScheduleTitleRows = "$1:$1";
inline constexpr std::string_view kScheduleTitleColumns = "$A:$A";

// The schedule sheet's name: "返済予定表", or "返済予定表(2)" when the first sheet has that name.
std::string ScheduleSheetName(std::string_view first_sheet);

// ActiveWorkbook → Worksheets → Add, then on the new sheet, in this order: its name
// (ScheduleSheetName) and PageSetup → CenterHeader := "&A"; the table from A1 row by row, left to
// right (ScheduleTableFigures: headings and row labels as text, figures as numbers, the empty
// balance of the sums row left out); NumberFormat "#,##0" over the figures; the block's borders
// and fills as the payment table's settings give them, and the row labels' fill; the sheet font
// from `font`; auto-fit of all columns (when the settings' AutoFit); the chart two rows below the
// table at column A: stacked columns titled "年末残高", one series per source present named by
// its label, values its year-end balances and categories the year labels, axis titles "年目" and
// "円", value labels "#,##0", legend at the bottom; PageSetup → Orientation as the settings', the
// headings' row and the year column as print titles on every page (PrintTitleRows "$1:$1",
// PrintTitleColumns "$A:$A"), and the page fitted one page across and as many down as needed (Zoom
// := False, FitToPagesWide := 1, FitToPagesTall := False); Cells(1, 1) → Select. Last,
// Worksheets(1) → Activate: the report opens on its first sheet.
void WriteScheduleSheet(Application& application, const RepaymentSchedule& schedule, const XlsGridSettings& settings,
                        const CellFontSpec& font, std::string_view first_sheet);

}  // namespace kanaru
