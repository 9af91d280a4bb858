#include "engine/plan_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "engine/case_form.h"
#include "engine/input_rules.h"
#include "engine/limits.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "engine/schedule.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

// The delivered rates, percent a year.
constexpr std::pair<const char*, const char*> kDeliveredRates[] = {
    {"edTreasuryRate", "2.40"},        {"edTreasuryRate2", "4.00"},         {"edNSTreasuryRate", "2.50"},
    {"edNSTreasuryRate2", "4.00"},     {"ed280TreasuryRate", "3.00"},       {"ed280TreasuryRate2", "4.00"},
    {"edSpecialTreasuryRate", "3.40"}, {"edSpecialTreasuryRate2", "4.00"},  {"edAnnuityRate", "2.77"},
    {"edAnnuityRate2", "3.31"},        {"edSpecialAnnuityRate", "3.08"},    {"edSpecialAnnuityRate2", "3.61"},
    {"edAnnuity25Rate", "2.91"},       {"edAnnuity30Rate", "3.06"},         {"edSpecialAnnuity25Rate", "3.36"},
    {"edSpecialAnnuity30Rate", "3.37"}, {"edAnnuityRateA", "3.00"},         {"edAnnuityRateA2", "3.44"},
    {"edSpecialAnnuityRateA", "3.37"}, {"edSpecialAnnuityRateA2", "3.92"},  {"edAnnuity25RateA", "3.17"},
    {"edAnnuity30RateA", "3.24"},      {"edSpecialAnnuity25RateA", "3.66"}, {"edSpecialAnnuity30RateA", "3.67"},
    {"edBankLoanRate", "2.38"}};

// A small case: 1000 less 700 own funds, Tokyo, four public sources of 200 (公庫), 100 (公庫特別),
// 150 (年金) and 100 (年金特別) and the bank loan, so that the space stays small enough to be
// evaluated candidate by candidate through the window's commands.
struct SmallCase {
  RecordingNotifier reactions;
  CaseForm main{reactions};
  MemoryForm options;
  ParameterTables tables;

  SmallCase() {
    tables.TreasuryLimitTable[0] = {200, 200, 200, 200, 200, 200, 200, 200};
    tables.SpecialTreasuryTable[0] = {100, 0};
    tables.EmployeeAnnuityTable = {100, 100, 100, 150, 150, 150, 0};
    tables.SpecialAnnuityTable = {100, 100, 100, 100};
    for (auto [box, rate] : kDeliveredRates) options.SetText(box, rate);
    for (auto [field, text] : {std::pair{"edHousePrice", "1000"}, {"edSelfFund", "700"}, {"edYearlyIncome", "500"},
                               {"edAge", "66"}, {"edParkPrice", "5000"}, {"edManagePrice", ""}, {"edRepairPrice", ""}})
      main.SetText(field, text);
    main.SetIndex("coFloorSpace", 2);
    main.SetIndex("coLocale", 0);
    main.SetIndex("rgAnnuity", 0);
    main.SetIndex("coLenOfService", 2);
    main.SetChecked("cbStandardRate", true);
    for (std::string_view box : kPurchaseCostBoxes) main.SetText(box, "0");
  }
};

// One candidate of the space computed through the window's commands.
struct Evaluated {
  int years = 0;
  std::array<std::string, kLoanSourceCount> loan;
  std::array<int, kLoanSourceCount> bonus{};
  std::int64_t monthlyMax = 0, bonusMax = 0, yearly = 0, total = 0, interest = 0;
  std::string ratio;
  bool treasuryStep = false, annuityStep = false, annuity2Phase = false;  // as first computed
  // The same plan for the buyer: period, split, bonus parts and every figure.
  auto Identity() const { return std::make_tuple(years, loan, bonus, monthlyMax, bonusMax, yearly, total, interest, ratio); }
};

std::int64_t GridMax(const PaymentGrid& grid, bool bonus) {
  const bool step = grid.ColCount() == kStepColCount;
  const int columns = step ? 3 : 2;
  const int first = kFirstDataCol + (bonus ? columns : 0);
  std::int64_t best = std::numeric_limits<std::int64_t>::min();
  for (int col = first; col < first + columns; ++col) best = std::max(best, ParseAmount(grid.Cell(col, kTotalsRow)));
  return best;
}

// 返済額計算 on `main` as the window runs it, then the schedule: the candidate's figures, or
// nothing when a message stops it.
std::optional<Evaluated> Repay(CaseState state, CaseForm main, const Form& options, int years) {
  RecordingNotifier notifier;
  MemoryGrid grid;
  SetNormalLayout(grid);
  try {
    RunRepaymentCommand(state, main, options, grid, notifier);
    if (!notifier.messages.empty() || !grid.Results()) return std::nullopt;
    const RepaymentSchedule schedule = BuildSchedule(*grid.Results());
    Evaluated e;
    e.years = years;
    for (int s = 0; s < kLoanSourceCount; ++s) {
      e.loan[s] = main.Text(kLoanBoxes[s]);
      e.bonus[s] = std::stoi(main.Text(kBonusBoxes[s]));
    }
    e.monthlyMax = GridMax(grid, false);
    e.bonusMax = GridMax(grid, true);
    e.yearly = ParseAmount(main.Text("edYearlyPayment"));
    e.ratio = main.Text("edPaymentRate");
    e.total = RoundUnitsToYen(schedule.totalRepayment);
    e.interest = RoundUnitsToYen(schedule.totalInterest);
    return e;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Meets(const Evaluated& e, const SearchLimits& limits, std::int64_t income) {
  if (limits.monthly && e.monthlyMax > *limits.monthly) return false;
  if (limits.bonus && e.bonusMax > *limits.bonus) return false;
  if (limits.ratio && e.yearly > static_cast<std::int64_t>(*limits.ratio) * income) return false;
  return true;
}

// The plain exhaustive evaluation: every period the window accepts, every step option it lets be
// checked, every priority order, 借入額計算, every bonus part the bonus rule accepts, 返済額計算.
// Candidates whose fields are the same but for the priority lists are computed once: the
// repayment command does not read the lists.
struct Reference {
  std::int64_t candidates = 0;
  std::vector<Evaluated> plans;  // meeting the limits, one per identity
};

Reference Evaluate(const SmallCase& c, const SearchLimits& limits) {
  Reference out;
  std::set<decltype(std::declval<Evaluated>().Identity())> seen;
  std::vector<Evaluated> all;
  const std::int64_t income = std::stoll(c.main.Text("edYearlyIncome"));
  for (int period = 0; period <= kLastPeriodIndex; ++period) {
    RecordingNotifier rules;
    CaseForm chosen(c.main);
    CaseState state;
    chosen.SetChecked("cbTreasuryStep", false);
    chosen.SetChecked("cbAnnuityStep", false);
    chosen.SetIndex("coLoanPeriod", period);
    LoanPeriodChanged(state, chosen, rules);
    if (!rules.messages.empty() || chosen.Index("coLoanPeriod") != period || !AgeExit(state, chosen, rules)) continue;
    const int years = PeriodYears(period);
    if (state.Age + years > limits.age) continue;
    std::set<std::tuple<bool, bool, bool, std::array<std::string, kLoanSourceCount>>> computed;
    for (int options = 0; options < 8; ++options) {
      CaseForm withOptions(chosen);
      const bool ts = options & 4, as = options & 2, phase = options & 1;
      withOptions.SetChecked("cbTreasuryStep", ts);
      withOptions.SetChecked("cbAnnuityStep", as);
      withOptions.SetChecked("cbAnnuity2Phase", phase);
      if (withOptions.Checked("cbTreasuryStep") != ts || withOptions.Checked("cbAnnuityStep") != as) continue;
      for (const auto& order : PriorityOrders()) {
        CaseForm loan(withOptions);
        for (std::size_t i = 0; i < kPriorityLists.size(); ++i) loan.SetIndex(kPriorityLists[i], order[i]);
        CaseState split = state;
        RecordingNotifier notifier;
        MemoryGrid grid;
        CalculateLoanAmounts(split, c.tables, loan, c.options, grid, notifier);
        if (!notifier.messages.empty()) {
          ++out.candidates;
          continue;
        }
        // The bonus parts the bonus rule lets the user enter for each source.
        std::array<std::vector<int>, kLoanSourceCount> parts;
        std::int64_t count = 1;
        for (int s = 0; s < kLoanSourceCount; ++s) {
          const int amount = std::stoi(loan.Text(kLoanBoxes[s]));
          for (int b = 0; b <= amount; b += 10) {
            CaseForm typed(loan);
            CaseState typedState = split;
            RecordingNotifier refused;
            typed.SetText(kBonusBoxes[s], std::to_string(b));
            if (AmountExit(typedState, typed, kBonusBoxes[s], refused)) parts[s].push_back(b);
          }
          count *= static_cast<std::int64_t>(parts[s].size());
        }
        out.candidates += count;
        std::array<std::string, kLoanSourceCount> amounts;
        for (int s = 0; s < kLoanSourceCount; ++s) amounts[s] = loan.Text(kLoanBoxes[s]);
        if (!computed.insert({ts, as, phase, amounts}).second) continue;
        std::array<std::size_t, kLoanSourceCount> at{};
        while (true) {
          CaseForm typed(loan);
          for (int s = 0; s < kLoanSourceCount; ++s) typed.SetText(kBonusBoxes[s], std::to_string(parts[s][at[s]]));
          if (auto e = Repay(split, typed, c.options, years)) {
            e->treasuryStep = ts, e->annuityStep = as, e->annuity2Phase = phase;
            if (Meets(*e, limits, income) && seen.insert(e->Identity()).second) out.plans.push_back(*e);
          }
          int s = 0;
          while (s < kLoanSourceCount && ++at[s] == parts[s].size()) at[s++] = 0;
          if (s == kLoanSourceCount) break;
        }
      }
    }
  }
  return out;
}

using Key = std::tuple<std::int64_t, std::int64_t, int>;
Key KeyOf(SearchObjective objective, std::int64_t total, std::int64_t monthly, int years) {
  return objective == SearchObjective::TotalRepayment ? Key{total, monthly, years} : Key{monthly, total, years};
}

// The found plan as the window computes it after the user has put it in: 借入額計算 (giving the
// plan's amounts), the bonus parts, 返済額計算 and the schedule.
std::optional<Evaluated> Recompute(const SmallCase& c, const FoundPlan& plan) {
  RecordingNotifier notifier;
  CaseForm main(c.main);
  CaseState state;
  MemoryGrid grid;
  if (!ApplyFoundPlan(plan, state, c.tables, main, c.options, grid, notifier)) return std::nullopt;
  return Repay(state, main, c.options, PeriodYears(plan.periodIndex));
}

struct SearchCaseRow {
  const char* name;
  std::function<void(SmallCase&)> setup;
  SearchObjective objective;
  SearchLimits limits;
  int top;
};

// The search's best plans, front and count of candidates against the plain exhaustive evaluation,
// and every plan it returns recomputed through the window's commands. Returns the result.
SearchResult ExpectSameAsExhaustive(const SmallCase& c, const SearchRequest& request) {
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  EXPECT_TRUE(searchCase) << refused.text;
  if (!searchCase) return {};
  const SearchResult result = FindBestPlans(*searchCase, request);
  const Reference reference = Evaluate(c, request.limits);

  EXPECT_EQ(result.candidates, reference.candidates);
  EXPECT_FALSE(reference.plans.empty()) << "the case must leave plans";
  EXPECT_FALSE(result.message);

  // The best K: the K lowest keys of the distinct plans, in order.
  std::vector<Key> expected;
  for (const Evaluated& e : reference.plans) expected.push_back(KeyOf(request.objective, e.total, e.monthlyMax, e.years));
  std::sort(expected.begin(), expected.end());
  expected.resize(std::min<std::size_t>(expected.size(), static_cast<std::size_t>(request.top)));
  std::vector<Key> best;
  for (const FoundPlan& p : result.best)
    best.push_back(KeyOf(request.objective, p.totalRepayment, p.monthlyMax, PeriodYears(p.periodIndex)));
  EXPECT_EQ(best, expected);

  // The front: every distinct plan that no other matches or beats in both figures while beating it
  // in one.
  std::multiset<std::pair<std::int64_t, std::int64_t>> front, expectedFront;
  for (const Evaluated& e : reference.plans) {
    const bool beaten = std::any_of(reference.plans.begin(), reference.plans.end(), [&](const Evaluated& o) {
      return o.total <= e.total && o.monthlyMax <= e.monthlyMax && (o.total < e.total || o.monthlyMax < e.monthlyMax);
    });
    if (!beaten) expectedFront.insert({e.total, e.monthlyMax});
  }
  for (const FoundPlan& p : result.front) front.insert({p.totalRepayment, p.monthlyMax});
  EXPECT_EQ(front, expectedFront);

  // The best splits: the splits (period, options that act, loan amounts) ranked by their best plan,
  // each with its best plans, all of that split.
  using SplitKey = std::tuple<int, bool, bool, bool, std::array<std::string, kLoanSourceCount>>;
  std::map<SplitKey, std::vector<Key>> bySplit;
  for (const Evaluated& e : reference.plans)
    bySplit[{e.years, e.treasuryStep, e.annuityStep, e.annuity2Phase, e.loan}].push_back(
        KeyOf(request.objective, e.total, e.monthlyMax, e.years));
  std::vector<Key> splitBests;
  for (auto& [split, keys] : bySplit) {
    std::sort(keys.begin(), keys.end());
    splitBests.push_back(keys.front());
  }
  std::sort(splitBests.begin(), splitBests.end());
  splitBests.resize(std::min<std::size_t>(splitBests.size(), static_cast<std::size_t>(request.groups)));
  std::vector<Key> foundSplitBests;
  for (const auto& group : result.groups) {
    EXPECT_FALSE(group.empty());
    if (group.empty()) continue;
    const FoundPlan& head = group.front();
    foundSplitBests.push_back(KeyOf(request.objective, head.totalRepayment, head.monthlyMax, PeriodYears(head.periodIndex)));
    std::array<std::string, kLoanSourceCount> loan;
    for (int s = 0; s < kLoanSourceCount; ++s) loan[s] = std::to_string(head.loan[s]);
    const auto it = bySplit.find({PeriodYears(head.periodIndex), head.treasuryStep, head.annuityStep, head.annuity2Phase, loan});
    EXPECT_NE(it, bySplit.end()) << "a split the window does not give";
    if (it == bySplit.end()) continue;
    std::vector<Key> variants(it->second.begin(),
                              it->second.begin() + std::min<std::ptrdiff_t>(it->second.size(), request.variants));
    std::vector<Key> found;
    for (const FoundPlan& p : group) {
      EXPECT_EQ(GroupBySplit({head, p}).size(), 1u) << "a plan of another split in the group";
      found.push_back(KeyOf(request.objective, p.totalRepayment, p.monthlyMax, PeriodYears(p.periodIndex)));
    }
    EXPECT_EQ(found, variants);
  }
  EXPECT_EQ(foundSplitBests, splitBests);

  // Every plan returned, put into the window and computed, gives exactly the figures reported.
  std::vector<FoundPlan> returned = result.best;
  returned.insert(returned.end(), result.front.begin(), result.front.end());
  for (const auto& group : result.groups) returned.insert(returned.end(), group.begin(), group.end());
  for (const FoundPlan& p : returned) {
    const auto e = Recompute(c, p);
    EXPECT_TRUE(e) << "period " << PeriodYears(p.periodIndex);
    if (!e) continue;
    EXPECT_EQ(e->monthlyMax, p.monthlyMax);
    EXPECT_EQ(e->bonusMax, p.bonusMax);
    EXPECT_EQ(e->yearly, p.yearly);
    EXPECT_EQ(e->ratio, p.ratio);
    EXPECT_EQ(e->total, p.totalRepayment);
    EXPECT_EQ(e->interest, p.totalInterest);
    for (int s = 0; s < kLoanSourceCount; ++s) {
      EXPECT_EQ(e->loan[s], std::to_string(p.loan[s]));
      EXPECT_EQ(e->bonus[s], p.bonus[s]);
    }
  }
  return result;
}

class SearchAgainstExhaustive : public testing::TestWithParam<SearchCaseRow> {};

TEST_P(SearchAgainstExhaustive, SameBestPlansAndFrontAsEveryCandidateComputedThroughTheCommands) {
  const SearchCaseRow& row = GetParam();
  SmallCase c;
  row.setup(c);
  ExpectSameAsExhaustive(c, {row.objective, row.limits, row.top, true, row.top, 3});
}

// A plan whose figures equal the limits meets them: the limits set to one plan's own highest
// monthly and bonus 合計 and yearly repayment (against an income of 1万円, so that the ratio limit
// is that yearly repayment exactly) keep it, and 1 yen or 0.01% less drop it.
TEST(SearchLimits, AFigureEqualToItsLimitMeetsIt) {
  SmallCase c;
  c.main.SetText("edYearlyIncome", "1");
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase);
  const SearchResult open = FindBestPlans(*searchCase, {SearchObjective::MonthlyPayment, {}, 5, true});
  ASSERT_EQ(open.best.size(), 5u);
  const FoundPlan& p = open.best[2];
  ASSERT_GT(p.bonusMax, 0);
  const auto holds = [&](const SearchResult& r) {
    return std::any_of(r.best.begin(), r.best.end(), [&](const FoundPlan& f) {
      return f.monthlyMax == p.monthlyMax && f.bonusMax == p.bonusMax && f.yearly == p.yearly;
    });
  };
  const SearchLimits atFigures{p.monthlyMax, p.bonusMax, static_cast<std::int32_t>(p.yearly)};
  EXPECT_TRUE(holds(ExpectSameAsExhaustive(c, {SearchObjective::MonthlyPayment, atFigures, 5, true})));
  for (SearchLimits below : {SearchLimits{p.monthlyMax - 1, p.bonusMax, static_cast<std::int32_t>(p.yearly)},
                             SearchLimits{p.monthlyMax, p.bonusMax - 1, static_cast<std::int32_t>(p.yearly)},
                             SearchLimits{p.monthlyMax, p.bonusMax, static_cast<std::int32_t>(p.yearly - 1)}})
    EXPECT_FALSE(holds(FindBestPlans(*searchCase, {SearchObjective::MonthlyPayment, below, 5, true})));
}

SearchLimits Limits(std::optional<std::int64_t> monthly, std::optional<std::int64_t> bonus,
                    std::optional<std::int32_t> ratio, int age = 80) {
  return {monthly, bonus, ratio, age};
}

void NoChange(SmallCase&) {}

constexpr int kBankSource = static_cast<int>(LoanSource::BankLoan);

const SearchCaseRow kRows[] = {
    // Age 66: the period rule allows 10 to 14 years.
    {"AgeCutsThePeriod", NoChange, SearchObjective::TotalRepayment, Limits({}, {}, {}), 8},
    {"MonthlyBudgetNeedsBonusParts", NoChange, SearchObjective::TotalRepayment, Limits(21000, {}, {}), 6},
    {"LowestMonthlyUnderBonusAndRatioLimits", NoChange, SearchObjective::MonthlyPayment, Limits({}, 60000, 2000), 6},
    {"AgeLimitBelowTheRules",
     [](SmallCase& c) { c.main.SetText("edAge", "60"); }, SearchObjective::TotalRepayment, Limits({}, {}, {}, 72), 5},
    // The income rule: the corporation loans must fit a fifth of 40万円 a year, so their amounts
    // grow with the period, and with 公庫ゆとり (600 months) at 25 years; no pension loan and a
    // dear bank loan, so that a burden ratio of 50% is met only there.
    {"IncomeRuleBindsByPeriodAndCorporationStep",
     [](SmallCase& c) {
       c.main.SetText("edAge", "55");
       c.main.SetText("edYearlyIncome", "40");
       c.main.SetIndex("rgAnnuity", 2);
       c.options.SetChecked("cbCheckIncome", true);
       c.options.SetText("edBankLoanRate", "6.00");
     },
     SearchObjective::TotalRepayment, Limits({}, {}, 5000), 6},
    // The 80% rule: the public loans may take 240 of a price of 300.
    {"EightyPercentRule",
     [](SmallCase& c) {
       c.main.SetText("edHousePrice", "300");
       c.main.SetText("edSelfFund", "0");
       c.options.SetChecked("cb80Check", true);
     },
     SearchObjective::MonthlyPayment, Limits(40000, {}, {}), 6},
    // Age 55: periods up to 25 years, 年金ｽﾃｯﾌﾟ from 20 and 公庫ゆとり at 25 only; no pension loan,
    // so the pension options change nothing. A dear bank loan and a burden ratio that only the
    // low first years of 公庫ゆとり pass.
    {"CorporationStepAtTwentyFiveYears",
     [](SmallCase& c) {
       c.main.SetText("edAge", "55");
       c.main.SetIndex("rgAnnuity", 2);
       c.main.SetText("edSelfFund", "800");
       c.main.SetText("edYearlyIncome", "100");
       c.tables.SpecialTreasuryTable[0] = {0, 0};
       c.options.SetText("edBankLoanRate", "6.00");
     },
     SearchObjective::MonthlyPayment, Limits({}, {}, 1000), 6},
    {"PensionStepFromTwentyYears",
     [](SmallCase& c) {
       c.main.SetText("edAge", "60");
       c.main.SetChecked("rbNoTreasury", true);
       c.main.SetText("edSelfFund", "800");
       c.tables.SpecialAnnuityTable = {0, 0, 0, 0};
     },
     SearchObjective::TotalRepayment, Limits(13000, {}, {}), 6},
    // A dear bank loan and a tight burden ratio: only the step options' low first years pass it.
    {"RatioLimitPassedWithStepRepayment",
     [](SmallCase& c) {
       c.main.SetText("edAge", "55");
       c.main.SetText("edYearlyIncome", "100");
       c.options.SetText("edBankLoanRate", "6.00");
     },
     SearchObjective::TotalRepayment, Limits({}, {}, 1450), 6},
};

INSTANTIATE_TEST_SUITE_P(SmallSpaces, SearchAgainstExhaustive, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SearchCaseRow>& info) { return std::string(info.param.name); });

// Limits no plan meets: the message and the tightest limit, the one that loosened the least lets a
// plan through, or, when none can alone, the one furthest from being met on its own.
struct NoPlanRow {
  const char* name;
  SearchLimits limits;
  std::string_view tightest;
  std::int64_t candidates;  // of the space within the age limit
};

class NoPlan : public testing::TestWithParam<NoPlanRow> {};

TEST_P(NoPlan, SaysSoAndNamesTheTightestLimit) {
  const NoPlanRow& row = GetParam();
  SmallCase c;  // age 66: 10 to 14 years
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase);
  const SearchResult result = FindBestPlans(*searchCase, {SearchObjective::TotalRepayment, row.limits, 5, true});
  EXPECT_TRUE(result.best.empty());
  EXPECT_TRUE(result.front.empty());
  ASSERT_TRUE(result.message);
  EXPECT_EQ(result.message->text, msg::kNoPlanMeetsLimits);
  ASSERT_TRUE(result.tightest);
  EXPECT_EQ(SearchLimitName(*result.tightest), row.tightest);
  EXPECT_EQ(result.candidates, row.candidates);
}

// The lowest highest monthly 合計 of the case is 15,507 yen (14 years, the most bonus), the lowest
// burden ratio 5.05%, the shortest period ends at 76.
const NoPlanRow kNoPlanRows[] = {
    {"MonthlyBudgetBelowEveryPlan", Limits(12000, {}, {}), "毎月返済額", 10620},
    {"RatioBelowEveryPlan", Limits({}, {}, 400), "返済負担率", 10620},
    {"BothBelowTheRatioFurther", Limits(15000, {}, 100), "返済負担率", 10620},
    {"BothBelowTheMonthlyFurther", Limits(7000, {}, 500), "毎月返済額", 10620},
    // Each limit alone is met; without bonus parts the monthly budget would have to be loosened,
    // while no bonus limit of 0 can be loosened by a share of itself.
    {"MonthlyBudgetWithoutBonusParts", Limits(20000, 0, {}), "毎月返済額", 10620},
    {"AgeAtTheEndBeforeTheShortestPeriod", Limits({}, {}, {}, 75), "完済時年齢", 0},
};
INSTANTIATE_TEST_SUITE_P(Limits, NoPlan, testing::ValuesIn(kNoPlanRows),
                         [](const testing::TestParamInfo<NoPlanRow>& info) { return std::string(info.param.name); });

// A case the commands cannot compute whatever the candidate gives the window's own message.
struct UncomputableRow {
  const char* name;
  std::function<void(SmallCase&)> setup;
  bool error;
  std::string_view message;
};

class UncomputableCase : public testing::TestWithParam<UncomputableRow> {};

TEST_P(UncomputableCase, GivesTheMessageTheWindowWouldShow) {
  const UncomputableRow& row = GetParam();
  SmallCase c;
  row.setup(c);
  SearchMessage message;
  EXPECT_FALSE(CaptureSearchCase(c.main, c.options, c.tables, message));
  EXPECT_EQ(message.error, row.error);
  EXPECT_EQ(message.text, row.message);
}

const UncomputableRow kUncomputableRows[] = {
    {"NoAge", [](SmallCase& c) { c.main.SetText("edAge", ""); }, false, msg::kAgeBeforePeriod},
    {"AgeOver70", [](SmallCase& c) { c.main.SetText("edAge", "71"); }, false, msg::kAgeOver70},
    {"TotalNotInUnitsOf10", [](SmallCase& c) { c.main.SetText("edSelfFund", "705"); }, false, msg::kSelfFundUnit},
    {"NoIncome", [](SmallCase& c) { c.main.SetText("edYearlyIncome", ""); }, false, msg::kBadInputAmount},
    {"BadRunningCost", [](SmallCase& c) { c.main.SetText("edParkPrice", "5千"); }, true, msg::kBadMonthlyCost},
};
INSTANTIATE_TEST_SUITE_P(Cases, UncomputableCase, testing::ValuesIn(kUncomputableRows),
                         [](const testing::TestParamInfo<UncomputableRow>& info) { return std::string(info.param.name); });

// A limit where an order stops on its message (no region for the corporation loans): those orders
// are candidates but not plans, and the others are searched.
TEST(PlanSearch, OrdersThatStopOnAMessageAreNoPlans) {
  SmallCase c;
  c.main.SetIndex("coLocale", -1);
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase) << refused.text;
  const SearchResult result = ExpectSameAsExhaustive(c, {SearchObjective::TotalRepayment, {}, 5, true});
  for (const FoundPlan& p : result.best) {
    const auto reached = std::find(p.priorities.begin(), p.priorities.end(), kBankSource);
    for (auto it = p.priorities.begin(); it != reached; ++it) EXPECT_GE(*it, 2) << "a corporation loan before the bank";
  }
}

TEST(PlanSearch, ACancelledSearchReturnsNoPlan) {
  SmallCase c;
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase);
  std::atomic<bool> cancel{false};
  std::int64_t calls = 0, last = 0, total = 0;
  const SearchResult result = FindBestPlans(
      *searchCase, {}, [&](std::int64_t done, std::int64_t all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        if (++calls == 3) cancel = true;
      },
      &cancel);
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.best.empty());
  EXPECT_TRUE(result.front.empty());
  EXPECT_FALSE(result.message);
  EXPECT_LT(last, total);
}

// A cancel asked while the first split's bonus parts are being enumerated stops the search within
// them: the candidates evaluated are fewer than that split's own. (The best K is asked larger than
// the split, so that nothing but the cancel can cut its enumeration short.)
TEST(PlanSearch, ACancelWithinASplitStopsTheSearchThere) {
  SmallCase c;  // 2000 to borrow: 公庫 500, 公庫特別 250, 年金 300, 年金特別 200, the bank 750
  c.main.SetText("edHousePrice", "2000");
  c.main.SetText("edSelfFund", "0");
  c.tables.TreasuryLimitTable[0] = {500, 500, 500, 500, 500, 500, 500, 500};
  c.tables.SpecialTreasuryTable[0] = {250, 0};
  c.tables.EmployeeAnnuityTable = {300, 300, 300, 300, 300, 300, 0};
  c.tables.SpecialAnnuityTable = {200, 200, 200, 200};
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase) << refused.text;

  // The first split searched: the shortest period, no option, the first priority order.
  CaseForm loan(c.main);
  RecordingNotifier notifier;
  CaseState state;
  loan.SetIndex("coLoanPeriod", searchCase->periods.front().index);
  LoanPeriodChanged(state, loan, notifier);
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) loan.SetIndex(kPriorityLists[i], PriorityOrders()[0][i]);
  MemoryGrid grid;
  CalculateLoanAmounts(state, c.tables, loan, c.options, grid, notifier);
  ASSERT_TRUE(notifier.messages.empty());
  std::int64_t firstSplit = 1;
  for (int s = 0; s < kLoanSourceCount; ++s) firstSplit *= loan.Maximum(kBonusBoxes[s]) / kBonusShares[s].unit + 1;
  SearchRequest request{SearchObjective::TotalRepayment, {}, 10000, true};
  ASSERT_LE(firstSplit, request.top);

  const SearchResult whole = FindBestPlans(*searchCase, request);
  ASSERT_GT(whole.evaluated, firstSplit) << "more than one split";

  std::atomic<bool> cancel{false};
  const SearchResult result = FindBestPlans(
      *searchCase, request, [&](std::int64_t, std::int64_t) { cancel = true; }, &cancel);
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.best.empty());
  EXPECT_LT(result.evaluated, firstSplit);
}

// The best splits: plans that differ only in their bonus parts are gathered under their split, and
// the best splits are as many different splits as asked, each with its own best plans.
TEST(PlanSearch, BestSplitsDifferInMoreThanTheirBonusParts) {
  SmallCase c;
  SearchMessage refused;
  const auto searchCase = CaptureSearchCase(c.main, c.options, c.tables, refused);
  ASSERT_TRUE(searchCase);
  const SearchResult result = FindBestPlans(*searchCase, {SearchObjective::TotalRepayment, {}, 10, false, 6, 4});
  // The flat best are near-copies of few splits; the best splits are six different ones.
  EXPECT_LT(GroupBySplit(result.best).size(), 6u);
  ASSERT_EQ(result.groups.size(), 6u);
  std::vector<FoundPlan> heads;
  for (const auto& group : result.groups) {
    ASSERT_FALSE(group.empty());
    EXPECT_LE(group.size(), 4u);
    EXPECT_EQ(GroupBySplit(group).size(), 1u);
    heads.push_back(group.front());
  }
  EXPECT_EQ(GroupBySplit(heads).size(), 6u);
  // The best split holds the best plan.
  EXPECT_EQ(result.groups[0][0].totalRepayment, result.best[0].totalRepayment);
  EXPECT_EQ(result.groups[0][0].bonus, result.best[0].bonus);
}

// The default burden-ratio limit is the income rule's own: at a rate of 0 over 120 months a
// corporation loan of a 万円 repays a x 1000 yen a year, and the largest amount the income rule
// keeps is the largest whose yearly repayment is within the default ratio of the income.
TEST(SearchLimits, TheDefaultRatioIsTheIncomeRules) {
  for (std::int32_t income : {500, 120, 333, 1}) {
    CaseState state;
    state.LastLoanPeriodIndex = 0;
    state.YearlyIncome = income;
    const std::int32_t kept = LimitByIncome(state, 100000, LoanSource::Treasury);
    // yearly / (income x 10000) <= limit / 10000, in yen and hundredths of a percent
    const auto within = [&](std::int64_t amount) {
      return amount * 1000 <= static_cast<std::int64_t>(DefaultRatioLimit()) * income;
    };
    SCOPED_TRACE(income);
    EXPECT_TRUE(within(kept));
    EXPECT_FALSE(within(kept + 10));
  }
  // As the search window and kanaru-calc show it, and read back.
  const std::pair<std::int32_t, const char*> texts[] = {{2000, "20"}, {2550, "25.5"}, {2505, "25.05"}, {5, "0.05"}, {10000, "100"}};
  for (auto [hundredths, text] : texts) {
    EXPECT_EQ(RatioLimitText(hundredths), text);
    std::string_view message;
    EXPECT_EQ(ParseSearchLimits({"", "", text, ""}, message)->ratio, hundredths) << text;
  }
}

// The limits as typed.
struct LimitTextRow {
  SearchLimitTexts texts;
  std::optional<SearchLimits> limits;
  std::string_view message;
};

TEST(SearchLimits, TypedTextsAreReadOrRefusedWithTheirMessage) {
  const auto limits = [](std::optional<std::int64_t> m, std::optional<std::int64_t> b, std::optional<std::int32_t> r,
                         int age) { return std::optional<SearchLimits>(SearchLimits{m, b, r, age}); };
  const LimitTextRow rows[] = {
      {{"", "", "", ""}, limits({}, {}, {}, 80), ""},
      {{"150,000", "0", "25", "75"}, limits(150000, 0, 2500, 75), ""},
      {{" 98000 ", "300000", "33.5", "80"}, limits(98000, 300000, 3350, 80), ""},
      {{"", "", "0.05", "1"}, limits({}, {}, 5, 1), ""},
      {{"", "", "100", ""}, limits({}, {}, 10000, 80), ""},
      {{"-1", "", "", ""}, std::nullopt, msg::kBadMaxMonthly},
      {{"12万", "", "", ""}, std::nullopt, msg::kBadMaxMonthly},
      {{"2147483648", "", "", ""}, std::nullopt, msg::kBadMaxMonthly},
      {{"", "1.5", "", ""}, std::nullopt, msg::kBadMaxBonus},
      {{"", "", "25.555", ""}, std::nullopt, msg::kBadMaxRatio},
      {{"", "", "100.01", ""}, std::nullopt, msg::kBadMaxRatio},
      {{"", "", "-3", ""}, std::nullopt, msg::kBadMaxRatio},
      {{"", "", "25.", ""}, std::nullopt, msg::kBadMaxRatio},
      {{"", "", "", "81"}, std::nullopt, msg::kBadMaxAge},
      {{"", "", "", "0"}, std::nullopt, msg::kBadMaxAge},
      {{"", "", "", "七十"}, std::nullopt, msg::kBadMaxAge},
  };
  for (const LimitTextRow& row : rows) {
    std::string_view message;
    const auto read = ParseSearchLimits(row.texts, message);
    SCOPED_TRACE(row.texts.monthly + "|" + row.texts.bonus + "|" + row.texts.ratio + "|" + row.texts.age);
    ASSERT_EQ(read.has_value(), row.limits.has_value());
    if (read) {
      EXPECT_EQ(read->monthly, row.limits->monthly);
      EXPECT_EQ(read->bonus, row.limits->bonus);
      EXPECT_EQ(read->ratio, row.limits->ratio);
      EXPECT_EQ(read->age, row.limits->age);
    } else {
      EXPECT_EQ(message, row.message);
    }
  }
}

}  // namespace
}  // namespace kanaru
