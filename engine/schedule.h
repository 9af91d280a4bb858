// The year-by-year repayment schedule of a repayment plan (repayment_plan.h): for each source and
// in total, the instalments paid in each year, their principal and interest, and the balance at
// the year's end, with the sums over the whole loan.
//
// Each part (monthly, bonus) of a source is repaid phase by phase with the plan's instalments, the
// first phase starting from the part's amount and each later one from the balance the phase
// before it left. An instalment's interest is the balance times the period's rate, brought to four
// decimals of a yen (ties to even); its principal is the instalment less that interest. The last
// instalment of a part is the balance plus its interest, so that the balance ends at exactly 0.
// Instalment k (1-based) of a part with p instalments a year falls in year ceil(k / p).
// All figures are carried as counts of 1/10000 yen; a shown figure is rounded to the yen
// (RoundUnitsToYen).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/money.h"
#include "engine/repayment_plan.h"

namespace kanaru {

struct YearFigures {
  Yen4Total payments = 0;
  Yen4Total principal = 0;
  Yen4Total interest = 0;
  Yen4Total balance = 0;  // at the end of the year
};

struct SourceSchedule {
  bool present = false;  // the source has an amount (monthly or bonus part)
  std::vector<YearFigures> years;  // year 1 first; as many years as the schedule has
  Yen4Total totalRepayment = 0;
  Yen4Total totalInterest = 0;
};

struct RepaymentSchedule {
  int lastYear = 0;  // the last year in which any instalment falls
  std::array<SourceSchedule, kLoanSourceCount> sources;
  std::vector<YearFigures> total;  // per year, the sum over the sources
  Yen4Total totalRepayment = 0;
  Yen4Total totalInterest = 0;
};

// The schedule of every part with an amount other than 0. A balance or interest beyond the range
// of money (9e14 yen) throws ConversionError with msg::kPaymentNotComputable.
RepaymentSchedule BuildSchedule(const RepaymentPlan& plan);

// What one part (monthly or bonus) adds to the schedule's total repayment and total interest, in
// 1/10000 yen: the schedule's totals are the sums of these over every part of every source.
// Throws as BuildSchedule does.
struct PartTotals {
  Yen4Total repayment = 0;
  Yen4Total interest = 0;
};
PartTotals SchedulePartTotals(const PartPlan& part);

// Texts of the schedule's window and report sheet.
namespace schedule_text {
inline constexpr std::string_view kTitle = "返済予定表";
inline constexpr std::string_view kYearColumn = "年";
inline constexpr std::string_view kYearSuffix = "年目";
inline constexpr std::string_view kTotal = "合計";
// The four figures of each source and of the total, in column order.
inline constexpr std::array<std::string_view, 4> kFigures = {"返済額", "元金", "利息", "年末残高"};
inline constexpr std::string_view kTotalRepayment = "総返済額";
inline constexpr std::string_view kTotalInterest = "利息総額";
inline constexpr std::string_view kLastInstalmentNote =
    "各ﾛｰﾝの最終回の返済額は、残高がちょうど0になる額です。";
inline constexpr std::string_view kBalanceChart = "年末残高";
inline constexpr std::string_view kRepaymentChart = "年間返済額";
inline constexpr std::string_view kYen = "円";
inline constexpr std::string_view kChartsMissing = "グラフを表示できません。";
}  // namespace schedule_text

// The label of a source's columns: its payment-grid row label ("公庫" ... "銀行ﾛｰﾝ").
std::string_view ScheduleSourceLabel(int source);

// The yearly table: the heading row, then per row (years 1 to lastYear, then the sums) its label
// and its figures in yen (RoundUnitsToYen). Headings: "年", then for each source present (in
// LoanSource order) and last for the total, four columns "<label> 返済額", "<label> 元金",
// "<label> 利息", "<label> 年末残高". Labels: "1年目" ... and "合計". The sums row holds the sums of
// payments, principal and interest over all years and no balance (nullopt).
struct ScheduleFigures {
  std::vector<std::string> headings;
  std::vector<std::string> labels;
  std::vector<std::vector<std::optional<std::int64_t>>> figures;  // per row, the columns after the label
  std::vector<int> sources;  // the sources present, in column order (the total's columns follow)
};
ScheduleFigures ScheduleTableFigures(const RepaymentSchedule& schedule);

// The same table as texts, row by row: row 0 the headings, then each row's label and its figures
// as money text (empty for nullopt).
std::vector<std::vector<std::string>> ScheduleTable(const RepaymentSchedule& schedule);

}  // namespace kanaru
