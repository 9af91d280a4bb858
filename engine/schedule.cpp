#include "engine/schedule.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/errors.h"
#include "engine/messages.h"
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

// The balance times the rate, to the nearest 1/10000 yen, ties to even.
Yen4Total InterestOf(Yen4Total balance, long double rate) {
  const long double interest = RoundHalfEven(static_cast<long double>(balance) * rate);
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

// Calls `each(year index, payment, principal, interest)` for every instalment of the part, in
// order; the balance ends at exactly 0.
template <class Each>
void ForEachInstalment(const PartPlan& part, Each&& each) {
  Yen4Total balance = static_cast<Yen4Total>(part.amount) * 10000;
  const int last = PaymentCount(part);
  int k = 0;
  for (const PlanPhase& phase : part.phases) {
    for (int i = 0; i < phase.payments; ++i) {
      ++k;
      const Yen4Total interest = InterestOf(balance, phase.rate);
      const Yen4Total payment = k == last ? balance + interest : static_cast<Yen4Total>(phase.instalment) * 10000;
      const Yen4Total principal = payment - interest;
      balance = Checked(balance - principal);
      each((k - 1) / part.perYear, payment, principal, interest);
    }
  }
}

// Adds the part's instalments into `years` (one entry per year of the schedule).
void AddPart(const PartPlan& part, std::vector<YearFigures>& years) {
  ForEachInstalment(part, [&](int year, Yen4Total payment, Yen4Total principal, Yen4Total interest) {
    YearFigures& figures = years[year];
    figures.payments += payment;
    figures.principal += principal;
    figures.interest += interest;
  });
  // Balances at the years' ends: the amount less the principal repaid so far.
  Yen4Total left = static_cast<Yen4Total>(part.amount) * 10000;
  for (YearFigures& year : years) {
    left -= year.principal;
    year.balance += left;
  }
}

void AddFigureColumns(std::vector<std::string>& headings, std::vector<std::vector<std::optional<std::int64_t>>>& rows,
                      std::string_view label, const std::vector<YearFigures>& years) {
  for (std::string_view figure : schedule_text::kFigures)
    headings.push_back(std::string(label) + " " + std::string(figure));
  Yen4Total payments = 0, principal = 0, interest = 0;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const YearFigures& f = years[y];
    for (Yen4Total value : {f.payments, f.principal, f.interest, f.balance}) rows[y].push_back(RoundUnitsToYen(value));
    payments += f.payments;
    principal += f.principal;
    interest += f.interest;
  }
  auto& totals = rows.back();
  for (Yen4Total value : {payments, principal, interest}) totals.push_back(RoundUnitsToYen(value));
  totals.emplace_back();
}

}  // namespace

PartTotals SchedulePartTotals(const PartPlan& part) {
  PartTotals totals;
  if (!Repaid(part)) return totals;
  ForEachInstalment(part, [&](int, Yen4Total payment, Yen4Total, Yen4Total interest) {
    totals.repayment += payment;
    totals.interest += interest;
  });
  return totals;
}

std::string_view ScheduleSourceLabel(int source) { return kRowLabels.at(source); }

ScheduleFigures ScheduleTableFigures(const RepaymentSchedule& schedule) {
  ScheduleFigures out;
  out.headings.emplace_back(schedule_text::kYearColumn);
  for (int y = 1; y <= schedule.lastYear; ++y)
    out.labels.push_back(std::to_string(y) + std::string(schedule_text::kYearSuffix));
  out.labels.emplace_back(schedule_text::kTotal);
  out.figures.resize(out.labels.size());
  for (int s = 0; s < kLoanSourceCount; ++s) {
    if (schedule.sources[s].present) {
      AddFigureColumns(out.headings, out.figures, ScheduleSourceLabel(s), schedule.sources[s].years);
      out.sources.push_back(s);
    }
  }
  AddFigureColumns(out.headings, out.figures, schedule_text::kTotal, schedule.total);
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

RepaymentSchedule BuildSchedule(const RepaymentPlan& plan) {
  RepaymentSchedule out;
  for (const SourcePlan& source : plan.sources) {
    for (const PartPlan* part : {&source.monthly, &source.bonus}) {
      if (Repaid(*part)) out.lastYear = std::max(out.lastYear, YearsOf(*part));
    }
  }
  out.total.assign(out.lastYear, YearFigures{});
  for (int s = 0; s < kLoanSourceCount; ++s) {
    SourceSchedule& schedule = out.sources[s];
    schedule.years.assign(out.lastYear, YearFigures{});
    for (const PartPlan* part : {&plan.sources[s].monthly, &plan.sources[s].bonus}) {
      if (!Repaid(*part)) continue;
      schedule.present = true;
      std::vector<YearFigures> years(out.lastYear);
      AddPart(*part, years);
      for (int y = 0; y < out.lastYear; ++y) {
        schedule.years[y].payments += years[y].payments;
        schedule.years[y].principal += years[y].principal;
        schedule.years[y].interest += years[y].interest;
        schedule.years[y].balance += years[y].balance;
      }
    }
    for (int y = 0; y < out.lastYear; ++y) {
      const YearFigures& year = schedule.years[y];
      schedule.totalRepayment += year.payments;
      schedule.totalInterest += year.interest;
      out.total[y].payments += year.payments;
      out.total[y].principal += year.principal;
      out.total[y].interest += year.interest;
      out.total[y].balance += year.balance;
    }
    out.totalRepayment += schedule.totalRepayment;
    out.totalInterest += schedule.totalInterest;
  }
  return out;
}

}  // namespace kanaru
