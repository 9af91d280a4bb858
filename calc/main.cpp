// kanaru-calc: computes a case file's plans without a window and prints them as JSON; with --pdf,
// writes their hand-out as well.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "calc/case_calc.h"

#ifdef KANARU_HANDOUT
#include <QGuiApplication>

#include "handout/handout_pdf.h"

namespace {

// Qt's own notes would break the one line that stderr holds on failure.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "kanaru-calc: %s\n", qPrintable(message));
}

}  // namespace
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = 2;
  kanaru::HandoutWriter writeHandout;
#ifdef KANARU_HANDOUT
  // The hand-out is drawn by Qt, which needs an application object; it never shows a window.
  std::unique_ptr<QGuiApplication> app;
  writeHandout = [&](const std::string& path, const kanaru::HandoutDocument& document) {
    if (!app) {
      qInstallMessageHandler(Quiet);
      qputenv("QT_QPA_PLATFORM", "offscreen");
      app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return kanaru::WriteHandoutPdf(path, document);
  };
#endif
  try {
    status = kanaru::RunCalc(args, out, err, writeHandout);
  } catch (const std::exception&) {
    out.clear();
    err = "kanaru-calc: ケースを計算できませんでした。\n";
    status = 2;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return std::fflush(stdout) == 0 ? status : 2;
}
