#include "windows/schedule_charts.h"

#include "windows/module_loader.h"

namespace kanaru {

const ChartFunctions* ScheduleCharts() {
  static const ChartFunctions* const functions =
      ModuleFunctions<ChartFunctions>("libkanaru_charts.so", "KanaruChartFunctions");
  return functions;
}

}  // namespace kanaru
