// Support shared by the window tests: finding widgets by control name, typing Japanese, answering
// modal dialogs, a fresh settings folder per test, and each test's place in the one test program.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/parameter_tables.h"
#include "settings/ini_file.h"
#include "windows/case_dialogs.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/startup.h"
#include "tests/support/memory_form.h"

namespace kanaru::test {

inline QString U(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The name under which the installed font `family` resolves: fontconfig gives a font the name of
// the locale's language ("IPA Pゴシック" for IPAPGothic in a Japanese locale).
inline QString ResolvedFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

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

// A file's bytes; "<unreadable>" when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What keeps `window`, shown beside the main window, from being an ordinary window of the desktop
// on a 1366 x 768 screen: a window type other than Qt::Window (a dialog or tool window stays above
// the main window), the stays-on-top hint, a transient parent, or a minimum size that does not fit
// the screen with a panel of 48 pixels and a title bar of 32. "" when nothing does.
inline QString NotAnOrdinaryWindow(QWidget* window) {
  QStringList faults;
  if (window->windowType() != Qt::Window) faults << QStringLiteral("window type %1").arg(int(window->windowType()));
  if (window->windowFlags() & Qt::WindowStaysOnTopHint) faults << QStringLiteral("stays on top");
  if (!window->windowHandle()) faults << QStringLiteral("not shown");
  else if (window->windowHandle()->transientParent()) faults << QStringLiteral("transient of another window");
  const QSize fits(1366, 768 - 48 - 32);
  const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
  if (minimum.width() > fits.width() || minimum.height() > fits.height())
    faults << QStringLiteral("minimum %1 x %2").arg(minimum.width()).arg(minimum.height());
  return faults.join(QStringLiteral(", "));
}

// The settings file delivered with the program.
inline QByteArray DeliveredSettings() {
  QFile file(QStringLiteral(KANARU_SOURCE_DIR "/resources/Kanaru.INI"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no delivered settings file");
  return file.readAll();
}

// A new empty folder that is the current directory while it lives, so that the program's windows
// read and write their settings file there; with `settings`, it holds Kanaru.INI with those bytes.
// Its folder "data" is the user's data folder meanwhile (XDG_DATA_HOME), where the program keeps
// its list of recently used case files.
struct SettingsFolder {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QByteArray previousData = qgetenv("XDG_DATA_HOME");

  SettingsFolder() {
    if (!dir.isValid()) qFatal("no temporary folder");
    QDir::setCurrent(dir.path());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
  }
  explicit SettingsFolder(const QByteArray& settings) : SettingsFolder() {
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size()) qFatal("cannot write settings");
  }
  ~SettingsFolder() {
    QDir::setCurrent(previous);
    qputenv("XDG_DATA_HOME", previousData);
  }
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

// A test's main(), run by the one window test program (gui_tests_main.cpp) as `gui_tests NAME
// [Qt Test's arguments]`, with the name taken out of the arguments: one test a process.
using GuiTestMain = int (*)(int argc, char** argv);
bool RegisterGuiTest(const char* name, GuiTestMain main);

// A test class's main(): the offscreen platform unless another is asked for.
// The user's data folder is a new empty one, so that no test reads or changes the user's own.
template <class Test>
int RunGuiTest(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir data;
  if (!data.isValid()) qFatal("no temporary folder");
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  QApplication app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

// The case-file questions answered as a test script says, each question recorded.
struct ScriptedDialogs : kanaru::CaseDialogs {
  QStringList asked;
  QStringList files;                 // OpenFileName and SaveFileName, in turn; none left: cancel
  std::vector<kanaru::SaveAnswer> answers;   // AskSaveChanges
  std::vector<bool> deletes;         // ConfirmDeletePlan
  QStringList names;                 // AskPlanName; none left: cancel
  std::vector<kanaru::CaseDetails> details;  // AskCaseDetails; none left: cancel
  std::vector<bool> everyPlan;       // AskChangeForEveryPlan

  QString openFolder;                // the folder OpenFileName starts in
  QString OpenFileName(QWidget*, const QString& folder) override {
    asked << QStringLiteral("open");
    openFolder = folder;
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  QString SaveFileName(QWidget*, const QString& suggested) override {
    asked << QStringLiteral("save as ") + QFileInfo(suggested).fileName();
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  kanaru::SaveAnswer AskSaveChanges(QWidget*) override {
    asked << QStringLiteral("save changes?");
    if (answers.empty()) qFatal("unexpected question about unsaved changes");
    const kanaru::SaveAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool ConfirmDeletePlan(QWidget*, const QString& plan) override {
    asked << QStringLiteral("delete ") + plan;
    if (deletes.empty()) qFatal("unexpected question about deleting a plan");
    const bool yes = deletes.front();
    deletes.erase(deletes.begin());
    return yes;
  }
  std::optional<QString> AskPlanName(QWidget*, const QString& current) override {
    asked << QStringLiteral("name ") + current;
    if (names.isEmpty()) return std::nullopt;
    return names.takeFirst();
  }
  std::optional<kanaru::CaseDetails> AskCaseDetails(QWidget*, const kanaru::CaseDetails& current) override {
    asked << QStringLiteral("details ") + U(current.customer);
    if (details.empty()) return std::nullopt;
    const kanaru::CaseDetails answer = details.front();
    details.erase(details.begin());
    return answer;
  }
  bool AskChangeForEveryPlan(QWidget*, const QString& field) override {
    asked << QStringLiteral("every plan? ") + field;
    if (everyPlan.empty()) qFatal("unexpected question about every plan");
    const bool yes = everyPlan.front();
    everyPlan.erase(everyPlan.begin());
    return yes;
  }
};

// The program's windows as the program starts them, in the current directory, with every message
// of the main window recorded from its creation on; and the user's ways of working them.
struct Program {
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  RecordingNotifier notifier;
  kanaru::StartedProgram started;

  // With `caseFile`, started on that case file as `kanaru FILE` is.
  explicit Program(const QString& caseFile = {}) {
    started = kanaru::StartProgram(
        state, tables, [](TfmMain& main) -> QDialog* { return kanaru::CreateOptionDialog(main); }, &notifier,
        caseFile);
    QApplication::setActiveWindow(&Main());
    if (!QTest::qWaitForWindowExposed(&Main())) qFatal("main window not exposed");
  }
  ~Program() {
    started.main.reset();
    delete started.splash.data();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  TfmMain& Main() { return *started.main; }
  kanaru::Form& Form() { return Main().MainForm(); }
  kanaru::Form& Options() { return Main().OptionForm(); }

  template <class T = QWidget>
  T* operator()(const char* name) { return Find<T>(&Main(), name); }

  std::string Text(const char* field) { return Form().Text(field); }
  std::vector<std::string> Texts(const std::vector<const char*>& fields) {
    std::vector<std::string> texts;
    for (const char* field : fields) texts.push_back(Text(field));
    return texts;
  }

  // Focuses a text or spin field, empties it and types `text` (ASCII) key by key.
  void Type(const char* field, const char* text) {
    Form().Focus(field);
    QWidget* widget = (*this)(field);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      spin->clear();
      widget = spin->findChild<QLineEdit*>();
    } else {
      qobject_cast<QLineEdit*>(widget)->clear();
    }
    QTest::keyClicks(widget, QString::fromLatin1(text));
  }

  void Click(const char* button) {
    QWidget* widget = (*this)(button);
    Form().Focus(button);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
  }

  // Clicks a check box when it is not in the state wanted.
  void Set(const char* box, bool checked) {
    if (Form().Checked(box) != checked) Click(box);
  }

  // The user's choice of an item with the keyboard, which the list reports as activated.
  void Choose(const char* list, int index) {
    auto* box = (*this).operator()<QComboBox>(list);
    box->setCurrentIndex(index - 1);
    Form().Focus(list);
    QTest::keyClick(box, Qt::Key_Down);
  }

  void Menu(const char* item) { Main().findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
};

}  // namespace kanaru::test

// Recorded messages as a failed comparison prints them.
namespace std {
inline char* toString(const vector<kanaru::Message>& messages) {
  QString text;
  for (const kanaru::Message& m : messages)
    text += (m.icon == kanaru::Message::Icon::Warning ? QStringLiteral("[warning] ") : QStringLiteral("[error] ")) +
            QString::fromStdString(m.text) +
            (m.detail.empty() ? QString() : QStringLiteral(" (") + QString::fromStdString(m.detail) + QLatin1Char(')')) +
            QStringLiteral("; ");
  return qstrdup(text.toUtf8().constData());
}
}  // namespace std

// Each test class's init(): a programming error the windows log (and never show to the user)
// fails the test function.
#define KANARU_FAIL_ON_PROGRAMMING_ERROR() \
  QTest::failOnWarning(QRegularExpression(QStringLiteral("^programming error")))

// Makes `TestClass` the test `name` of the window test program; KANARU_GUI_TEST_PROGRAM gives it a
// main() of its own.
#define KANARU_GUI_TEST_MAIN(name, TestClass) \
  KANARU_GUI_TEST_PROGRAM(name, [](int argc, char** argv) { return kanaru::test::RunGuiTest<TestClass>(argc, argv); })
#define KANARU_GUI_TEST_PROGRAM(name, main)                                                     \
  namespace {                                                                                   \
  [[maybe_unused]] const bool kRegisteredGuiTest = kanaru::test::RegisterGuiTest(name, main); \
  }
