#include "engine/limits.h"

#include <gtest/gtest.h>

#include "tests/support/memory_form.h"
#include "engine/messages.h"

namespace kanaru {
namespace {

using S = LoanSource;

ParameterTables LimitTables() {
  ParameterTables t;
  t.FirstHomeAddition = 500;
  t.TreasuryLimitTable[0] = {1000, 1200, 1300, 1400, 1060, 1260, 1360, 1460};
  t.TreasuryLimitTable[1] = {950, 1150, 1250, 1350, 1010, 1210, 1310, 1410};
  t.TreasuryLimitTable[2] = {900, 1100, 1200, 1300, 960, 1160, 1260, 1360};
  t.TreasuryLimitTable[3] = {850, 1050, 1150, 1250, 910, 1110, 1210, 1310};
  t.SpecialTreasuryTable[0] = {800, 500};
  t.SpecialTreasuryTable[3] = {700, 250};
  t.EmployeeAnnuityTable = {520, 490, 650, 800, 750, 1000, 300};
  t.NationalAnnuityTable = {280, 270, 330, 410, 390, 500, 150};
  t.SpecialAnnuityTable = {350, 340, 520, 510};
  return t;
}

constexpr std::int32_t kNoCap = 100000;

struct TreasuryCase {
  const char* name;
  int floorSpace, region;
  bool sixFloor, firstLoan, household;
  std::int32_t cap;
  std::int32_t expected;
};

TEST(TreasuryLimit, PicksRegionHeightAndFloorSpaceCategory) {
  const ParameterTables tables = LimitTables();
  const TreasuryCase cases[] = {
      {"household unchecked, ~125: category 1", 3, 0, false, false, false, kNoCap, 1000},
      {"household checked, ~125: category 4", 3, 0, false, false, true, kNoCap, 1400},
      {"household checked, ~280: category 4", 6, 0, false, false, true, kNoCap, 1400},
      {"~280, six floors", 6, 0, true, false, true, kNoCap, 1460},
      {"50-55: category 1", 0, 0, false, false, true, kNoCap, 1000},
      {"~75: category 2", 1, 0, false, false, true, kNoCap, 1200},
      {"~95: category 3", 2, 0, false, false, true, kNoCap, 1300},
      {"household unchecked needs no floor space", -1, 0, false, false, false, kNoCap, 1000},
      {"other regions, six floors, category 2", 1, 3, true, false, true, kNoCap, 1110},
      {"Osaka, category 3", 2, 1, false, false, true, kNoCap, 1250},
      {"Nagoya, six floors, category 1", 0, 2, true, false, true, kNoCap, 960},
      {"first home adds", 3, 0, false, true, true, kNoCap, 1900},
      {"capped by what is left", 3, 0, false, true, true, 1500, 1500},
  };
  for (const auto& c : cases) {
    CaseState state;
    RecordingNotifier notifier;
    EXPECT_EQ(TreasuryLimit(state, tables, notifier, c.cap, c.floorSpace, c.region, c.sixFloor, c.firstLoan,
                            c.household, false),
              c.expected)
        << c.name;
    EXPECT_TRUE(notifier.messages.empty()) << c.name;
  }
}

TEST(TreasuryLimit, UnchosenConditionsShowTheirMessage) {
  const ParameterTables tables = LimitTables();
  struct Case {
    int floorSpace, region;
    bool household;
    std::string_view message;
  } cases[] = {
      {-1, 0, true, msg::kChooseFloorSpace},
      {-1, -1, true, msg::kChooseFloorSpace},  // the floor space is asked first
      {3, -1, true, msg::kChooseRegion},
      {3, 4, false, msg::kChooseRegion},
  };
  for (const auto& c : cases) {
    CaseState state;
    RecordingNotifier notifier;
    EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, c.floorSpace, c.region, false, false, c.household, false),
              std::nullopt);
    EXPECT_EQ(notifier.messages, (std::vector<Message>{{Message::Icon::Warning, std::string(c.message)}}));
  }
}

TEST(TreasuryLimit, NoCorporationLoanGivesZeroWithoutAnyCheck) {
  const ParameterTables tables = LimitTables();
  CaseState state;
  state.HasAddTreasury = true;
  state.AddTreasury = 1500;
  RecordingNotifier notifier;
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, -1, -1, false, true, true, true), 0);
  EXPECT_EQ(SpecialTreasuryLimit(state, tables, notifier, kNoCap, -1, -1, true), 0);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(TreasuryLimit, AttachedLoanReplacesTheTableAndNeedsNoRegion) {
  const ParameterTables tables = LimitTables();
  CaseState state;
  state.HasAddTreasury = true;
  state.AddTreasury = 1500;
  RecordingNotifier notifier;
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, -1, -1, false, false, true, false), 1500);
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, -1, -1, false, true, true, false), 2000);
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, 1800, -1, -1, false, true, true, false), 1800);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(TreasuryLimit, AppliesTheEightyPercentAndIncomeRulesAfterTheCap) {
  const ParameterTables tables = LimitTables();
  CaseState state;
  state.HousePrice = 1000;
  state.Check80 = true;
  RecordingNotifier notifier;
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, 3, 0, false, false, true, false), 800);
  state.Check80 = false;
  state.CheckIncome = true;
  state.LastLoanPeriodIndex = 0;  // 120 months at a rate of 0: the income must be half the amount
  state.YearlyIncome = 600;
  EXPECT_EQ(TreasuryLimit(state, tables, notifier, kNoCap, 3, 0, false, false, true, false), 1200);
  EXPECT_EQ(SpecialTreasuryLimit(state, tables, notifier, kNoCap, 3, 0, false), 1200);
}

TEST(SpecialTreasuryLimit, TableOrAttachedBasePlusRoomyAddition) {
  const ParameterTables tables = LimitTables();
  struct Case {
    const char* name;
    bool hasAdd;
    std::int32_t addSpecial;
    int floorSpace, region;
    std::int32_t cap, expected;
  } cases[] = {
      {"~75 takes no addition", false, 0, 1, 0, kNoCap, 800},
      {"~95 adds the roomy entry", false, 0, 2, 0, kNoCap, 1300},
      {"~280 adds it too", false, 0, 6, 3, kNoCap, 950},
      {"unchosen floor space adds nothing, silently", false, 0, -1, 0, kNoCap, 800},
      {"attached special loan of 0 uses the table", true, 0, 1, 3, kNoCap, 700},
      {"attached special loan replaces the base", true, 600, 2, 0, kNoCap, 1100},
      {"capped", false, 0, 2, 0, 900, 900},
  };
  for (const auto& c : cases) {
    CaseState state;
    state.HasAddTreasury = c.hasAdd;
    state.AddSpecialTreasury = c.addSpecial;
    RecordingNotifier notifier;
    EXPECT_EQ(SpecialTreasuryLimit(state, tables, notifier, c.cap, c.floorSpace, c.region, false), c.expected) << c.name;
    EXPECT_TRUE(notifier.messages.empty()) << c.name;
  }
  CaseState state;
  state.HasAddTreasury = true;
  state.AddSpecialTreasury = 600;
  RecordingNotifier notifier;
  EXPECT_EQ(SpecialTreasuryLimit(state, tables, notifier, kNoCap, 2, -1, false), std::nullopt);
  EXPECT_EQ(notifier.messages, (std::vector<Message>{{Message::Icon::Warning, std::string(msg::kChooseRegion)}}));
}

TEST(AnnuityLimits, SchemeServiceAndBarrierFree) {
  const ParameterTables tables = LimitTables();
  struct Case {
    const char* name;
    int scheme, service;
    bool premium;
    std::int32_t cap;
    std::optional<std::int32_t> annuity, special;
    bool messages;  // one message from each function
  } cases[] = {
      {"no pension: both 0, service not asked", 2, -1, true, kNoCap, 0, 0, false},
      {"employee, under 3 years", 0, 0, false, kNoCap, 0, 0, false},
      {"employee, 3 to 10 years", 0, 1, false, kNoCap, 520, 350, false},
      {"employee, 10 years and more", 0, 2, false, kNoCap, 800, 520, false},
      {"employee, barrier-free", 0, 2, true, kNoCap, 1100, 520, false},
      {"national pension", 1, 2, false, kNoCap, 410, 0, false},
      {"national pension, barrier-free", 1, 1, true, kNoCap, 430, 0, false},
      {"scheme unchosen uses the national table", -1, 1, false, kNoCap, 280, 0, false},
      {"capped", 0, 2, true, 600, 600, 520, false},
      {"capped below the special loan", 0, 2, false, 300, 300, 300, false},
      {"employee, service unchosen", 0, -1, false, kNoCap, std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    CaseState state;
    RecordingNotifier notifier;
    EXPECT_EQ(AnnuityLimit(state, tables, notifier, c.cap, c.scheme, c.service, c.premium), c.annuity) << c.name;
    EXPECT_EQ(SpecialAnnuityLimit(state, tables, notifier, c.cap, c.scheme, c.service), c.special) << c.name;
    const Message service{Message::Icon::Warning, std::string(msg::kChooseLenOfService)};
    EXPECT_EQ(notifier.messages, (c.messages ? std::vector<Message>{service, service} : std::vector<Message>{}))
        << c.name;
  }
  // National pension with service unchosen: only the general loan asks for it.
  CaseState state;
  RecordingNotifier notifier;
  EXPECT_EQ(AnnuityLimit(state, tables, notifier, kNoCap, 1, -1, false), std::nullopt);
  EXPECT_EQ(SpecialAnnuityLimit(state, tables, notifier, kNoCap, 1, -1), 0);
  EXPECT_EQ(notifier.messages.size(), 1u);
}

TEST(AnnuityLimits, EightyPercentRuleButNoIncomeRule) {
  const ParameterTables tables = LimitTables();
  CaseState state;
  state.HousePrice = 1500;  // 80%: 1200
  state.LoanOf(S::Treasury) = 800;
  state.CheckIncome = true;  // the income rule would cut it to 0
  RecordingNotifier notifier;
  EXPECT_EQ(AnnuityLimit(state, tables, notifier, kNoCap, 0, 2, false), 800);
  state.Check80 = true;
  EXPECT_EQ(AnnuityLimit(state, tables, notifier, kNoCap, 0, 2, false), 400);
  EXPECT_EQ(SpecialAnnuityLimit(state, tables, notifier, kNoCap, 0, 2), 400);
}

TEST(Limit80, CutsToEightyPercentOfThePriceLessTheOthers) {
  struct Case {
    const char* name;
    std::int32_t price;
    std::array<std::int32_t, 5> loans;
    std::int32_t amount;
    S source;
    std::int32_t expected;
  } cases[] = {
      {"2400 < 2500: 300 x 8 - 2000", 3000, {0, 1500, 500, 0, 0}, 500, S::Treasury, 400},
      {"3005: compares 2404 but cuts with 2400", 3005, {0, 1500, 500, 0, 0}, 500, S::Treasury, 400},
      {"3005: 2404 >= 2404 passes", 3005, {0, 1500, 500, 0, 0}, 404, S::Treasury, 404},
      {"exactly 80% passes", 3000, {0, 1500, 500, 0, 0}, 400, S::Treasury, 400},
      {"own amount is not counted", 3000, {9000, 0, 0, 0, 0}, 2400, S::Treasury, 2400},
      {"bank loan is not counted", 3000, {0, 0, 0, 0, 9000}, 2400, S::SpecialAnnuity, 2400},
      {"cut truncated to 10", 3000, {1995, 0, 0, 0, 0}, 500, S::Annuity, 400},
      {"others above 80%: 0, not below", 1000, {0, 0, 900, 0, 0}, 100, S::Treasury, 0},
      {"bank loan unchanged", 1000, {900, 900, 900, 900, 0}, 5000, S::BankLoan, 5000},
      {"sums beyond 32 bits", 2147483647, {2147483647, 2147483647, 2147483647, 0, 0}, 2147483647, S::SpecialAnnuity, 0},
  };
  for (const auto& c : cases) {
    CaseState state;
    state.HousePrice = c.price;
    state.Loan = c.loans;
    EXPECT_EQ(Limit80(state, c.amount, c.source), c.expected) << c.name;
  }
}

TEST(LimitByIncome, LowersInStepsOfTenUntilAFifthOfTheIncomePays) {
  // At a rate of 0 the monthly payment is amount x 10000 / months.
  struct Case {
    const char* name;
    bool step;
    int periodIndex;
    std::int32_t income, other, amount;
    S source;
    std::int32_t expected;
  } cases[] = {
      {"120 months: half the income passes exactly", false, 0, 500, 0, 1000, S::Treasury, 1000},
      {"120 months: one step down", false, 0, 500, 0, 1010, S::Treasury, 1000},
      {"not a multiple of 10", false, 0, 500, 0, 1005, S::Treasury, 995},
      {"stops at 0, never below", false, 0, 0, 0, 5, S::Treasury, 0},
      {"no income: down to 0", false, 0, 0, 0, 1000, S::SpecialTreasury, 0},
      {"0 at once", false, 0, 0, 0, 0, S::Treasury, 0},
      {"ゆとり: 600 months whatever the period", true, 0, 120, 0, 1200, S::Treasury, 1200},
      {"without ゆとり the same income carries 240", false, 0, 120, 0, 1200, S::Treasury, 240},
      {"no period accepted: 108 months", false, -1, 180, 0, 330, S::Treasury, 320},
      {"35 years: 420 months; 700 pays 16,666.6667 a month, just too much", false, 25, 100, 0, 1000, S::Treasury, 690},
      {"each payment is rounded to 1/10000 yen before the test", false, 0, 400, 0, 1000, S::Treasury, 790},
      {"the other corporation loan pays too", false, 0, 500, 300, 1000, S::Treasury, 700},
      {"and for the special loan", false, 0, 500, 300, 1000, S::SpecialTreasury, 700},
      {"pension loans unchanged", false, 0, 0, 0, 1000, S::Annuity, 1000},
      {"bank loan unchanged", false, 0, 0, 0, 1000, S::BankLoan, 1000},
  };
  for (const auto& c : cases) {
    CaseState state;
    state.TreasuryStep = c.step;
    state.LastLoanPeriodIndex = c.periodIndex;
    state.YearlyIncome = c.income;
    const S other = c.source == S::Treasury ? S::SpecialTreasury : S::Treasury;
    state.LoanOf(other) = c.other;
    EXPECT_EQ(LimitByIncome(state, c.amount, c.source), c.expected) << c.name;
  }
}

TEST(LimitByIncome, UsesTheStandardFirstTenYearRates) {
  CaseState state;
  state.LastLoanPeriodIndex = 25;  // 420 months
  state.YearlyIncome = 400;
  state.rates.TreasuryRate = 2.4L / 1200.0L;     // 1890万円 pays 66,557.83 a month, 1900 too much
  state.rates.NSTreasuryRate = 0.0L;             // the rates chosen by floor space play no part
  state.rates.Treasury280Rate = 0.0L;
  EXPECT_EQ(LimitByIncome(state, 2000, S::Treasury), 1890);
  // The special loan pays at its own rate; the basic loan beside it at TreasuryRate.
  state.rates.SpecialTreasuryRate = 0.0L;
  state.LoanOf(S::Treasury) = 1890;
  EXPECT_EQ(LimitByIncome(state, 100, S::SpecialTreasury), 0);
  state.LoanOf(S::Treasury) = 1000;  // 60 x 35,215.78 = 2,112,947; room left 1,887,053 = 60 x 31,450.9
  EXPECT_EQ(LimitByIncome(state, 2000, S::SpecialTreasury), 1320);
}

TEST(LimitByIncome, AnAbsurdRateLeavesNothingAffordable) {
  CaseState state;
  state.LastLoanPeriodIndex = 0;
  state.YearlyIncome = 2147483647;
  state.rates.TreasuryRate = 1e12L;  // a payment of 1e19 yen and more a month
  EXPECT_EQ(LimitByIncome(state, 2147483640, S::Treasury), 0);
  EXPECT_EQ(LimitByIncome(state, 2147483647, S::Treasury), 0);
  state.YearlyIncome = 1000000000;
  state.rates.TreasuryRate = 0;  // 120 months: twice the income, in steps of 10 from the amount
  EXPECT_EQ(LimitByIncome(state, 2147483647, S::Treasury), 1999999997);
  state.YearlyIncome = 100;  // a negative rate: 0.999^120 / 113.13 of the amount a month
  state.rates.TreasuryRate = -0.001L;
  EXPECT_EQ(LimitByIncome(state, 300, S::Treasury), 210);
  EXPECT_EQ(LimitByIncome(state, 2147483647, S::Treasury), 207);  // the steps from 2147483647 end in 7
  state.LastLoanPeriodIndex = -40;  // outside the list: counts as no period, 108 months
  state.rates.TreasuryRate = 0;
  state.YearlyIncome = 180;
  EXPECT_EQ(LimitByIncome(state, 330, S::Treasury), 320);
}

TEST(RecheckLimits, AppliesTheRulesToTheStateAmount) {
  CaseState state;
  state.HousePrice = 2500;  // 80%: 2000
  state.Check80 = true;
  state.CheckIncome = true;
  state.LastLoanPeriodIndex = 0;
  state.YearlyIncome = 500;  // 120 months at rate 0: at most 1000 of corporation loans
  state.Loan = {1000, 0, 1500, 700, 5000};
  RecheckLimits(state, S::SpecialAnnuity);  // others 2500: cut to 0
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{1000, 0, 1500, 0, 5000}));
  RecheckLimits(state, S::Treasury);  // 80% leaves 500, the income rule keeps it
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{500, 0, 1500, 0, 5000}));
  RecheckLimits(state, S::SpecialTreasury);  // 0 stays 0
  RecheckLimits(state, S::BankLoan);
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{500, 0, 1500, 0, 5000}));
  state.Check80 = false;
  state.Loan[0] = 1200;
  RecheckLimits(state, S::Treasury);  // the income rule alone
  EXPECT_EQ(state.Loan[0], 1000);
  state.CheckIncome = false;
  state.Loan[2] = 9999;
  RecheckLimits(state, S::Annuity);
  EXPECT_EQ(state.Loan[2], 9999);
}

TEST(FloorSpaceCategory, IndexPlusOneUpToFour) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 4}};
  for (auto [index, category] : cases) {
    EXPECT_EQ(FloorSpaceCategory(index, true), category) << index;
    EXPECT_EQ(FloorSpaceCategory(index, false), 1) << index;
  }
}

}  // namespace
}  // namespace kanaru
