// The program as a desktop user meets it: access keys, Qt's own dialogs in Japanese, a start with a
// settings path that cannot be read, the version dialog's link buttons.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/messages.h"
#include "windows/desktop_spreadsheet.h"
#include "settings/settings_keys.h"
#include "windows/about.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace desktop_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;
using kanaru::test::Find;
using kanaru::test::U;

namespace {

const QString kDir = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

void Screenshot(QWidget* widget, const char* name) {
  if (!kDir.isEmpty()) widget->grab().save(QDir(kDir).filePath(QString::fromLatin1(name)));
}

// The program started in a settings folder holding the delivered settings file; its main window
// active, as shortcuts need.
struct DeliveredStart {
  kanaru::test::SettingsFolder folder{kanaru::test::DeliveredSettings()};
  kanaru::test::Program program;
  DeliveredStart() {
    if (!QTest::qWaitForWindowActive(&program.Main())) qFatal("main window not active");
  }
  TfmMain& Main() { return program.Main(); }
  QDialog& Options() { return *program.started.options; }
};

// The popup menus of the main window's menu bar that are open now.
QStringList OpenMenus(TfmMain& main) {
  QStringList open;
  for (QAction* action : main.menuBar()->actions())
    if (action->menu() && action->menu()->isVisible()) open << action->text();
  return open;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // Each Alt+letter does one thing: a button's access key clicks the button, also where a menu
  // title has the same letter ("計算(&C)", "編集(&E)"), on every press; the menus do not open.
  void AccessKeysClickTheirButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("返済額計算(&C) against 計算(&C)") << int(Qt::Key_C) << "btCalc";
    QTest::newRow("Excelにｺﾋﾟｰ(&E) against 編集(&E)") << int(Qt::Key_E) << "btExcel";
    QTest::newRow("借入額計算(&L), no clash") << int(Qt::Key_L) << "btCalcLoan";
  }
  void AccessKeysClickTheirButtons() {
    QFETCH(int, key);
    QFETCH(QString, button);
    DeliveredStart program;
    auto* target = Find<QPushButton>(&program.Main(), button.toLatin1().constData());
    // The click is what is tested, not the command behind it.
    QObject::disconnect(target, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy clicks(target, &QPushButton::clicked);
    for (int press = 1; press <= 3; ++press) {
      QTest::keyClick(&program.Main(), Qt::Key(key), Qt::AltModifier);
      QTRY_COMPARE(clicks.count(), press);
      QCOMPARE(OpenMenus(program.Main()), QStringList());
    }
    // The caption keeps its text and its underlined letter.
    QVERIFY(target->text().endsWith(QStringLiteral("(&%1)").arg(QChar(key))));
  }

  // The menus stay reachable from the keyboard: F10 opens the first one; Alt+F and Alt+H, which no
  // button takes, open theirs.
  void MenusStayReachable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << U("ﾌｧｲﾙ(&F)");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << U("ﾌｧｲﾙ(&F)");
    QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << U("ﾍﾙﾌﾟ(&H)");
  }
  void MenusStayReachable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    DeliveredStart program;
    QTest::keyClick(&program.Main(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(OpenMenus(program.Main()), QStringList{menu});
    // The arrow keys move on to the next menu, "計算(&C)" among them.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_VERIFY(!OpenMenus(program.Main()).contains(menu));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  }

  // Alt pressed and released alone moves to the menu bar; Down opens its first menu.
  void AltAndArrowKeysReachTheMenus() {
    DeliveredStart program;
    QTest::keyClick(&program.Main(), Qt::Key_Alt, Qt::AltModifier);
    QTRY_VERIFY(program.Main().menuBar()->activeAction() != nullptr);
    QTest::keyClick(program.Main().menuBar(), Qt::Key_Right);
    QTest::keyClick(program.Main().menuBar(), Qt::Key_Down);
    QTRY_COMPARE(OpenMenus(program.Main()), QStringList{U("計算(&C)")});
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  }

  // The menus that share their letter with a button open from the keyboard: F10 and the arrow keys,
  // or Alt pressed and released alone and then the letter, as the help says.
  void MenusOfTheButtonsLettersOpenFromTheKeyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("menu");
    QTest::newRow("F10, Right") << QList<int>{Qt::Key_F10, Qt::Key_Right} << U("計算(&C)");
    QTest::newRow("F10, Right, Right") << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right} << U("編集(&E)");
    QTest::newRow("Alt, C") << QList<int>{Qt::Key_Alt, Qt::Key_C} << U("計算(&C)");
    QTest::newRow("Alt, E") << QList<int>{Qt::Key_Alt, Qt::Key_E} << U("編集(&E)");
  }
  void MenusOfTheButtonsLettersOpenFromTheKeyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, menu);
    DeliveredStart program;
    for (QPushButton* button : program.Main().findChildren<QPushButton*>())
      QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy calc(Find<QPushButton>(&program.Main(), "btCalc"), &QPushButton::clicked);
    QSignalSpy excel(Find<QPushButton>(&program.Main(), "btExcel"), &QPushButton::clicked);
    for (int key : keys) {
      // Each key goes where the keyboard's focus is: the open menu, the menu bar, the window.
      QWidget* target = QApplication::activePopupWidget();
      if (!target && program.Main().menuBar()->activeAction()) target = program.Main().menuBar();
      if (!target) target = &program.Main();
      QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
      QTest::qWait(20);
    }
    QTRY_COMPARE(OpenMenus(program.Main()), QStringList{menu});
    QCOMPARE(calc.count() + excel.count(), 0);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  }

  // A settings path that cannot be read (a folder named Kanaru.INI): the start shows one read
  // error, the options dialog holds its defaults, and saving refuses to replace what it never read.
  void UnreadableSettingsPath() {
    kanaru::test::SettingsFolder folder;
    QVERIFY(QDir().mkdir(QStringLiteral("Kanaru.INI")));
    auto program = std::make_unique<kanaru::test::Program>();
    using Icon = Message::Icon;
    const Message read_error{Icon::Error, std::string(kanaru::msg::kSettingsReadError)};
    const Message write_error{Icon::Error, std::string(kanaru::msg::kSettingsWriteError)};
    QCOMPARE(program->notifier.messages, std::vector<Message>{read_error});

    kanaru::Form& options = program->Options();
    for (const auto& entry : kanaru::kRateKeys)
      QCOMPARE(options.Text(entry.field), std::string(entry.fallback));
    for (const auto& entry : kanaru::kOptionSwitches) QCOMPARE(options.Checked(entry.field), entry.fallback);
    QCOMPARE(options.Text(kanaru::kTatemoDirKey.field), std::string());
    for (const auto& entry : kanaru::kRegistrationKeys)
      QCOMPARE(options.Text(entry.field), std::string(entry.fallback));
    for (const auto& entry : kanaru::kInsuranceKeys) QCOMPARE(options.Text(entry.field), std::string(entry.fallback));

    // OK in the options dialog, then the close: each save refuses with the write error.
    Find<QPushButton>(program->started.options, "btOK")->click();
    QCOMPARE(program->notifier.messages, (std::vector<Message>{read_error, write_error}));
    program->Main().close();
    QCOMPARE(program->notifier.messages, (std::vector<Message>{read_error, write_error, write_error}));
    QVERIFY(QFileInfo(folder.Path()).isDir());
  }

  // Qt's own texts speak Japanese: the standard buttons, the text fields' context menu and the
  // folder dialog of the options ("ﾀﾃﾓのﾊﾟｽ:").
  void PlatformDialogsInJapanese() {
    DeliveredStart program;
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("キャンセル"));

    std::unique_ptr<QMenu> menu(Find<QLineEdit>(&program.Main(), "edHousePrice")->createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(items, (QStringList{U("元に戻す(&U)"), U("やり直す(&R)"), U("切り取り(&T)"), U("コピー(&C)"),
                                 U("貼り付け(&P)"), U("削除"), U("すべてを選択")}));

    program.Options().show();
    QStringList texts;
    kanaru::test::WithModal([&] { Find<QPushButton>(&program.Options(), "bbSelectDir")->click(); },
                            [&](QWidget* dialog) {
                              QVERIFY(qobject_cast<QFileDialog*>(dialog));
                              dialog->resize(640, 400);
                              QTest::qWait(50);
                              for (QLabel* label : dialog->findChildren<QLabel*>())
                                if (label->isVisible()) texts << label->text();
                              for (QPushButton* button : dialog->findChildren<QPushButton*>())
                                if (button->isVisible()) texts << button->text();
                              Screenshot(dialog, "folder-dialog.png");
                              static_cast<QDialog*>(dialog)->reject();
                            });
    QVERIFY2(texts.contains(U("キャンセル")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(U("フォルダー名:")) || texts.contains(U("ディレクトリ:")),
             qPrintable(texts.join(QLatin1Char('|'))));
    // The folder dialog restored the current directory.
    QCOMPARE(QDir::currentPath(), program.folder.dir.path());
  }

  // The version dialog shows no link button while its address is unset.
  void VersionDialogWithoutAddresses() {
    TfmAbout about;
    QVERIFY(kanaru::links::kSupportMail.empty());
    QVERIFY(kanaru::links::kWebAddress.empty());
    QVERIFY(Find<QPushButton>(&about, "MailTo")->isHidden());
    QVERIFY(Find<QPushButton>(&about, "WWW")->isHidden());
    about.show();
    QVERIFY(!Find<QPushButton>(&about, "WWW")->isVisible());
  }

  // The desktop's opener is waited for: an opener that ends with an error is a failure told with its
  // own error output and exit status; one still running after the wait has the program open on the
  // file. Each row puts its own xdg-open first on PATH (none: no xdg-open at all).
  void OpenerExitStatusIsKnown_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("error");
    QTest::newRow("opens and ends") << QStringLiteral("exit 0") << true << QString();
    QTest::newRow("fails with an error") << QStringLiteral("echo 'xdg-open: no method available for opening' >&2\nexit 3")
                                         << false
                                         << U("xdg-open: no method available for opening\nxdg-openは終了コード3で終了しました。");
    QTest::newRow("killed") << QStringLiteral("kill -9 $$") << false << U("xdg-openはシグナル9で終了しました。");
    QTest::newRow("the program runs in its place") << QStringLiteral("exec sleep 4") << true << QString();
    QTest::newRow("no xdg-open") << QString() << false
                                 << U("xdg-openを起動できません（") + QString::fromLocal8Bit(std::strerror(ENOENT)) + U("）。");
  }
  void OpenerExitStatusIsKnown() {
    QFETCH(QString, script);
    QFETCH(bool, opened);
    QFETCH(QString, error);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    if (!script.isEmpty()) {
      QFile opener(bin.filePath(QStringLiteral("xdg-open")));
      QVERIFY(opener.open(QIODevice::WriteOnly));
      opener.write("#!/bin/sh\n" + script.toUtf8() + "\n");
      opener.close();
      opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + (script.isEmpty() ? QByteArray() : ":/usr/bin:/bin"));
    std::string told;
    const bool result = kanaru::DesktopOpener().Open((bin.path() + QStringLiteral("/本町.xlsx")).toStdString(), told);
    qputenv("PATH", path);
    QCOMPARE(result, opened);
    QCOMPARE(U(told), error);
  }
};

KANARU_GUI_TEST_MAIN("desktop_test", DesktopTest)
}  // namespace
}  // namespace desktop_test

#include "desktop_test.moc"
