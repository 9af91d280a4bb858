#include "engine/allocation.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"

namespace kanaru {
namespace {

using S = LoanSource;

ParameterTables AllocationTables() {
  ParameterTables t;
  t.TreasuryLimitTable[0] = {1000, 1200, 1300, 1400, 1060, 1260, 1360, 1460};
  t.SpecialTreasuryTable[0] = {800, 500};
  t.EmployeeAnnuityTable = {520, 490, 650, 800, 750, 1000, 300};
  t.NationalAnnuityTable = {280, 270, 330, 410, 390, 500, 150};
  t.SpecialAnnuityTable = {350, 340, 520, 510};
  t.BankLoanFee = 31500;
  return t;
}

// A case of 3500 less 500 own funds, Tokyo, ~125 m2 with household: the basic loan 1400, the
// special loan 1300, the general pension loan 800 and the special one 520.
struct Fixture {
  CaseState state;
  ParameterTables tables = AllocationTables();
  MemoryForm main, options;
  MemoryGrid grid;
  RecordingNotifier notifier;

  Fixture() {
    main.SetText("edHousePrice", "3500");
    main.SetText("edSelfFund", "500");
    main.SetText("edYearlyIncome", "800");
    main.SetIndex("coFloorSpace", 3);
    main.SetIndex("coLocale", 0);
    main.SetChecked("cbHousehold", true);
    main.SetIndex("rgAnnuity", 0);
    main.SetIndex("coLenOfService", 2);
    SetPriorities(0, 1, 2, 3);
    // What an earlier case left in the window.
    for (auto box : kLoanBoxes) main.SetText(box, "777");
    for (auto box : kBonusBoxes) main.SetText(box, "50");
    grid.SetCell(2, 1, "33,126");
    main.SetText("edYearlyPayment", "1,000");
  }
  void SetPriorities(int first, int second, int third, int fourth) {
    main.SetIndex("coFirstUse", first);
    main.SetIndex("coSecondUse", second);
    main.SetIndex("coThirdUse", third);
    main.SetIndex("coFourthUse", fourth);
  }
  void Calculate() { CalculateLoanAmounts(state, tables, main, options, grid, notifier); }
  void Recalculate() { RecalculateLoanAmounts(state, main, options, grid, notifier); }
  std::array<std::string, 6> Boxes() const {
    return {main.Text("edLoan"),     main.Text("edTreasury"),       main.Text("edSpecialTreasury"),
            main.Text("edAnnuity"), main.Text("edSpecialAnnuity"), main.Text("edBankLoan")};
  }
  std::array<int, 5> Maxima() const {
    std::array<int, 5> out{};
    for (int i = 0; i < 5; ++i) out[i] = main.Maximum(kBonusBoxes[i]);
    return out;
  }
  bool UntouchedWindow() const {
    return main.Text("edTreasury") == "777" && main.Text("edBonusTreasury") == "50" && grid.Cell(2, 1) == "33,126" &&
           main.Text("edYearlyPayment") == "1,000";
  }
};

using Boxes = std::array<std::string, 6>;

TEST(BonusMax, FortyOrFiftyPercentInUnits) {
  const std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> cases[] = {
      // amount, corporation, pension, bank
      {1000, 400, 500, 500}, {1130, 450, 550, 560}, {124, 0, 50, 60},         {730, 250, 350, 360},
      {735, 250, 350, 360},  {0, 0, 0, 0},          {2147483647, 858993450, 1073741800, 1073741820}};
  for (auto [amount, corporation, pension, bank] : cases) {
    EXPECT_EQ(BonusBound(LoanSource::Treasury, amount), corporation) << amount;
    EXPECT_EQ(BonusBound(LoanSource::Annuity, amount), pension) << amount;
    EXPECT_EQ(BonusBound(LoanSource::BankLoan, amount), bank) << amount;
  }
}

TEST(CalculateLoanAmounts, TakesEachSourceInPriorityUntilTheTotalIsCovered) {
  Fixture f;
  f.Calculate();
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1400", "1300", "300", "0", "0"}));
  EXPECT_EQ(f.Maxima(), (std::array<int, 5>{550, 500, 150, 0, 0}));
  for (auto box : kBonusBoxes) EXPECT_EQ(f.main.Text(box), "0") << box;
  EXPECT_EQ(f.grid.Cell(2, 1), "");
  EXPECT_EQ(f.main.Text("edYearlyPayment"), "");
  EXPECT_EQ(f.state.LoanTotal, 3000);
  EXPECT_EQ(f.state.HousePrice, 3500);
  EXPECT_EQ(f.state.YearlyIncome, 800);
  EXPECT_EQ(f.state.Loan, (std::array<std::int32_t, 5>{1400, 1300, 300, 0, 0}));
}

TEST(CalculateLoanAmounts, TotalExhaustedEarlyLeavesLaterStepsUnread) {
  Fixture f;
  f.main.SetText("edSelfFund", "1500");   // total 2000
  f.SetPriorities(2, 0, -1, -1);          // 800, then 1200 of the basic loan's 1400
  f.Calculate();
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_EQ(f.Boxes(), (Boxes{"2000", "1200", "0", "800", "0", "0"}));
}

TEST(CalculateLoanAmounts, BankLoanFirstTakesEverything) {
  Fixture f;
  f.SetPriorities(4, -1, -1, -1);
  f.Calculate();
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "0", "0", "0", "0", "3000"}));
  EXPECT_EQ(f.Maxima(), (std::array<int, 5>{0, 0, 0, 0, 1500}));
}

TEST(CalculateLoanAmounts, BankLoanTakesTheRestAfterFourSteps) {
  Fixture f;
  f.main.SetText("edHousePrice", "6000");
  f.main.SetText("edOfficeFinance", "500");  // total 5000
  f.Calculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"5000", "1400", "1300", "800", "520", "980"}));
  EXPECT_EQ(f.Maxima(), (std::array<int, 5>{550, 500, 400, 250, 490}));
}

TEST(CalculateLoanAmounts, AnEmptyPriorityBoxReachedStopsWithZeroes) {
  Fixture f;
  f.SetPriorities(0, -1, 2, 3);
  f.Calculate();
  EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(msg::kPriorityUnset)}));
  EXPECT_EQ(f.Boxes(), (Boxes{"0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(f.grid.Cell(2, 1), "");
}

TEST(CalculateLoanAmounts, ALimitMessageStopsWithZeroes) {
  const std::tuple<const char*, int, int, int, std::string_view> cases[] = {
      {"no region", -1, 3, 2, msg::kChooseRegion},
      {"no floor space", 0, -1, 2, msg::kChooseFloorSpace},
      {"no years of service", 0, 3, -1, msg::kChooseLenOfService},
  };
  for (auto [name, region, floorSpace, service, message] : cases) {
    Fixture f;
    f.SetPriorities(2, 0, 1, 3);
    f.main.SetIndex("coLocale", region);
    f.main.SetIndex("coFloorSpace", floorSpace);
    f.main.SetIndex("coLenOfService", service);
    f.main.SetChecked("cbOtherPriceAuto", true);
    f.Calculate();
    EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(message)})) << name;
    EXPECT_EQ(f.Boxes(), (Boxes{"0", "0", "0", "0", "0", "0"})) << name;
    EXPECT_EQ(f.main.Text("edOpLoanCharge"), "") << name << ": no purchase costs";
  }
}

TEST(CalculateLoanAmounts, TotalNotInUnitsOfTenGoesBackToOwnFunds) {
  Fixture f;
  f.main.SetText("edSelfFund", "505");
  f.Calculate();
  EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(msg::kSelfFundUnit)}));
  EXPECT_EQ(f.main.Page(), "tsPurchaser");
  EXPECT_EQ(f.main.Focused(), "edSelfFund");
  EXPECT_TRUE(f.UntouchedWindow());
}

TEST(CalculateLoanAmounts, InputsThatDoNotConvertStopBeforeAnyChange) {
  struct Case {
    const char* name;
    const char* box;
    const char* text;
    bool options;
  } cases[] = {
      {"house price empty", "edHousePrice", "", false},
      {"house price not a number", "edHousePrice", "3,500", false},
      {"own funds not a number", "edSelfFund", "五百", false},
      {"employer loan not a number", "edOfficeFinance", "x", false},
      {"yearly income empty", "edYearlyIncome", "", false},
      {"attached basic loan empty", "edAddTreasury", "", false},
      {"attached special loan empty", "edAddSpecialTreasury", "", false},
      {"a rate box", "edBankLoanRate", "2.5%", true},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.main.SetChecked("rbAddTreasury", true);
    f.main.SetText("edAddTreasury", "1000");
    f.main.SetText("edAddSpecialTreasury", "0");
    (c.options ? f.options : f.main).SetText(c.box, c.text);
    f.Calculate();
    EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(msg::kBadInputAmount)})) << c.name;
    EXPECT_TRUE(f.UntouchedWindow()) << c.name;
    EXPECT_EQ(f.state.LoanTotal, 0) << c.name;
  }
}

TEST(CalculateLoanAmounts, EmptyOwnFundsCountAsZeroAndCapturedValuesStay) {
  Fixture f;
  f.main.SetText("edSelfFund", "");
  f.main.SetText("edHousePrice", "3000");
  f.SetPriorities(4, -1, -1, -1);
  f.Calculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "0", "0", "0", "0", "3000"}));

  Fixture g;
  g.main.SetText("edHousePrice", "4200");
  g.options.SetChecked("cb80Check", true);
  g.main.SetChecked("cbTreasuryStep", true);
  g.main.SetText("edYearlyIncome", "");
  g.Calculate();
  EXPECT_EQ(g.state.HousePrice, 4200);
  EXPECT_TRUE(g.state.Check80);
  EXPECT_TRUE(g.state.TreasuryStep);
  EXPECT_EQ(g.state.YearlyIncome, 0);
}

TEST(CalculateLoanAmounts, NothingToBorrowIsRefused) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"own funds equal to the price", "3500", ""},
      {"own funds and employer loan above the price", "3000", "1000"},
      {"total beyond 32 bits", "-2147483648", "-2147483648"},
  };
  for (auto [name, selfFund, office] : cases) {
    Fixture f;
    f.main.SetText("edSelfFund", selfFund);
    f.main.SetText("edOfficeFinance", office);
    f.state.LoanTotal = 1230;
    f.Calculate();
    EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(msg::kBadInputAmount)})) << name;
    EXPECT_TRUE(f.UntouchedWindow()) << name;
    EXPECT_EQ(f.state.LoanTotal, 1230) << name;
  }
}

TEST(CalculateLoanAmounts, LaterPriorityIsCappedByWhatIsLeft) {
  Fixture f;
  f.main.SetText("edSelfFund", "1300");  // total 2200
  f.SetPriorities(2, 0, 1, 3);            // 800 of the pension loan, then at most 1400
  f.Calculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"2200", "1400", "0", "800", "0", "0"}));
}

TEST(CalculateLoanAmounts, ASourceNamedTwiceIsTakenOnce) {
  Fixture f;
  f.SetPriorities(0, 0, 2, 3);  // restored conditions can hold a duplicate
  f.Calculate();
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1400", "0", "800", "520", "280"}));
}

TEST(CalculateLoanAmounts, EightyPercentRuleCountsTheHigherPriorities) {
  Fixture f;
  f.main.SetText("edHousePrice", "2000");
  f.main.SetText("edSelfFund", "");
  f.options.SetChecked("cb80Check", true);  // 1600 of public loans at most
  f.Calculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"2000", "1400", "200", "0", "0", "400"}));
}

TEST(CalculateLoanAmounts, AttachedLoanAndFirstHome) {
  Fixture f;
  f.tables.FirstHomeAddition = 500;
  f.main.SetChecked("rbAddTreasury", true);
  f.main.SetText("edAddTreasury", "900");
  f.main.SetText("edAddSpecialTreasury", "600");
  f.main.SetChecked("cbFirstLoan", true);
  f.main.SetIndex("coLocale", 0);
  f.Calculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1400", "1100", "500", "0", "0"}));
}

TEST(CalculateLoanAmounts, EstimatesPurchaseCostsWhenAutomatic) {
  Fixture f;
  f.SetPriorities(4, -1, -1, -1);
  f.main.SetChecked("cbOtherPriceAuto", true);
  f.main.SetText("edFireInsurance", "0");
  f.options.SetText("edOwnRegistration", "0");
  f.options.SetText("edDispRegistration", "0");
  f.Calculate();
  EXPECT_EQ(f.main.Text("edOpLoanCharge"), "31500");
  EXPECT_EQ(f.main.Text("edOpMortgageRegist"), "30000");

  Fixture g;  // a cost box that does not convert reaches the general error box
  g.SetPriorities(4, -1, -1, -1);
  g.main.SetChecked("cbOtherPriceAuto", true);
  EXPECT_THROW(g.Calculate(), ConversionError);
  EXPECT_EQ(g.main.Text("edBankLoan"), "3000");
}

TEST(RecalculateLoanAmounts, BankLoanTakesTheDifference) {
  Fixture f;
  f.main.SetText("edLoan", "3000");
  f.main.SetText("edTreasury", "1500");
  f.main.SetText("edSpecialTreasury", "500");
  f.main.SetText("edAnnuity", "");
  f.main.SetText("edSpecialAnnuity", "0");
  f.state.Loan = {1000, 500, 0, 0, 0};  // a repayment calculation took the bonus share off
  f.Recalculate();
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1500", "500", "0", "0", "1000"}));
  EXPECT_EQ(f.Maxima(), (std::array<int, 5>{600, 200, 0, 0, 500}));
  for (auto box : kBonusBoxes) EXPECT_EQ(f.main.Text(box), "0") << box;
  EXPECT_EQ(f.grid.Cell(2, 1), "");
  EXPECT_EQ(f.main.Text("edYearlyPayment"), "");
}

TEST(RecalculateLoanAmounts, RulesRunFromTheLowestPriorityUp) {
  Fixture f;
  f.main.SetText("edHousePrice", "2500");  // 80%: 2000
  f.options.SetChecked("cb80Check", true);
  f.SetPriorities(0, 2, 4, -1);
  f.main.SetText("edLoan", "3000");
  f.main.SetText("edTreasury", "1500");
  f.main.SetText("edSpecialTreasury", "0");
  f.main.SetText("edAnnuity", "1000");
  f.main.SetText("edSpecialAnnuity", "0");
  f.Recalculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1500", "0", "500", "0", "1000"}));

  Fixture g;  // the others above 80%: the lower priority gets 0, not less
  g.main.SetText("edHousePrice", "1000");
  g.options.SetChecked("cb80Check", true);
  g.SetPriorities(0, 2, -1, -1);
  g.main.SetText("edLoan", "1000");
  g.main.SetText("edTreasury", "900");
  g.main.SetText("edSpecialTreasury", "0");
  g.main.SetText("edAnnuity", "100");
  g.main.SetText("edSpecialAnnuity", "0");
  g.Recalculate();
  EXPECT_EQ(g.Boxes(), (Boxes{"1000", "800", "0", "0", "0", "200"}));
}

TEST(RecalculateLoanAmounts, IncomeRuleOnEditedAmounts) {
  Fixture f;
  f.options.SetChecked("cbCheckIncome", true);
  f.main.SetIndex("coLoanPeriod", 0);
  f.state.LastLoanPeriodIndex = 0;  // 120 months at rate 0: at most 2 x income
  f.main.SetText("edYearlyIncome", "500");
  f.main.SetText("edLoan", "3000");
  f.main.SetText("edTreasury", "1200");
  f.main.SetText("edSpecialTreasury", "0");
  f.main.SetText("edAnnuity", "0");
  f.main.SetText("edSpecialAnnuity", "0");
  f.Recalculate();
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "1000", "0", "0", "0", "2000"}));
}

TEST(RecalculateLoanAmounts, PublicAmountsAboveTheTotalWriteNothing) {
  Fixture f;
  f.main.SetText("edLoan", "3000");
  f.main.SetText("edTreasury", "2000");
  f.main.SetText("edSpecialTreasury", "1500");
  f.main.SetText("edAnnuity", "0");
  f.main.SetText("edSpecialAnnuity", "0");
  f.main.SetText("edBankLoan", "0");
  f.Recalculate();
  EXPECT_EQ(f.notifier.messages, (std::vector<Message>{Warn(msg::kLoanSumOverTotal)}));
  EXPECT_EQ(f.Boxes(), (Boxes{"3000", "2000", "1500", "0", "0", "0"}));
  EXPECT_EQ(f.main.Text("edBonusTreasury"), "50");
  EXPECT_EQ(f.grid.Cell(2, 1), "33,126");
}

TEST(RecalculateLoanAmounts, FailuresAndTheirEffects) {
  struct Case {
    const char* name;
    const char* box;
    const char* text;
    std::vector<Message> messages;
    std::string page, focus;
  } cases[] = {
      {"total empty", "edLoan", "", {Warn(msg::kLoanTotalRequired)}, "", ""},
      {"income empty", "edYearlyIncome", "", {Warn(msg::kLoanTotalRequired)}, "", ""},
      {"total not in units of 10", "edLoan", "2995", {Warn(msg::kLoanTotalUnit)}, "tsLoanPlan", "edLoan"},
      {"a loan box not a number", "edSpecialTreasury", "5OO", {{Message::Icon::Error, std::string(msg::kBadLoanAmount)}}, "", ""},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.main.SetText("edLoan", "3000");
    f.main.SetText(c.box, c.text);
    f.Recalculate();
    EXPECT_EQ(f.notifier.messages, c.messages) << c.name;
    EXPECT_EQ(f.main.Page(), c.page) << c.name;
    EXPECT_EQ(f.main.Focused(), c.focus) << c.name;
    EXPECT_EQ(f.main.Text("edBankLoan"), "777") << c.name;
    EXPECT_EQ(f.main.Text("edBonusTreasury"), "50") << c.name;
    EXPECT_EQ(f.grid.Cell(2, 1), "33,126") << c.name;
  }
}

TEST(RecalculateLoanAmounts, HousePriceIsNotGuarded) {
  Fixture f;
  f.main.SetText("edLoan", "3000");
  f.main.SetText("edHousePrice", "");
  EXPECT_THROW(f.Recalculate(), ConversionError);
  EXPECT_TRUE(f.notifier.messages.empty());
  EXPECT_TRUE(f.UntouchedWindow());
}

TEST(AllocateSource, StoresTheAmountAndReturnsWhatIsLeft) {
  Fixture f;
  EXPECT_EQ(AllocateSource(f.state, f.tables, ReadLoanConditions(f.main), f.notifier, 3, 3000), 2480);
  EXPECT_EQ(f.state.LoanOf(S::SpecialAnnuity), 520);
  EXPECT_EQ(AllocateSource(f.state, f.tables, ReadLoanConditions(f.main), f.notifier, 0, 1000), 0);
  EXPECT_EQ(f.state.LoanOf(S::Treasury), 1000);
  EXPECT_EQ(AllocateSource(f.state, f.tables, ReadLoanConditions(f.main), f.notifier, 4, 700), 0);
  EXPECT_EQ(f.state.LoanOf(S::BankLoan), 700);
  EXPECT_TRUE(f.notifier.messages.empty());
  for (int source : {-1, 5}) {
    RecordingNotifier notifier;
    EXPECT_EQ(AllocateSource(f.state, f.tables, ReadLoanConditions(f.main), notifier, source, 700), std::nullopt);
    EXPECT_EQ(notifier.messages, (std::vector<Message>{Warn(msg::kPriorityUnset)}));
  }
}

TEST(WriteLoanAmounts, WritesAmountsAndBonusBounds) {
  CaseState state;
  state.LoanTotal = 4920;
  state.Loan = {1130, 124, 730, 1000, 1936};
  MemoryForm main;
  main.SetText("edBonusAnnuity", "100");
  WriteLoanAmounts(state, main);
  EXPECT_EQ(main.Text("edLoan"), "4920");
  const std::array<std::pair<const char*, const char*>, 5> amounts = {
      {{"edTreasury", "1130"}, {"edSpecialTreasury", "124"}, {"edAnnuity", "730"}, {"edSpecialAnnuity", "1000"},
       {"edBankLoan", "1936"}}};
  for (auto [box, text] : amounts) EXPECT_EQ(main.Text(box), text) << box;
  const std::array<int, 5> maxima = {450, 0, 350, 500, 960};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(main.Maximum(kBonusBoxes[i]), maxima[i]) << kBonusBoxes[i];
  EXPECT_EQ(main.Text("edBonusAnnuity"), "100");
}

}  // namespace
}  // namespace kanaru
