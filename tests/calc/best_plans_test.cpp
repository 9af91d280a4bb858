// kanaru-calc --best on the delivered sample case with the delivered settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calc/case_calc.h"
#include "engine/allocation.h"
#include "engine/input_rules.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "engine/plan_search.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

using Json = nlohmann::json;

const std::string kSample = KANARU_SOURCE_DIR "/resources/samples/sample.kanaru";
const std::string kSettings = KANARU_SOURCE_DIR "/resources/Kanaru.INI";

struct CalcRun {
  int status;
  std::string out, err;
};

CalcRun Calc(std::vector<std::string> args) {
  args.insert(args.begin(), {"--settings", kSettings});
  CalcRun run;
  run.status = RunCalc(args, run.out, run.err);
  return run;
}

// The sample's selected plan in an in-memory window, as kanaru-calc opens it.
struct Sample {
  CaseFile file;
  CalcSettings settings;
  Sample() : file(Load()) {
    CalcOptions options;
    options.settings = kSettings;
    std::string error;
    settings = *LoadCalcSettings(options, error);
  }
  static CaseFile Load() {
    std::string error;
    return *CaseFile::Load(kSample, error);
  }
};

// A plan of the output put into the sample's window field by field, as the user would, then
// 借入額計算, the bonus parts, 返済額計算 and the schedule: the figures the output gives.
void ExpectComputedAsReported(const Sample& sample, const Json& found) {
  PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
  ASSERT_TRUE(window.log.messages.empty());
  const Json& fields = found["fields"];
  RecordingNotifier notifier;
  CaseForm& main = window.main;
  main.SetChecked("cbTreasuryStep", false);
  main.SetChecked("cbAnnuityStep", false);
  main.SetIndex("coLoanPeriod", fields["coLoanPeriod"].get<int>());
  LoanPeriodChanged(window.state, main, notifier);
  for (const char* box : {"cbTreasuryStep", "cbAnnuityStep", "cbAnnuity2Phase"}) main.SetChecked(box, fields[box].get<bool>());
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) {
    main.SetIndex(kPriorityLists[i], fields[std::string(kPriorityLists[i])].get<int>());
    PriorityChanged(main, static_cast<int>(i), notifier);
  }
  CalculateLoanAmounts(window.state, sample.settings.tables, main, window.options, window.grid, notifier);
  for (std::string_view box : kLoanBoxes) EXPECT_EQ(main.Text(box), fields[std::string(box)].get<std::string>()) << box;
  for (std::string_view box : kBonusBoxes) {
    main.SetText(box, fields[std::string(box)].get<std::string>());
    EXPECT_TRUE(AmountExit(window.state, main, box, notifier)) << box;
  }
  RunRepaymentCommand(window.state, main, window.options, window.grid, notifier);
  ASSERT_TRUE(notifier.messages.empty()) << notifier.messages.front().text;
  ASSERT_TRUE(window.grid.Results());
  const bool step = window.grid.ColCount() == kStepColCount;
  const int columns = step ? 3 : 2;
  std::int64_t monthly = 0, bonus = 0;
  for (int c = 0; c < columns; ++c) {
    monthly = std::max(monthly, ParseAmount(window.grid.Cell(kFirstDataCol + c, kTotalsRow)));
    bonus = std::max(bonus, ParseAmount(window.grid.Cell(kFirstDataCol + columns + c, kTotalsRow)));
  }
  EXPECT_EQ(found["monthlyMax"].get<std::int64_t>(), monthly);
  EXPECT_EQ(found["bonusMax"].get<std::int64_t>(), bonus);
  EXPECT_EQ(found["ratio"].get<double>(), std::stod(main.Text("edPaymentRate")));
  const RepaymentSchedule schedule = BuildSchedule(*window.grid.Results());
  EXPECT_EQ(found["totalRepayment"].get<std::int64_t>(), RoundUnitsToYen(schedule.totalRepayment));
  EXPECT_EQ(found["totalInterest"].get<std::int64_t>(), RoundUnitsToYen(schedule.totalInterest));
}

// The candidates of the sample's space counted through the window: every period its rules accept
// for the buyer (35: all), every step option they let be checked, every order, 借入額計算, and the
// bonus parts each bonus field's bound allows in its unit.
std::int64_t CountCandidates(const Sample& sample) {
  std::int64_t count = 0;
  for (int period = 0; period <= kLastPeriodIndex; ++period) {
    for (int options = 0; options < 8; ++options) {
      PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
      RecordingNotifier notifier;
      CaseForm& main = window.main;
      main.SetChecked("cbTreasuryStep", false);
      main.SetChecked("cbAnnuityStep", false);
      main.SetIndex("coLoanPeriod", period);
      LoanPeriodChanged(window.state, main, notifier);
      if (!notifier.messages.empty()) continue;
      main.SetChecked("cbTreasuryStep", options & 4);
      main.SetChecked("cbAnnuityStep", options & 2);
      main.SetChecked("cbAnnuity2Phase", options & 1);
      if (main.Checked("cbTreasuryStep") != bool(options & 4) || main.Checked("cbAnnuityStep") != bool(options & 2))
        continue;
      for (const auto& order : PriorityOrders()) {
        CaseForm loan(main);
        CaseState state = window.state;
        for (std::size_t i = 0; i < kPriorityLists.size(); ++i) loan.SetIndex(kPriorityLists[i], order[i]);
        RecordingNotifier stopped;
        CalculateLoanAmounts(state, sample.settings.tables, loan, window.options, window.grid, stopped);
        if (!stopped.messages.empty()) {
          ++count;
          continue;
        }
        std::int64_t parts = 1;
        for (int s = 0; s < kLoanSourceCount; ++s) parts *= loan.Maximum(kBonusBoxes[s]) / kBonusShares[s].unit + 1;
        count += parts;
      }
    }
  }
  return count;
}

TEST(BestPlans, SampleCaseEveryPlanAndFrontPlanComputedAsReported) {
  const CalcRun run = Calc({"--best", "total", "--max-monthly", "150,000", "--max-ratio", "25", "--top", "5", kSample});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const Json out = Json::parse(run.out);
  const Sample sample;
  EXPECT_EQ(out["candidates"].get<std::int64_t>(), CountCandidates(sample));
  ASSERT_EQ(out["plans"].size(), 5u);
  ASSERT_FALSE(out["front"].empty());
  EXPECT_FALSE(out.contains("message"));
  std::int64_t previous = 0;
  for (const Json& plan : out["plans"]) {
    EXPECT_LE(plan["monthlyMax"].get<std::int64_t>(), 150000);
    EXPECT_LE(plan["ratio"].get<double>(), 25.0);
    EXPECT_GE(plan["totalRepayment"].get<std::int64_t>(), previous);
    previous = plan["totalRepayment"].get<std::int64_t>();
    ExpectComputedAsReported(sample, plan);
  }
  for (const Json& plan : out["front"]) ExpectComputedAsReported(sample, plan);
  // The fields a plan changes, and nothing else.
  std::vector<std::string> keys;
  for (const auto& [key, value] : out["plans"][0]["fields"].items()) keys.push_back(key);
  std::vector<std::string> expected = {"coLoanPeriod", "coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse",
                                       "cbTreasuryStep", "cbAnnuityStep", "cbAnnuity2Phase"};
  for (auto box : kLoanBoxes) expected.emplace_back(box);
  for (auto box : kBonusBoxes) expected.emplace_back(box);
  std::sort(keys.begin(), keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

TEST(BestPlans, LowestMonthlyFirstAndPlanChosen) {
  const CalcRun run = Calc({"--best", "monthly", "--max-bonus", "200000", "--top", "3", "--plan", "2", kSample});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json out = Json::parse(run.out);
  ASSERT_EQ(out["plans"].size(), 3u);
  const Sample sample;
  std::int64_t previous = 0;
  for (const Json& plan : out["plans"]) {
    EXPECT_LE(plan["bonusMax"].get<std::int64_t>(), 200000);
    EXPECT_GE(plan["monthlyMax"].get<std::int64_t>(), previous);
    previous = plan["monthlyMax"].get<std::int64_t>();
  }
  // Plan 2 differs from plan 1 only in its repayment method and bonus parts, which the search
  // chooses itself: the same space, the same best plans.
  const CalcRun first = Calc({"--best", "monthly", "--max-bonus", "200000", "--top", "3", "--plan", "1", kSample});
  EXPECT_EQ(Json::parse(first.out)["plans"], out["plans"]);
}

TEST(BestPlans, LimitsNoPlanMeetsEndWithTheMessageAndTheTightestLimit) {
  const CalcRun run = Calc({"--best", "total", "--max-monthly", "70000", "--max-ratio", "30", kSample});
  EXPECT_EQ(run.status, 1);
  const Json out = Json::parse(run.out);
  EXPECT_TRUE(out["plans"].empty());
  EXPECT_TRUE(out["front"].empty());
  EXPECT_GT(out["candidates"].get<std::int64_t>(), 0);
  EXPECT_EQ(out["message"]["text"].get<std::string>(), msg::kNoPlanMeetsLimits);
  EXPECT_EQ(out["message"]["icon"].get<std::string>(), "warning");
  EXPECT_EQ(out["tightestLimit"].get<std::string>(), "毎月返済額");
}

// Without --max-ratio the burden ratio is held to the income rule's, which the output names; with
// "--max-ratio none" it is free. Each plan gives its ratio and yearly repayment.
TEST(BestPlans, TheIncomeRulesBurdenRatioUnlessAnotherIsGiven) {
  struct Row {
    const char* name;
    std::vector<std::string> ratio;
    Json maxRatio;
  };
  const Row rows[] = {
      {"default", {}, 20.0},
      {"given", {"--max-ratio", "25.5"}, 25.5},
      {"none", {"--max-ratio", "none"}, nullptr},
  };
  const Sample sample;
  const PlanWindow window(sample.file, sample.file.SelectedPlan(), sample.settings);
  const std::int64_t income = std::stoll(window.main.Text("edYearlyIncome"));
  double highest[3] = {};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rows[r].name);
    std::vector<std::string> args = {"--best", "total", "--max-monthly", "150000", "--top", "20"};
    args.insert(args.end(), rows[r].ratio.begin(), rows[r].ratio.end());
    args.push_back(kSample);
    const CalcRun run = Calc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json out = Json::parse(run.out);
    EXPECT_EQ(out["defaultMaxRatio"], Json(20.0));
    EXPECT_EQ(out["limits"], (Json{{"maxMonthly", 150000}, {"maxBonus", nullptr}, {"maxRatio", rows[r].maxRatio}, {"maxAge", 80}}));
    ASSERT_EQ(out["plans"].size(), 20u);
    for (const Json& plan : out["plans"]) {
      highest[r] = std::max(highest[r], plan["ratio"].get<double>());
      // The ratio is the yearly repayment against the income.
      EXPECT_EQ(plan["ratio"].get<double>(),
                std::stod(PaymentRatioText(plan["yearlyRepayment"].get<std::int64_t>(), income)));
    }
  }
  EXPECT_LE(highest[0], 20.0);
  EXPECT_LE(highest[1], 25.5);
  EXPECT_GT(highest[2], 25.5);  // the cheapest plans take more than a fifth of the income
}

TEST(BestPlans, WrongArgumentsEndWithStatus2AndOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string_view says;
  } rows[] = {
      {{"--best", "cheapest", kSample}, "--best \"cheapest\""},
      {{"--best"}, "--best に値がありません"},
      {{"--best", "total", "--max-ratio", "101", kSample}, msg::kBadMaxRatio},
      {{"--best", "total", "--max-monthly", "-5", kSample}, msg::kBadMaxMonthly},
      {{"--best", "total", "--max-bonus", "x", kSample}, msg::kBadMaxBonus},
      {{"--best", "total", "--max-age", "90", kSample}, msg::kBadMaxAge},
      {{"--best", "total", "--top", "0", kSample}, "--top \"0\""},
      // More than a search lists: named with the cap, never a reservation for the count asked.
      {{"--best", "total", "--top", "2147483647", kSample}, "--top \"2147483647\" が大きすぎます (10000 以下の整数)。"},
      {{"--best", "total", "--top", "99999999999", kSample}, "--top \"99999999999\" が大きすぎます (10000 以下の整数)。"},
      {{"--best", "total", "--top", "10001", kSample}, "--top \"10001\" が大きすぎます (10000 以下の整数)。"},
      {{"--best", "total", "--steps", "loan", kSample}, "--steps は --best と一緒には指定できません。"},
      {{"--max-monthly", "100000", kSample}, "--best と一緒に指定します。"},
      {{"--best", "total", "--plan", "3", kSample}, "プラン 3 がありません。"},
  };
  for (const auto& row : rows) {
    const CalcRun run = Calc(row.args);
    SCOPED_TRACE(row.args.front());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
}

}  // namespace
}  // namespace kanaru
