// The search for the best plans on the delivered sample case, against evaluating candidates one by
// one through the single-plan calculation. Run from the source tree's top folder or give the
// folder of the sample and the settings in KANARU_SOURCE_DIR.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "calc/case_calc.h"
#include "engine/allocation.h"
#include "engine/input_rules.h"
#include "engine/main_controls.h"
#include "engine/plan_search.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

std::string SourceDir() {
  const char* dir = std::getenv("KANARU_SOURCE_DIR");
  return dir ? dir : ".";
}

// The sample's selected plan with the delivered settings.
struct Sample {
  CaseFile file;
  CalcSettings settings;
  bool ok = false;
  Sample() : file(Load()) {
    CalcOptions options;
    options.settings = SourceDir() + "/resources/Kanaru.INI";
    std::string error;
    if (const auto loaded = LoadCalcSettings(options, error)) {
      settings = *loaded;
      ok = true;
    }
  }
  static CaseFile Load() {
    std::string error;
    auto file = CaseFile::Load(SourceDir() + "/resources/samples/sample.kanaru", error);
    if (!file) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(2);
    }
    return *file;
  }
};

const Sample& TheSample() {
  static const Sample sample;
  return sample;
}

// The whole search: the case captured from the window's fields, then every candidate of the space
// with the bonus parts.
void Search(benchmark::State& st, SearchRequest request) {
  const Sample& sample = TheSample();
  if (!sample.ok) return st.SkipWithError("no settings");
  const PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
  std::int64_t candidates = 0;
  for (auto _ : st) {
    SearchMessage message;
    const auto searchCase = CaptureSearchCase(window.main, window.options, sample.settings.tables, message);
    if (!searchCase) return st.SkipWithError(message.text.c_str());
    const SearchResult result = FindBestPlans(*searchCase, request);
    candidates = result.candidates;
    benchmark::DoNotOptimize(result.best.data());
  }
  st.counters["candidates"] = static_cast<double>(candidates);
}

void BM_SearchSampleByTotal(benchmark::State& st) { Search(st, {SearchObjective::TotalRepayment, {}, 10, true}); }
void BM_SearchSampleByTotalUnderLimits(benchmark::State& st) {
  Search(st, {SearchObjective::TotalRepayment, {150000, {}, 2500, 80}, 10, true});
}
void BM_SearchSampleByMonthly(benchmark::State& st) { Search(st, {SearchObjective::MonthlyPayment, {}, 10, true}); }

// Every candidate of the same space without bonus parts, one by one, each as the window computes
// it: the period chosen and the step options checked through their rules, the priority lists set,
// 借入額計算, 返済額計算 and the schedule. Stops with an error if one of them is cheaper than the
// search's best plan.
void BM_OneByOneWithoutBonusParts(benchmark::State& st) {
  const Sample& sample = TheSample();
  if (!sample.ok) return st.SkipWithError("no settings");
  const PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
  SearchMessage message;
  const auto searchCase = CaptureSearchCase(window.main, window.options, sample.settings.tables, message);
  if (!searchCase) return st.SkipWithError(message.text.c_str());
  const std::int64_t searchBest =
      FindBestPlans(*searchCase, {SearchObjective::TotalRepayment, {}, 1, false}).best.front().totalRepayment;
  std::int64_t evaluated = 0;
  for (auto _ : st) {
    evaluated = 0;
    std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
    for (int period = 0; period <= kLastPeriodIndex; ++period) {
      for (int options = 0; options < 8; ++options) {
        CaseForm chosen(window.main);
        CaseState state = window.state;
        RecordingNotifier rules;
        chosen.SetChecked("cbTreasuryStep", false);
        chosen.SetChecked("cbAnnuityStep", false);
        chosen.SetIndex("coLoanPeriod", period);
        LoanPeriodChanged(state, chosen, rules);
        if (!rules.messages.empty()) continue;
        const bool ts = options & 4, as = options & 2;
        chosen.SetChecked("cbTreasuryStep", ts);
        chosen.SetChecked("cbAnnuityStep", as);
        chosen.SetChecked("cbAnnuity2Phase", options & 1);
        if (chosen.Checked("cbTreasuryStep") != ts || chosen.Checked("cbAnnuityStep") != as) continue;
        for (const auto& order : PriorityOrders()) {
          CaseForm main(chosen);
          CaseState candidate = state;
          MemoryGrid grid;
          RecordingNotifier notifier;
          for (std::size_t i = 0; i < kPriorityLists.size(); ++i) main.SetIndex(kPriorityLists[i], order[i]);
          ++evaluated;
          CalculateLoanAmounts(candidate, sample.settings.tables, main, window.options, grid, notifier);
          if (!notifier.messages.empty()) continue;
          RunRepaymentCommand(candidate, main, window.options, grid, notifier);
          if (!notifier.messages.empty() || !grid.Results()) continue;
          const RepaymentSchedule schedule = BuildSchedule(*grid.Results());
          cheapest = std::min(cheapest, RoundUnitsToYen(schedule.totalRepayment));
        }
      }
    }
    if (cheapest < searchBest) return st.SkipWithError("a candidate is cheaper than the search's best plan");
    benchmark::DoNotOptimize(cheapest);
  }
  st.counters["candidates"] = static_cast<double>(evaluated);
}

// How long a cancel takes to end a search: the sample's buyer with a house of 3億円, no own funds
// and an income of 9000万円, so that the bank loan's bonus parts make splits of millions of
// candidates (39,380,267,520 in all, several seconds). The search runs on a thread of its own; the
// time measured is from the cancel flag being set, 0.3 s into it, to its end.
void BM_CancelLatencyInALargeSpace(benchmark::State& st) {
  const Sample& sample = TheSample();
  if (!sample.ok) return st.SkipWithError("no settings");
  PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
  window.main.SetText("edHousePrice", "30000");
  window.main.SetText("edSelfFund", "0");
  window.main.SetText("edYearlyIncome", "9000");
  SearchMessage message;
  const auto searchCase = CaptureSearchCase(window.main, window.options, sample.settings.tables, message);
  if (!searchCase) return st.SkipWithError(message.text.c_str());
  std::int64_t candidates = 0;
  for (auto _ : st) {
    std::atomic<bool> cancel{false};
    SearchResult result;
    std::thread search([&] {
      result = FindBestPlans(*searchCase, {SearchObjective::MonthlyPayment, {}, 10, true}, {}, &cancel);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = std::chrono::steady_clock::now();
    cancel = true;
    search.join();
    st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    if (!result.cancelled) return st.SkipWithError("the search ended before the cancel");
    candidates = result.candidates;
  }
  st.counters["candidates"] = static_cast<double>(candidates);
}

BENCHMARK(BM_SearchSampleByTotal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CancelLatencyInALargeSpace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SearchSampleByTotalUnderLimits)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchSampleByMonthly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneByOneWithoutBonusParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace kanaru
