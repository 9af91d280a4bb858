#include "export/core/schedule_sheet.h"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "export/core/copy_excel.h"
#include "export/core/sheet_values.h"

namespace kanaru {

namespace text = schedule_text;

namespace {

// The chart's size in points.
constexpr double kChartWidth = 480;
constexpr double kChartHeight = 300;

// A what-if cell: a number or a text.
using WhatIfValue = std::variant<double, std::string>;

// The balance chart from row `chart_row`, over the table (whose sums row is `last_row`), one series
// per source.
SheetChart BalanceChart(const ScheduleFigures& table, int last_row, int chart_row) {
  const int last_year_row = last_row - 1;
  SheetChart chart;
  chart.row = chart_row;
  chart.col = 1;
  chart.width = kChartWidth;
  chart.height = kChartHeight;
  chart.kind = ChartKind::StackedColumns;
  chart.title = text::kBalanceChart;
  const CellRect years = Block(2, 1, last_year_row - 2, 0);
  for (std::size_t k = 0; k < table.sources.size(); ++k) {
    // The source's columns follow the label column; the balance is the last of them.
    const int balance_col = 2 + table.figuresPerSource * static_cast<int>(k) + table.figuresPerSource - 1;
    chart.series.push_back(
        {std::string(ScheduleSourceLabel(table.sources[k])), Block(2, balance_col, last_year_row - 2, 0), years});
  }
  chart.categories = {std::string(text::kYearSuffix), ""};
  chart.values = {std::string(text::kYen), std::string(kGroupedFormat)};
  chart.legend = LegendPosition::Bottom;
  return chart;
}

void PutValue(Sheet& sheet, int row, int col, const WhatIfValue& value) {
  if (const auto* number = std::get_if<double>(&value))
    PutNumber(sheet, row, col, *number);
  else
    PutText(sheet, row, col, std::get<std::string>(value));
}

// A block of the what-if from `row`: its title in column A, its headings beside it, then its rows
// (values from column B). Gives the row after it.
int WriteWhatIfBlock(Sheet& sheet, const XlsGridSettings& settings, int row, std::string_view title,
                     const std::vector<std::string_view>& headings, const std::vector<std::vector<WhatIfValue>>& rows) {
  const int cols = static_cast<int>(headings.size());
  PutText(sheet, row, 1, title);
  for (int c = 0; c < cols; ++c) PutText(sheet, row, c + 2, headings[static_cast<std::size_t>(c)]);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < cols; ++c) PutValue(sheet, row + 1 + static_cast<int>(r), c + 2, rows[r][static_cast<std::size_t>(c)]);
  FormatBlock(sheet, settings, row, 1, static_cast<int>(rows.size()), cols);
  if (settings.CellTitleColor != clNone && !rows.empty())
    SetFill(sheet, Block(row + 1, 1, static_cast<int>(rows.size()) - 1, 0), settings.CellTitleColor);
  return row + 1 + static_cast<int>(rows.size());
}

// The what-if's rows and results from `row`; gives the row after them.
int WriteWhatIf(Sheet& sheet, const XlsGridSettings& settings, int row, const WhatIfSchedules& schedules,
                const WhatIf& whatIf) {
  if (!whatIf.rateChanges.empty()) {
    std::vector<std::vector<WhatIfValue>> rows;
    for (const RateChange& change : whatIf.rateChanges)
      rows.push_back({static_cast<double>(change.year), static_cast<double>(change.percent)});
    row = WriteWhatIfBlock(sheet, settings, row, what_if_text::kRateChanges,
                           {what_if_text::kRateChangeColumns.begin(), what_if_text::kRateChangeColumns.end()}, rows) +
          1;
  }
  if (!whatIf.prepayments.empty()) {
    std::vector<std::vector<WhatIfValue>> rows;
    for (const Prepayment& p : whatIf.prepayments)
      rows.push_back({static_cast<double>(p.year), std::string(what_if_text::kSources[static_cast<int>(p.source)]),
                      static_cast<double>(p.amount), std::string(MethodText(p.method))});
    const int first = row + 1;
    row = WriteWhatIfBlock(sheet, settings, row, what_if_text::kPrepayments,
                           {what_if_text::kPrepaymentColumns.begin(), what_if_text::kPrepaymentColumns.end()}, rows);
    SetNumberFormat(sheet, Block(first, 4, row - first - 1, 0), kGroupedFormat);
    ++row;
  }
  const RepaymentSchedule& s = schedules.whatIf;
  const std::pair<std::string_view, double> results[] = {
      {text::kTotalRepayment, static_cast<double>(RoundUnitsToYen(s.totalRepayment))},
      {text::kTotalInterest, static_cast<double>(RoundUnitsToYen(s.totalInterest))},
      {what_if_text::kSavedInterest, static_cast<double>(schedules.SavedInterest())},
  };
  const int first = row;
  for (const auto& [label, value] : results) {
    PutText(sheet, row, 1, label);
    PutNumber(sheet, row, 2, value);
    ++row;
  }
  SetNumberFormat(sheet, Block(first, 2, 2, 0), kGroupedFormat);
  PutText(sheet, row, 1, what_if_text::kPayoff);
  PutText(sheet, row, 2, std::to_string(schedules.PayoffYear()) + std::string(text::kYearSuffix));
  FormatBlock(sheet, settings, first, 1, 3, 1);
  if (settings.CellTitleColor != clNone) SetFill(sheet, Block(first, 1, 3, 0), settings.CellTitleColor);
  return row + 1;
}

}  // namespace

std::string ScheduleSheetName(std::string_view first_sheet) {
  std::string name(text::kTitle);
  if (first_sheet == name) name += "(2)";
  return name;
}

Sheet ScheduleSheet(const WhatIfSchedules& schedules, const WhatIf* whatIf, const XlsGridSettings& settings,
                    const CellFontSpec& font, std::string_view first_sheet) {
  const bool withWhatIf = whatIf && !whatIf->Empty();
  const ScheduleFigures table = ScheduleTableFigures(withWhatIf ? schedules.whatIf : schedules.base);
  const int cols = static_cast<int>(table.headings.size());
  const int last_row = static_cast<int>(table.labels.size()) + 1;  // the sums row

  Sheet sheet;
  sheet.name = ScheduleSheetName(first_sheet);
  sheet.page.center_header = "&A";
  for (int c = 0; c < cols; ++c) PutText(sheet, 1, c + 1, table.headings[static_cast<std::size_t>(c)]);
  for (std::size_t r = 0; r < table.labels.size(); ++r) {
    const int row = static_cast<int>(r) + 2;
    PutText(sheet, row, 1, table.labels[r]);
    for (std::size_t c = 0; c < table.figures[r].size(); ++c)
      if (const auto& figure = table.figures[r][c])
        PutNumber(sheet, row, static_cast<int>(c) + 2, static_cast<double>(*figure));
  }
  SetNumberFormat(sheet, Block(2, 2, last_row - 2, cols - 2), kGroupedFormat);
  FormatBlock(sheet, settings, 1, 1, last_row - 1, cols - 1);
  if (settings.CellTitleColor != clNone) SetFill(sheet, Block(2, 1, last_row - 2, 0), settings.CellTitleColor);
  int below = last_row + 2;
  if (withWhatIf) below = WriteWhatIf(sheet, settings, below, schedules, *whatIf) + 1;
  SetSheetFont(sheet, font);
  if (settings.AutoFit) AutoFitColumns(sheet);

  if (!table.sources.empty()) {
    sheet.charts.push_back(BalanceChart(table, last_row, below));
    // The chart starts a page of its own, under the repeated headings and the empty row above it,
    // so that it is never cut by a page's end nor printed over by the next page's headings (a page
    // that ended right above the chart would still show its top edge).
    sheet.page.page_break_rows = {below - 1};
  }
  sheet.page.landscape = Landscape(settings);
  sheet.page.title_rows = kScheduleTitleRows;
  sheet.page.title_cols = kScheduleTitleColumns;
  sheet.page.fit = {1, 0};
  sheet.selection = {1, 1};
  return sheet;
}

}  // namespace kanaru
