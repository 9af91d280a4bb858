#include "engine/main_controls.h"

#include <algorithm>

namespace kanaru {

using K = ControlKind;

// In the order of the window: the notebook pages, then each page's fields, the loan plan, the
// purchase costs, the summary boxes and the buttons.
const std::array<MainControl, 78> kMainControls = {{
    {"tsTatemo", K::Page, 0, "", -1, false, true, false},
    {"tsHouseTerm", K::Page, 0, "", -1, false, true, true},
    {"tsHouseTerm2", K::Page, 0, "", -1, false, true, true},
    {"tsPurchaser", K::Page, 0, "", -1, false, true, true},
    {"tsLoan", K::Page, 0, "", -1, false, true, true},
    {"tsOther", K::Page, 0, "", -1, false, true, true},
    {"tsLoanPlan", K::Page, 0, "", -1, false, true, true},
    {"tsOtherPrice", K::Page, 0, "", -1, false, true, true},
    {"btSelectTatemo", K::Button},
    {"edTatemoName", K::Text, 0, "", -1, false, true},
    {"edRoomNo", K::Text, 0, "", -1, false, true},
    {"edFloor", K::Text, 0, "", -1, false, true},
    {"edType", K::Text, 0, "", -1, false, true},
    {"edLayout", K::Text, 0, "", -1, false, true},
    {"edRemark", K::Text, 0, "", -1, false, true},
    {"edHousePrice", K::Text, 0, "", -1, false, true},
    {"cbOtherPriceAuto", K::Check, 0, "", -1, false},
    {"edOtherPrice", K::Text, 0, "", -1, false, true},
    {"coFloorSpace", K::List, 7},
    {"coLocale", K::List, 4},
    {"edParkPrice", K::Text, 0, "", -1, false, true},
    {"edManagePrice", K::Text, 0, "", -1, false, true},
    {"edRepairPrice", K::Text, 0, "", -1, false, true},
    {"cbSixFloor", K::Check, 0, "", -1, false},
    {"rbNoTreasury", K::Radio, 0, "", -1, false},
    {"rbUseTreasury", K::Radio, 0, "", -1, true},
    {"rbAddTreasury", K::Radio, 0, "", -1, false},
    {"edAddTreasury", K::Text, 0, "", -1, false, false},
    {"edAddSpecialTreasury", K::Text, 0, "", -1, false, false},
    {"cbStandardRate", K::Check, 0, "", -1, false},
    {"cbPremiumAnnuity", K::Check, 0, "", -1, false},
    {"cbFirstLoan", K::Check, 0, "", -1, false},
    {"cbHousehold", K::Check, 0, "", -1, false},
    {"coLenOfService", K::List, 3},
    {"edYearlyIncome", K::Text, 0, "", -1, false, true},
    {"edSelfFund", K::Text, 0, "", -1, false, true},
    {"edOfficeFinance", K::Text, 0, "", -1, false, true},
    {"edAge", K::Text, 0, "", -1, false, true},
    {"rgAnnuity", K::Radios, 3, "", 0},
    {"cbTreasuryTogether", K::Check, 0, "", -1, false},
    {"cbTreasuryStep", K::Check, 0, "", -1, false},
    {"cbAnnuityStep", K::Check, 0, "", -1, false},
    {"cbAnnuity2Phase", K::Check, 0, "", -1, false},
    {"coLoanPeriod", K::List, 26},
    {"coFirstUse", K::List, 5},
    {"coSecondUse", K::List, 5},
    {"coThirdUse", K::List, 5},
    {"coFourthUse", K::List, 5},
    {"cbTreasuryLifeInsurance", K::Check, 0, "", -1, false},
    {"edFireInsurance", K::Text, 0, "", -1, false, true},
    {"cbEarthquake", K::Check, 0, "", -1, false},
    {"edBasisRepairPrice", K::Text, 0, "", -1, false, true},
    {"edLoan", K::Text, 0, "", -1, false, true},
    {"edTreasury", K::Text, 0, "", -1, false, true},
    {"edBonusTreasury", K::Spin, 0, "0"},
    {"edSpecialTreasury", K::Text, 0, "", -1, false, true},
    {"edBonusSpecialTreasury", K::Spin, 0, "0"},
    {"edAnnuity", K::Text, 0, "", -1, false, true},
    {"edBonusAnnuity", K::Spin, 0, "0"},
    {"edSpecialAnnuity", K::Text, 0, "", -1, false, true},
    {"edBonusSpecialAnnuity", K::Spin, 0, "0"},
    {"edBankLoan", K::Text, 0, "", -1, false, true},
    {"edBonusBankLoan", K::Spin, 0, "0"},
    {"edOpStampDuty", K::Text, 0, "", -1, false, true},
    {"edOpLoanCharge", K::Text, 0, "", -1, false, true},
    {"edOpMortgageRegist", K::Text, 0, "", -1, false, true},
    {"edOpSecurityMoney", K::Text, 0, "", -1, false, true},
    {"edOpLifeInsurance", K::Text, 0, "", -1, false, true},
    {"edOpFireInsurance", K::Text, 0, "", -1, false, true},
    {"edOpRegistration", K::Text, 0, "", -1, false, true},
    {"edOpBasisRepairPrice", K::Text, 0, "", -1, false, true},
    {"edYearlyPayment", K::Text, 0, "", -1, false, true},
    {"edPaymentRate", K::Text, 0, "", -1, false, true},
    {"edSumOtherPrice", K::Text, 0, "", -1, false, true},
    {"btCalcLoan", K::Button},
    {"btCalc", K::Button},
    {"btExcel", K::Button},
    {"btExit", K::Button},
}};

const MainControl* FindMainControl(std::string_view name) {
  const auto it = std::find_if(kMainControls.begin(), kMainControls.end(),
                               [&](const MainControl& c) { return c.name == name; });
  return it == kMainControls.end() ? nullptr : &*it;
}

}  // namespace kanaru
