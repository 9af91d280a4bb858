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
#include "engine/main_controls.h"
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
constexpr Schedule kMonthly{kMonthlyPerYear, 1.0L};
constexpr Schedule kBonus{kBonusPerYear, kBonusRateFactor};

PartPlan PlanOf(const Schedule& s, std::int64_t amount) {
  PartPlan out;
  out.amount = amount;
  out.perYear = s.perYear;
  return out;
}

// The rate per period of a schedule. At -100% a period or below an instalment means nothing (a
// rate of exactly -1 shows 0): such a rate makes the table incomputable.
long double PeriodRate(const Schedule& s, long double monthlyRate) {
  const long double rate = s.rateFactor * monthlyRate;
  if (rate <= -1.0L) throw std::invalid_argument("rate of -100% a period or below");
  return rate;
}

// A phase of the plan, provided the totals row can read its instalment back as 32-bit money.
int AddPhase(PartPlan& plan, int payments, long double rate, std::int64_t instalment, int scheduleEnd = 0) {
  if (instalment != ClampTo32(instalment)) throw std::range_error("instalment beyond the range of the table");
  plan.phases.push_back({payments, rate, instalment, scheduleEnd});
  return static_cast<int>(plan.phases.size()) - 1;
}

// Years 1-10 at r1 on the schedule of `years`, year 11 on at r2 over the rest of the Y years.
PartPlan TwoRate(const Schedule& s, int years, int y, std::int64_t amount, long double r1, long double r2) {
  PartPlan out = PlanOf(s, amount);
  const long double first = PeriodRate(s, r1);
  const std::int64_t early = PaymentYen(years * s.perYear, amount, first);
  if (y > kFirstRateYears) {
    const long double second = PeriodRate(s, r2);
    const std::int64_t late = TwoRatePaymentYen(years * s.perYear, (y - kFirstRateYears) * s.perYear, amount,
                                                kFirstRateYears * s.perYear, first, second);
    out.early = out.middle = AddPhase(out, kFirstRateYears * s.perYear, first, early, years * s.perYear);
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
  const long double first = PeriodRate(s, r1);
  const int full = kStepYears * s.perYear;
  const int paid = kStepPhaseYears * s.perYear;
  const int rest = (y - kStepPhaseYears) * s.perYear;
  const std::int64_t early = PaymentYen(full, amount, first);
  const std::int64_t middle = RestPaymentYen(full, rest, amount, paid, first);
  out.early = AddPhase(out, paid, first, early, full);
  if (!rateChanges) {
    out.middle = out.late = AddPhase(out, rest, first, middle);
  } else if (y > kFirstRateYears) {
    const long double second = PeriodRate(s, r2);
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
  const long double perPeriod = PeriodRate(s, rate);
  out.early = out.middle = AddPhase(out, years * s.perYear, perPeriod, PaymentYen(years * s.perYear, amount, perPeriod));
  if (y > kFirstRateYears) out.late = out.early;
  return out;
}

// The class rates of the corporation's basic loan (175-280 ㎡, or outside the standard rate) in
// place of its entries.
void ApplyCorporationClass(const RepaymentInput& in, Rates& rates) {
  if (in.largeFloorSpace) {
    rates.TreasuryRate = rates.Treasury280Rate;
    rates.TreasuryRate2 = rates.Treasury280Rate2;
  } else if (!in.standardRate) {
    rates.TreasuryRate = rates.NSTreasuryRate;
    rates.TreasuryRate2 = rates.NSTreasuryRate2;
  }
}

// The 175-280 ㎡ pension rates in place of the eight 70-175 ㎡ ones.
void ApplyPensionClass(const RepaymentInput& in, Rates& rates) {
  if (!in.largeFloorSpace) return;
  rates.AnnuityRate = rates.AnnuityRateA;
  rates.AnnuityRate2 = rates.AnnuityRateA2;
  rates.SpecialAnnuityRate = rates.SpecialAnnuityRateA;
  rates.SpecialAnnuityRate2 = rates.SpecialAnnuityRateA2;
  rates.Annuity25Rate = rates.Annuity25RateA;
  rates.Annuity30Rate = rates.Annuity30RateA;
  rates.SpecialAnnuity25Rate = rates.SpecialAnnuity25RateA;
  rates.SpecialAnnuity30Rate = rates.SpecialAnnuity30RateA;
}

PartPlan CorporationPart(const RepaymentInput& in, const Schedule& s, std::int64_t amount, long double r1,
                         long double r2) {
  const int y = in.years;
  return in.treasuryStep ? Stepped(s, y, amount, r1, r2, true) : TwoRate(s, y, y, amount, r1, r2);
}

PartPlan PensionPart(const RepaymentInput& in, const Schedule& s, std::int64_t amount, long double twoPhase1,
                     long double twoPhase2, long double fixed25, long double fixed30) {
  const int y = in.years;
  const int y5 = y / 5 * 5;
  const bool twoPhase = in.annuity2Phase;
  const long double r1 = twoPhase ? twoPhase1 : (y >= 30 ? fixed30 : fixed25);
  if (in.annuityStep) return Stepped(s, y, amount, r1, twoPhase2, twoPhase);
  if (twoPhase) return TwoRate(s, y5, y, amount, r1, twoPhase2);
  return Fixed(s, y5, y, amount, r1);
}

PartPlan PartOf(const RepaymentInput& in, const Rates& r, LoanSource source, const Schedule& s, std::int64_t amount) {
  switch (source) {
    case LoanSource::Treasury:
      return CorporationPart(in, s, amount, r.TreasuryRate, r.TreasuryRate2);
    case LoanSource::SpecialTreasury:
      return CorporationPart(in, s, amount, r.SpecialTreasuryRate, r.SpecialTreasuryRate2);
    case LoanSource::Annuity:
      return PensionPart(in, s, amount, r.AnnuityRate, r.AnnuityRate2, r.Annuity25Rate, r.Annuity30Rate);
    case LoanSource::SpecialAnnuity:
      return PensionPart(in, s, amount, r.SpecialAnnuityRate, r.SpecialAnnuityRate2, r.SpecialAnnuity25Rate,
                         r.SpecialAnnuity30Rate);
    case LoanSource::BankLoan:
      break;
  }
  return Fixed(s, in.years, in.years, amount, r.BankLoanRate);
}

// Rows 1-5 of the plan, the applied rates replacing their entries as they are decided. Throws
// std::invalid_argument or std::range_error for an incomputable source; `result` then holds the
// rows and rates decided before it.
void FillSourceRows(const RepaymentInput& in, RepaymentResult& result,
                    const std::array<std::int64_t, kLoanSourceCount>& monthlyPart,
                    const std::array<std::int64_t, kLoanSourceCount>& bonusPart) {
  Rates& rates = result.rates;
  const auto row = [&](LoanSource source) {
    const int s = static_cast<int>(source);
    PartPlan monthly = PartOf(in, rates, source, kMonthly, monthlyPart[s]);
    PartPlan bonus = PartOf(in, rates, source, kBonus, bonusPart[s]);
    result.plan.sources[s] = {std::move(monthly), std::move(bonus)};
    result.sourceRows = s + 1;
  };
  ApplyCorporationClass(in, rates);
  row(LoanSource::Treasury);
  row(LoanSource::SpecialTreasury);
  ApplyPensionClass(in, rates);
  row(LoanSource::Annuity);
  row(LoanSource::SpecialAnnuity);
  row(LoanSource::BankLoan);
}

std::int64_t Yen(std::int64_t manYen) { return manYen * 10000; }

// The instalment a phase column shows, nullopt for an empty cell.
std::optional<std::int64_t> PhaseCell(const PartPlan& part, int phase) {
  if (phase < 0) return std::nullopt;
  return part.phases[phase].instalment;
}

// The cells of one source row: monthly columns, then bonus columns, as the layout has them.
void FillRowCells(const SourcePlan& source, bool step, std::array<std::optional<std::int64_t>, kStepColCount>& row) {
  const int columns = step ? 3 : 2;
  const int firstBonus = kFirstDataCol + columns;
  const PartCellValues monthly = PartCells(source.monthly, step);
  const PartCellValues bonus = PartCells(source.bonus, step);
  for (int c = 0; c < columns; ++c) {
    row[kFirstDataCol + c] = monthly[c];
    row[firstBonus + c] = bonus[c];
  }
}

}  // namespace

Rates AppliedRates(const RepaymentInput& in) {
  Rates rates = in.rates;
  ApplyCorporationClass(in, rates);
  ApplyPensionClass(in, rates);
  return rates;
}

PartPlan ComputePart(const RepaymentInput& in, const Rates& appliedRates, LoanSource source, PartKind kind,
                     std::int64_t amountYen) {
  return PartOf(in, appliedRates, source, kind == PartKind::Monthly ? kMonthly : kBonus, amountYen);
}

PartCellValues PartCells(const PartPlan& part, bool step) {
  if (step) return {PhaseCell(part, part.early), PhaseCell(part, part.middle), PhaseCell(part, part.late)};
  return {PhaseCell(part, part.early), PhaseCell(part, part.late), std::nullopt};
}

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

RepaymentResult ComputeRepayment(const RepaymentInput& in) {
  RepaymentResult result;
  result.step = in.treasuryStep || in.annuityStep;
  result.colCount = result.step ? kStepColCount : kNormalColCount;
  result.rates = in.rates;
  result.plan.years = in.years;

  std::array<std::int64_t, kLoanSourceCount> monthlyPart{};
  std::array<std::int64_t, kLoanSourceCount> bonusPart{};
  for (int s = 0; s < kLoanSourceCount; ++s) {
    const std::int64_t rest = static_cast<std::int64_t>(in.loan[s]) - in.bonus[s];
    result.monthlyLoan[s] = ClampTo32(rest);
    monthlyPart[s] = Yen(rest);
    bonusPart[s] = Yen(in.bonus[s]);
  }

  // The other-costs row: every monthly column but year 11 on of a 10-year loan.
  auto& other = result.cells[kOtherCostsRow];
  if (result.step) {
    for (int col = kFirstDataCol; col < kFirstDataCol + 3; ++col) other[col] = in.otherCosts;
  } else {
    other[kFirstDataCol] = in.otherCosts;
    if (in.years != kFirstRateYears) other[kFirstDataCol + 1] = in.otherCosts;
  }

  try {
    FillSourceRows(in, result, monthlyPart, bonusPart);
  } catch (const std::invalid_argument&) {
    result.failed = true;
  } catch (const std::range_error&) {
    result.failed = true;
  }
  for (int s = 0; s < result.sourceRows; ++s) FillRowCells(result.plan.sources[s], result.step, result.cells[s + 1]);
  if (result.failed) return result;

  // Totals row, each total 32-bit money like the cells.
  const int lastCol = result.step ? 7 : 5;
  for (int col = kFirstDataCol; col <= lastCol; ++col) {
    std::int64_t total = 0;
    for (int row = 1; row <= kOtherCostsRow; ++row) total += result.cells[row][col].value_or(0);
    if (total != ClampTo32(total)) {
      result.failed = true;
      return result;
    }
    result.cells[kTotalsRow][col] = total;
  }
  const int firstBonus = result.step ? 5 : 4;
  result.yearly = (*result.cells[kTotalsRow][kFirstDataCol] - in.otherCosts) * 12 +
                  *result.cells[kTotalsRow][firstBonus] * 2;
  return result;
}

std::string PaymentRatioText(std::int64_t yearly, std::int64_t incomeManYen) {
  if (incomeManYen == 0) return "100";
  const long double ratio = static_cast<long double>(yearly * 100) / static_cast<long double>(incomeManYen * 10000);
  return FormatFixed2(ratio);
}

std::string PaymentCellText(const RepaymentResult& result, int col, int row) {
  const auto& cell = result.cells[row][col];
  return cell ? FormatMoney(*cell) : std::string();
}

void WritePaymentTable(const RepaymentResult& result, PaymentGrid& grid) {
  grid.SetColCount(result.colCount);
  if (result.step) {
    SetStepLayout(grid);
  } else {
    SetNormalLayout(grid);
  }
  const int lastCol = result.colCount - 1;
  for (int col = kFirstDataCol; col <= lastCol; ++col) {
    if (result.cells[kOtherCostsRow][col]) grid.SetCell(col, kOtherCostsRow, PaymentCellText(result, col, kOtherCostsRow));
  }
  for (int row = 1; row <= result.sourceRows; ++row) {
    for (int col = kFirstDataCol; col <= lastCol; ++col) grid.SetCell(col, row, PaymentCellText(result, col, row));
  }
  if (result.failed) return;
  for (int col = kFirstDataCol; col <= lastCol; ++col) grid.SetCell(col, kTotalsRow, PaymentCellText(result, col, kTotalsRow));
}

RepaymentInput ReadRepaymentInput(const CaseState& state, const Form& main, int periodIndex, std::int64_t otherCosts) {
  RepaymentInput in;
  in.years = PeriodYears(periodIndex);
  in.loan = state.Loan;
  in.bonus = state.Bonus;
  in.otherCosts = otherCosts;
  in.treasuryStep = main.Checked("cbTreasuryStep");
  in.annuityStep = main.Checked("cbAnnuityStep");
  in.annuity2Phase = main.Checked("cbAnnuity2Phase");
  in.standardRate = main.Checked("cbStandardRate");
  in.largeFloorSpace = main.Index("coFloorSpace") == kLargeFloorSpaceIndex;
  in.rates = state.rates;
  return in;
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
  std::int32_t parking = 0, management = 0, repair = 0;
  if (ReadMonthlyCosts(main, parking, management, repair, notifier) == ReadResult::Failed) return;
  const std::int64_t otherCosts = static_cast<std::int64_t>(parking) + management + repair;
  // The running costs are one 32-bit amount of the table like its other cells.
  if (otherCosts != ClampTo32(otherCosts)) {
    notifier.Error(msg::kBadMonthlyCost);
    return;
  }

  const RepaymentResult result = ComputeRepayment(ReadRepaymentInput(state, main, periodIndex, otherCosts));
  state.Loan = result.monthlyLoan;
  state.rates = result.rates;
  WritePaymentTable(result, grid);
  if (result.failed) throw ConversionError(std::string(msg::kPaymentNotComputable));

  main.SetText("edYearlyPayment", FormatMoney(result.yearly));
  const std::string incomeText = main.Text("edYearlyIncome");
  const std::int64_t income = incomeText.empty() ? 0 : StrToInt(incomeText);
  main.SetText("edPaymentRate", PaymentRatioText(result.yearly, income));

  std::int64_t purchaseCosts = 0;
  for (std::string_view box : kPurchaseCostBoxes) {
    const std::string text = main.Text(box);
    if (!text.empty()) purchaseCosts += StrToInt(text);
  }
  main.SetText("edSumOtherPrice", FormatMoney(purchaseCosts));
  grid.SetResults(std::make_shared<RepaymentPlan>(result.plan));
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
