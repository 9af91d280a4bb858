#include "engine/clear.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/case_state.h"
#include "tests/support/reacting_form.h"

namespace kanaru {
namespace {

using Log = std::vector<std::string>;

TEST(ClearHouseTerm, EmptiesThePropertyAndSelectsNoCorporationLoan) {
  ReactingForm main;
  main.SetChecked("rbAddTreasury", true);
  main.SetText("edAddTreasury", "1000");
  main.SetText("edAddSpecialTreasury", "500");
  main.SetChecked("cbOtherPriceAuto", true);
  main.SetText("edTatemoName", "ｶﾅﾙ第一");
  main.SetText("edBasisRepairPrice", "250000");
  ASSERT_TRUE(main.Enabled("edAddTreasury"));
  main.log.clear();
  ClearHouseTerm(main);
  EXPECT_EQ(main.log, (Log{"edHousePrice=", "edOtherPrice=", "coFloorSpace=-1", "coLocale=-1", "edParkPrice=",
                           "edManagePrice=", "edRepairPrice=", "cbSixFloor off", "rbNoTreasury on",
                           "edAddTreasury=", "edAddSpecialTreasury=", "cbStandardRate off", "cbPremiumAnnuity off"}));
  EXPECT_TRUE(main.Checked("rbNoTreasury"));
  EXPECT_FALSE(main.Checked("rbAddTreasury"));
  EXPECT_FALSE(main.Enabled("edAddTreasury"));
  EXPECT_FALSE(main.Enabled("edAddSpecialTreasury"));
  EXPECT_TRUE(main.Checked("cbOtherPriceAuto"));
  EXPECT_EQ(main.Text("edTatemoName"), "ｶﾅﾙ第一");
  EXPECT_EQ(main.Text("edBasisRepairPrice"), "250000");
}

TEST(ClearPurchaser, EmptiesThePurchaserPage) {
  ReactingForm main;
  main.SetIndex("rgAnnuity", 1);
  main.SetChecked("cbTreasuryTogether", true);
  main.log.clear();
  ClearPurchaser(main);
  EXPECT_EQ(main.log, (Log{"cbFirstLoan off", "cbHousehold off", "coLenOfService=-1", "edYearlyIncome=", "edSelfFund=",
                           "edOfficeFinance=", "edAge=", "rgAnnuity=-1", "cbTreasuryTogether off"}));
  EXPECT_EQ(main.Index("rgAnnuity"), -1);
  EXPECT_FALSE(main.Checked("cbTreasuryTogether"));
}

TEST(ClearLoan, EmptiesTheRepaymentPage) {
  ReactingForm main;
  ClearLoan(main);
  EXPECT_EQ(main.log, (Log{"cbAnnuityStep off", "cbTreasuryStep off", "cbAnnuity2Phase off", "coLoanPeriod=-1",
                           "coFirstUse=-1", "coSecondUse=-1", "coThirdUse=-1", "coFourthUse=-1"}));
}

TEST(ClearLoanPlan, ZeroesAmountsAndUnlimitsTheBonusFields) {
  ReactingForm main;
  for (auto box : kBonusBoxes) {
    main.SetMaximum(box, 450);
    main.SetText(box, "100");
  }
  main.log.clear();
  ClearLoanPlan(main);
  EXPECT_EQ(main.log,
            (Log{"edLoan=0", "edTreasury=0", "edSpecialTreasury=0", "edAnnuity=0", "edSpecialAnnuity=0",
                 "edBankLoan=0", "edBonusTreasury max 0", "edBonusSpecialTreasury max 0", "edBonusAnnuity max 0",
                 "edBonusSpecialAnnuity max 0", "edBonusBankLoan max 0", "edBonusTreasury=0",
                 "edBonusSpecialTreasury=0", "edBonusAnnuity=0", "edBonusSpecialAnnuity=0", "edBonusBankLoan=0"}));
}

TEST(ClearBonusPlan, ZeroesTheBonusFieldsAndKeepsTheirBounds) {
  ReactingForm main;
  for (auto box : kBonusBoxes) {
    main.SetMaximum(box, 450);
    main.SetText(box, "100");
  }
  ClearBonusPlan(main);
  for (auto box : kBonusBoxes) {
    EXPECT_EQ(main.Text(box), "0") << box;
    EXPECT_EQ(main.Maximum(box), 450) << box;
  }
}

TEST(ClearOtherPrice, ZeroesTheEightCostBoxes) {
  ReactingForm main;
  main.SetText("edSumOtherPrice", "1,234,567");
  main.log.clear();
  ClearOtherPrice(main);
  EXPECT_EQ(main.log, (Log{"edOpStampDuty=0", "edOpLoanCharge=0", "edOpMortgageRegist=0", "edOpSecurityMoney=0",
                           "edOpLifeInsurance=0", "edOpFireInsurance=0", "edOpRegistration=0",
                           "edOpBasisRepairPrice=0"}));
  EXPECT_EQ(main.Text("edSumOtherPrice"), "1,234,567");
}

TEST(ClearCommands, EachMenuItemRunsItsProcedure) {
  ReactingForm main;
  MemoryGrid grid(8);
  for (int col = 0; col < 8; ++col)
    for (int row = 0; row < 8; ++row) grid.SetCell(col, row, "x");
  main.SetText("edPaymentRate", "24.35");
  EXPECT_TRUE(RunClearCommand("miClearResult", main, grid));
  for (int col = 2; col < 8; ++col)
    for (int row = 1; row < 8; ++row) EXPECT_EQ(grid.Cell(col, row), "") << col << "," << row;
  EXPECT_EQ(grid.Cell(2, 0), "x");
  EXPECT_EQ(grid.Cell(0, 3), "x");
  EXPECT_EQ(main.Text("edPaymentRate"), "");

  const std::pair<const char*, const char*> firstChange[] = {
      {"miClearHouseTerm", "edHousePrice="},   {"miClearPurchaser", "cbFirstLoan off"},
      {"miClearLoan", "cbAnnuityStep off"},    {"miClearLoanPlan", "edLoan=0"},
      {"miClearBonusPlan", "edBonusTreasury=0"}, {"miClearOtherPrice", "edOpStampDuty=0"}};
  for (auto [item, change] : firstChange) {
    main.log.clear();
    EXPECT_TRUE(RunClearCommand(item, main, grid)) << item;
    ASSERT_FALSE(main.log.empty()) << item;
    EXPECT_EQ(main.log.front(), change) << item;
  }
  EXPECT_FALSE(RunClearCommand("miClearAll", main, grid));
}

}  // namespace
}  // namespace kanaru
