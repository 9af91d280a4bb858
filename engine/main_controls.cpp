#include "engine/main_controls.h"

#include <algorithm>

namespace kanaru {

using K = ControlKind;

// In the order of the window: the notebook pages, then each page's fields, the loan plan, the
// purchase costs, the summary boxes and the buttons.
const std::array<MainControl, 78> kMainControls = {{
    {.name = "tsTatemo", .kind = K::Page, .visible = false},
    {.name = "tsHouseTerm", .kind = K::Page},
    {.name = "tsHouseTerm2", .kind = K::Page},
    {.name = "tsPurchaser", .kind = K::Page},
    {.name = "tsLoan", .kind = K::Page},
    {.name = "tsOther", .kind = K::Page},
    {.name = "tsLoanPlan", .kind = K::Page},
    {.name = "tsOtherPrice", .kind = K::Page},
    {.name = "btSelectTatemo", .kind = K::Button},
    {.name = "edTatemoName", .kind = K::Text},
    {.name = "edRoomNo", .kind = K::Text},
    {.name = "edFloor", .kind = K::Text},
    {.name = "edType", .kind = K::Text},
    {.name = "edLayout", .kind = K::Text},
    {.name = "edRemark", .kind = K::Text},
    {.name = "edHousePrice", .kind = K::Text},
    {.name = "cbOtherPriceAuto", .kind = K::Check},
    {.name = "edOtherPrice", .kind = K::Text},
    {.name = "coFloorSpace", .kind = K::List, .items = 7},
    {.name = "coLocale", .kind = K::List, .items = 4},
    {.name = "edParkPrice", .kind = K::Text},
    {.name = "edManagePrice", .kind = K::Text},
    {.name = "edRepairPrice", .kind = K::Text},
    {.name = "cbSixFloor", .kind = K::Check},
    {.name = "rbNoTreasury", .kind = K::Radio},
    {.name = "rbUseTreasury", .kind = K::Radio, .checked = true},
    {.name = "rbAddTreasury", .kind = K::Radio},
    {.name = "edAddTreasury", .kind = K::Text, .enabled = false},
    {.name = "edAddSpecialTreasury", .kind = K::Text, .enabled = false},
    {.name = "cbStandardRate", .kind = K::Check},
    {.name = "cbPremiumAnnuity", .kind = K::Check},
    {.name = "cbFirstLoan", .kind = K::Check},
    {.name = "cbHousehold", .kind = K::Check},
    {.name = "coLenOfService", .kind = K::List, .items = 3},
    {.name = "edYearlyIncome", .kind = K::Text},
    {.name = "edSelfFund", .kind = K::Text},
    {.name = "edOfficeFinance", .kind = K::Text},
    {.name = "edAge", .kind = K::Text},
    {.name = "rgAnnuity", .kind = K::Radios, .items = 3, .index = 0},
    {.name = "cbTreasuryTogether", .kind = K::Check},
    {.name = "cbTreasuryStep", .kind = K::Check},
    {.name = "cbAnnuityStep", .kind = K::Check},
    {.name = "cbAnnuity2Phase", .kind = K::Check},
    {.name = "coLoanPeriod", .kind = K::List, .items = 26},
    {.name = "coFirstUse", .kind = K::List, .items = 5},
    {.name = "coSecondUse", .kind = K::List, .items = 5},
    {.name = "coThirdUse", .kind = K::List, .items = 5},
    {.name = "coFourthUse", .kind = K::List, .items = 5},
    {.name = "cbTreasuryLifeInsurance", .kind = K::Check},
    {.name = "edFireInsurance", .kind = K::Text},
    {.name = "cbEarthquake", .kind = K::Check},
    {.name = "edBasisRepairPrice", .kind = K::Text},
    {.name = "edLoan", .kind = K::Text},
    {.name = "edTreasury", .kind = K::Text},
    {.name = "edBonusTreasury", .kind = K::Spin, .text = "0"},
    {.name = "edSpecialTreasury", .kind = K::Text},
    {.name = "edBonusSpecialTreasury", .kind = K::Spin, .text = "0"},
    {.name = "edAnnuity", .kind = K::Text},
    {.name = "edBonusAnnuity", .kind = K::Spin, .text = "0"},
    {.name = "edSpecialAnnuity", .kind = K::Text},
    {.name = "edBonusSpecialAnnuity", .kind = K::Spin, .text = "0"},
    {.name = "edBankLoan", .kind = K::Text},
    {.name = "edBonusBankLoan", .kind = K::Spin, .text = "0"},
    {.name = "edOpStampDuty", .kind = K::Text},
    {.name = "edOpLoanCharge", .kind = K::Text},
    {.name = "edOpMortgageRegist", .kind = K::Text},
    {.name = "edOpSecurityMoney", .kind = K::Text},
    {.name = "edOpLifeInsurance", .kind = K::Text},
    {.name = "edOpFireInsurance", .kind = K::Text},
    {.name = "edOpRegistration", .kind = K::Text},
    {.name = "edOpBasisRepairPrice", .kind = K::Text},
    {.name = "edYearlyPayment", .kind = K::Text},
    {.name = "edPaymentRate", .kind = K::Text},
    {.name = "edSumOtherPrice", .kind = K::Text},
    {.name = "btCalcLoan", .kind = K::Button},
    {.name = "btCalc", .kind = K::Button},
    {.name = "btExcel", .kind = K::Button},
    {.name = "btExit", .kind = K::Button},
}};

const MainControl* FindMainControl(std::string_view name) {
  const auto it = std::find_if(kMainControls.begin(), kMainControls.end(),
                               [&](const MainControl& c) { return c.name == name; });
  return it == kMainControls.end() ? nullptr : &*it;
}

}  // namespace kanaru
