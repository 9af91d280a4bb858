// Preloaded into a Qt program (LD_PRELOAD) by the start-up benchmark: at the first show of a
// top-level QMainWindow it writes the monotonic clock (nanoseconds) and the process's peak resident
// memory (KiB) to the file named by STARTUP_PROBE_OUT, and ends the process at once. Every program
// measured, the baselines and カナル alike, ends through this same probe.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class ShowProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* window = qobject_cast<QMainWindow*>(watched);
    if (!window || !window->isWindow()) return false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (const char* path = std::getenv("STARTUP_PROBE_OUT")) {
      if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                     usage.ru_maxrss);
        std::fclose(out);
      }
    }
    _exit(0);
  }
};

void InstallShowProbe() { QCoreApplication::instance()->installEventFilter(new ShowProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallShowProbe)
