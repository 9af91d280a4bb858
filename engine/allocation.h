// The two loan-amount commands of the main window: the calculation, which splits the total to borrow
// (price less own funds and employer loan) over the sources in the order of priority, and the
// recalculation, which re-applies the 80% and income rules to amounts the user has edited and lets
// the bank loan take up the difference. Amounts are 万円, computed in 64 bits.
//
// Commands take the case state, the parameter tables, the main form, the options form, the payment
// grid and the notifier. A ConversionError escaping a command (an unguarded conversion) is for the
// command handler's general error box.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"

namespace kanaru {

// The loan-amount calculation (btCalcLoanClick, miLoanClick). Captures the inputs (a conversion
// failure, or a total of 0 or less or beyond 32 bits, shows msg::kBadInputAmount and changes
// nothing more; a total of 0 or less also shows tsPurchaser with the focus in edSelfFund), checks the total in units of 10 (msg::kSelfFundUnit, tsPurchaser, focus
// edSelfFund), clears loan plan, bonus plan, results and the state's amounts, allocates the five
// priority steps and writes the amounts; with cbOtherPriceAuto checked, then estimates the purchase
// costs (which may throw ConversionError). A source already allocated by an earlier priority step is
// not allocated again.
void CalculateLoanAmounts(CaseState& state, const ParameterTables& tables, Form& main, const Form& options,
                          PaymentGrid& grid, Notifier& notifier);

// The recalculation (miRecalcLoanClick). edHousePrice is converted unguarded (ConversionError);
// the options, income, rates and edLoan under msg::kLoanTotalRequired; a total not in units of 10
// shows msg::kLoanTotalUnit with tsLoanPlan and focus edLoan. The five amounts are then read from
// the loan boxes (ReadLoanAmounts), the rules applied from the lowest priority up, and, unless the
// public amounts exceed the total (msg::kLoanSumOverTotal, nothing written), results and bonus plan
// are cleared and the amounts written with the bank loan taking the rest.
void RecalculateLoanAmounts(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier);

// The conditions of the property and the purchaser that the limits depend on, and the four
// priorities (coFirstUse .. coFourthUse item indexes, -1 for none).
struct LoanConditions {
  int floorSpace = -1;  // coFloorSpace
  int region = -1;      // coLocale
  bool sixFloor = false, firstLoan = false, household = false, noTreasury = false;
  int scheme = -1;   // rgAnnuity
  int service = -1;  // coLenOfService
  bool premium = false;  // cbPremiumAnnuity
  std::array<int, 4> priorities{-1, -1, -1, -1};
};
LoanConditions ReadLoanConditions(const Form& main);

// One priority step: computes `source`'s limit (a coFirstUse.. item index; BankLoan takes the whole
// remaining amount) with `remaining` as the cap, stores it in the state and returns remaining less
// the amount, never below 0. Returns nothing after a warning (msg::kPriorityUnset for a source
// outside 0..4, or a limit's own message).
std::optional<std::int64_t> AllocateSource(CaseState& state, const ParameterTables& tables,
                                           const LoanConditions& conditions, Notifier& notifier, int source,
                                           std::int64_t remaining);

// The split of state.LoanTotal over the sources in the order of priority, the bank loan last; the
// state's amounts are cleared first. The limits read the state's captured inputs (limits.h).
// Allocated: the total is placed. Stopped: a step showed its warning. Unfinished: every step ran
// and something is left (the amounts stand; the command writes nothing).
enum class AllocationResult { Allocated, Stopped, Unfinished };
AllocationResult AllocateLoan(CaseState& state, const ParameterTables& tables, const LoanConditions& conditions,
                              Notifier& notifier);

// The recalculation's rules on the state's amounts: from the lowest priority up, the 80% and income
// rules on each public source named; returns the total less the public amounts (the bank's share,
// below 0 when the public amounts exceed the total).
std::int64_t RecheckAmounts(CaseState& state, const std::array<int, 4>& priorities);

// edLoan, then each loan box with its bonus field's upper bound, as plain decimal integers.
void WriteLoanAmounts(const CaseState& state, Form& main);

// The bonus part a loan amount allows: at most numerator / denominator of the amount, in whole
// units: 40% in units of 50 for the corporation loans, 50% in units of 50 for the pension-fund
// loans, 50% in units of 10 for the bank loan. Indexed by LoanSource.
struct BonusShare {
  int numerator, denominator, unit;
};
inline constexpr std::array<BonusShare, kLoanSourceCount> kBonusShares = {{
    {2, 5, 50}, {2, 5, 50}, {1, 2, 50}, {1, 2, 50}, {1, 2, 10}}};

// The largest bonus part of `amount` (万円): the share truncated toward zero to a multiple of the unit.
std::int32_t BonusBound(LoanSource source, std::int32_t amount);

// The priority lists in order; the fifth step is always the bank loan.
inline constexpr std::array<std::string_view, 4> kPriorityLists = {"coFirstUse", "coSecondUse", "coThirdUse",
                                                                   "coFourthUse"};

}  // namespace kanaru
