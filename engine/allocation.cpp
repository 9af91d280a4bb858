#include "engine/allocation.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/clear.h"
#include "engine/errors.h"
#include "engine/limits.h"
#include "engine/messages.h"
#include "engine/box_reading.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "engine/purchase_costs.h"

namespace kanaru {

std::int32_t BonusBound(LoanSource source, std::int32_t amount) {
  const BonusShare& share = kBonusShares[static_cast<int>(source)];
  const std::int64_t q = share.numerator * static_cast<std::int64_t>(amount) / share.denominator;
  return static_cast<std::int32_t>(TruncateTo(q, std::int64_t{share.unit}));
}

void WriteLoanAmounts(const CaseState& state, Form& main) {
  main.SetText("edLoan", std::to_string(state.LoanTotal));
  for (int s = 0; s < kLoanSourceCount; ++s) {
    main.SetText(kLoanBoxes[s], std::to_string(state.Loan[s]));
    main.SetMaximum(kBonusBoxes[s], BonusBound(static_cast<LoanSource>(s), state.Loan[s]));
  }
}

LoanConditions ReadLoanConditions(const Form& main) {
  LoanConditions c;
  c.floorSpace = main.Index("coFloorSpace");
  c.region = main.Index("coLocale");
  c.sixFloor = main.Checked("cbSixFloor");
  c.firstLoan = main.Checked("cbFirstLoan");
  c.household = main.Checked("cbHousehold");
  c.noTreasury = main.Checked("rbNoTreasury");
  c.scheme = main.Index("rgAnnuity");
  c.service = main.Index("coLenOfService");
  c.premium = main.Checked("cbPremiumAnnuity");
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) c.priorities[i] = main.Index(kPriorityLists[i]);
  return c;
}

std::optional<std::int64_t> AllocateSource(CaseState& state, const ParameterTables& tables,
                                           const LoanConditions& c, Notifier& notifier, int source,
                                           std::int64_t remaining) {
  const std::int32_t cap = ClampTo32(remaining);
  LimitResult amount;
  switch (source) {
    case static_cast<int>(LoanSource::Treasury):
      amount = TreasuryLimit(state, tables, notifier, cap, c.floorSpace, c.region, c.sixFloor, c.firstLoan,
                             c.household, c.noTreasury);
      break;
    case static_cast<int>(LoanSource::SpecialTreasury):
      amount = SpecialTreasuryLimit(state, tables, notifier, cap, c.floorSpace, c.region, c.noTreasury);
      break;
    case static_cast<int>(LoanSource::Annuity):
      amount = AnnuityLimit(state, tables, notifier, cap, c.scheme, c.service, c.premium);
      break;
    case static_cast<int>(LoanSource::SpecialAnnuity):
      amount = SpecialAnnuityLimit(state, tables, notifier, cap, c.scheme, c.service);
      break;
    case static_cast<int>(LoanSource::BankLoan):
      amount = cap;
      break;
    default:
      notifier.Warning(msg::kPriorityUnset);
      return std::nullopt;
  }
  if (!amount) return std::nullopt;
  state.Loan[source] = *amount;
  return std::max<std::int64_t>(remaining - *amount, 0);
}

AllocationResult AllocateLoan(CaseState& state, const ParameterTables& tables, const LoanConditions& conditions,
                              Notifier& notifier) {
  ClearLoanAmounts(state);
  std::int64_t remaining = state.LoanTotal;
  bool allocated[kLoanSourceCount] = {};
  for (int step = 0; step < 5; ++step) {
    const int source = step < 4 ? conditions.priorities[step] : static_cast<int>(LoanSource::BankLoan);
    // A source named twice (restored conditions) keeps what its first step gave it.
    if (source >= 0 && source < kLoanSourceCount && allocated[source]) continue;
    const auto left = AllocateSource(state, tables, conditions, notifier, source, remaining);
    if (!left) return AllocationResult::Stopped;
    remaining = *left;
    allocated[source] = true;
    if (remaining == 0) return AllocationResult::Allocated;
  }
  return AllocationResult::Unfinished;
}

std::int64_t RecheckAmounts(CaseState& state, const std::array<int, 4>& priorities) {
  for (int step = 3; step >= 0; --step) {
    const int source = priorities[step];
    if (IsPublic(static_cast<LoanSource>(source))) RecheckLimits(state, static_cast<LoanSource>(source));
  }
  std::int64_t publicSum = 0;
  for (int s = 0; s <= 3; ++s) publicSum += state.Loan[s];
  return state.LoanTotal - publicSum;
}

void CalculateLoanAmounts(CaseState& state, const ParameterTables& tables, Form& main, const Form& options,
                          PaymentGrid& grid, Notifier& notifier) {
  std::int64_t total;
  try {
    state.HousePrice = StrToInt(main.Text("edHousePrice"));
    const std::int32_t selfFund = IntBox(main, "edSelfFund");
    const std::int32_t officeFinance = IntBox(main, "edOfficeFinance");
    state.Check80 = options.Checked("cb80Check");
    state.CheckIncome = options.Checked("cbCheckIncome");
    state.HasAddTreasury = main.Checked("rbAddTreasury");
    if (state.HasAddTreasury) {
      state.AddTreasury = StrToInt(main.Text("edAddTreasury"));
      state.AddSpecialTreasury = StrToInt(main.Text("edAddSpecialTreasury"));
    }
    state.TreasuryStep = main.Checked("cbTreasuryStep");
    state.YearlyIncome = StrToInt(main.Text("edYearlyIncome"));
    ReadRates(options, state);
    total = static_cast<std::int64_t>(state.HousePrice) - selfFund - officeFinance;
  } catch (const ConversionError&) {
    notifier.Warning(msg::kBadInputAmount);
    return;
  }
  // Own funds and employer loan covering the whole price leave nothing to borrow: the user is shown
  // the own funds to change.
  if (total <= 0 || total > std::numeric_limits<std::int32_t>::max()) {
    notifier.Warning(msg::kBadInputAmount);
    if (total <= 0) {
      main.ShowPage("tsPurchaser");
      main.Focus("edSelfFund");
    }
    return;
  }
  state.LoanTotal = static_cast<std::int32_t>(total);
  if (state.LoanTotal % 10 != 0) {
    notifier.Warning(msg::kSelfFundUnit);
    main.ShowPage("tsPurchaser");
    main.Focus("edSelfFund");
    return;
  }

  const LoanConditions conditions = ReadLoanConditions(main);
  ClearLoanPlan(main);
  ClearBonusPlan(main);
  ClearResults(main, grid);
  const AllocationResult split = AllocateLoan(state, tables, conditions, notifier);
  if (split == AllocationResult::Stopped) return;
  if (split == AllocationResult::Allocated) WriteLoanAmounts(state, main);
  if (main.Checked("cbOtherPriceAuto")) CalcPurchaseCosts(state, tables, main, options);
}

void RecalculateLoanAmounts(CaseState& state, Form& main, const Form& options, PaymentGrid& grid,
                            Notifier& notifier) {
  state.HousePrice = StrToInt(main.Text("edHousePrice"));
  try {
    state.Check80 = options.Checked("cb80Check");
    state.CheckIncome = options.Checked("cbCheckIncome");
    state.TreasuryStep = main.Checked("cbTreasuryStep");
    state.YearlyIncome = StrToInt(main.Text("edYearlyIncome"));
    ReadRates(options, state);
    state.LoanTotal = StrToInt(main.Text("edLoan"));
  } catch (const ConversionError&) {
    notifier.Warning(msg::kLoanTotalRequired);
    return;
  }
  if (state.LoanTotal % 10 != 0) {
    notifier.Warning(msg::kLoanTotalUnit);
    main.ShowPage("tsLoanPlan");
    main.Focus("edLoan");
    return;
  }
  // The boxes, not the state, hold the amounts the user sees: a repayment calculation leaves the
  // state's amounts less their bonus shares.
  if (ReadLoanAmounts(main, state, notifier) != ReadResult::Read) return;

  const std::int64_t bank = RecheckAmounts(state, ReadLoanConditions(main).priorities);
  if (bank < 0) {
    notifier.Warning(msg::kLoanSumOverTotal);
    return;
  }
  if (bank > std::numeric_limits<std::int32_t>::max()) {
    notifier.Warning(msg::kBadInputAmount);
    return;
  }

  ClearResults(main, grid);
  ClearBonusPlan(main);
  state.LoanOf(LoanSource::BankLoan) = static_cast<std::int32_t>(bank);
  WriteLoanAmounts(state, main);
}

}  // namespace kanaru
