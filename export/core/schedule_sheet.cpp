#include "export/core/schedule_sheet.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "export/core/copy_excel.h"
#include "export/core/sheet_values.h"

namespace kanaru {

namespace text = schedule_text;
namespace what_if_text = kanaru::what_if_text;

namespace {

// The chart's size in points.
constexpr double kChartWidth = 480;
constexpr double kChartHeight = 300;

// The balance chart from row `chart_row`, over the table (whose sums row is `last_row`), one series
// per source.
void AddBalanceChart(Worksheet& sheet, const ScheduleFigures& table, int last_row, int chart_row) {
  const int last_year_row = last_row - 1;
  Chart chart = sheet.AddChart(chart_row, 1, kChartWidth, kChartHeight);
  chart.SetChartType(xlColumnStacked);
  chart.SetHasTitle(true);
  chart.SetChartTitleText(text::kBalanceChart);
  const std::string years = RangeAddress(2, 1, last_year_row - 2, 0);
  for (std::size_t k = 0; k < table.sources.size(); ++k) {
    // The source's columns follow the label column; the balance is the last of them.
    const int balance_col = 2 + table.figuresPerSource * static_cast<int>(k) + table.figuresPerSource - 1;
    Series series = chart.NewSeries();
    series.SetName(ScheduleSourceLabel(table.sources[k]));
    series.SetValues(sheet.Range(RangeAddress(2, balance_col, last_year_row - 2, 0)));
    series.SetXValues(sheet.Range(years));
  }
  Axis categories = chart.Axes(xlCategory);
  categories.SetHasTitle(true);
  categories.SetAxisTitleText(text::kYearSuffix);
  Axis values = chart.Axes(xlValue);
  values.SetHasTitle(true);
  values.SetAxisTitleText(text::kYen);
  values.SetTickLabelsNumberFormat(kGroupedFormat);
  chart.SetLegendPosition(xlLegendPositionBottom);
}

// A block of the what-if from `row`: its title in column A, its headings beside it, then its rows
// (values from column B). Gives the row after it.
int WriteWhatIfBlock(Worksheet& sheet, const XlsGridSettings& settings, int row, std::string_view title,
                     const std::vector<std::string_view>& headings,
                     const std::vector<std::vector<AutomationValue>>& rows) {
  const int cols = static_cast<int>(headings.size());
  sheet.Cells(row, 1).SetValue(std::string(title));
  for (int c = 0; c < cols; ++c) sheet.Cells(row, c + 2).SetValue(std::string(headings[c]));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < cols; ++c) {
      const int at = row + 1 + static_cast<int>(r);
      sheet.Cells(at, c + 2).SetValue(rows[r][c]);
    }
  }
  FormatBlock(sheet, settings, row, 1, static_cast<int>(rows.size()), cols);
  if (settings.CellTitleColor != clNone && !rows.empty())
    sheet.Range(RangeAddress(row + 1, 1, static_cast<int>(rows.size()) - 1, 0)).Interior().SetColor(settings.CellTitleColor);
  return row + 1 + static_cast<int>(rows.size());
}

// The what-if's rows and results from `row`; gives the row after them.
int WriteWhatIf(Worksheet& sheet, const XlsGridSettings& settings, int row, const WhatIfSchedules& schedules,
                const WhatIf& whatIf) {
  using Cell = AutomationValue;
  if (!whatIf.rateChanges.empty()) {
    std::vector<std::vector<Cell>> rows;
    for (const RateChange& change : whatIf.rateChanges)
      rows.push_back({static_cast<double>(change.year), static_cast<double>(change.percent)});
    row = WriteWhatIfBlock(sheet, settings, row, what_if_text::kRateChanges,
                           {what_if_text::kRateChangeColumns.begin(), what_if_text::kRateChangeColumns.end()}, rows) +
          1;
  }
  if (!whatIf.prepayments.empty()) {
    std::vector<std::vector<Cell>> rows;
    for (const Prepayment& p : whatIf.prepayments)
      rows.push_back({static_cast<double>(p.year), std::string(what_if_text::kSources[static_cast<int>(p.source)]),
                      static_cast<double>(p.amount), std::string(MethodText(p.method))});
    const int first = row + 1;
    row = WriteWhatIfBlock(sheet, settings, row, what_if_text::kPrepayments,
                           {what_if_text::kPrepaymentColumns.begin(), what_if_text::kPrepaymentColumns.end()}, rows);
    sheet.Range(RangeAddress(first, 4, row - first - 1, 0)).SetNumberFormat(kGroupedFormat);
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
    sheet.Cells(row, 1).SetValue(std::string(label));
    sheet.Cells(row, 2).SetValue(value);
    ++row;
  }
  sheet.Range(RangeAddress(first, 2, 2, 0)).SetNumberFormat(kGroupedFormat);
  sheet.Cells(row, 1).SetValue(std::string(what_if_text::kPayoff));
  sheet.Cells(row, 2).SetValue(std::to_string(schedules.PayoffYear()) + std::string(text::kYearSuffix));
  FormatBlock(sheet, settings, first, 1, 3, 1);
  if (settings.CellTitleColor != clNone) sheet.Range(RangeAddress(first, 1, 3, 0)).Interior().SetColor(settings.CellTitleColor);
  return row + 1;
}

}  // namespace

std::string ScheduleSheetName(std::string_view first_sheet) {
  std::string name(text::kTitle);
  if (first_sheet == name) name += "(2)";
  return name;
}

void WriteScheduleSheet(Application& application, const WhatIfSchedules& schedules, const WhatIf* whatIf,
                        const XlsGridSettings& settings, const CellFontSpec& font, std::string_view first_sheet) {
  const bool withWhatIf = whatIf && !whatIf->Empty();
  const ScheduleFigures table = ScheduleTableFigures(withWhatIf ? schedules.whatIf : schedules.base);
  const int cols = static_cast<int>(table.headings.size());
  const int last_row = static_cast<int>(table.labels.size()) + 1;  // the sums row

  application.ActiveWorkbook().Worksheets().Add();
  Worksheet sheet = application.ActiveSheet();
  sheet.SetName(ScheduleSheetName(first_sheet));
  sheet.PageSetup().SetCenterHeader("&A");

  for (int c = 0; c < cols; ++c) sheet.Cells(1, c + 1).SetValue(table.headings[static_cast<std::size_t>(c)]);
  for (std::size_t r = 0; r < table.labels.size(); ++r) {
    const int row = static_cast<int>(r) + 2;
    sheet.Cells(row, 1).SetValue(table.labels[r]);
    for (std::size_t c = 0; c < table.figures[r].size(); ++c)
      if (const auto& figure = table.figures[r][c])
        sheet.Cells(row, static_cast<int>(c) + 2).SetValue(static_cast<double>(*figure));
  }
  sheet.Range(RangeAddress(2, 2, last_row - 2, cols - 2)).SetNumberFormat(kGroupedFormat);
  FormatBlock(sheet, settings, 1, 1, last_row - 1, cols - 1);
  if (settings.CellTitleColor != clNone)
    sheet.Range(RangeAddress(2, 1, last_row - 2, 0)).Interior().SetColor(settings.CellTitleColor);
  int below = last_row + 2;
  if (withWhatIf) below = WriteWhatIf(sheet, settings, below, schedules, *whatIf) + 1;
  SetSheetFont(sheet, font);
  if (settings.AutoFit) sheet.Cells().EntireColumn().AutoFit();

  if (!table.sources.empty()) AddBalanceChart(sheet, table, last_row, below);
  PageSetup page = sheet.PageSetup();
  page.SetOrientation(PageOrientationCode(settings));
  page.SetPrintTitleRows(kScheduleTitleRows);
  page.SetPrintTitleColumns(kScheduleTitleColumns);
  page.SetZoomOff();
  page.SetFitToPagesWide(1);
  page.SetFitToPagesTall(0);
  sheet.Cells(1, 1).Select();
  application.ActiveWorkbook().Worksheets().Activate(1);
}

}  // namespace kanaru
