// Preloaded into a Qt program (LD_PRELOAD) by the start-up benchmark: at the first show of a
// top-level QMainWindow it writes the monotonic clock (nanoseconds) and the process's peak resident
// memory (KiB) to the file named by STARTUP_PROBE_OUT (and, with STARTUP_PROBE_SMAPS, a copy of
// /proc/self/smaps to that file), and ends the process at once. With STARTUP_PROBE_GRAB it takes
// pictures of the windows instead of measuring. Every program
// measured, the baselines and カナル alike, ends through this same probe.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// For the memory analysis: the process's mappings with their resident sizes at the measured moment.
void CopyFile(const char* from, const char* to) {
  std::FILE* in = std::fopen(from, "r");
  if (!in) return;
  if (std::FILE* out = std::fopen(to, "w")) {
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, out);
    std::fclose(out);
  }
  std::fclose(in);
}

// For comparing the look of two builds (STARTUP_PROBE_GRAB=folder): once the main window is shown,
// pictures of every page of its notebooks and of each dialog it owns, on every page, as PNG files
// named by window, notebook and page; then the process ends.
void GrabPages(QWidget* window, const QString& folder) {
  const QString prefix = folder + '/' + window->objectName();
  window->grab().save(prefix + ".png");
  for (QTabWidget* notebook : window->findChildren<QTabWidget*>()) {
    if (notebook->window() != window) continue;
    const int current = notebook->currentIndex();
    for (int page = 0; page < notebook->count(); ++page) {
      notebook->setCurrentIndex(page);
      QApplication::processEvents();
      window->grab().save(QStringLiteral("%1-%2-%3.png").arg(prefix, notebook->objectName()).arg(page));
    }
    notebook->setCurrentIndex(current);
  }
}

void GrabAll(QMainWindow* main, const QString& folder) {
  GrabPages(main, folder);
  for (QDialog* dialog : main->findChildren<QDialog*>()) {
    dialog->show();
    QApplication::processEvents();
    GrabPages(dialog, folder);
    dialog->hide();
  }
}

class ShowProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* window = qobject_cast<QMainWindow*>(watched);
    if (!window || !window->isWindow()) return false;
    if (const char* folder = std::getenv("STARTUP_PROBE_GRAB")) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, window, [window, folder = QString::fromLocal8Bit(folder)] {
        GrabAll(window, folder);
        _exit(0);
      });
      return false;
    }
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
    if (const char* path = std::getenv("STARTUP_PROBE_SMAPS")) CopyFile("/proc/self/smaps", path);
    _exit(0);
  }
};

void InstallShowProbe() { QCoreApplication::instance()->installEventFilter(new ShowProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallShowProbe)
