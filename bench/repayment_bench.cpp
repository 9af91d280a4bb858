// Cost of one whole repayment calculation and of one level payment.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "engine/case_state.h"
#include "tests/support/memory_form.h"
#include "engine/payment.h"
#include "engine/payment_table.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "engine/what_if.h"

namespace {

using namespace kanaru;

// Percent per year, in the order of kRateBoxes.
constexpr std::array<const char*, 25> kRateTexts = {"2.0", "3.5", "2.5", "4.0", "2.8", "4.2", "2.6", "3.8", "1.8",
                                                    "3.0", "2.1", "3.3", "2.2", "2.4", "2.3", "2.5", "1.9", "3.1",
                                                    "2.2", "3.4", "2.3", "2.5", "2.4", "2.6", "1.5"};

// The step layout with every source and every bonus part in use: corporation step, pension step on
// the two-phase rate, 35 years, monthly costs, income and purchase costs.
void FillStepLayoutCase(MemoryForm& main, MemoryForm& options) {
  for (std::size_t i = 0; i < kRateBoxes.size(); ++i) options.SetText(kRateBoxes[i].box, kRateTexts[i]);
  const std::array<int, 5> loans = {2000, 500, 1000, 450, 1550};
  const std::array<int, 5> bonus = {500, 100, 300, 150, 600};
  for (int s = 0; s < kLoanSourceCount; ++s) {
    main.SetText(kLoanBoxes[s], std::to_string(loans[s]));
    main.SetText(kBonusBoxes[s], std::to_string(bonus[s]));
  }
  main.SetText("edLoan", "5500");
  main.SetIndex("coLoanPeriod", 25);
  main.SetChecked("cbTreasuryStep", true);
  main.SetChecked("cbAnnuityStep", true);
  main.SetChecked("cbAnnuity2Phase", true);
  main.SetChecked("cbStandardRate", true);
  main.SetText("edParkPrice", "10000");
  main.SetText("edManagePrice", "12500");
  main.SetText("edRepairPrice", "8000");
  main.SetText("edYearlyIncome", "800");
  for (const char* box : {"edOpStampDuty", "edOpLoanCharge", "edOpMortgageRegist", "edOpSecurityMoney",
                          "edOpLifeInsurance", "edOpFireInsurance", "edOpRegistration", "edOpBasisRepairPrice"}) {
    main.SetText(box, "100000");
  }
}

// The plan the repayment command leaves with the grid for that case; nullptr when it gives none.
std::shared_ptr<const RepaymentPlan> StepLayoutPlan() {
  MemoryForm main, options;
  FillStepLayoutCase(main, options);
  MemoryGrid grid;
  RecordingNotifier notifier;
  CaseState state;
  RunRepaymentCommand(state, main, options, grid, notifier);
  return grid.Results();
}

void BM_RepaymentCommandStepLayout(benchmark::State& bench) {
  MemoryForm main, options;
  FillStepLayoutCase(main, options);
  MemoryGrid grid;
  RecordingNotifier notifier;
  CaseState state;
  for (auto _ : bench) {
    RunRepaymentCommand(state, main, options, grid, notifier);
    benchmark::DoNotOptimize(grid.Cell(7, 7));
  }
  if (!notifier.messages.empty() || grid.Cell(2, 7) != "136,859") bench.SkipWithError("unexpected result");
}
BENCHMARK(BM_RepaymentCommandStepLayout);

// The whole year-by-year schedule of the same case (35 years, all five sources with bonus parts),
// built from the plan the repayment command leaves with the grid. Goal: at most twice the time of
// the repayment command above.
void BM_ScheduleOfStepLayoutCase(benchmark::State& bench) {
  const auto plan = StepLayoutPlan();
  if (!plan) {
    bench.SkipWithError("no results");
    return;
  }
  for (auto _ : bench) {
    const RepaymentSchedule schedule = BuildSchedule(*plan);
    benchmark::DoNotOptimize(schedule.totalInterest);
  }
}
BENCHMARK(BM_ScheduleOfStepLayoutCase);

// The schedule window's figures for that case under a what-if: the plan's own schedule and the
// what-if's (a bank rate change in year 6, prepayments of both methods on three sources, one
// within the step phase), read from the rows as typed. Goal: at most three times the schedule
// above.
void BM_WhatIfSchedulesOfStepLayoutCase(benchmark::State& bench) {
  const auto plan = StepLayoutPlan();
  if (!plan) {
    bench.SkipWithError("no results");
    return;
  }
  WhatIfRows rows;
  rows.rateChanges = {{"6", "3.475"}};
  rows.prepayments = {{"3", "公庫", "100", "返済額軽減"}, {"10", "提携ﾛｰﾝ", "300", "期間短縮"},
                      {"12", "年金", "200", "返済額軽減"}};
  for (auto _ : bench) {
    const ShownSchedules shown = SchedulesToShow(*plan, rows);
    if (!shown.notApplied.empty()) {
      bench.SkipWithError(shown.notApplied.c_str());
      return;
    }
    benchmark::DoNotOptimize(shown.schedules.SavedInterest());
  }
}
BENCHMARK(BM_WhatIfSchedulesOfStepLayoutCase);

// The argument is the yearly rate in hundredths of a percent: 200 is 2.0% (the power by repeated
// squaring), 5 is 0.05%, below the small-rate bound (exp and ln instead of the power).
void BM_LevelPayment(benchmark::State& bench) {
  long double rate = static_cast<long double>(bench.range(0)) / 100.0L / 1200.0L;
  int periods = 420;
  long double amount = 10000000.0L;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(rate);
    benchmark::DoNotOptimize(periods);
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(LevelPayment(rate, periods, amount));
  }
}
BENCHMARK(BM_LevelPayment)->Arg(200)->Arg(5);

}  // namespace
