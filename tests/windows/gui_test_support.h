// Support shared by the window tests: finding widgets by control name, typing Japanese, answering
// modal dialogs, a fresh settings folder per test, and the test program's main().
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "settings/ini_file.h"

namespace kanaru::test {

inline QString U(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The widget named `name` under `root`; the test program stops when there is none.
template <class T = QWidget>
T* Find(QObject* root, const char* name) {
  T* widget = root->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no %s", name);
  return widget;
}

// Types `text` into a field as the input method commits it (QTest::keyClicks cannot type Japanese).
inline void CommitText(QWidget* field, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(field, &event);
}

// Runs `answer` on the modal dialog that `open` brings up, once it is up; the test program stops
// when `open` returns without one.
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& answer) {
  bool answered = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) qFatal("no modal dialog");
    answer(modal);
    answered = true;
  });
  open();
  if (!answered) qFatal("the modal dialog was not answered");
}

// The settings file delivered with the program.
inline QByteArray DeliveredSettings() {
  QFile file(QStringLiteral(KANARU_SOURCE_DIR "/resources/Kanaru.INI"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no delivered settings file");
  return file.readAll();
}

// A new empty folder that is the current directory while it lives, so that the program's windows
// read and write their settings file there; with `settings`, it holds Kanaru.INI with those bytes.
struct SettingsFolder {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();

  SettingsFolder() {
    if (!dir.isValid()) qFatal("no temporary folder");
    QDir::setCurrent(dir.path());
  }
  explicit SettingsFolder(const QByteArray& settings) : SettingsFolder() {
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size()) qFatal("cannot write settings");
  }
  ~SettingsFolder() { QDir::setCurrent(previous); }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  QString Path() const { return dir.filePath(QStringLiteral("Kanaru.INI")); }

  // A value of the settings file as it is on disk now; "<missing>" when absent.
  std::string Read(const char* section, const char* key) const {
    kanaru::IniFile file(std::filesystem::path(Path().toStdString()));
    file.Load();
    return file.ReadString(section, key, "<missing>");
  }
};

// The test program's main(): the offscreen platform unless another is asked for.
template <class Test>
int RunGuiTest(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace kanaru::test

// Each test class's init(): a programming error the windows log (and never show to the user)
// fails the test function.
#define KANARU_FAIL_ON_PROGRAMMING_ERROR() \
  QTest::failOnWarning(QRegularExpression(QStringLiteral("^programming error")))

#define KANARU_GUI_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) { return kanaru::test::RunGuiTest<TestClass>(argc, argv); }
