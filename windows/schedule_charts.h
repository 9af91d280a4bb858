// The schedule window's charts. They are drawn with Qt Charts in a module of their own
// (libkanaru_charts.so) that is loaded when the first chart is made: the charts library and the
// OpenGL libraries it pulls in would otherwise cost every start of the program time and memory,
// for a window that is opened now and then.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

namespace kanaru {

// One stacked bar chart: a bar per year (years 1 to `years`), a segment per set.
struct StackedBarChart {
  QString yearAxisTitle;
  QString valueAxisTitle;
  int years = 0;
  struct Set {
    QString name;
    std::vector<qreal> values;  // one per year
  };
  std::vector<Set> sets;
};

// What the charts module offers.
struct ChartFunctions {
  // An empty chart view with its title, in `font` (title, legend, axes).
  QWidget* (*create)(const QString& title, const QFont& font, QWidget* parent);
  // Replaces the view's bars and axes by `chart`'s.
  void (*fill)(QWidget* view, const StackedBarChart& chart);
};

// The charts module's functions, loaded on the first call; nullptr when the module cannot be
// loaded (logged once).
const ChartFunctions* ScheduleCharts();

}  // namespace kanaru

// The module's one entry point.
extern "C" const kanaru::ChartFunctions* KanaruChartFunctions();
