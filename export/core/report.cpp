#include "export/core/report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/main_controls.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/schedule.h"
#include "export/core/schedule_sheet.h"

namespace kanaru {

namespace {

// A label cell, the cell beside it that shows a field's text, and a unit cell after that.
struct LabelledField {
  std::string_view label, field, unit;
};

// Rows, column C on: price, costs and own funds in 万円.
constexpr std::array<LabelledField, 3> kPriceRows = {{
    {"物件価格", "edHousePrice", "万円"},
    {"諸費用", "edOtherPrice", "万円"},
    {"自己資金(諸費用分を除く)", "edSelfFund", "万円"},
}};
// The costs row of kPriceRows.
constexpr std::size_t kOtherPriceRow = 1;
// With the automatic estimate (cbOtherPriceAuto) the costs are the items of the costs block, in
// yen, and edOtherPrice is the disabled manual box: the costs row shows the items' sum instead.
constexpr std::string_view kEstimateUnit = "円";

// Rows R+9 to R+11, column C on: the monthly running costs.
constexpr std::array<LabelledField, 3> kMonthlyRows = {{
    {"駐車料金(月額)", "edParkPrice", "円"},
    {"管理費(月額)", "edManagePrice", "円"},
    {"修繕維持積立金(月額)", "edRepairPrice", "円"},
}};

constexpr std::string_view kCostsTitle = "諸費用";
// Rows R+14 to R+21, column C on: the purchase costs.
constexpr std::array<LabelledField, 8> kCostRows = {{
    {"ﾛｰﾝ印紙代", "edOpStampDuty", "円"},
    {"融資手数料", "edOpLoanCharge", "円"},
    {"抵当権設定登記", "edOpMortgageRegist", "円"},
    {"保証料", "edOpSecurityMoney", "円"},
    {"団信特約料(公庫初年度)", "edOpLifeInsurance", "円"},
    {"火災・地震保険", "edOpFireInsurance", "円"},
    {"表示登記・保存登記", "edOpRegistration", "円"},
    {"修繕積立基金", "edOpBasisRepairPrice", "円"},
}};

// The switches at column C+4, rows, shown with UseText.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUseRows = {{
    {"公庫ゆとり", "cbTreasuryStep"},
    {"年金ステップ", "cbAnnuityStep"},
    {"年金段階金利", "cbAnnuity2Phase"},
}};

// The switches at column C+7, rows, shown with YesNoText.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kYesNoRows = {{
    {"基準金利適用住宅", "cbStandardRate"},
    {"年金ﾊﾞﾘｱﾌﾘｰ住宅", "cbPremiumAnnuity"},
}};

constexpr std::string_view kLoanTitle = "借入額[万円]";
constexpr std::string_view kRateTitle = "金利[%](当初10年間)";
constexpr std::string_view kRate2Title = "金利[%](11年以降)";
constexpr std::string_view kRateFormat = "0.00_ ";

// The label blocks that get the title fill and the thin borders. Fixed places: they presume the
// table at row 7, column 1. The yearly block sits at E16:E17, or at G16:G17 in the step layout.
constexpr std::array<CellRect, 4> kLabelBlocksBefore = {{{1, 1, 5, 1}, {1, 5, 4, 5}, {1, 8, 3, 8}, {16, 1, 18, 1}}};
constexpr CellRect kYearlyLabels = {16, 5, 17, 5};
constexpr CellRect kYearlyLabelsStep = {16, 7, 17, 7};
constexpr CellRect kCostLabels = {20, 1, 28, 1};
constexpr CellRect kTableRowTitles = {7, 1, 14, 1};
constexpr std::int32_t kLabelBorderWeight = 2;

// A field's text as typed into its cell: numbers become numbers; a text is never a formula.
void PutField(Sheet& sheet, int row, int col, std::string_view text) { PutUserText(sheet, row, col, text); }

void PutRow(Sheet& sheet, const Form& main, int row, int col, const LabelledField& line) {
  PutText(sheet, row, col, line.label);
  PutField(sheet, row, col + 1, main.Text(line.field));
  PutText(sheet, row, col + 2, line.unit);
}

// A monthly rate of the case state as the yearly rate in percent.
double Percent(long double monthly) { return static_cast<double>(monthly * 1200); }

int LoanPeriodYears(const Form& main) { return PeriodYears(main.Index("coLoanPeriod")); }

}  // namespace

std::string_view UseText(bool flag) { return flag ? "使用する" : "使用しない"; }

std::string_view YesNoText(bool flag) { return flag ? "はい" : "いいえ"; }

std::string InitialHouseName(const Form& main, const Form& options, bool from_button) {
  if (from_button && options.Checked("cbUseTatemo")) return main.Text("edTatemoName");
  return {};
}

void WriteLoanColumns(Sheet& sheet, const ReportSources& sources) {
  const Form& main = sources.main;
  const Rates& rates = sources.state.rates;
  const int row = sources.settings.StartRow(), col = sources.settings.StartCol();
  const int n = sources.grid.ColCount();

  PutText(sheet, row, col + 1, kLoanTitle);
  for (int source = 0; source < kLoanSourceCount; ++source)
    PutField(sheet, row + 1 + source, col + 1, main.Text(kLoanBoxes[static_cast<std::size_t>(source)]));
  PutFormula(sheet, row + 7, col + 1, "=SUM(" + RangeAddress(row + 1, col + 1, 5, 0) + ")");

  // The pension rows: the two phase rates, or the fixed rate of the period in both columns.
  const bool two_phase = main.Checked("cbAnnuity2Phase");
  const bool thirty_years = LoanPeriodYears(main) >= 30;
  const long double annuity = two_phase ? rates.AnnuityRate : thirty_years ? rates.Annuity30Rate : rates.Annuity25Rate;
  const long double annuity2 = two_phase ? rates.AnnuityRate2 : annuity;
  const long double special =
      two_phase ? rates.SpecialAnnuityRate : thirty_years ? rates.SpecialAnnuity30Rate : rates.SpecialAnnuity25Rate;
  const long double special2 = two_phase ? rates.SpecialAnnuityRate2 : special;
  const std::string bank_rate = sources.options.Text("edBankLoanRate");

  const std::array<std::array<long double, 4>, 2> columns = {{
      {rates.TreasuryRate, rates.SpecialTreasuryRate, annuity, special},
      {rates.TreasuryRate2, rates.SpecialTreasuryRate2, annuity2, special2},
  }};
  const std::array<std::string_view, 2> titles = {kRateTitle, kRate2Title};
  for (int k = 0; k < 2; ++k) {
    const int c = col + n + k;
    PutText(sheet, row, c, titles[static_cast<std::size_t>(k)]);
    for (int i = 0; i < 4; ++i)
      PutNumber(sheet, row + 1 + i, c, Percent(columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]));
    PutField(sheet, row + 5, c, bank_rate);
  }
  SetNumberFormat(sheet, Block(row + 1, col + n, 4, 1), kRateFormat);
}

void WriteReportHeader(Sheet& sheet, const ReportSources& sources, std::string_view house_name) {
  const Form& main = sources.main;
  const int row = sources.settings.StartRow(), col = sources.settings.StartCol();
  const int n = sources.grid.ColCount();

  std::string name(house_name);
  if (const std::string room = main.Text("edRoomNo"); !room.empty()) name += "[" + room + "号室]";
  PutText(sheet, row - 6, col, "物件名");
  // The property's name is a name, whatever it begins with: always a text.
  PutText(sheet, row - 6, col + 1, name);
  for (std::size_t i = 0; i < kPriceRows.size(); ++i) PutRow(sheet, main, row - 5 + static_cast<int>(i), col, kPriceRows[i]);
  PutText(sheet, row - 2, col, "返済期間");
  PutNumber(sheet, row - 2, col + 1, LoanPeriodYears(main));
  PutText(sheet, row - 2, col + 2, "年");

  PutRow(sheet, main, row - 6, col + 4, {"年収", "edYearlyIncome", "万円"});
  for (std::size_t i = 0; i < kUseRows.size(); ++i) {
    PutText(sheet, row - 5 + static_cast<int>(i), col + 4, kUseRows[i].first);
    PutText(sheet, row - 5 + static_cast<int>(i), col + 5, UseText(main.Checked(kUseRows[i].second)));
  }

  PutText(sheet, row - 6, col + 7, "住宅金融公庫");
  PutText(sheet, row - 6, col + 8,
          main.Checked("rbUseTreasury") ? "利用可" : main.Checked("rbAddTreasury") ? "付き" : "利用不可");
  for (std::size_t i = 0; i < kYesNoRows.size(); ++i) {
    PutText(sheet, row - 5 + static_cast<int>(i), col + 7, kYesNoRows[i].first);
    PutText(sheet, row - 5 + static_cast<int>(i), col + 8, YesNoText(main.Checked(kYesNoRows[i].second)));
  }

  PutRow(sheet, main, row + 9, col + n - 2, {"年間返済額", "edYearlyPayment", "円"});
  PutRow(sheet, main, row + 10, col + n - 2, {"返済負担率", "edPaymentRate", "％"});
  for (std::size_t i = 0; i < kMonthlyRows.size(); ++i)
    PutRow(sheet, main, row + 9 + static_cast<int>(i), col, kMonthlyRows[i]);
  PutText(sheet, row + 13, col, kCostsTitle);
  for (std::size_t i = 0; i < kCostRows.size(); ++i) PutRow(sheet, main, row + 14 + static_cast<int>(i), col, kCostRows[i]);
  if (main.Checked("cbOtherPriceAuto")) {
    const int costs = row - 5 + static_cast<int>(kOtherPriceRow);
    PutFormula(sheet, costs, col + 1,
               "=SUM(" + RangeAddress(row + 14, col + 1, static_cast<int>(kCostRows.size()) - 1, 0) + ")");
    SetNumberFormat(sheet, Block(costs, col + 1, 0, 0), kGroupedFormat);
    PutText(sheet, costs, col + 2, kEstimateUnit);
  }

  const bool step = main.Checked("cbTreasuryStep") || main.Checked("cbAnnuityStep");
  std::array<CellRect, 6> blocks{};
  std::copy(kLabelBlocksBefore.begin(), kLabelBlocksBefore.end(), blocks.begin());
  blocks[4] = step ? kYearlyLabelsStep : kYearlyLabels;
  blocks[5] = kCostLabels;
  for (const CellRect& block : blocks) {
    SetFill(sheet, block, sources.settings.CellTitleColor);
    SetBorderWeight(sheet, block, kLabelBorderWeight);
  }
  AutoFitColumns(sheet, 1, 1);
}

Sheet ReportSheet(const ReportSources& sources, std::string_view house_name, std::string_view table,
                  const std::vector<std::string>& books) {
  const XlsGridSettings& settings = sources.settings;
  const int row = settings.StartRow(), col = settings.StartCol();
  const int n = sources.grid.ColCount();
  const int rows = settings.ColumnName ? sources.grid.RowCount() : sources.grid.RowCount() - 1;
  Sheet sheet;
  PlaceTabText(sheet, row, col, table);
  WriteLoanColumns(sheet, sources);
  FormatBlock(sheet, settings, row, col, rows - 1, n + 1);
  SetSheetFont(sheet, sources.font);
  NameSheet(sheet, settings.SheetName, books);
  SetFill(sheet, kTableRowTitles, settings.CellTitleColor);
  if (settings.AutoFit) AutoFitColumns(sheet);
  WriteReportHeader(sheet, sources, house_name);
  sheet.selection = {row, col};
  sheet.page.landscape = Landscape(settings);
  sheet.page.fit = {1, 1};
  return sheet;
}

Workbook ReportWorkbook(const ReportSources& sources, std::string_view house_name, std::string_view table,
                        const std::vector<std::string>& books, const WhatIfSchedules* schedules) {
  Workbook book;
  book.sheets.push_back(ReportSheet(sources, house_name, table, books));
  if (schedules)
    book.sheets.push_back(
        ScheduleSheet(*schedules, sources.whatIf, sources.settings, sources.font, book.sheets.front().name));
  return book;
}

ExportResult BuildReport(const ReportSources& sources, std::string_view house_name, Notifier& notifier,
                         SpreadsheetProgram& program, std::uint64_t clipboard_limit) {
  // Why the schedule sheet is missing from a report that has results ("" when it is not).
  std::string schedule_failure;
  std::optional<WhatIfSchedules> schedule;
  if (sources.results) {
    try {
      schedule = BuildWhatIfSchedules(*sources.results, sources.whatIf ? *sources.whatIf : WhatIf{});
    } catch (const ConversionError& error) {
      schedule_failure = error.what();
    }
  }
  const ExportResult result = RunSheetExport(
      sources.grid, sources.settings, notifier, program,
      [&](const std::string& table, const std::vector<std::string>& books) {
        return ReportWorkbook(sources, house_name, table, books, schedule ? &*schedule : nullptr);
      },
      clipboard_limit);
  if (result == ExportResult::Exported && !schedule_failure.empty() && sources.settings.ShowErrDlg)
    notifier.ErrorWithDetail(msg::kScheduleSheetNotAdded, schedule_failure);
  return result;
}

}  // namespace kanaru
