#include "calc/plan_comparison.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/main_controls.h"
#include "engine/money.h"
#include "engine/payment_table.h"

namespace kanaru {

namespace {

using Json = nlohmann::ordered_json;

enum Row {
  kName, kPeriod, kLoan, kTreasury, kSpecialTreasury, kAnnuity, kSpecialAnnuity, kBankLoan,
  kMonthlyFirst, kMonthlyHighest, kBonusFirst, kBonusHighest, kYearly, kRatio, kCosts,
  kTotalRepayment, kTotalInterest, kLastAge, kNote
};
static_assert(kNote == kComparisonNoteRow && kMonthlyFirst == kFirstLowestRow && kTotalInterest == kLastLowestRow);

constexpr std::array<std::pair<Row, std::string_view>, 9> kFieldRows = {{
    {kLoan, "edLoan"},
    {kTreasury, "edTreasury"},
    {kSpecialTreasury, "edSpecialTreasury"},
    {kAnnuity, "edAnnuity"},
    {kSpecialAnnuity, "edSpecialAnnuity"},
    {kBankLoan, "edBankLoan"},
    {kYearly, "edYearlyPayment"},
    {kRatio, "edPaymentRate"},
    {kCosts, "edSumOtherPrice"},
}};

// A figure as shown ("186,046", "23.45"); nullopt for an empty or other text.
std::optional<long double> Figure(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != ',') plain += c;
  if (plain.empty()) return std::nullopt;
  return TryStrToFloat(plain);
}

// The 合計 row's cells of the columns [first, end) of the grid: the first one and the highest.
void FirstAndHighest(const Json& totals, int first, int end, std::string& firstCell, std::string& highest) {
  std::optional<long double> best;
  for (int col = first; col < end; ++col) {
    const std::string cell = totals.at(col).get<std::string>();
    if (col == first) firstCell = cell;
    const auto value = Figure(cell);
    if (value && (!best || *value > *best)) {
      best = value;
      highest = cell;
    }
  }
}

}  // namespace

ComparisonColumn PlanColumn(const Json& entry) {
  ComparisonColumn column;
  auto& cells = column.cells;
  const Json& fields = entry.at("fields");
  cells[kName] = entry.at("name").get<std::string>();
  const int period = fields.at("coLoanPeriod").get<int>();
  if (period >= 0) cells[kPeriod] = std::to_string(PeriodYears(period)) + "年";
  std::string note;
  for (const Json& message : entry.at("messages")) {
    std::string text = message.at("text").get<std::string>();
    for (char& c : text)
      if (c == '\r' || c == '\n') c = ' ';
    if (!note.empty()) note += " ";
    note += text;
  }
  cells[kNote] = note;
  if (!entry.at("stopped").is_null()) return column;

  for (const auto& [row, field] : kFieldRows) cells[row] = fields.at(std::string(field)).get<std::string>();
  const Json& grid = entry.at("grid");
  if (static_cast<int>(grid.size()) > kTotalsRow) {
    const Json& totals = grid.at(kTotalsRow);
    const int cols = static_cast<int>(totals.size());
    const int monthlyEnd = kFirstDataCol + (cols - kFirstDataCol) / 2;
    FirstAndHighest(totals, kFirstDataCol, monthlyEnd, cells[kMonthlyFirst], cells[kMonthlyHighest]);
    FirstAndHighest(totals, monthlyEnd, cols, cells[kBonusFirst], cells[kBonusHighest]);
  }
  if (entry.contains("schedule")) {
    const Json& schedule = entry.at("schedule");
    cells[kTotalRepayment] = FormatMoney(schedule.at("totalRepayment").get<std::int64_t>());
    cells[kTotalInterest] = FormatMoney(schedule.at("totalInterest").get<std::int64_t>());
  }
  const auto age = TryStrToInt(fields.at("edAge").get<std::string>());
  if (age && period >= 0) cells[kLastAge] = std::to_string(static_cast<std::int64_t>(*age) + PeriodYears(period)) + "歳";
  return column;
}

std::vector<ComparisonColumn> ComparisonColumns(const std::vector<PlanResult>& plans) {
  std::vector<ComparisonColumn> columns;
  for (const PlanResult& plan : plans) columns.push_back(PlanColumn(PlanJson(plan)));
  for (int row = kFirstLowestRow; row <= kLastLowestRow; ++row) {
    std::optional<long double> lowest;
    for (const ComparisonColumn& c : columns) {
      const auto value = Figure(c.cells[row]);
      if (value && (!lowest || *value < *lowest)) lowest = value;
    }
    for (ComparisonColumn& c : columns) c.lowest[row] = lowest && Figure(c.cells[row]) == lowest;
  }
  return columns;
}

std::vector<ComparisonColumn> ComparePlans(const CaseFile& file, const CalcSettings& settings) {
  std::vector<PlanResult> plans;
  for (int plan = 1; plan <= file.PlanCount(); ++plan) plans.push_back(ComputePlanResult(file, plan, settings));
  return ComparisonColumns(plans);
}

}  // namespace kanaru
