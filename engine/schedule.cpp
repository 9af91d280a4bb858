#include "engine/schedule.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/errors.h"
#include "engine/message_text.h"
#include "engine/messages.h"
#include "engine/payment.h"
#include "engine/payment_table.h"

namespace kanaru {

namespace {

constexpr Yen4Total kMoneyLimitUnits = static_cast<Yen4Total>(900'000'000'000'000) * 10000;  // 9e14 yen

Yen4Total Checked(Yen4Total units) {
  if (units >= kMoneyLimitUnits || units <= -kMoneyLimitUnits) {
    throw ConversionError(std::string(msg::kPaymentNotComputable));
  }
  return units;
}

// A period's rate as the interest is computed with it. Rates are percents a year typed as decimals;
// a month's rate is the percent / 1200, a half year's the percent / 200. When the rate is such a
// decimal with at most nine decimals (every rate a user can type sensibly is) it is also held
// exactly, as the fraction numerator / denominator in lowest terms.
struct InterestRate {
  long double rate = 0;
  std::int64_t numerator = 0, denominator = 0;  // denominator 0: no exact form

  InterestRate() = default;
  InterestRate(long double periodRate, int perYear) : rate(periodRate) {
    constexpr long double kNano = 1e9L;
    const std::int64_t divisor = (perYear == kMonthlyPerYear ? 1200 : 200) * static_cast<std::int64_t>(kNano);
    const long double scaled = rate * static_cast<long double>(divisor);
    if (!(std::fabs(scaled) < 1e17L)) return;
    const long double nearest = RoundHalfEven(scaled);
    if (std::fabs(scaled - nearest) > 1e-3L) return;
    const std::int64_t nano = static_cast<std::int64_t>(nearest);
    const std::int64_t common = std::gcd(nano, divisor);
    numerator = nano / common;
    denominator = divisor / common;
  }
};

// The balance times the period's rate, to the nearest 1/10000 yen, ties to even: exactly on the
// decimal rate, so that a product that ends in exactly half a unit goes to the even unit; in
// extended precision for a rate that is no such decimal.
Yen4Total InterestOf(Yen4Total balance, const InterestRate& rate) {
  if (rate.denominator != 0) return Checked(RoundHalfEvenQuotient(balance * rate.numerator, rate.denominator));
  const long double interest = RoundHalfEven(static_cast<long double>(balance) * rate.rate);
  if (!(std::fabs(interest) < 9e18L)) throw ConversionError(std::string(msg::kPaymentNotComputable));
  return Checked(static_cast<Yen4Total>(static_cast<std::int64_t>(interest)));
}

int PaymentCount(const PartPlan& part) {
  int count = 0;
  for (const PlanPhase& phase : part.phases) count += phase.payments;
  return count;
}

int YearsOf(const PartPlan& part) { return (PaymentCount(part) + part.perYear - 1) / part.perYear; }

bool Repaid(const PartPlan& part) { return part.amount != 0 && PaymentCount(part) > 0; }

long double PeriodRateOf(const PartPlan& part, long double monthlyRate) {
  return part.perYear == kMonthlyPerYear ? monthlyRate : kBonusRateFactor * monthlyRate;
}

// One part being repaid instalment by instalment.
class PartRun {
 public:
  PartRun(const PartPlan& plan, std::vector<YearFigures>& years)
      : plan_(plan), years_(years), term_(PaymentCount(plan)), balance_(static_cast<Yen4Total>(plan.amount) * 10000) {}

  bool Ended() const { return ended_; }
  Yen4Total Balance() const { return ended_ ? 0 : balance_; }

  // Pays the instalments that fall in `year` (1-based) and records the balance at its end.
  void PayYear(int year) {
    while (!ended_ && (paid_ / plan_.perYear) + 1 == year) PayOne();
    pending_ = false;
  }
  void RecordYearEnd(int year) { years_[year - 1].balance += Balance(); }

  // The bank loan's rate from the next instalment on.
  void ChangeRate(long double monthlyRate) {
    if (ended_) return;
    override_ = monthlyRate;
    SetRate(PeriodRateOf(plan_, monthlyRate));
    Touch(true);
  }

  // A prepayment of `units` (1/10000 yen, at most the balance) after the instalments of `year`.
  void Prepay(int year, Yen4Total units, PrepaymentMethod method) {
    if (ended_ || units == 0) return;
    balance_ -= units;
    years_[year - 1].prepayment += units;
    if (balance_ == 0) ended_ = true;
    Touch(method == PrepaymentMethod::ReducePayment);
  }

 private:
  void SetRate(long double rate) {
    rate_ = rate;
    interestRate_ = InterestRate(rate, plan_.perYear);
  }

  void Touch(bool recompute) {
    touched_ = true;
    if (recompute) recompute_ = pending_ = true;
  }

  // LevelPaymentYen over the rest of the current phase's schedule.
  std::int64_t Recomputed() const {
    const int end = plan_.phases[phase_].scheduleEnd != 0 ? plan_.phases[phase_].scheduleEnd : term_;
    const int left = std::max(end - paid_, 1);
    try {
      return LevelPaymentYen(rate_, left, Yen4{static_cast<std::int64_t>(balance_)}.Yen());
    } catch (const std::exception&) {
      throw ConversionError(std::string(msg::kPaymentNotComputable));
    }
  }

  void PayOne() {
    const int k = paid_ + 1;
    if (k > phaseEnd_) {
      ++phase_;
      const PlanPhase& phase = plan_.phases[phase_];
      phaseEnd_ += phase.payments;
      SetRate(override_ ? PeriodRateOf(plan_, *override_) : phase.rate);
      instalment_ = recompute_ ? Recomputed() : phase.instalment;
    } else if (pending_) {
      instalment_ = Recomputed();
    }
    pending_ = false;
    const Yen4Total interest = InterestOf(balance_, interestRate_);
    const Yen4Total owed = balance_ + interest;
    const Yen4Total instalment = static_cast<Yen4Total>(instalment_) * 10000;
    const bool last = k == term_ || (touched_ && instalment >= owed);
    const Yen4Total payment = last ? owed : instalment;
    const Yen4Total principal = payment - interest;
    balance_ = Checked(balance_ - principal);
    paid_ = k;
    if (last) ended_ = true;
    YearFigures& year = years_[(k - 1) / plan_.perYear];
    year.payments += payment;
    year.principal += principal;
    year.interest += interest;
  }

  const PartPlan& plan_;
  std::vector<YearFigures>& years_;
  const int term_;
  Yen4Total balance_;
  int paid_ = 0;
  int phase_ = -1;
  int phaseEnd_ = 0;
  long double rate_ = 0;
  InterestRate interestRate_;
  std::int64_t instalment_ = 0;
  std::optional<long double> override_;  // the bank loan's monthly rate after a rate change
  bool touched_ = false;    // an event changed the part's balance or instalment
  bool recompute_ = false;  // later phases start with a recomputed instalment
  bool pending_ = false;    // the next instalment is recomputed
  bool ended_ = false;
};

// The shares of a prepayment of `units` taken by a monthly and a bonus part with these balances.
std::pair<Yen4Total, Yen4Total> SplitPrepayment(Yen4Total units, Yen4Total monthly, Yen4Total bonus) {
  const Yen4Total whole = monthly + bonus;
  if (units >= whole) return {monthly, bonus};
  Yen4Total bonusShare = TruncateUnitsToYen(units * bonus / whole);
  Yen4Total monthlyShare = units - bonusShare;
  if (monthlyShare > monthly) {
    bonusShare += monthlyShare - monthly;
    monthlyShare = monthly;
  } else if (bonusShare > bonus) {
    monthlyShare += bonusShare - bonus;
    bonusShare = bonus;
  }
  return {monthlyShare, bonusShare};
}

void Add(YearFigures& sum, const YearFigures& year) {
  sum.payments += year.payments;
  sum.principal += year.principal;
  sum.interest += year.interest;
  sum.prepayment += year.prepayment;
  sum.balance += year.balance;
}

void AddFigureColumns(std::vector<std::string>& headings, std::vector<std::vector<std::optional<std::int64_t>>>& rows,
                      std::string_view label, const std::vector<YearFigures>& years, bool prepayments) {
  const auto heading = [&](std::string_view figure) { headings.push_back(std::string(label) + " " + std::string(figure)); };
  for (std::size_t f = 0; f + 1 < schedule_text::kFigures.size(); ++f) heading(schedule_text::kFigures[f]);
  if (prepayments) heading(schedule_text::kPrepayment);
  heading(schedule_text::kFigures.back());
  YearFigures sums;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const YearFigures& f = years[y];
    auto& row = rows[y];
    for (Yen4Total value : {f.payments, f.principal, f.interest}) row.push_back(RoundUnitsToYen(value));
    if (prepayments) row.push_back(RoundUnitsToYen(f.prepayment));
    row.push_back(RoundUnitsToYen(f.balance));
    Add(sums, f);
  }
  auto& totals = rows.back();
  for (Yen4Total value : {sums.payments, sums.principal, sums.interest}) totals.push_back(RoundUnitsToYen(value));
  if (prepayments) totals.push_back(RoundUnitsToYen(sums.prepayment));
  totals.emplace_back();
}

}  // namespace

PartTotals SchedulePartTotals(const PartPlan& part) {
  PartTotals totals;
  if (!Repaid(part)) return totals;
  std::vector<YearFigures> years(static_cast<std::size_t>(YearsOf(part)));
  PartRun run(part, years);
  for (int year = 1; year <= static_cast<int>(years.size()); ++year) run.PayYear(year);
  for (const YearFigures& year : years) {
    totals.repayment += year.payments;
    totals.interest += year.interest;
  }
  return totals;
}

std::string_view ScheduleSourceLabel(int source) { return kRowLabels.at(source); }

ScheduleFigures ScheduleTableFigures(const RepaymentSchedule& schedule) {
  ScheduleFigures out;
  out.headings.emplace_back(schedule_text::kYearColumn);
  out.figuresPerSource = schedule.prepaymentColumns ? 5 : 4;
  for (int y = 1; y <= schedule.lastYear; ++y)
    out.labels.push_back(std::to_string(y) + std::string(schedule_text::kYearSuffix));
  out.labels.emplace_back(schedule_text::kTotal);
  out.figures.resize(out.labels.size());
  for (int s = 0; s < kLoanSourceCount; ++s) {
    if (schedule.sources[s].present) {
      AddFigureColumns(out.headings, out.figures, ScheduleSourceLabel(s), schedule.sources[s].years,
                       schedule.prepaymentColumns);
      out.sources.push_back(s);
    }
  }
  AddFigureColumns(out.headings, out.figures, schedule_text::kTotal, schedule.total, schedule.prepaymentColumns);
  return out;
}

std::vector<std::vector<std::string>> ScheduleTable(const RepaymentSchedule& schedule) {
  const ScheduleFigures table = ScheduleTableFigures(schedule);
  std::vector<std::vector<std::string>> rows{table.headings};
  for (std::size_t r = 0; r < table.labels.size(); ++r) {
    std::vector<std::string>& row = rows.emplace_back(1, table.labels[r]);
    for (const auto& figure : table.figures[r]) row.push_back(figure ? FormatMoney(*figure) : std::string());
  }
  return rows;
}

RepaymentSchedule BuildSchedule(const RepaymentPlan& plan, const WhatIf& whatIf) {
  RepaymentSchedule out;
  int planYears = 0;
  for (const SourcePlan& source : plan.sources) {
    for (const PartPlan* part : {&source.monthly, &source.bonus}) {
      if (Repaid(*part)) planYears = std::max(planYears, YearsOf(*part));
    }
  }

  // Each part's figures per year; runs[s] holds the source's monthly and bonus runs.
  std::array<std::vector<YearFigures>, 2 * kLoanSourceCount> partYears;
  std::array<std::array<std::optional<PartRun>, 2>, kLoanSourceCount> runs;
  for (int s = 0; s < kLoanSourceCount; ++s) {
    const PartPlan* parts[] = {&plan.sources[s].monthly, &plan.sources[s].bonus};
    for (int p = 0; p < 2; ++p) {
      if (!Repaid(*parts[p])) continue;
      out.sources[s].present = true;
      partYears[2 * s + p].assign(planYears, YearFigures{});
      runs[s][p].emplace(*parts[p], partYears[2 * s + p]);
    }
  }

  std::vector<RateChange> rateChanges = whatIf.rateChanges;
  std::stable_sort(rateChanges.begin(), rateChanges.end(),
                   [](const RateChange& a, const RateChange& b) { return a.year < b.year; });
  auto& bank = runs[static_cast<int>(LoanSource::BankLoan)];
  for (int year = 1; year <= planYears; ++year) {
    for (const RateChange& change : rateChanges) {
      if (change.year != year) continue;
      for (auto& run : bank) {
        if (run) run->ChangeRate(MonthlyRate(change.percent));
      }
    }
    for (auto& source : runs) {
      for (auto& run : source) {
        if (run) run->PayYear(year);
      }
    }
    for (std::size_t index = 0; index < whatIf.prepayments.size(); ++index) {
      const Prepayment& prepayment = whatIf.prepayments[index];
      if (prepayment.year != year) continue;
      auto& [monthly, bonus] = runs[static_cast<int>(prepayment.source)];
      const Yen4Total units = static_cast<Yen4Total>(prepayment.amount) * 10000 * 10000;
      const Yen4Total monthlyLeft = monthly ? monthly->Balance() : 0;
      const Yen4Total bonusLeft = bonus ? bonus->Balance() : 0;
      if (units > monthlyLeft + bonusLeft) out.capped.push_back({index, monthlyLeft + bonusLeft});
      const auto [monthlyShare, bonusShare] = SplitPrepayment(units, monthlyLeft, bonusLeft);
      if (monthly) monthly->Prepay(year, monthlyShare, prepayment.method);
      if (bonus) bonus->Prepay(year, bonusShare, prepayment.method);
    }
    for (auto& source : runs) {
      for (auto& run : source) {
        if (run) run->RecordYearEnd(year);
      }
    }
  }

  // The schedule ends with the last year in which anything is paid.
  for (const auto& years : partYears) {
    for (int y = static_cast<int>(years.size()); y > out.lastYear; --y) {
      if (years[y - 1].payments != 0 || years[y - 1].prepayment != 0) {
        out.lastYear = y;
        break;
      }
    }
  }
  out.prepaymentColumns = !whatIf.prepayments.empty();
  out.total.assign(out.lastYear, YearFigures{});
  for (int s = 0; s < kLoanSourceCount; ++s) {
    SourceSchedule& schedule = out.sources[s];
    schedule.years.assign(out.lastYear, YearFigures{});
    for (int p = 0; p < 2; ++p) {
      const auto& years = partYears[2 * s + p];
      if (years.empty()) continue;
      for (int y = 0; y < out.lastYear; ++y) Add(schedule.years[y], years[y]);
    }
    for (int y = 0; y < out.lastYear; ++y) {
      const YearFigures& year = schedule.years[y];
      schedule.totalRepayment += year.payments + year.prepayment;
      schedule.totalInterest += year.interest;
      Add(out.total[y], year);
    }
    out.totalRepayment += schedule.totalRepayment;
    out.totalInterest += schedule.totalInterest;
  }
  return out;
}

std::vector<std::string> CappedPrepaymentNotes(const RepaymentSchedule& schedule) {
  std::vector<std::string> notes;
  for (const RepaymentSchedule::CappedPrepayment& capped : schedule.capped) {
    notes.push_back(FillIn(schedule_text::kCappedPrepayment,
                           {std::to_string(capped.index + 1), FormatMoney(RoundUnitsToYen(capped.paid))}));
  }
  return notes;
}

std::int64_t WhatIfSchedules::SavedInterest() const {
  return RoundUnitsToYen(base.totalInterest) - RoundUnitsToYen(whatIf.totalInterest);
}

WhatIfSchedules::InterestChange WhatIfSchedules::ShownInterestChange() const {
  const std::int64_t saved = SavedInterest();
  if (saved < 0) return {what_if_text::kAddedInterest, -saved};
  return {what_if_text::kSavedInterest, saved};
}

WhatIfSchedules BuildWhatIfSchedules(const RepaymentPlan& plan, const WhatIf& whatIf) {
  WhatIfSchedules out;
  out.base = BuildSchedule(plan);
  out.whatIf = whatIf.Empty() ? out.base : BuildSchedule(plan, whatIf);
  return out;
}

ShownSchedules SchedulesToShow(const RepaymentPlan& plan, const WhatIfRows& whatIf) {
  const WhatIfReading reading = ReadWhatIf(whatIf, plan);
  WhatIf applied = reading.whatIf.value_or(WhatIf{});
  WhatIfSchedules schedules = BuildWhatIfSchedules(plan, applied);
  return {std::move(schedules), std::move(applied), reading.error};
}

}  // namespace kanaru
