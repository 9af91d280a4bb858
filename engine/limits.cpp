#include "engine/limits.h"

#include <algorithm>
#include <limits>

#include "engine/main_controls.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment.h"

namespace kanaru {

namespace {


// The amount of a limit: base figures summed in 64 bits, then capped. Only absurd negative table
// figures could take it below the 32-bit range; it is then held at the lowest 32-bit value.
std::int32_t Capped(std::int64_t amount, std::int32_t cap) { return ClampTo32(std::min<std::int64_t>(amount, cap)); }

// Cap, then the 80% rule and (for the corporation loans) the income rule as the options ask.
std::int32_t CapAndRules(const CaseState& state, std::int64_t base, std::int32_t cap, LoanSource source) {
  std::int32_t amount = Capped(base, cap);
  if (state.Check80) amount = Limit80(state, amount, source);
  if (state.CheckIncome) amount = LimitByIncome(state, amount, source);
  return amount;
}

// Monthly payment of a 万円 amount in 1/10000 yen, rounded to the nearest (ties to even). Kept in
// extended precision, not Yen4, so that a payment beyond the 64-bit range (an absurd rate) or an
// incomputable one (NaN) only fails the income test.
long double MonthlyPaymentUnits(std::int32_t amount, int months, long double rate) {
  return RoundHalfEven(LevelPayment(rate, months, static_cast<long double>(amount) * 10000.0L) * 10000.0L);
}

LimitResult Refuse(Notifier& notifier, std::string_view message) {
  notifier.Warning(message);
  return std::nullopt;
}

}  // namespace

int FloorSpaceCategory(int floorSpace, bool household) {
  if (!household) return 1;
  return std::min(floorSpace + 1, 4);
}

LimitResult TreasuryLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                          std::int32_t cap, int floorSpace, int region, bool sixFloor, bool firstLoan,
                          bool household, bool noTreasury) {
  if (noTreasury) return 0;
  std::int64_t base;
  if (state.HasAddTreasury) {
    base = state.AddTreasury;
  } else {
    if (household && floorSpace == -1) return Refuse(notifier, msg::kChooseFloorSpace);
    if (region < 0 || region > 3) return Refuse(notifier, msg::kChooseRegion);
    const int category = FloorSpaceCategory(floorSpace, household);
    if (category < 1) return Refuse(notifier, msg::kChooseFloorSpace);  // an index below -1
    base = tables.TreasuryLimitTable[region][(sixFloor ? 4 : 0) + category - 1];
  }
  if (firstLoan) base += tables.FirstHomeAddition;
  return CapAndRules(state, base, cap, LoanSource::Treasury);
}

LimitResult SpecialTreasuryLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                                 std::int32_t cap, int floorSpace, int region, bool noTreasury) {
  if (noTreasury) return 0;
  if (region < 0 || region > 3) return Refuse(notifier, msg::kChooseRegion);
  std::int64_t base = state.HasAddTreasury && state.AddSpecialTreasury != 0 ? state.AddSpecialTreasury
                                                                             : tables.SpecialTreasuryTable[region][0];
  if (floorSpace >= 2) base += tables.SpecialTreasuryTable[region][1];
  return CapAndRules(state, base, cap, LoanSource::SpecialTreasury);
}

LimitResult AnnuityLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                         std::int32_t cap, int scheme, int service, bool premium) {
  if (scheme == 2) return 0;
  if (service == -1) return Refuse(notifier, msg::kChooseLenOfService);
  if (service == 0) return 0;
  if (service < 0 || service > 2) return Refuse(notifier, msg::kChooseLenOfService);
  const auto& table = scheme == 0 ? tables.EmployeeAnnuityTable : tables.NationalAnnuityTable;
  std::int64_t base = table[(service - 1) * 3];
  if (premium) base += table[6];
  std::int32_t amount = Capped(base, cap);
  if (state.Check80) amount = Limit80(state, amount, LoanSource::Annuity);
  return amount;
}

LimitResult SpecialAnnuityLimit(const CaseState& state, const ParameterTables& tables, Notifier& notifier,
                                std::int32_t cap, int scheme, int service) {
  if (scheme != 0) return 0;
  if (service == -1) return Refuse(notifier, msg::kChooseLenOfService);
  if (service == 0) return 0;
  if (service < 0 || service > 2) return Refuse(notifier, msg::kChooseLenOfService);
  std::int32_t amount = Capped(tables.SpecialAnnuityTable[(service - 1) * 2], cap);
  if (state.Check80) amount = Limit80(state, amount, LoanSource::SpecialAnnuity);
  return amount;
}

std::int32_t Limit80(const CaseState& state, std::int32_t amount, LoanSource source) {
  if (!IsPublic(source)) return amount;
  std::int64_t others = 0;
  for (int s = 0; s <= 3; ++s) {
    if (s != static_cast<int>(source)) others += state.Loan[s];
  }
  if (0.8L * static_cast<long double>(state.HousePrice) >= static_cast<long double>(amount + others)) return amount;
  const std::int64_t r = static_cast<std::int64_t>(state.HousePrice / 10) * 8 - others;
  // A cut below 0 (the others already above 80% of the price) leaves nothing for this source.
  return static_cast<std::int32_t>(std::max<std::int64_t>(TruncateTo(r, 10), 0));
}

std::int32_t LimitByIncome(const CaseState& state, std::int32_t amount, LoanSource source) {
  if (source != LoanSource::Treasury && source != LoanSource::SpecialTreasury) return amount;
  // A period index outside the list's items (only from a damaged settings file) counts as none.
  const int period = state.LastLoanPeriodIndex >= -1 && state.LastLoanPeriodIndex <= kLastPeriodIndex
                         ? state.LastLoanPeriodIndex
                         : -1;
  const int months = state.TreasuryStep ? 600 : PeriodYears(period) * 12;
  const bool treasury = source == LoanSource::Treasury;
  const std::int32_t other = treasury ? state.LoanOf(LoanSource::SpecialTreasury) : state.LoanOf(LoanSource::Treasury);
  const long double otherRate = treasury ? state.rates.SpecialTreasuryRate : state.rates.TreasuryRate;
  const long double ownRate = treasury ? state.rates.TreasuryRate : state.rates.SpecialTreasuryRate;
  const long double p2 = other > 0 ? MonthlyPaymentUnits(other, months, otherRate) : 0.0L;
  // Compared in 1/10000 yen: income x 10000 yen against (12 x 10000 / kIncomeRuleRatio) x (p1 + p2),
  // 60 x (p1 + p2) for a fifth. Both sides are whole numbers held exactly while below 2^64, far
  // beyond any income.
  static_assert(12 * 10000 % kIncomeRuleRatio == 0, "the income rule's factor is a whole number");
  constexpr long double kFactor = 12 * 10000 / kIncomeRuleRatio;
  const long double income = static_cast<long double>(state.YearlyIncome) * 10000.0L * 10000.0L;
  const auto affordable = [&](std::int32_t a) {
    return income >= kFactor * (MonthlyPaymentUnits(a, months, ownRate) + p2);
  };
  if (amount <= 0) return amount;
  if (ownRate > -1.0L) {
    // At a rate above -100% a month the payment never falls as the amount grows, so the amounts
    // that pass are those up to some bound: search the steps amount, amount - 10, ... for the first
    // that passes instead of trying them one by one (a typed amount of 2 billion would take minutes).
    const std::int64_t steps = (static_cast<std::int64_t>(amount) + 9) / 10;  // step `steps` reaches 0
    std::int64_t lo = 0, hi = steps;
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (affordable(static_cast<std::int32_t>(amount - 10 * mid))) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo == steps ? 0 : static_cast<std::int32_t>(amount - 10 * lo);
  }
  while (amount > 0) {
    if (affordable(amount)) return amount;
    amount = std::max(amount - 10, 0);
  }
  return amount;
}

void RecheckLimits(CaseState& state, LoanSource source) {
  if (!IsPublic(source)) return;
  std::int32_t& amount = state.LoanOf(source);
  if (state.Check80 && amount != 0) amount = Limit80(state, amount, source);
  if (state.CheckIncome) amount = LimitByIncome(state, amount, source);
}

}  // namespace kanaru
