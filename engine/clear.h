// The clear procedures of the edit menu. Each resets one group of main-window fields, in a fixed
// order; none touches the case state or the settings file. Check boxes and radio buttons are set
// through Form::SetChecked, so the windows' click reactions follow as they do for the user.
#pragma once

#include <array>
#include <string_view>

#include "engine/form.h"

namespace kanaru {

// Property pages: prices, floor space, region, monthly costs, six floors, rbNoTreasury selected,
// attached amounts, standard-rate and barrier-free boxes. cbOtherPriceAuto stays.
void ClearHouseTerm(Form& main);
// Purchaser page: boxes, years of service, income, own funds, employer loan, age, pension scheme,
// cbTreasuryTogether.
void ClearPurchaser(Form& main);
// Repayment page: step and two-phase boxes, period and priority lists. LastLoanPeriodIndex stays.
void ClearLoan(Form& main);
// Loan-amount page: edLoan and the five loan boxes "0"; the five bonus fields' bounds 0 (spin
// buttons unlimited), then their values 0.
void ClearLoanPlan(Form& main);
// The five bonus fields 0; bounds stay.
void ClearBonusPlan(Form& main);
// The eight purchase-cost boxes "0"; edSumOtherPrice stays.
void ClearOtherPrice(Form& main);

// The clear commands of the edit menu, by menu item; miClearResult runs ClearResults.
struct ClearCommand {
  std::string_view menuItem;
  void (*run)(Form& main, PaymentGrid& grid);
};
extern const std::array<ClearCommand, 7> kClearCommands;

// Runs the clear command of `menuItem`; false when it names none.
bool RunClearCommand(std::string_view menuItem, Form& main, PaymentGrid& grid);

}  // namespace kanaru
