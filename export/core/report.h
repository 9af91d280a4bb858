// The spreadsheet report of a case ("Excelにｺﾋﾟｰ"): the export sequence of the grid's spreadsheet
// export over the payment grid, with a sheet of its own that adds the loan amounts, the rates, the
// case's conditions, the yearly figures and the purchase costs around the table, and the schedule
// sheet of the results after it. The workbook is built as data (workbook.h) by the functions below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "export/core/copy_excel.h"
#include "export/core/grid_cells.h"
#include "export/core/grid_export.h"
#include "export/core/spreadsheet_program.h"
#include "export/core/workbook.h"
#include "export/core/xls_grid_settings.h"

namespace kanaru {

// What the report reads at the moment it runs: the main window's fields, the options dialog's
// fields (edBankLoanRate), the case state's monthly rates, the payment grid with its export
// settings and CellFont, and the plan of the results the grid holds (PaymentGrid::Results; nullptr
// when it holds none).
struct ReportSources {
  const Form& main;
  const Form& options;
  const CaseState& state;
  const GridCells& grid;
  const XlsGridSettings& settings;
  const CellFontSpec& font;
  const RepaymentPlan* results = nullptr;
  // The plan's what-if, read against `results` (nullptr for none): the schedule sheet shows it.
  const WhatIf* whatIf = nullptr;
};

// "使用する" / "使用しない", and "はい" / "いいえ".
std::string_view UseText(bool flag);
std::string_view YesNoText(bool flag);

// The name the property-name prompt opens with: edTatemoName when the command came from the
// button and the options' cbUseTatemo is checked, else empty.
std::string InitialHouseName(const Form& main, const Form& options, bool from_button);

// The loan column (the loan boxes and the sum of the loans, a formula with its value) and the two
// rate columns beside the table, the rates with the number format "0.00_ ".
void WriteLoanColumns(Sheet& sheet, const ReportSources& sources);
// The conditions above the table, the yearly figures, running costs and purchase costs below it;
// the label fills, the label borders and the auto-fit of column A. With the automatic cost estimate
// (cbOtherPriceAuto) the costs line above the table is the sum of the cost items below it, in 円
// (a formula), not the disabled manual box edOtherPrice, so that the report does not contradict
// its items.
void WriteReportHeader(Sheet& sheet, const ReportSources& sources, std::string_view house_name);
// The report's first sheet: the table's text placed at (StartRow, StartCol), the loan and rate
// columns, the block's borders and fills, the sheet font, the sheet name (NameSheet against
// `books`), the row titles' fill, auto-fit of every column (when the settings' AutoFit, before the
// header exists), the header, the table's top-left cell selected, the settings' orientation, and
// the page fitted to one page across and one down, so that it prints on one page.
Sheet ReportSheet(const ReportSources& sources, std::string_view house_name, std::string_view table,
                  const std::vector<std::string>& books);

// The report's workbook: ReportSheet, and with `schedules` (the results' schedules under
// sources.whatIf) the schedule sheet after it (ScheduleSheet); the workbook opens on its first sheet.
Workbook ReportWorkbook(const ReportSources& sources, std::string_view house_name, std::string_view table,
                        const std::vector<std::string>& books, const WhatIfSchedules* schedules);

// The report: 1 done; 2 the payment grid has no data rows; -1 the desktop has no spreadsheet
// program; -2 a failure while building, writing or opening it; -3 the table's text would pass the
// clipboard's limit (the clipboard itself is left as it is). The sheet is named after
// settings.SheetName; `house_name` is the name the prompt holds. With results (sources.results) a
// second sheet holds their year-by-year schedule; without them the report has the one sheet. A
// schedule that cannot be computed costs only the schedule sheet: the report is shown with
// its first sheet and, once shown, the error box msg::kScheduleSheetNotAdded gives the cause as its
// detail. A failure of the report itself shows msg::kOleError with the failure's cause as the
// detail.
ExportResult BuildReport(const ReportSources& sources, std::string_view house_name, Notifier& notifier,
                         SpreadsheetProgram& program, std::uint64_t clipboard_limit = kClipboardByteLimit);

}  // namespace kanaru
