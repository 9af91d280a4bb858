#include "engine/repayment.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/box_reading.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment.h"
#include "engine/payment_table.h"
#include "engine/repayment_plan.h"

namespace kanaru {

namespace {

constexpr std::array<std::string_view, 3> kMonthlyCostBoxes = {"edParkPrice", "edManagePrice", "edRepairPrice"};

// coFloorSpace item of the 175-280 ㎡ class.
constexpr int kLargeFloorSpaceIndex = 6;
// Step repayment schedules: 50 years, the first phase 5 years, the rate changing after 10 years.
constexpr int kStepYears = 50;
constexpr int kStepPhaseYears = 5;
constexpr int kFirstRateYears = 10;

// The periods of a schedule for monthly (12 a year) or bonus (2 a year) instalments.
struct Schedule {
  int perYear;
  long double rateFactor;  // monthly rate -> rate per period
};
constexpr Schedule kMonthly{12, 1.0L};
constexpr Schedule kBonus{2, 6.0L};

PartPlan PlanOf(const Schedule& s, std::int64_t amount) {
  PartPlan out;
  out.amount = amount;
  out.perYear = s.perYear;
  return out;
}

int AddPhase(PartPlan& plan, int payments, long double rate, std::int64_t instalment) {
  plan.phases.push_back({payments, rate, instalment});
  return static_cast<int>(plan.phases.size()) - 1;
}

// Years 1-10 at r1 on the schedule of `years`, year 11 on at r2 over the rest of the Y years.
PartPlan TwoRate(const Schedule& s, int years, int y, std::int64_t amount, long double r1, long double r2) {
  PartPlan out = PlanOf(s, amount);
  const long double first = s.rateFactor * r1;
  const std::int64_t early = PaymentYen(years * s.perYear, amount, first);
  if (y > kFirstRateYears) {
    const long double second = s.rateFactor * r2;
    const std::int64_t late = TwoRatePaymentYen(years * s.perYear, (y - kFirstRateYears) * s.perYear, amount,
                                                kFirstRateYears * s.perYear, first, second);
    out.early = out.middle = AddPhase(out, kFirstRateYears * s.perYear, first, early);
    out.late = AddPhase(out, (y - kFirstRateYears) * s.perYear, second, late);
  } else {
    out.early = out.middle = AddPhase(out, years * s.perYear, first, early);
  }
  return out;
}

// Step repayment: the 50-year schedule for years 1-5, its balance over Y - 5 years for years
// 6-10 and, with a rate change, that balance after five more years at r2 for year 11 on.
PartPlan Stepped(const Schedule& s, int y, std::int64_t amount, long double r1, long double r2, bool rateChanges) {
  PartPlan out = PlanOf(s, amount);
  const long double first = s.rateFactor * r1;
  const int full = kStepYears * s.perYear;
  const int paid = kStepPhaseYears * s.perYear;
  const int rest = (y - kStepPhaseYears) * s.perYear;
  const std::int64_t early = PaymentYen(full, amount, first);
  const std::int64_t middle = RestPaymentYen(full, rest, amount, paid, first);
  out.early = AddPhase(out, paid, first, early);
  if (!rateChanges) {
    out.middle = out.late = AddPhase(out, rest, first, middle);
  } else if (y > kFirstRateYears) {
    const long double second = s.rateFactor * r2;
    const std::int64_t late =
        ThirdPhasePaymentYen(full, rest, (y - kFirstRateYears) * s.perYear, amount, paid, first, second);
    out.middle = AddPhase(out, paid, first, middle);
    out.late = AddPhase(out, (y - kFirstRateYears) * s.perYear, second, late);
  } else {
    out.middle = AddPhase(out, rest, first, middle);
  }
  return out;
}

// One rate over `years`: the same instalment in every phase column (none after year 10 of a
// 10-year loan).
PartPlan Fixed(const Schedule& s, int years, int y, std::int64_t amount, long double rate) {
  PartPlan out = PlanOf(s, amount);
  const long double perPeriod = s.rateFactor * rate;
  out.early = out.middle = AddPhase(out, years * s.perYear, perPeriod, PaymentYen(years * s.perYear, amount, perPeriod));
  if (y > kFirstRateYears) out.late = out.early;
  return out;
}

struct Layout {
  bool step;
  int FirstBonusCol() const { return step ? 5 : 4; }
  int LastCol() const { return step ? 7 : 5; }
};

std::string CellText(const PartPlan& plan, int phase) {
  return phase < 0 ? std::string() : FormatMoney(plan.phases[phase].instalment);
}

void WriteInstalments(PaymentGrid& grid, const Layout& layout, int row, int firstCol, const PartPlan& cells) {
  if (layout.step) {
    grid.SetCell(firstCol, row, CellText(cells, cells.early));
    grid.SetCell(firstCol + 1, row, CellText(cells, cells.middle));
    grid.SetCell(firstCol + 2, row, CellText(cells, cells.late));
  } else {
    grid.SetCell(firstCol, row, CellText(cells, cells.early));
    grid.SetCell(firstCol + 1, row, CellText(cells, cells.late));
  }
}

void WriteRow(PaymentGrid& grid, const Layout& layout, RepaymentPlan& plan, LoanSource source, PartPlan monthly,
              PartPlan bonus) {
  const int row = static_cast<int>(source) + 1;
  WriteInstalments(grid, layout, row, kFirstDataCol, monthly);
  WriteInstalments(grid, layout, row, layout.FirstBonusCol(), bonus);
  plan.sources[static_cast<int>(source)] = {std::move(monthly), std::move(bonus)};
}

std::int64_t Yen(std::int64_t manYen) { return manYen * 10000; }

std::int64_t ColumnTotal(const PaymentGrid& grid, int col) {
  std::int64_t total = 0;
  for (int row = 1; row <= kOtherCostsRow; ++row) total += ParseAmount(grid.Cell(col, row));
  return total;
}

// Steps 11-15: the applied rates into the case state, rows 1-5 into the grid.
void FillSourceRows(CaseState& state, const Form& main, PaymentGrid& grid, RepaymentPlan& plan, const Layout& layout,
                    int y, int y5,
                    const std::array<std::int64_t, kLoanSourceCount>& monthlyPart,
                    const std::array<std::int64_t, kLoanSourceCount>& bonusPart) {
  const bool treasuryStep = main.Checked("cbTreasuryStep");
  const bool annuityStep = main.Checked("cbAnnuityStep");
  const bool largeFloorSpace = main.Index("coFloorSpace") == kLargeFloorSpaceIndex;
  Rates& rates = state.rates;
  if (largeFloorSpace) {
    rates.TreasuryRate = rates.Treasury280Rate;
    rates.TreasuryRate2 = rates.Treasury280Rate2;
  } else if (!main.Checked("cbStandardRate")) {
    rates.TreasuryRate = rates.NSTreasuryRate;
    rates.TreasuryRate2 = rates.NSTreasuryRate2;
  }

  const auto corporationRow = [&](LoanSource source, long double r1, long double r2) {
    const int s = static_cast<int>(source);
    if (treasuryStep) {
      WriteRow(grid, layout, plan, source, Stepped(kMonthly, y, monthlyPart[s], r1, r2, true),
               Stepped(kBonus, y, bonusPart[s], r1, r2, true));
    } else {
      WriteRow(grid, layout, plan, source, TwoRate(kMonthly, y, y, monthlyPart[s], r1, r2),
               TwoRate(kBonus, y, y, bonusPart[s], r1, r2));
    }
  };
  corporationRow(LoanSource::Treasury, rates.TreasuryRate, rates.TreasuryRate2);
  corporationRow(LoanSource::SpecialTreasury, rates.SpecialTreasuryRate, rates.SpecialTreasuryRate2);

  if (largeFloorSpace) {
    rates.AnnuityRate = rates.AnnuityRateA;
    rates.AnnuityRate2 = rates.AnnuityRateA2;
    rates.SpecialAnnuityRate = rates.SpecialAnnuityRateA;
    rates.SpecialAnnuityRate2 = rates.SpecialAnnuityRateA2;
    rates.Annuity25Rate = rates.Annuity25RateA;
    rates.Annuity30Rate = rates.Annuity30RateA;
    rates.SpecialAnnuity25Rate = rates.SpecialAnnuity25RateA;
    rates.SpecialAnnuity30Rate = rates.SpecialAnnuity30RateA;
  }

  const bool twoPhase = main.Checked("cbAnnuity2Phase");
  const auto pensionRow = [&](LoanSource source, long double twoPhase1, long double twoPhase2, long double fixed25,
                              long double fixed30) {
    const int s = static_cast<int>(source);
    const long double r1 = twoPhase ? twoPhase1 : (y >= 30 ? fixed30 : fixed25);
    const long double r2 = twoPhase2;
    if (annuityStep) {
      WriteRow(grid, layout, plan, source, Stepped(kMonthly, y, monthlyPart[s], r1, r2, twoPhase),
               Stepped(kBonus, y, bonusPart[s], r1, r2, twoPhase));
    } else if (twoPhase) {
      WriteRow(grid, layout, plan, source, TwoRate(kMonthly, y5, y, monthlyPart[s], r1, r2),
               TwoRate(kBonus, y5, y, bonusPart[s], r1, r2));
    } else {
      WriteRow(grid, layout, plan, source, Fixed(kMonthly, y5, y, monthlyPart[s], r1),
               Fixed(kBonus, y5, y, bonusPart[s], r1));
    }
  };
  pensionRow(LoanSource::Annuity, rates.AnnuityRate, rates.AnnuityRate2, rates.Annuity25Rate, rates.Annuity30Rate);
  pensionRow(LoanSource::SpecialAnnuity, rates.SpecialAnnuityRate, rates.SpecialAnnuityRate2,
             rates.SpecialAnnuity25Rate, rates.SpecialAnnuity30Rate);

  const int bank = static_cast<int>(LoanSource::BankLoan);
  WriteRow(grid, layout, plan, LoanSource::BankLoan, Fixed(kMonthly, y, y, monthlyPart[bank], rates.BankLoanRate),
           Fixed(kBonus, y, y, bonusPart[bank], rates.BankLoanRate));
}

}  // namespace

ReadResult ReadBonusShares(const Form& main, CaseState& state, Notifier& notifier) {
  for (int s = 0; s < kLoanSourceCount; ++s) {
    if (!ReadIntBox(main, kBonusBoxes[s], state.Bonus[s])) {
      notifier.Error(msg::kBadBonusShare);
      return ReadResult::Failed;
    }
  }
  return ReadResult::Read;
}

ReadResult ReadMonthlyCosts(const Form& main, std::int32_t& parking, std::int32_t& management, std::int32_t& repair,
                           Notifier& notifier) {
  std::int32_t* const targets[] = {&parking, &management, &repair};
  for (std::size_t i = 0; i < kMonthlyCostBoxes.size(); ++i) {
    if (!ReadIntBox(main, kMonthlyCostBoxes[i], *targets[i])) {
      notifier.Error(msg::kBadMonthlyCost);
      return ReadResult::Failed;
    }
  }
  return ReadResult::Read;
}

void CalcRepayment(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier) {
  if (ReadBonusShares(main, state, notifier) == ReadResult::Failed) return;
  ReadRates(options, state);
  ClearResults(main, grid);

  const int periodIndex = main.Index("coLoanPeriod");
  if (periodIndex < 0) {
    notifier.Error(msg::kNoLoanPeriod);
    return;
  }
  const int y = periodIndex + 10;
  const int y5 = y / 5 * 5;

  std::int32_t parking = 0, management = 0, repair = 0;
  if (ReadMonthlyCosts(main, parking, management, repair, notifier) == ReadResult::Failed) return;

  // Monthly parts in yen; the case state keeps them in 万円.
  std::array<std::int64_t, kLoanSourceCount> monthlyPart{};
  std::array<std::int64_t, kLoanSourceCount> bonusPart{};
  for (int s = 0; s < kLoanSourceCount; ++s) {
    const std::int64_t rest = static_cast<std::int64_t>(state.Loan[s]) - state.Bonus[s];
    state.Loan[s] = ClampTo32(rest);
    monthlyPart[s] = Yen(rest);
    bonusPart[s] = Yen(state.Bonus[s]);
  }
  const std::int64_t otherCosts = static_cast<std::int64_t>(parking) + management + repair;

  const bool treasuryStep = main.Checked("cbTreasuryStep");
  const bool annuityStep = main.Checked("cbAnnuityStep");
  const Layout layout{treasuryStep || annuityStep};

  const std::string otherCostsText = FormatMoney(otherCosts);
  if (layout.step) {
    grid.SetColCount(kStepColCount);
    SetStepLayout(grid);
    for (int col = kFirstDataCol; col < kFirstDataCol + 3; ++col) grid.SetCell(col, kOtherCostsRow, otherCostsText);
  } else {
    grid.SetColCount(kNormalColCount);
    SetNormalLayout(grid);
    grid.SetCell(kFirstDataCol, kOtherCostsRow, otherCostsText);
    if (y != kFirstRateYears) grid.SetCell(kFirstDataCol + 1, kOtherCostsRow, otherCostsText);
  }

  auto plan = std::make_shared<RepaymentPlan>();
  plan->years = y;
  try {
    FillSourceRows(state, main, grid, *plan, layout, y, y5, monthlyPart, bonusPart);
  } catch (const std::invalid_argument&) {
    throw ConversionError(std::string(msg::kPaymentNotComputable));
  } catch (const std::range_error&) {
    throw ConversionError(std::string(msg::kPaymentNotComputable));
  }

  // Totals row, then the summary boxes.
  for (int col = kFirstDataCol; col <= layout.LastCol(); ++col) {
    grid.SetCell(col, kTotalsRow, FormatMoney(ColumnTotal(grid, col)));
  }
  const std::int64_t yearly = (ColumnTotal(grid, kFirstDataCol) - otherCosts) * 12 +
                              ColumnTotal(grid, layout.FirstBonusCol()) * 2;
  main.SetText("edYearlyPayment", FormatMoney(yearly));

  const std::string incomeText = main.Text("edYearlyIncome");
  const std::int64_t income = incomeText.empty() ? 0 : StrToInt(incomeText);
  if (income == 0) {
    main.SetText("edPaymentRate", "100");
  } else {
    const long double ratio = static_cast<long double>(yearly * 100) / static_cast<long double>(income * 10000);
    main.SetText("edPaymentRate", FormatFixed2(ratio));
  }

  std::int64_t purchaseCosts = 0;
  for (std::string_view box : kPurchaseCostBoxes) {
    const std::string text = main.Text(box);
    if (!text.empty()) purchaseCosts += StrToInt(text);
  }
  main.SetText("edSumOtherPrice", FormatMoney(purchaseCosts));
  grid.SetResults(std::move(plan));
}

void RunRepaymentCommand(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier) {
  if (ReadLoanAmounts(main, state, notifier) == ReadResult::Failed) return;
  std::int64_t sum = 0;
  for (std::int32_t amount : state.Loan) sum += amount;
  if (sum != state.LoanTotal) {
    notifier.Warning(msg::kLoanSumMismatch);
    return;
  }
  CalcRepayment(state, main, options, grid, notifier);
}

}  // namespace kanaru
