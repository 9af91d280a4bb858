// The phases of every loan source as a repayment calculation decided them: for each source its
// monthly part and its bonus part, each a run of phases with their number of instalments, their
// rate per period and the instalment shown in the payment grid. The grid's cells and the
// year-by-year schedule (schedule.h) are both read from this one description.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/case_state.h"

namespace kanaru {

// Instalments a year of a monthly part; a bonus part has two, at six times the monthly rate.
inline constexpr int kMonthlyPerYear = 12;
inline constexpr int kBonusPerYear = 2;
inline constexpr long double kBonusRateFactor = 6.0L;

struct PlanPhase {
  int payments = 0;        // instalments in this phase
  long double rate = 0;    // per period: monthly, or half-yearly (monthly x 6) for bonus parts
  std::int64_t instalment = 0;  // whole yen, as the grid shows it
  // The instalment is the level payment of a schedule that ends with this instalment of the part
  // (counted from the part's first, 1-based): the part's last for most phases; the 50th year's for
  // the first phase of a step repayment; year Y5's for years 1-10 of a two-phase pension loan.
  // 0 stands for the part's last. What-if events (what_if.h) recompute instalments on it.
  int scheduleEnd = 0;
};

// One kind of instalment (monthly or bonus) of one source.
struct PartPlan {
  std::int64_t amount = 0;  // yen repaid by this part
  int perYear = 12;         // 12 for monthly instalments, 2 for bonus instalments
  std::vector<PlanPhase> phases;  // in the order they are paid
  // The phase each phase column of the grid shows: years 1-10 (or 1-5), years 6-10 (used by the
  // step layout only), year 11 on; -1 leaves the cell empty.
  int early = -1;
  int middle = -1;
  int late = -1;
};

struct SourcePlan {
  PartPlan monthly;
  PartPlan bonus;
};

struct RepaymentPlan {
  int years = 0;  // the period chosen, Y
  std::array<SourcePlan, kLoanSourceCount> sources;
};

}  // namespace kanaru
