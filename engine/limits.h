// The limits of the four public loans, with the 80% rule and the income rule. All amounts are 万円.
// The limit functions read the case state (HousePrice, YearlyIncome, the source amounts, Check80,
// CheckIncome, HasAddTreasury, AddTreasury, AddSpecialTreasury, TreasuryStep, LastLoanPeriodIndex,
// TreasuryRate, SpecialTreasuryRate), which the calling command has captured beforehand, and the
// parameter tables. Arithmetic is done in 64 bits; a limit is never above its cap.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"

namespace kanaru {

// What a limit function returns: the amount, or nothing when a condition is not chosen; the
// function has then shown its warning and the calculation stops.
using LimitResult = std::optional<std::int32_t>;

// Category 1 to 4 of the floor-space dimension of TreasuryLimitTable: the coFloorSpace index + 1,
// every index from 3 up giving 4; always 1 when the household box is not checked.
int FloorSpaceCategory(int floorSpace, bool household);

// Basic corporation loan. floorSpace is the coFloorSpace index, region the coLocale index (-1 for no
// choice). Warnings: msg::kChooseFloorSpace (household checked, no floor space), msg::kChooseRegion.
LimitResult TreasuryLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                          std::int32_t cap, int floorSpace, int region, bool sixFloor, bool firstLoan,
                          bool household, bool noTreasury);

// Special corporation loan; warning msg::kChooseRegion. An unchosen floor space adds nothing.
LimitResult SpecialTreasuryLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                                 std::int32_t cap, int floorSpace, int region, bool noTreasury);

// Pension-fund general loan. scheme is the rgAnnuity index, service the coLenOfService index.
// Warning msg::kChooseLenOfService. The income rule does not apply.
LimitResult AnnuityLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                         std::int32_t cap, int scheme, int service, bool premium);

// Pension-fund special loan (employees' pension scheme only); warning msg::kChooseLenOfService.
LimitResult SpecialAnnuityLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                                std::int32_t cap, int scheme, int service);

// The 80% rule: amount plus the state's amounts of the other three public sources may not exceed
// 0.8 x HousePrice; otherwise (HousePrice div 10) x 8 less the others, truncated toward zero to a
// multiple of 10, and never below 0. BankLoan amounts are returned unchanged.
std::int32_t Limit80(const CaseState& state, std::int32_t amount, LoanSource source);

// The burden-ratio rule of the income rule: the yearly repayment may take at most a fifth of the
// yearly income, in hundredths of a percent (20.00%). The search for the best plans proposes it as
// its default limit of the burden ratio.
inline constexpr std::int32_t kIncomeRuleRatio = 2000;

// The income rule for the two corporation loans (other sources unchanged): twelve monthly payments
// of both corporation loans, each payment rounded to 1/10000 yen, may take at most kIncomeRuleRatio
// of YearlyIncome. Over 600 months with TreasuryStep, else (LastLoanPeriodIndex + 10) x 12 months, at
// TreasuryRate / SpecialTreasuryRate (a period index outside -1..25, from a damaged settings file,
// counts as -1). A positive amount is lowered in steps of 10 until it passes,
// and never below 0; an amount of 0 or less is returned unchanged.
std::int32_t LimitByIncome(const CaseState& state, std::int32_t amount, LoanSource source);

// Applies the 80% rule (when Check80 is set and the amount is not 0) and, for the corporation loans,
// the income rule (when CheckIncome is set) to the state's amount of `source` and stores the result.
// BankLoan: nothing.
void RecheckLimits(CaseState& state, LoanSource source);

}  // namespace kanaru
