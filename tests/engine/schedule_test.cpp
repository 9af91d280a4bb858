// The year-by-year schedule: against the expected figures of an independent exact-arithmetic model
// (tests/engine/schedule_model.py writes tests/data/schedule/expected.txt), its own invariants on
// every case, and the plan the repayment calculation leaves with the grid.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/errors.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "engine/repayment.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "tests/engine/plan_case.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

struct ExpectedYear {
  std::int64_t payments, principal, interest, balance;
};

// One case of the model's file.
struct ModelCase : test::PlanCase {
  // "source period-count": the phases as "payments:instalment".
  std::map<std::string, std::vector<std::string>> parts;
  std::map<int, std::pair<std::int64_t, std::int64_t>> sourceTotals;  // repayment, interest
  std::map<std::string, std::vector<ExpectedYear>> years_;           // "0".."4" or "T"
  std::int64_t totalRepayment = 0, totalInterest = 0;
};

std::vector<ModelCase> ReadModel() {
  std::ifstream in(std::string(KANARU_TEST_DATA) + "/schedule/expected.txt");
  std::vector<ModelCase> cases;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "case") {
      ModelCase c;
      test::ReadPlanCase(words, c);
      cases.push_back(c);
    } else if (kind == "part") {
      std::string source, perYear, phase;
      words >> source >> perYear;
      auto& phases = cases.back().parts[source + " " + perYear];
      while (words >> phase) phases.push_back(phase);
    } else if (kind == "source") {
      int s;
      std::int64_t repayment, interest;
      words >> s >> repayment >> interest;
      cases.back().sourceTotals[s] = {repayment, interest};
    } else if (kind == "year") {
      std::string who;
      int year;
      ExpectedYear y;
      words >> who >> year >> y.payments >> y.principal >> y.interest >> y.balance;
      cases.back().years_[who].push_back(y);
    } else if (kind == "total") {
      words >> cases.back().totalRepayment >> cases.back().totalInterest;
    }
  }
  return cases;
}

using test::Calculated;

ExpectedYear Shown(const YearFigures& y) {
  return {RoundUnitsToYen(y.payments), RoundUnitsToYen(y.principal), RoundUnitsToYen(y.interest),
          RoundUnitsToYen(y.balance)};
}

void ExpectYears(const std::vector<YearFigures>& actual, const std::vector<ExpectedYear>& expected,
                 const std::string& who) {
  ASSERT_EQ(actual.size(), expected.size()) << who;
  for (std::size_t y = 0; y < actual.size(); ++y) {
    const ExpectedYear a = Shown(actual[y]);
    const ExpectedYear& e = expected[y];
    EXPECT_EQ(a.payments, e.payments) << who << " year " << y + 1;
    EXPECT_EQ(a.principal, e.principal) << who << " year " << y + 1;
    EXPECT_EQ(a.interest, e.interest) << who << " year " << y + 1;
    EXPECT_EQ(a.balance, e.balance) << who << " year " << y + 1;
  }
}

class ScheduleAgainstModel : public testing::TestWithParam<ModelCase> {};

TEST_P(ScheduleAgainstModel, PlanAndYearlyFiguresAsTheModelComputes) {
  const ModelCase& c = GetParam();
  Calculated calc(c);
  ASSERT_TRUE(calc.notifier.messages.empty());
  ASSERT_NE(calc.grid.Results(), nullptr);
  const RepaymentPlan& plan = *calc.grid.Results();
  EXPECT_EQ(plan.years, c.years);

  std::map<std::string, std::vector<std::string>> parts;
  for (int s = 0; s < 5; ++s) {
    for (const PartPlan* part : {&plan.sources[s].monthly, &plan.sources[s].bonus}) {
      if (part->amount == 0) continue;
      auto& phases = parts[std::to_string(s) + " " + std::to_string(part->perYear)];
      for (const PlanPhase& phase : part->phases)
        phases.push_back(std::to_string(phase.payments) + ":" + std::to_string(phase.instalment));
    }
  }
  EXPECT_EQ(parts, c.parts);

  const RepaymentSchedule schedule = BuildSchedule(plan);
  for (int s = 0; s < 5; ++s) {
    const bool expected = c.sourceTotals.count(s) != 0;
    EXPECT_EQ(schedule.sources[s].present, expected) << s;
    if (!expected) continue;
    ExpectYears(schedule.sources[s].years, c.years_.at(std::to_string(s)), "source " + std::to_string(s));
    EXPECT_EQ(RoundUnitsToYen(schedule.sources[s].totalRepayment), c.sourceTotals.at(s).first) << s;
    EXPECT_EQ(RoundUnitsToYen(schedule.sources[s].totalInterest), c.sourceTotals.at(s).second) << s;
  }
  ExpectYears(schedule.total, c.years_.at("T"), "total");
  EXPECT_EQ(RoundUnitsToYen(schedule.totalRepayment), c.totalRepayment);
  EXPECT_EQ(RoundUnitsToYen(schedule.totalInterest), c.totalInterest);
}

TEST_P(ScheduleAgainstModel, BalancesReachZeroAndTheFiguresAddUp) {
  const ModelCase& c = GetParam();
  Calculated calc(c);
  ASSERT_NE(calc.grid.Results(), nullptr);
  const RepaymentSchedule schedule = BuildSchedule(*calc.grid.Results());
  ASSERT_EQ(static_cast<int>(schedule.total.size()), schedule.lastYear);
  Yen4Total allPayments = 0, allPrincipal = 0, borrowed = 0;
  for (int s = 0; s < 5; ++s) {
    const SourceSchedule& source = schedule.sources[s];
    if (!source.present) continue;
    borrowed += static_cast<Yen4Total>(c.loans[s]) * 10000 * 10000;
    Yen4Total payments = 0, interest = 0, principal = 0;
    for (const YearFigures& y : source.years) {
      EXPECT_EQ(y.principal + y.interest, y.payments) << s;
      payments += y.payments;
      interest += y.interest;
      principal += y.principal;
    }
    EXPECT_EQ(payments, source.totalRepayment) << s;
    EXPECT_EQ(interest, source.totalInterest) << s;
    EXPECT_EQ(principal, static_cast<Yen4Total>(c.loans[s]) * 10000 * 10000) << s;
    EXPECT_EQ(source.years.back().balance, 0) << s;
    allPayments += payments;
    allPrincipal += principal;
  }
  EXPECT_EQ(allPayments, schedule.totalRepayment);
  EXPECT_EQ(allPrincipal, borrowed);
  EXPECT_EQ(schedule.totalRepayment - schedule.totalInterest, borrowed);
  EXPECT_EQ(schedule.total.back().balance, 0);
  for (const YearFigures& y : schedule.total) EXPECT_EQ(y.principal + y.interest, y.payments);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleAgainstModel, testing::ValuesIn(ReadModel()),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// ---- The plan as the grid's results ----

ModelCase OneLoan(int years) {
  ModelCase c;
  c.years = years;
  c.loans = {1000, 0, 0, 0, 0};
  c.standardRate = true;
  c.rates.assign(25, "2.0");
  return c;
}

TEST(ScheduleResults, OnlyASuccessfulCalculationLeavesAPlanAndClearingDropsIt) {
  Calculated calc(OneLoan(35));
  ASSERT_NE(calc.grid.Results(), nullptr);

  // A failing command that does not reach the calculation leaves the results (and the plan) alone.
  const auto before = calc.grid.Results();
  calc.main.SetText("edLoan", "1010");
  RunRepaymentCommand(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
  EXPECT_EQ(calc.grid.Results(), before);

  // A calculation that clears the results and then fails leaves no plan.
  calc.main.SetText("edLoan", "1000");
  calc.main.SetIndex("coLoanPeriod", -1);
  RunRepaymentCommand(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
  EXPECT_EQ(calc.grid.Results(), nullptr);

  calc.main.SetIndex("coLoanPeriod", 25);
  RunRepaymentCommand(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
  ASSERT_NE(calc.grid.Results(), nullptr);
  EXPECT_NE(calc.grid.Results(), before);
  ClearResults(calc.main, calc.grid);
  EXPECT_EQ(calc.grid.Results(), nullptr);
}

TEST(ScheduleResults, ThePlanIsTheCaseOfItsCalculation) {
  Calculated calc(OneLoan(35));
  const auto plan = calc.grid.Results();
  calc.main.SetText("edTreasury", "2000");  // edited afterwards, not calculated
  EXPECT_EQ(plan->sources[0].monthly.amount, 10'000'000);
  EXPECT_EQ(BuildSchedule(*plan).lastYear, 35);
}

// A worked case a reader can recompute: 1000万円 at 2.0% a year over 10 years, 120 monthly
// instalments of 92,013 yen. The first month's interest is 10,000,000 / 600 = 16,666.6667 yen; the
// last instalment is 92,073.2336 yen; in all 11,041,620.2336 yen are repaid, 1,041,620.2336 of
// them interest.
TEST(ScheduleResults, WorkedCase) {
  ModelCase c = OneLoan(10);
  Calculated calc(c);
  ASSERT_NE(calc.grid.Results(), nullptr);
  EXPECT_EQ(calc.grid.Cell(2, 1), "92,013");
  const RepaymentSchedule schedule = BuildSchedule(*calc.grid.Results());
  ASSERT_EQ(schedule.lastYear, 10);
  EXPECT_EQ(schedule.total[0].payments, static_cast<Yen4Total>(12 * 92'013) * 10000);
  EXPECT_EQ(RoundUnitsToYen(schedule.total[0].interest), 191'666);
  EXPECT_EQ(schedule.total[9].payments, static_cast<Yen4Total>(11 * 92'013 * 10000LL + 920'732'336));
  EXPECT_EQ(schedule.totalRepayment, static_cast<Yen4Total>(110'416'202'336LL));
  EXPECT_EQ(schedule.totalInterest, static_cast<Yen4Total>(10'416'202'336LL));
}

TEST(ScheduleResults, AnInstalmentBeyondTheRangeOfMoneyIsRefused) {
  PartPlan part;
  part.amount = 10'000'000;
  part.perYear = 12;
  part.phases.push_back({2, 1e12L, 1});  // interest far beyond any amount of money
  RepaymentPlan plan;
  plan.sources[0].monthly = part;
  EXPECT_THROW(BuildSchedule(plan), ConversionError);
}

TEST(ScheduleTable, HeadingsYearsAndTotalsOfThePresentSources) {
  ModelCase c = OneLoan(10);
  c.loans = {0, 0, 0, 0, 1000};
  c.bonus = {0, 0, 0, 0, 400};
  Calculated calc(c);
  ASSERT_NE(calc.grid.Results(), nullptr);
  const RepaymentSchedule schedule = BuildSchedule(*calc.grid.Results());
  const auto rows = ScheduleTable(schedule);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"年", "銀行ﾛｰﾝ 返済額", "銀行ﾛｰﾝ 元金", "銀行ﾛｰﾝ 利息",
                                               "銀行ﾛｰﾝ 年末残高", "合計 返済額", "合計 元金", "合計 利息",
                                               "合計 年末残高"}));
  EXPECT_EQ(rows[1][0], "1年目");
  EXPECT_EQ(rows[10][0], "10年目");
  EXPECT_EQ(rows[10][4], "0");
  EXPECT_EQ(rows[11][0], "合計");
  EXPECT_EQ(rows[11][2], "10,000,000");
  EXPECT_EQ(rows[11][4], "");
  EXPECT_EQ(rows[11][1], FormatMoney(RoundUnitsToYen(schedule.totalRepayment)));
  EXPECT_EQ(rows[11][3], FormatMoney(RoundUnitsToYen(schedule.totalInterest)));
  // Year 1: twelve monthly instalments and two bonus instalments, as the payment table shows them.
  const std::int64_t year1 = ParseAmount(calc.grid.Cell(2, 5)) * 12 + ParseAmount(calc.grid.Cell(4, 5)) * 2;
  EXPECT_EQ(rows[1][1], FormatMoney(year1));
  for (std::size_t col = 1; col <= 4; ++col) EXPECT_EQ(rows[1][col], rows[1][col + 4]) << col;
}

}  // namespace
}  // namespace kanaru
