// The schedule under a what-if: against the figures of an independent payment-by-payment model in
// exact arithmetic, to the 1/10000 yen (tests/engine/what_if_model.py writes tests/data/schedule/what_if_expected.txt),
// its own invariants on every case, the reading and checking of the typed rows, and the table's
// prepayment columns.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/money.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "tests/engine/plan_case.h"

namespace kanaru {
namespace {

struct WhatIfYear {
  std::int64_t payments, principal, interest, prepayment, balance;
  bool operator==(const WhatIfYear&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WhatIfYear& y) {
  return out << y.payments << " " << y.principal << " " << y.interest << " " << y.prepayment << " " << y.balance;
}

// A raw part of the model: "source perYear amount n:percent:instalment:end ...".
struct RawPart {
  int source = 0, perYear = 12;
  std::int64_t amount = 0;
  std::vector<std::string> phases;
};

struct WhatIfCase {
  test::PlanCase plan;  // when not raw
  bool raw = false;
  std::vector<RawPart> rawParts;
  WhatIfRows rows;
  // Figures in 1/10000 yen but the saved interest (yen).
  std::map<int, std::pair<std::int64_t, std::int64_t>> sourceTotals;  // repayment, interest
  std::map<std::string, std::vector<WhatIfYear>> years;                // "0".."4" or "T"
  std::int64_t totalRepayment = 0, totalInterest = 0, baseRepayment = 0, baseInterest = 0, saved = 0;
  int payoff = 0;
};

std::vector<WhatIfCase> ReadWhatIfModel() {
  std::ifstream in(std::string(KANARU_TEST_DATA) + "/schedule/what_if_expected.txt");
  std::vector<WhatIfCase> cases;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "case") {
      WhatIfCase& c = cases.emplace_back();
      test::ReadPlanCase(words, c.plan);
    } else if (kind == "raw") {
      WhatIfCase& c = cases.emplace_back();
      c.raw = true;
      words >> c.plan.name >> c.plan.years;
    } else if (kind == "rawpart") {
      RawPart& part = cases.back().rawParts.emplace_back();
      words >> part.source >> part.perYear >> part.amount;
      for (std::string phase; words >> phase;) part.phases.push_back(phase);
    } else if (kind == "rate" || kind == "prepay") {
      std::string values;
      words >> values;
      const auto cells = test::Split(values, ',');
      if (kind == "rate") {
        cases.back().rows.rateChanges.push_back({cells.at(0), cells.at(1)});
      } else {
        cases.back().rows.prepayments.push_back({cells.at(0), cells.at(1), cells.at(2), cells.at(3)});
      }
    } else if (kind == "source") {
      int s;
      std::int64_t repayment, interest;
      words >> s >> repayment >> interest;
      cases.back().sourceTotals[s] = {repayment, interest};
    } else if (kind == "year") {
      std::string who;
      int year;
      WhatIfYear y;
      words >> who >> year >> y.payments >> y.principal >> y.interest >> y.prepayment >> y.balance;
      cases.back().years[who].push_back(y);
    } else if (kind == "total") {
      words >> cases.back().totalRepayment >> cases.back().totalInterest;
    } else if (kind == "base") {
      words >> cases.back().baseRepayment >> cases.back().baseInterest;
    } else if (kind == "saved") {
      words >> cases.back().saved;
    } else if (kind == "payoff") {
      words >> cases.back().payoff;
    }
  }
  return cases;
}

// A plan given part by part.
RepaymentPlan RawPlan(const WhatIfCase& c) {
  RepaymentPlan plan;
  plan.years = c.plan.years;
  for (const RawPart& raw : c.rawParts) {
    SourcePlan& source = plan.sources[raw.source];
    PartPlan& part = raw.perYear == kMonthlyPerYear ? source.monthly : source.bonus;
    part.amount = raw.amount;
    part.perYear = raw.perYear;
    for (const std::string& text : raw.phases) {
      const auto f = test::Split(text, ':');
      const long double monthly = MonthlyRate(StrToFloat(f.at(1)));
      part.phases.push_back({std::stoi(f.at(0)), raw.perYear == kMonthlyPerYear ? monthly : kBonusRateFactor * monthly,
                             std::stoll(f.at(2)), std::stoi(f.at(3))});
    }
  }
  return plan;
}

// The figures exactly, in 1/10000 yen.
WhatIfYear Exact(const YearFigures& y) {
  const auto u = [](Yen4Total v) { return static_cast<std::int64_t>(v); };
  return {u(y.payments), u(y.principal), u(y.interest), u(y.prepayment), u(y.balance)};
}

void ExpectWhatIfYears(const std::vector<YearFigures>& actual, const std::vector<WhatIfYear>& expected,
                       const std::string& who) {
  ASSERT_EQ(actual.size(), expected.size()) << who;
  for (std::size_t y = 0; y < actual.size(); ++y) EXPECT_EQ(Exact(actual[y]), expected[y]) << who << " year " << y + 1;
}

class WhatIfAgainstModel : public testing::TestWithParam<WhatIfCase> {
 protected:
  // The plan of the case and the what-if read against it.
  void SetUp() override {
    const WhatIfCase& c = GetParam();
    if (c.raw) {
      plan_ = RawPlan(c);
    } else {
      test::Calculated calc(c.plan);
      ASSERT_TRUE(calc.notifier.messages.empty());
      ASSERT_NE(calc.grid.Results(), nullptr);
      plan_ = *calc.grid.Results();
    }
    const WhatIfReading reading = ReadWhatIf(c.rows, plan_);
    ASSERT_EQ(reading.error, "");
    ASSERT_TRUE(reading.whatIf);
    whatIf_ = *reading.whatIf;
  }
  RepaymentPlan plan_;
  WhatIf whatIf_;
};

TEST_P(WhatIfAgainstModel, YearlyFiguresTotalsSavedInterestAndPayoffAsTheModelComputes) {
  const WhatIfCase& c = GetParam();
  const WhatIfSchedules schedules = BuildWhatIfSchedules(plan_, whatIf_);
  const RepaymentSchedule& s = schedules.whatIf;
  for (int source = 0; source < kLoanSourceCount; ++source) {
    const bool expected = c.sourceTotals.count(source) != 0;
    ASSERT_EQ(s.sources[source].present, expected) << source;
    if (!expected) continue;
    ExpectWhatIfYears(s.sources[source].years, c.years.at(std::to_string(source)), "source " + std::to_string(source));
    EXPECT_EQ(s.sources[source].totalRepayment, c.sourceTotals.at(source).first) << source;
    EXPECT_EQ(s.sources[source].totalInterest, c.sourceTotals.at(source).second) << source;
  }
  ExpectWhatIfYears(s.total, c.years.at("T"), "total");
  EXPECT_EQ(s.totalRepayment, c.totalRepayment);
  EXPECT_EQ(s.totalInterest, c.totalInterest);
  EXPECT_EQ(schedules.base.totalRepayment, c.baseRepayment);
  EXPECT_EQ(schedules.base.totalInterest, c.baseInterest);
  EXPECT_EQ(schedules.SavedInterest(), c.saved);
  EXPECT_EQ(schedules.PayoffYear(), c.payoff);
  EXPECT_EQ(s.lastYear, c.payoff);
}

TEST_P(WhatIfAgainstModel, NoBalanceBelowZeroAndEverySourceRepaidExactly) {
  const RepaymentSchedule s = BuildSchedule(plan_, whatIf_);
  Yen4Total borrowed = 0;
  for (int source = 0; source < kLoanSourceCount; ++source) {
    const SourceSchedule& schedule = s.sources[source];
    if (!schedule.present) continue;
    const Yen4Total amount =
        static_cast<Yen4Total>(plan_.sources[source].monthly.amount + plan_.sources[source].bonus.amount) * 10000;
    borrowed += amount;
    Yen4Total repaid = 0, paid = 0;
    for (const YearFigures& y : schedule.years) {
      EXPECT_GE(y.balance, 0) << source;
      EXPECT_GE(y.prepayment, 0) << source;
      EXPECT_EQ(y.principal + y.interest, y.payments) << source;
      repaid += y.principal + y.prepayment;
      EXPECT_EQ(amount - repaid, y.balance) << source;
      paid += y.payments + y.prepayment;
    }
    EXPECT_EQ(schedule.years.back().balance, 0) << source;
    EXPECT_EQ(paid, schedule.totalRepayment) << source;
  }
  EXPECT_EQ(s.totalRepayment - s.totalInterest, borrowed);
  // The last year holds a payment.
  ASSERT_GE(s.lastYear, 1);
  EXPECT_TRUE(s.total.back().payments != 0 || s.total.back().prepayment != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatIfAgainstModel, testing::ValuesIn(ReadWhatIfModel()),
                         [](const testing::TestParamInfo<WhatIfCase>& info) {
                           std::string name = info.param.plan.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// ---- Reading the rows ----

// 35 years; 公庫 1500 (bonus 300) and the bank loan 1000; nothing from the pension loans.
RepaymentPlan TwoSourcePlan(bool bank = true) {
  test::PlanCase c;
  c.years = 35;
  c.loans = {1500, 0, 0, 0, bank ? 1000 : 0};
  c.bonus = {300, 0, 0, 0, 0};
  c.standardRate = true;
  c.rates.assign(25, "2.0");
  test::Calculated calc(c);
  return *calc.grid.Results();
}

struct BadRows {
  const char* name;
  WhatIfRows rows;
  std::string message;
  bool bank = true;
  // Where the fault is: the table (true: prepayments), the row's index and the column's.
  std::array<int, 3> at{};
};

// The fault's place in the table of rows.
std::array<int, 3> FaultOf(const WhatIfReading& r) { return {r.faultInPrepayments ? 1 : 0, r.faultRow, r.faultColumn}; }

class WhatIfRowsRefused : public testing::TestWithParam<BadRows> {};

TEST_P(WhatIfRowsRefused, WithAMessageNamingTheRowAndTheColumn) {
  const BadRows& bad = GetParam();
  const WhatIfReading reading = ReadWhatIf(bad.rows, TwoSourcePlan(bad.bank));
  EXPECT_EQ(reading.error, bad.message);
  EXPECT_EQ(FaultOf(reading), bad.at);
  EXPECT_FALSE(reading.whatIf);
  EXPECT_EQ(reading.rows, WhatIfRows{});
}

using Rate = std::array<std::string, 2>;
using Pre = std::array<std::string, 4>;
const Rate kNoRate{};
const Pre kNoPre{};
const Pre kGoodPre{"10", "提携ﾛｰﾝ", "300", "期間短縮"};

INSTANTIATE_TEST_SUITE_P(
    Table, WhatIfRowsRefused,
    testing::Values(
        BadRows{"RateYearOne", {{Rate{"1", "3"}}, {}}, "金利変更の1行目の「年目」には 2 から 35 までの整数を指定してください。", true, {0, 0, 0}},
        BadRows{"RateYearBeyondThePeriod",
                {{kNoRate, Rate{"36", "3"}}, {}},
                "金利変更の2行目の「年目」には 2 から 35 までの整数を指定してください。", true, {0, 1, 0}},
        BadRows{"RateYearNotANumber", {{Rate{"6年", "3"}}, {}}, "金利変更の1行目の「年目」には 2 から 35 までの整数を指定してください。", true, {0, 0, 0}},
        BadRows{"RateYearEmpty", {{Rate{"", "3"}}, {}}, "金利変更の1行目の「年目」には 2 から 35 までの整数を指定してください。", true, {0, 0, 0}},
        BadRows{"RateNegative", {{Rate{"6", "-0.5"}}, {}}, "金利変更の1行目の「金利[%]」には 0 から 100 までの数値を指定してください。", true, {0, 0, 1}},
        BadRows{"RateNotANumber", {{Rate{"6", "3,5"}}, {}}, "金利変更の1行目の「金利[%]」には 0 から 100 までの数値を指定してください。", true, {0, 0, 1}},
        BadRows{"RateMissing", {{Rate{"6", " "}}, {}}, "金利変更の1行目の「金利[%]」には 0 から 100 までの数値を指定してください。", true, {0, 0, 1}},
        BadRows{"RateOver100", {{Rate{"6", "100.5"}}, {}}, "金利変更の1行目の「金利[%]」には 0 から 100 までの数値を指定してください。", true, {0, 0, 1}},
        BadRows{"RateWithoutABankLoan",
                {{Rate{"6", "3"}}, {}},
                "金利変更の1行目の「金利[%]」は、提携ﾛｰﾝの借入額がないため変更できません。",
                false, {0, 0, 1}},
        BadRows{"SeventhRateChange",
                {{kNoRate, kNoRate, kNoRate, kNoRate, kNoRate, kNoRate, Rate{"6", "3"}}, {}},
                "金利変更の7行目は使えません。金利変更は 6 行までです。", true, {0, 6, -1}},
        BadRows{"PrepaymentYearZero",
                {{}, {Pre{"0", "提携ﾛｰﾝ", "300", "期間短縮"}}},
                "繰上返済の1行目の「年目」には 1 から 35 までの整数を指定してください。", true, {1, 0, 0}},
        BadRows{"PrepaymentYearBeyondThePeriod",
                {{}, {kGoodPre, Pre{"36", "公庫", "300", "期間短縮"}}},
                "繰上返済の2行目の「年目」には 1 から 35 までの整数を指定してください。", true, {1, 1, 0}},
        BadRows{"UnknownSource",
                {{}, {Pre{"10", "銀行ﾛｰﾝ", "300", "期間短縮"}}},
                "繰上返済の1行目の「融資」には 公庫、公庫特別、年金、年金特別、提携ﾛｰﾝ のいずれかを指定してください。", true, {1, 0, 1}},
        BadRows{"SourceNotBorrowedFrom",
                {{}, {Pre{"10", "年金", "300", "期間短縮"}}},
                "繰上返済の1行目の「融資」の年金には借入額がありません。", true, {1, 0, 1}},
        BadRows{"SourceWithoutAnAmount",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "", "期間短縮"}}},
                "繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。", true, {1, 0, 2}},
        BadRows{"NegativeAmount",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "-300", "期間短縮"}}},
                "繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。", true, {1, 0, 2}},
        BadRows{"AmountNotANumber",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "三百", "期間短縮"}}},
                "繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。", true, {1, 0, 2}},
        BadRows{"AmountWithDecimals",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "300.5", "期間短縮"}}},
                "繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。", true, {1, 0, 2}},
        BadRows{"AmountZero",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "0", "期間短縮"}}},
                "繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。", true, {1, 0, 2}},
        BadRows{"UnknownMethod",
                {{}, {Pre{"10", "提携ﾛｰﾝ", "300", "期間延長"}}},
                "繰上返済の1行目の「方法」には 期間短縮 か 返済額軽減 を指定してください。", true, {1, 0, 3}},
        BadRows{"EleventhPrepayment",
                {{}, {kGoodPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kGoodPre}},
                "繰上返済の11行目は使えません。繰上返済は 10 行までです。", true, {1, 10, -1}},
        // The first fault counts: rate changes are read before prepayments.
        BadRows{"FirstFaultCounts",
                {{Rate{"6", "3"}, Rate{"1", "x"}}, {Pre{"0", "", "", ""}}},
                "金利変更の2行目の「年目」には 2 から 35 までの整数を指定してください。", true, {0, 1, 0}}),
    [](const testing::TestParamInfo<BadRows>& info) { return std::string(info.param.name); });

TEST(WhatIfRowsRead, BlankRowsSkippedAndCellsInTheirPlainForm) {
  WhatIfRows rows;
  rows.rateChanges = {Rate{" ", ""}, Rate{" 06 ", " 2.475 "}, Rate{"20", "1"}};
  rows.prepayments = {kNoPre, Pre{"10", " 提携ﾛｰﾝ ", "1,200", "返済額軽減"}, Pre{"3", "公庫", "300", "期間短縮"},
                      kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre, kNoPre};
  const WhatIfReading reading = ReadWhatIf(rows, TwoSourcePlan());
  ASSERT_EQ(reading.error, "");
  ASSERT_TRUE(reading.whatIf);
  const WhatIf& w = *reading.whatIf;
  ASSERT_EQ(w.rateChanges.size(), 2u);
  EXPECT_EQ(w.rateChanges[0].year, 6);
  EXPECT_EQ(w.rateChanges[0].percent, 2.475L);
  ASSERT_EQ(w.prepayments.size(), 2u);
  EXPECT_EQ(w.prepayments[0].year, 10);
  EXPECT_EQ(w.prepayments[0].source, LoanSource::BankLoan);
  EXPECT_EQ(w.prepayments[0].amount, 1200);
  EXPECT_EQ(w.prepayments[0].method, PrepaymentMethod::ReducePayment);
  EXPECT_EQ(w.prepayments[1].source, LoanSource::Treasury);
  EXPECT_EQ(w.prepayments[1].method, PrepaymentMethod::ShortenTerm);
  WhatIfRows plain;
  plain.rateChanges = {Rate{"6", "2.475"}, Rate{"20", "1"}};
  plain.prepayments = {Pre{"10", "提携ﾛｰﾝ", "1200", "返済額軽減"}, Pre{"3", "公庫", "300", "期間短縮"}};
  EXPECT_EQ(reading.rows, plain);
}

// ---- The table's prepayment columns ----

TEST(WhatIfTable, PrepaymentColumnsStandBeforeTheBalanceOnlyWithPrepayments) {
  const RepaymentPlan plan = TwoSourcePlan();
  WhatIf rateOnly;
  rateOnly.rateChanges.push_back({6, 3});
  EXPECT_EQ(ScheduleTable(BuildSchedule(plan, rateOnly)).front().size(), 1u + 3 * 4);

  WhatIf whatIf;
  whatIf.prepayments.push_back({10, LoanSource::BankLoan, 300, PrepaymentMethod::ShortenTerm});
  const RepaymentSchedule schedule = BuildSchedule(plan, whatIf);
  const ScheduleFigures figures = ScheduleTableFigures(schedule);
  EXPECT_EQ(figures.figuresPerSource, 5);
  const auto rows = ScheduleTable(schedule);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"年", "公庫 返済額", "公庫 元金", "公庫 利息", "公庫 繰上返済",
                                               "公庫 年末残高", "銀行ﾛｰﾝ 返済額", "銀行ﾛｰﾝ 元金", "銀行ﾛｰﾝ 利息",
                                               "銀行ﾛｰﾝ 繰上返済", "銀行ﾛｰﾝ 年末残高", "合計 返済額",
                                               "合計 元金", "合計 利息", "合計 繰上返済", "合計 年末残高"}));
  // Year 10: the bank loan's 300万円 in its column and in the total's; the sums row holds them too.
  EXPECT_EQ(rows[10][9], "3,000,000");
  EXPECT_EQ(rows[10][14], "3,000,000");
  EXPECT_EQ(rows[9][9], "0");
  EXPECT_EQ(rows.back()[0], "合計");
  EXPECT_EQ(rows.back()[9], "3,000,000");
  EXPECT_EQ(rows.back()[10], "");
}

}  // namespace
}  // namespace kanaru

namespace kanaru {
namespace {

// A prepayment beyond what is left of its source pays the whole balance, and the schedule says so;
// one within the balance says nothing.
TEST(WhatIfTable, APrepaymentBeyondTheBalanceIsPaidAsTheBalanceAndNamed) {
  const RepaymentPlan plan = TwoSourcePlan();
  const RepaymentSchedule base = BuildSchedule(plan);
  WhatIf whatIf;
  whatIf.prepayments.push_back({10, LoanSource::BankLoan, 300, PrepaymentMethod::ShortenTerm});
  whatIf.prepayments.push_back({12, LoanSource::Treasury, kMaxPrepaymentManYen, PrepaymentMethod::ShortenTerm});
  const RepaymentSchedule schedule = BuildSchedule(plan, whatIf);
  ASSERT_EQ(schedule.capped.size(), 1u);
  EXPECT_EQ(schedule.capped[0].index, 1u);
  // The corporation's loan had run to year 12 as in the plan's own schedule: its balance then.
  const Yen4Total left = base.sources[static_cast<int>(LoanSource::Treasury)].years[11].balance;
  EXPECT_EQ(schedule.capped[0].paid, left);
  EXPECT_EQ(schedule.sources[static_cast<int>(LoanSource::Treasury)].years[11].prepayment, left);
  EXPECT_EQ(CappedPrepaymentNotes(schedule),
            std::vector<std::string>{"繰上返済の2行目は残高を超えるため、残高の" + FormatMoney(RoundUnitsToYen(left)) +
                                     "円を返済しています。"});
  whatIf.prepayments.pop_back();
  EXPECT_TRUE(BuildSchedule(plan, whatIf).capped.empty());
}

}  // namespace
}  // namespace kanaru
