#include "export/desktop_automation.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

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

AutomationHost& DesktopAutomation() {
  if (g_host) return *g_host;
  static DesktopOpener opener;
  static XlsxHost host(opener, DesktopClipboard());
  return host;
}

void SetDesktopAutomation(AutomationHost* host) { g_host = host; }

}  // namespace kanaru
