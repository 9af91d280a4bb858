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
// of money (9e14 yen) throws std::range_error.
RepaymentSchedule BuildSchedule(const RepaymentPlan& plan);

}  // namespace kanaru
