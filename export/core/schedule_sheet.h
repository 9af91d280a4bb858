// The report's second sheet: the year-by-year repayment schedule of the calculated case (the
// same table as the schedule window) with a chart of the balance at each year's end, stacked by
// loan source, built as data (workbook.h).
#pragma once

#include <string>
#include <string_view>

#include "engine/schedule.h"
#include "export/core/workbook.h"
#include "export/core/grid_cells.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// The print titles of the schedule sheet: its headings' row and its year column.
inline constexpr TitleSpan kScheduleTitleRows = {1, 1};
inline constexpr TitleSpan kScheduleTitleColumns = {1, 1};

// The schedule sheet's name: "返済予定表", or "返済予定表(2)" when the first sheet has that name.
std::string ScheduleSheetName(std::string_view first_sheet);

// The schedule sheet: named ScheduleSheetName, its page header the sheet's name ("&A"); the table
// from A1 (ScheduleTableFigures: headings and row labels as text, figures as numbers with "#,##0",
// the empty balance of the sums row left out), with the block's borders and fills as the payment
// table's settings give them and the row labels' fill; the sheet font from `font`; every column
// fitted (when the settings' AutoFit); the chart two rows below the table at column A: stacked
// columns titled "年末残高", one series per source present named by its label, values its year-end
// balances and categories the year labels, axis titles "年目" and "円", value labels "#,##0",
// legend at the bottom (no chart without sources), starting a printed page of its own (a page
// break above the empty row above it); the settings' orientation, the headings' row
// and the year column as print titles on every page, the page fitted one page across and as many
// down as needed; A1 selected.
//
// With a what-if (`whatIf` not nullptr and not empty) the table is the what-if's schedule (with
// prepayment columns when it has prepayments), and between the table and the chart, from two rows
// below the table, stand the what-if's rows and results: "金利変更" with the headings "年目",
// "金利[%]" and a row per rate change; "繰上返済" with "年目", "融資", "金額[万円]", "方法" and a row
// per prepayment (a part left out when it has no rows); then "総返済額", "利息総額", "利息軽減額"
// (numbers, "#,##0") and "完済" ("28年目"), one a row. Each part has the table's borders and
// fills; the chart stands two rows below the last of them.
Sheet ScheduleSheet(const WhatIfSchedules& schedules, const WhatIf* whatIf, const XlsGridSettings& settings,
                    const CellFontSpec& font, std::string_view first_sheet);

}  // namespace kanaru
