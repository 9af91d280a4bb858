// The charts module (libkanaru_charts.so): stacked bar charts drawn with Qt Charts.
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "windows/schedule_charts.h"

namespace {

QWidget* CreateChart(const QString& title, const QFont& font, QWidget* parent) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->setTitleFont(font);
  chart->setFont(font);
  chart->legend()->setFont(font);
  chart->legend()->setAlignment(Qt::AlignBottom);
  // Money on the axis with thousands separators.
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  // Small enough for the schedule window to fit a 1366 x 768 screen, large enough for the title, the
  // axes and the legend.
  view->setMinimumSize(420, 220);
  return view;
}

void FillChart(QWidget* widget, const kanaru::StackedBarChart& bars) {
  auto* view = qobject_cast<QChartView*>(widget);
  if (!view) return;
  QChart* chart = view->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  auto* series = new QStackedBarSeries;
  std::vector<qreal> sums(bars.years, 0);
  for (const auto& set : bars.sets) {
    auto* bar_set = new QBarSet(set.name);
    for (int y = 0; y < bars.years; ++y) {
      const qreal value = y < static_cast<int>(set.values.size()) ? set.values[y] : 0;
      bar_set->append(value);
      sums[y] += value;
    }
    series->append(bar_set);
  }
  const qreal highest = sums.empty() ? 0 : *std::max_element(sums.begin(), sums.end());
  series->setBarWidth(0.8);
  chart->addSeries(series);
  // Years on a value axis (the bars stand at 0 .. n - 1), labelled every five years.
  auto* years = new QCategoryAxis;
  years->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  years->setRange(-0.5, bars.years - 0.5);
  for (int y = 1; y <= bars.years; ++y) {
    if (y % 5 == 0) years->append(QString::number(y), y - 1);
  }
  years->setLabelsFont(chart->font());
  years->setTitleText(bars.yearAxisTitle);
  years->setTitleFont(chart->font());
  chart->addAxis(years, Qt::AlignBottom);
  series->attachAxis(years);
  auto* yen = new QValueAxis;
  yen->setLabelFormat(QStringLiteral("%.0f"));
  yen->setRange(0, highest > 0 ? highest * 1.05 : 1);
  yen->applyNiceNumbers();
  yen->setTitleText(bars.valueAxisTitle);
  yen->setTitleFont(chart->font());
  yen->setLabelsFont(chart->font());
  chart->addAxis(yen, Qt::AlignLeft);
  series->attachAxis(yen);
}

constexpr kanaru::ChartFunctions kFunctions{CreateChart, FillChart};

}  // namespace

extern "C" Q_DECL_EXPORT const kanaru::ChartFunctions* KanaruChartFunctions() { return &kFunctions; }
