#include "windows/schedule_charts.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>
#include <dlfcn.h>

namespace kanaru {

// The module is loaded by its full path, never by a bare name that the loader would look for
// elsewhere: beside the program (the installed program), or else in the build tree's module folder.
const ChartFunctions* ScheduleCharts() {
  static const ChartFunctions* const functions = []() -> const ChartFunctions* {
    const QString name = QStringLiteral("/libkanaru_charts.so");
    QString path = QCoreApplication::applicationDirPath() + name;
    if (!QFile::exists(path)) path = QStringLiteral(KANARU_BUILD_MODULE_DIR) + name;
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      qWarning("charts module not loaded: %s", dlerror());
      return nullptr;
    }
    auto entry = reinterpret_cast<const ChartFunctions* (*)()>(dlsym(module, "KanaruChartFunctions"));
    if (!entry) {
      qWarning("charts module without its entry point: %s", dlerror());
      return nullptr;
    }
    return entry();
  }();
  return functions;
}

}  // namespace kanaru
