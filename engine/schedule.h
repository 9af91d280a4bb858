// The year-by-year repayment schedule of a repayment plan (repayment_plan.h), with or without a
// what-if (what_if.h): for each source and in total, the instalments paid in each year, their
// principal and interest, the prepayments and the balance at the year's end, with the sums over
// the whole loan.
//
// Each part (monthly, bonus) of a source is repaid phase by phase with the plan's instalments, the
// first phase starting from the part's amount and each later one from the balance the phase
// before it left. An instalment's interest is the balance times the period's rate, brought to four
// decimals of a yen (ties to even); its principal is the instalment less that interest. The last
// instalment of a part is the balance plus its interest, so that the balance ends at exactly 0.
// Instalment k (1-based) of a part with p instalments a year falls in year ceil(k / p).
// All figures are carried as counts of 1/10000 yen; a shown figure is rounded to the yen
// (RoundUnitsToYen).
//
// What-if events, at the boundaries between years:
// - A rate change (year N, R percent a year) sets, from the first instalment of year N, the bank
//   loan's monthly part at MonthlyRate(R) and its bonus part at six times that, and recomputes
//   each part's instalment (below) from the balance after year N-1. Rows take effect in year
//   order; of two rows for the same year the later one counts.
// - A prepayment (year N, source, amount, method) is paid after the source's last instalment of
//   year N, in row order. The amount in yen is split in proportion to the parts' balances: the
//   bonus part's share rounded down to the yen, the monthly part the rest; a share beyond its
//   part's balance passes the excess to the other part; an amount beyond the source's whole
//   balance repays it and the excess is not paid.
//   期間短縮 keeps the instalments; 返済額軽減 recomputes them from the first instalment of year
//   N+1, and from then on every later phase of the part (year 11 on, a step phase) starts with a
//   recomputed instalment at its own rate instead of the plan's.
// - Recomputed instalment: LevelPaymentYen(the part's current rate, E - instalments paid, the
//   balance), where E is the end of the schedule the current phase's instalment is computed on
//   (PlanPhase::scheduleEnd): the part's last instalment of the plan, so the part still ends with
//   its term; but within the first five years of a step repayment the step's own 50-year
//   schedule, so that the step keeps its shape (a low first step, the level instalment from year 6
//   over the rest of the term), and within years 1-10 of a two-phase pension loan its Y5 schedule.
//   The term is the plan's: an earlier 期間短縮 does not shorten the schedule a later recomputed
//   instalment is spread over.
// - A part that an event has touched ends with the first instalment that covers its balance and
//   interest (that instalment is the balance plus its interest), or with a prepayment that repays
//   it; a part no event touched is paid exactly as the plan says. No balance becomes negative.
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
#include "engine/what_if.h"

namespace kanaru {

struct YearFigures {
  Yen4Total payments = 0;  // the instalments
  Yen4Total principal = 0;  // of the instalments
  Yen4Total interest = 0;
  Yen4Total prepayment = 0;
  Yen4Total balance = 0;  // at the end of the year, after its prepayments
};

struct SourceSchedule {
  bool present = false;  // the source has an amount (monthly or bonus part)
  std::vector<YearFigures> years;  // year 1 first; as many years as the schedule has
  Yen4Total totalRepayment = 0;  // instalments and prepayments
  Yen4Total totalInterest = 0;
};

struct RepaymentSchedule {
  int lastYear = 0;  // the last year in which any instalment or prepayment falls
  std::array<SourceSchedule, kLoanSourceCount> sources;
  std::vector<YearFigures> total;  // per year, the sum over the sources
  Yen4Total totalRepayment = 0;  // instalments and prepayments
  Yen4Total totalInterest = 0;
  bool prepaymentColumns = false;  // the what-if held prepayments: the tables show their columns
  // The what-if's prepayments larger than what was left of their source: each was paid as the whole
  // balance. By their index in the what-if's prepayments, with what was paid (1/10000 yen).
  struct CappedPrepayment {
    std::size_t index = 0;
    Yen4Total paid = 0;
  };
  std::vector<CappedPrepayment> capped;
};

// One line per capped prepayment of `schedule`, its row among the what-if's prepayments (from 1)
// and what was paid: "繰上返済の2行目は残高を超えるため、残高の3,456,789円を返済しています。"
std::vector<std::string> CappedPrepaymentNotes(const RepaymentSchedule& schedule);

// The schedule of every part with an amount other than 0, with the what-if's events applied (an
// empty what-if gives the plan's own schedule). `whatIf` must have been read against `plan`
// (ReadWhatIf). A balance or interest beyond the range of money (9e14 yen) throws ConversionError
// with msg::kPaymentNotComputable.
RepaymentSchedule BuildSchedule(const RepaymentPlan& plan, const WhatIf& whatIf = {});

// The plan's schedule and the what-if's, side by side.
struct WhatIfSchedules {
  RepaymentSchedule base;
  RepaymentSchedule whatIf;
  // The interest saved, in yen: the base's total interest less the what-if's, each rounded to the
  // yen first (so that it is the difference of the two shown totals); negative when it costs more.
  std::int64_t SavedInterest() const;
  // How the what-if changes the interest, as it is shown: 利息軽減額 and the interest saved, or, when
  // it costs more, 利息増加額 and the interest added (never negative).
  struct InterestChange {
    std::string_view label;
    std::int64_t yen = 0;
  };
  InterestChange ShownInterestChange() const;
  // The last year with a payment of the what-if.
  int PayoffYear() const { return whatIf.lastYear; }
};
WhatIfSchedules BuildWhatIfSchedules(const RepaymentPlan& plan, const WhatIf& whatIf);

// What is shown for a plan with the what-if rows kept for it: the schedules with the what-if
// applied when it fits the plan (`applied`), else the plan's own with the reason in `notApplied`
// ("" when applied or when there is none).
struct ShownSchedules {
  WhatIfSchedules schedules;
  WhatIf applied;
  std::string notApplied;
};
// Throws ConversionError when a schedule cannot be computed.
ShownSchedules SchedulesToShow(const RepaymentPlan& plan, const WhatIfRows& whatIf);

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
// The figures of each source and of the total, in column order; kPrepayment stands before the
// balance when the schedule has prepayment columns.
inline constexpr std::array<std::string_view, 4> kFigures = {"返済額", "元金", "利息", "年末残高"};
inline constexpr std::string_view kPrepayment = "繰上返済";
inline constexpr std::string_view kTotalRepayment = "総返済額";
inline constexpr std::string_view kTotalInterest = "利息総額";
inline constexpr std::string_view kLastInstalmentNote =
    "各ﾛｰﾝの最終回の返済額は、残高がちょうど0になる額です。";
inline constexpr std::string_view kBalanceChart = "年末残高";
inline constexpr std::string_view kRepaymentChart = "年間返済額";
inline constexpr std::string_view kYen = "円";
inline constexpr std::string_view kChartsMissing = "グラフを表示できません。";
inline constexpr std::string_view kCappedPrepayment = "繰上返済の%s行目は残高を超えるため、残高の%s円を返済しています。";
}  // namespace schedule_text

// The label of a source's columns: its payment-grid row label ("公庫" ... "銀行ﾛｰﾝ").
std::string_view ScheduleSourceLabel(int source);

// The yearly table: the heading row, then per row (years 1 to lastYear, then the sums) its label
// and its figures in yen (RoundUnitsToYen). Headings: "年", then for each source present (in
// LoanSource order) and last for the total, the columns "<label> 返済額", "<label> 元金",
// "<label> 利息", with prepayment columns "<label> 繰上返済", and "<label> 年末残高". Labels:
// "1年目" ... and "合計". The sums row holds the sums over all years and no balance (nullopt).
struct ScheduleFigures {
  std::vector<std::string> headings;
  std::vector<std::string> labels;
  std::vector<std::vector<std::optional<std::int64_t>>> figures;  // per row, the columns after the label
  std::vector<int> sources;  // the sources present, in column order (the total's columns follow)
  int figuresPerSource = 4;  // 5 with prepayment columns; the balance is always the last
};
ScheduleFigures ScheduleTableFigures(const RepaymentSchedule& schedule);

// The same table as texts, row by row: row 0 the headings, then each row's label and its figures
// as money text (empty for nullopt).
std::vector<std::vector<std::string>> ScheduleTable(const RepaymentSchedule& schedule);

}  // namespace kanaru
