#include "windows/schedule_charts.h"

#include "export/module_loader.h"

namespace kanaru {

const ChartFunctions* ScheduleCharts() {
  static const ChartFunctions* const functions = [] {
    using Entry = const ChartFunctions* (*)();
    auto entry = reinterpret_cast<Entry>(ModuleEntry("libkanaru_charts.so", "KanaruChartFunctions"));
    return entry ? entry() : nullptr;
  }();
  return functions;
}

}  // namespace kanaru
