/*
 * Resets groups of main-window fields by emptying boxes, unchoosing lists and unchecking boxes
 * through the Form setters. It also dispatches the edit menu's clear commands by item name from a
 * fixed table.
 */
#include "engine/clear.h"

#include "engine/case_state.h"
#include "engine/payment_table.h"

namespace kanaru {

namespace {

// Each helper applies one setter to its names in the order given, so any reactions the setters
// trigger follow that order.
void Empty(Form& main, std::initializer_list<std::string_view> boxes) {
  for (std::string_view box : boxes) main.SetText(box, "");
}
void Unchoose(Form& main, std::initializer_list<std::string_view> lists) {
  for (std::string_view list : lists) main.SetIndex(list, -1);
}
void Uncheck(Form& main, std::initializer_list<std::string_view> boxes) {
  for (std::string_view box : boxes) main.SetChecked(box, false);
}

}  // namespace

void ClearHouseTerm(Form& main) {
  Empty(main, {"edHousePrice", "edOtherPrice"});
  Unchoose(main, {"coFloorSpace", "coLocale"});
  Empty(main, {"edParkPrice", "edManagePrice", "edRepairPrice"});
  Uncheck(main, {"cbSixFloor"});
  // Selected through SetChecked: on CaseForm this unchecks the other two attached-loan buttons and
  // runs their reaction, or does nothing when rbNoTreasury is already selected.
  main.SetChecked("rbNoTreasury", true);
  Empty(main, {"edAddTreasury", "edAddSpecialTreasury"});
  Uncheck(main, {"cbStandardRate", "cbPremiumAnnuity"});
}

void ClearPurchaser(Form& main) {
  Uncheck(main, {"cbFirstLoan", "cbHousehold"});
  Unchoose(main, {"coLenOfService"});
  Empty(main, {"edYearlyIncome", "edSelfFund", "edOfficeFinance", "edAge"});
  Unchoose(main, {"rgAnnuity"});
  Uncheck(main, {"cbTreasuryTogether"});
}

void ClearLoan(Form& main) {
  Uncheck(main, {"cbAnnuityStep", "cbTreasuryStep", "cbAnnuity2Phase"});
  Unchoose(main, {"coLoanPeriod", "coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse"});
}

void ClearLoanPlan(Form& main) {
  main.SetText("edLoan", "0");
  for (std::string_view box : kLoanBoxes) main.SetText(box, "0");
  // The bounds go to 0 (unlimited) before the values, so each "0" is set on a field with no upper
  // bound.
  for (std::string_view box : kBonusBoxes) main.SetMaximum(box, 0);
  for (std::string_view box : kBonusBoxes) main.SetText(box, "0");
}

void ClearBonusPlan(Form& main) {
  for (std::string_view box : kBonusBoxes) main.SetText(box, "0");
}

void ClearOtherPrice(Form& main) {
  for (std::string_view box : kPurchaseCostBoxes) main.SetText(box, "0");
}

const std::array<ClearCommand, 7> kClearCommands = {{
    {"miClearHouseTerm", [](Form& main, PaymentGrid&) { ClearHouseTerm(main); }},
    {"miClearPurchaser", [](Form& main, PaymentGrid&) { ClearPurchaser(main); }},
    {"miClearLoan", [](Form& main, PaymentGrid&) { ClearLoan(main); }},
    {"miClearLoanPlan", [](Form& main, PaymentGrid&) { ClearLoanPlan(main); }},
    {"miClearBonusPlan", [](Form& main, PaymentGrid&) { ClearBonusPlan(main); }},
    {"miClearOtherPrice", [](Form& main, PaymentGrid&) { ClearOtherPrice(main); }},
    {"miClearResult", [](Form& main, PaymentGrid& grid) { ClearResults(main, grid); }},
}};

// A linear search over the seven entries; the first entry with the same menu item runs.
bool RunClearCommand(std::string_view menuItem, Form& main, PaymentGrid& grid) {
  for (const ClearCommand& command : kClearCommands) {
    if (command.menuItem == menuItem) {
      command.run(main, grid);
      return true;
    }
  }
  return false;
}

}  // namespace kanaru
