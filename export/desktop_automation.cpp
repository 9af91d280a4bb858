#include "export/desktop_automation.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

#include "export/module_loader.h"
#include "export/qt_text.h"

namespace kanaru {

namespace {

constexpr const char* kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

AutomationHost* g_host = nullptr;

}  // namespace

std::string SystemClipboard::Text() const { return FromQt(QGuiApplication::clipboard()->text()); }

void SystemClipboard::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQt(text)); }

bool DesktopOpener::CanOpenWorkbooks() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kXlsxMimeType)});
  if (!query.waitForFinished(10000)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopOpener::Open(const std::filesystem::path& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

Clipboard& DesktopClipboard() {
  static SystemClipboard clipboard;
  return clipboard;
}

namespace {

// Without the spreadsheet module no application can be started: an export says so as it does for
// a desktop without a program for .xlsx workbooks.
class NoApplication : public AutomationHost {
 public:
  AutomationServer* GetActiveObject() override { return nullptr; }
  AutomationServer* CreateInstance() override { return nullptr; }
};

AutomationHost* LoadXlsxHost(FileOpener& opener, Clipboard& clipboard) {
  using Create = AutomationHost* (*)(FileOpener&, Clipboard&);
  if (auto create = reinterpret_cast<Create>(ModuleEntry("libkanaru_xlsx.so", "KanaruCreateXlsxHost")))
    return create(opener, clipboard);
  static NoApplication none;
  return &none;
}

}  // namespace

AutomationHost& DesktopAutomation() {
  if (g_host) return *g_host;
  static DesktopOpener opener;
  static AutomationHost* const host = LoadXlsxHost(opener, DesktopClipboard());
  return *host;
}

void SetDesktopAutomation(AutomationHost* host) { g_host = host; }

}  // namespace kanaru
