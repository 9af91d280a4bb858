#include "export/core/schedule_sheet.h"

#include <cstddef>

#include "export/core/copy_excel.h"
#include "export/core/sheet_values.h"

namespace kanaru {

namespace text = schedule_text;

namespace {

// The chart's size in points.
constexpr double kChartWidth = 480;
constexpr double kChartHeight = 300;

// The balance chart below the table (whose sums row is `last_row`), one series per source.
void AddBalanceChart(Worksheet& sheet, const ScheduleFigures& table, int last_row) {
  const int last_year_row = last_row - 1;
  Chart chart = sheet.AddChart(last_row + 2, 1, kChartWidth, kChartHeight);
  chart.SetChartType(xlColumnStacked);
  chart.SetHasTitle(true);
  chart.SetChartTitleText(text::kBalanceChart);
  const std::string years = RangeAddress(2, 1, last_year_row - 2, 0);
  for (std::size_t k = 0; k < table.sources.size(); ++k) {
    // The source's columns follow the label column, four each; the balance is the fourth.
    const int balance_col = 2 + 4 * static_cast<int>(k) + 3;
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

}  // namespace

std::string ScheduleSheetName(std::string_view first_sheet) {
  std::string name(text::kTitle);
  if (first_sheet == name) name += "(2)";
  return name;
}

void WriteScheduleSheet(Application& application, const RepaymentSchedule& schedule, const XlsGridSettings& settings,
                        const CellFontSpec& font, std::string_view first_sheet) {
  const ScheduleFigures table = ScheduleTableFigures(schedule);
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
  SetSheetFont(sheet, font);
  if (settings.AutoFit) sheet.Cells().EntireColumn().AutoFit();

  if (!table.sources.empty()) AddBalanceChart(sheet, table, last_row);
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
