#include "calc/handout.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <span>

#include "engine/case_state.h"
#include "engine/forbidden_chars.h"
#include "engine/kana.h"
#include "engine/list_items.h"
#include "engine/main_controls.h"
#include "engine/memory_form.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "settings/case_file.h"
#include "settings/settings_file.h"

namespace kanaru {

namespace {

namespace t = handout_text;

// The longest name part of a proposed file name, in bytes: file systems take 255 bytes a name.
constexpr std::size_t kMaxProposedNameBytes = 120;
constexpr std::string_view kFileNameSuffix = "_資金計画書.pdf";
constexpr std::string_view kBareFileName = "資金計画書.pdf";

template <std::size_t N>
std::string ListItem(const std::array<std::string_view, N>& items, int index) {
  return index >= 0 && index < static_cast<int>(N) ? std::string(items[static_cast<std::size_t>(index)]) : std::string();
}

// coLoanPeriod's item text.
std::string PeriodText(int index) {
  if (index < 0 || index > kLastPeriodIndex) return {};
  return std::to_string(PeriodYears(index)) + std::string(texts::kYearUnit);
}

// A loan box that holds no amount: empty or zero. A text that is no amount counts as one.
bool NoAmount(std::string_view text) {
  if (TrimBlanks(text).empty()) return true;
  const auto amount = TryParseAmount(text);
  return amount && *amount == 0;
}

HandoutItem Item(std::string_view label, std::string value, std::string_view unit = {}) {
  return {FullWidthKana(label), std::move(value), std::string(unit)};
}

// A whole-yen figure of a field with thousands separators; a text that is no amount as it stands.
std::string Grouped(const std::string& text) {
  if (TrimBlanks(text).empty()) return text;
  const auto amount = TryParseAmount(text);
  return amount ? FormatMoney(*amount) : text;
}

// The loan table of a view with results: headings, each source with an amount, その他, 合計.
HandoutTable LoanTable(const PlanView& view) {
  HandoutTable table;
  const RepaymentPlan& plan = *view.results;
  const int colCount = view.grid.empty() ? kNormalColCount : static_cast<int>(view.grid.front().size());
  const bool step = colCount == kStepColCount;
  const std::span<const std::string_view> rateHeadings =
      step ? std::span<const std::string_view>(t::kStepRateHeadings) : std::span<const std::string_view>(t::kNormalRateHeadings);

  table.headings = {"", std::string(t::kLoanAmount), std::string(t::kBonusPart)};
  for (std::string_view heading : rateHeadings) table.headings.emplace_back(heading);
  for (int col = kFirstDataCol; col < colCount; ++col) table.headings.push_back(FullWidthKana(view.Cell(col, 0)));

  const auto gridCells = [&](std::vector<std::string>& row, int gridRow) {
    for (int col = kFirstDataCol; col < colCount; ++col) row.push_back(view.Cell(col, gridRow));
  };
  for (int s = 0; s < kLoanSourceCount; ++s) {
    const std::string& amount = view.Text(kLoanBoxes[s]);
    if (NoAmount(amount)) continue;
    std::vector<std::string> row = {FullWidthKana(view.Cell(0, s + 1)), amount, view.Text(kBonusBoxes[s])};
    const PartPlan& monthly = plan.sources[static_cast<std::size_t>(s)].monthly;
    const std::array<int, 3> phases = step ? std::array<int, 3>{monthly.early, monthly.middle, monthly.late}
                                           : std::array<int, 3>{monthly.early, monthly.late, -1};
    for (std::size_t p = 0; p < rateHeadings.size(); ++p) {
      const int phase = phases[p];
      row.push_back(phase >= 0 && phase < static_cast<int>(monthly.phases.size())
                        ? FormatRatePercent(monthly.phases[static_cast<std::size_t>(phase)].rate * 1200.0L) +
                              std::string(t::kPercent)
                        : std::string());
    }
    gridCells(row, s + 1);
    table.rows.push_back(std::move(row));
  }
  for (int gridRow : {kOtherCostsRow, kTotalsRow}) {
    std::vector<std::string> row = {FullWidthKana(view.Cell(0, gridRow)), gridRow == kTotalsRow ? view.Text("edLoan") : "", ""};
    row.resize(row.size() + rateHeadings.size());
    gridCells(row, gridRow);
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string ScheduleMoney(Yen4Total units) { return FormatMoney(RoundUnitsToYen(units)); }

// One line of events after its title; none when there are no events.
void AddEvents(std::vector<std::string>& lines, std::string_view title, const std::vector<std::string>& events) {
  if (events.empty()) return;
  std::string line = std::string(title) + std::string(t::kEventsAfterTitle);
  for (std::size_t i = 0; i < events.size(); ++i) line += (i ? std::string(t::kEventSeparator) : "") + events[i];
  lines.push_back(FullWidthKana(line));
}

// The what-if's results and events, as the schedule window shows them.
void AddWhatIf(HandoutPlan& page, const ShownSchedules& shown) {
  const std::string yearSuffix(schedule_text::kYearSuffix);
  const WhatIfSchedules::InterestChange interest = shown.schedules.ShownInterestChange();
  page.whatIf = {Item(interest.label, FormatMoney(interest.yen), t::kYen),
                 Item(what_if_text::kPayoff, std::to_string(shown.schedules.PayoffYear()) + yearSuffix)};
  std::vector<std::string> changes, prepayments;
  for (const RateChange& change : shown.applied.rateChanges)
    changes.push_back(std::to_string(change.year) + yearSuffix + " " + FormatRatePercent(change.percent) +
                      std::string(t::kPercent));
  for (const Prepayment& p : shown.applied.prepayments)
    prepayments.push_back(std::to_string(p.year) + yearSuffix + " " +
                          std::string(what_if_text::kSources[static_cast<std::size_t>(p.source)]) + " " +
                          FormatMoney(p.amount) + std::string(t::kManYen) + " " + std::string(MethodText(p.method)));
  AddEvents(page.whatIfEvents, what_if_text::kRateChanges, changes);
  AddEvents(page.whatIfEvents, what_if_text::kPrepayments, prepayments);
  for (const std::string& note : CappedPrepaymentNotes(shown.schedules.whatIf)) page.whatIfEvents.push_back(note);
}

}  // namespace

HandoutSettings ReadHandoutSettings(const Form& options) {
  return {options.Text("edCompanyName"), options.Text("edConsultant"), options.Text("edContact"),
          options.Text("meNote")};
}

HandoutSettings ReadHandoutSettings(const std::filesystem::path& path) {
  IniFile file(path);
  file.Load();
  MemoryForm options;
  LoadHandoutSettings(file, options);
  return ReadHandoutSettings(options);
}

HandoutPlan BuildHandoutPlan(std::string name, const PlanView& view, const ShownSchedules* shown,
                             const std::vector<CalcMessage>& messages) {
  const RepaymentSchedule* schedule = shown ? &shown->schedules.whatIf : nullptr;
  HandoutPlan page;
  page.name = std::move(name);
  page.property = {Item(t::kPropertyName, view.Text("edTatemoName")), Item(t::kRoomNo, view.Text("edRoomNo")),
                   Item(t::kPrice, view.Text("edHousePrice"), t::kManYen),
                   Item(t::kFloorSpace, ListItem(texts::kFloorSpaceItems, view.Index("coFloorSpace"))),
                   Item(t::kLocale, ListItem(texts::kLocaleItems, view.Index("coLocale")))};
  page.purchaser = {Item(t::kIncome, view.Text("edYearlyIncome"), t::kManYen),
                    Item(t::kSelfFund, view.Text("edSelfFund"), t::kManYen),
                    Item(t::kAge, view.Text("edAge"), t::kAgeUnit), Item(t::kPeriod, PeriodText(view.Index("coLoanPeriod")))};
  page.running = {Item(t::kParking, Grouped(view.Text("edParkPrice")), t::kYen),
                  Item(t::kManagement, Grouped(view.Text("edManagePrice")), t::kYen),
                  Item(t::kRepair, Grouped(view.Text("edRepairPrice")), t::kYen)};
  for (const FieldKey& cost : kCostDetailKeys)
    page.costs.push_back(Item(cost.key, Grouped(view.Text(cost.field)), t::kYen));
  page.costs.push_back(Item(t::kCostTotal, view.Text("edSumOtherPrice"), t::kYen));

  for (const CalcMessage& message : messages) page.notices.push_back(FullWidthKana(message.text));
  if (!view.results) {
    if (page.notices.empty()) page.notices.emplace_back(t::kNotComputed);
    return page;
  }
  page.loans = LoanTable(view);
  page.repayment = {Item(t::kYearlyPayment, view.Text("edYearlyPayment"), t::kYen),
                    Item(t::kPaymentRate, view.Text("edPaymentRate"), t::kRatio),
                    Item(schedule_text::kTotalRepayment, schedule ? ScheduleMoney(schedule->totalRepayment) : "", t::kYen),
                    Item(schedule_text::kTotalInterest, schedule ? ScheduleMoney(schedule->totalInterest) : "", t::kYen)};
  if (schedule) {
    page.years = schedule->lastYear;
    for (int s = 0; s < kLoanSourceCount; ++s) {
      const SourceSchedule& source = schedule->sources[static_cast<std::size_t>(s)];
      if (!source.present) continue;
      BalanceSeries series{FullWidthKana(ScheduleSourceLabel(s)), {}};
      for (int year = 0; year < schedule->lastYear; ++year)
        series.yen.push_back(RoundUnitsToYen(source.years[static_cast<std::size_t>(year)].balance));
      page.balances.push_back(std::move(series));
    }
  }
  if (shown && !shown->applied.Empty()) AddWhatIf(page, *shown);
  return page;
}

HandoutPlan BuildHandoutPlan(const PlanResult& result) {
  return BuildHandoutPlan(result.name, result.view, result.schedules ? &*result.schedules : nullptr, result.messages);
}

HandoutTable ComparisonTable(const std::vector<ComparisonColumn>& columns) {
  HandoutTable table;
  table.headings.push_back(FullWidthKana(kComparisonRows[kComparisonNameRow]));
  for (const ComparisonColumn& column : columns) table.headings.push_back(column.cells[kComparisonNameRow]);
  for (std::size_t row = 0; row < kComparisonRows.size(); ++row) {
    if (static_cast<int>(row) == kComparisonNameRow) continue;
    std::vector<std::string> cells{FullWidthKana(kComparisonRows[row])};
    std::vector<bool> bold{false};
    for (const ComparisonColumn& column : columns) {
      const std::string& cell = column.cells[row];
      // A figure with its unit; a note as the messages say it.
      if (static_cast<int>(row) == kComparisonNoteRow)
        cells.push_back(FullWidthKana(cell));
      else
        cells.push_back(cell.empty() ? cell : cell + std::string(kComparisonUnits[row]));
      bold.push_back(column.lowest[row]);
    }
    if (static_cast<int>(row) == kComparisonNoteRow) table.wrapRows.push_back(table.rows.size());
    table.rows.push_back(std::move(cells));
    table.bold.push_back(std::move(bold));
  }
  return table;
}

void AddPlanPages(HandoutDocument& document, const std::vector<PlanResult>& results) {
  if (results.size() > 1) document.comparison = ComparisonTable(ComparisonColumns(results));
  for (const PlanResult& result : results) document.plans.push_back(BuildHandoutPlan(result));
}

std::string HandoutDate() {
  std::tm date{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  std::int64_t seconds = 0;
  const std::string_view text = epoch ? std::string_view(epoch) : std::string_view();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const std::time_t moment = static_cast<std::time_t>(seconds);
  if (!(epoch && error == std::errc() && end == text.data() + text.size() && !text.empty() &&
        gmtime_r(&moment, &date))) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &date);
  }
  return std::to_string(date.tm_year + 1900) + "年" + std::to_string(date.tm_mon + 1) + "月" +
         std::to_string(date.tm_mday) + "日";
}

void TakeCaseDetails(HandoutDocument& document, const CaseFile& file) {
  const CaseDetails details = file.Details();
  document.customer = details.customer;
  if (!details.consultant.empty()) document.settings.consultant = details.consultant;
}

std::string ProposedHandoutFileName(std::string_view customer, std::string_view property) {
  std::string_view name = TrimBlanks(customer);
  if (name.empty()) name = TrimBlanks(property);
  std::string base = WithoutForbiddenFileNameChars(name);
  if (base.size() > kMaxProposedNameBytes) {
    std::size_t cut = kMaxProposedNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    base.resize(cut);
  }
  if (base.empty()) return std::string(kBareFileName);
  return base + std::string(kFileNameSuffix);
}

}  // namespace kanaru
