// The spreadsheet report of a case ("Excelにｺﾋﾟｰ"): the export sequence of the grid's spreadsheet
// export over the payment grid, with a formatting step of its own that adds the loan amounts, the
// rates, the case's conditions, the yearly figures and the purchase costs around the pasted table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/repayment_plan.h"
#include "export/core/automation.h"
#include "export/core/copy_excel.h"
#include "export/core/grid_cells.h"
#include "export/core/grid_export.h"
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
};

// "使用する" / "使用しない", and "はい" / "いいえ".
std::string_view UseText(bool flag);
std::string_view YesNoText(bool flag);

// The name the property-name prompt opens with: edTatemoName when the command came from the
// button and the options' cbUseTatemo is checked, else empty.
std::string InitialHouseName(const Form& main, const Form& options, bool from_button);

// The loan column (the loan boxes and the sum formula) and the two rate columns beside the table,
// column by column, then the rates' number format "0.00_ ".
void WriteLoanColumns(Worksheet& sheet, const ReportSources& sources);
// The conditions above the table, the yearly figures, running costs and purchase costs below it,
// row by row; then the label fills, the label borders and the auto-fit of column A.
void WriteReportHeader(Worksheet& sheet, const ReportSources& sources, std::string_view house_name);
// Pastes the table and formats the report sheet (in place of FormatSheet), then fits its page to one
// page across and one down (PageSetup → Zoom := False, FitToPagesWide := 1, FitToPagesTall := 1), so
// that it prints on one landscape page. Gives the name the sheet was given ("" when it keeps the
// application's own).
std::string FormatReportSheet(Application& application, const ReportSources& sources, std::string_view house_name);

// Undoes a schedule sheet that failed: when the workbook has more than its first sheet, the last
// one is deleted (DisplayAlerts := False around the deletion); then the first sheet is activated.
void RemoveScheduleSheet(Application& application);

// The report: 1 done; 2 the payment grid has no data rows; -1 the application was neither running
// nor startable; -2 a failure while writing it; -3 the clipboard copy stopped at its limit. The
// sheet is named after settings.SheetName; `house_name` is the name the prompt holds. With results
// (sources.results), once the first sheet is complete, a second sheet holds their year-by-year
// schedule (WriteScheduleSheet); without them the report has the one sheet. A schedule that
// cannot be computed, or a failure while its sheet is written (the sheet is then removed,
// RemoveScheduleSheet), costs only the schedule sheet: the report is shown with its first sheet
// and, once shown, the error box msg::kScheduleSheetNotAdded gives the cause as its detail. A
// failure of the report itself shows msg::kOleError with the failure's cause as the detail.
ExportResult BuildReport(const ReportSources& sources, std::string_view house_name, Notifier& notifier,
                         AutomationHost& host, Clipboard& clipboard,
                         std::uint64_t clipboard_limit = kClipboardByteLimit);

}  // namespace kanaru
