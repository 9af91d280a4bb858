// The property-name prompt of the spreadsheet report and the two commands that open it.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/errors.h"
#include "tests/support/memory_form.h"
#include "tests/support/report_case.h"
#include "tests/support/temp_dir.h"
#include "engine/messages.h"
#include "engine/parameter_tables.h"
#include "windows/desktop_spreadsheet.h"
#include "windows/txls_string_grid.h"
#include "windows/edit_limit.h"
#include "windows/input_dialog.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/startup.h"

#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace input_dialog_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;

using kanaru::test::Find;
using kanaru::test::U;
using kanaru::test::WithModal;

namespace {

// A prompt over a payment grid whose report only records the name it was given and the cursor
// it ran under.
struct Prompt {
  TXlsStringGrid grid;
  RecordingNotifier notifier;
  std::vector<std::string> reports;
  std::vector<Qt::CursorShape> cursors;
  TfmInput dialog{nullptr, grid, notifier, [this](const std::string& name) {
                    reports.push_back(name);
                    const QCursor* cursor = QApplication::overrideCursor();
                    cursors.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
                  }};
  Prompt() { grid.LoadPaymentGridProperties(); }
  void Ok(const char* name) {
    dialog.HouseName()->setText(U(name));
    QTest::mouseClick(Find<QPushButton>(&dialog, "btOK"), Qt::LeftButton);
  }
};

// A shown main window with a recording notifier, an options dialog and a spreadsheet program whose
// opener records the workbooks it is given (written in a folder of their own) in place of the
// desktop's, in a folder holding the delivered settings file.
struct Window {
  kanaru::test::SettingsFolder folder{kanaru::test::DeliveredSettings()};
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  RecordingNotifier notifier;
  TfmMain main{state, tables, &notifier};
  kanaru::test::TempDir reports;
  kanaru::test::RecordingOpener opener;
  kanaru::SpreadsheetProgram excel{opener, KanaruXlsxWrite, reports.path()};

  Window() {
    main.SetOptionDialog(kanaru::CreateOptionDialog(main));
    main.show();
    kanaru::SetDesktopSpreadsheet(&excel);
  }
  ~Window() { kanaru::SetDesktopSpreadsheet(nullptr); }

  // Opens the prompt with `open` and returns the name it opened with; `name` (when given) is then
  // confirmed with OK, else the prompt is cancelled.
  QString Prompt(const std::function<void()>& open, const char* name = nullptr) {
    QString shown;
    WithModal(open, [&](QWidget* modal) {
      QCOMPARE(modal->objectName(), QStringLiteral("fmInput"));
      auto* field = Find<QLineEdit>(modal, "edHouseName");
      shown = field->text();
      if (name) {
        field->setText(U(name));
        Find<QPushButton>(modal, "btOK")->click();
      } else {
        Find<QPushButton>(modal, "btCancel")->click();
      }
    });
    return shown;
  }
};

}  // namespace

class InputDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void DialogLooksAsGiven() {
    Prompt p;
    QCOMPARE(p.dialog.objectName(), QStringLiteral("fmInput"));
    QCOMPARE(p.dialog.windowTitle(), U("物件名入力"));
    QVERIFY(p.dialog.findChild<QLabel*>()->text() == U("Excelｼｰﾄに表示する物件名を入力してください。"));
    QCOMPARE(kanaru::TypingLimit(p.dialog.HouseName()), 30);
    QVERIFY(p.dialog.HouseName()->testAttribute(Qt::WA_InputMethodEnabled));
    auto* ok = Find<QPushButton>(&p.dialog, "btOK");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(Find<QPushButton>(&p.dialog, "btCancel")->text(), U("ｷｬﾝｾﾙ"));
    QCOMPARE(p.dialog.minimumSize(), p.dialog.maximumSize());

    // Typing stops at 30 characters; a longer text set by the program stays whole.
    p.dialog.HouseName()->setText(QString(29, QLatin1Char('a')));
    QTest::keyClicks(p.dialog.HouseName(), QStringLiteral("bcd"));
    QCOMPARE(p.dialog.HouseName()->text(), QString(29, QLatin1Char('a')) + QLatin1Char('b'));
    p.dialog.HouseName()->setText(QString(40, QLatin1Char('x')));
    QCOMPARE(p.dialog.HouseName()->text().size(), 40);
  }

  void ForbiddenCharacterKeepsTheDialogOpen() {
    Prompt p;
    p.dialog.show();
    p.Ok("本町：3");
    // A control character (pasted: it cannot be typed) makes a sheet name no program opens.
    p.Ok("本\x01町");
    p.Ok("a*b\\c");
    QCOMPARE(p.notifier.messages,
             (std::vector<Message>{{Message::Icon::Error, "物件名に：は、指定できません。"},
                                   {Message::Icon::Error, "物件名に制御文字は、指定できません。"},
                                   {Message::Icon::Error, "物件名に\\は、指定できません。"}}));
    QVERIFY(p.reports.empty());
    QVERIFY(p.dialog.isVisible());
    QCOMPARE(p.dialog.HouseName()->text(), U("a*b\\c"));
    QCOMPARE(p.grid.SheetName(), QString());
  }

  void AcceptedNameRunsTheReportUnderTheHourglass() {
    for (const char* name : {"ソニー", ""}) {
      Prompt p;
      p.grid.SetSheetName(QStringLiteral("before"));
      p.dialog.show();
      p.Ok(name);
      QVERIFY(p.notifier.messages.empty());
      QCOMPARE(p.reports, std::vector<std::string>{name});
      QCOMPARE(p.cursors, std::vector<Qt::CursorShape>{Qt::WaitCursor});
      QVERIFY(!QApplication::overrideCursor());
      QCOMPARE(p.grid.SheetName(), U(name));
      QCOMPARE(p.dialog.result(), int(QDialog::Accepted));
      QVERIFY(!p.dialog.isVisible());
    }
  }

  // A failure escaping the report reaches the general error box, which shows the program's own
  // messages only: a conversion failure's text, never another exception's.
  void FailureEscapingTheReportIsShownAndTheCursorComesBack_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the program's own message") << 0 << U("返済額を計算できません。金利の設定を確認してください。");
    QTest::newRow("another exception's text") << 1 << U("予期しないエラーが発生したため、処理を中断しました。");
    QTest::newRow("memory exhausted") << 2 << U("メモリが不足しているため、処理を中断しました。");
  }
  void FailureEscapingTheReportIsShownAndTheCursorComesBack() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    TXlsStringGrid grid;
    RecordingNotifier notifier;
    TfmInput dialog(nullptr, grid, notifier, [kind](const std::string&) {
      if (kind == 0) throw kanaru::ConversionError("返済額を計算できません。金利の設定を確認してください。");
      if (kind == 1) throw std::runtime_error("broken");
      throw std::bad_alloc();
    });
    if (kind == 1) QTest::ignoreMessage(QtWarningMsg, "unexpected failure: broken");
    dialog.show();
    Find<QPushButton>(&dialog, "btOK")->click();
    QCOMPARE(notifier.messages, (std::vector<Message>{{Message::Icon::Error, shown.toStdString()}}));
    QVERIFY(!QApplication::overrideCursor());
  }

  // The button fills the name from the property-name field when the property database is used;
  // the menu item never does. Cancel exports nothing.
  void CommandsFillTheNameAndCancelExportsNothing() {
    Window w;
    w.main.OptionForm().SetChecked("cbUseTatemo", false);  // on in the delivered settings
    w.main.MainForm().SetText("edTatemoName", "ﾊﾟｰｸﾊｳｽ");
    QCOMPARE(w.Prompt([&] { Find<QPushButton>(&w.main, "btExcel")->click(); }), QString());
    w.main.OptionForm().SetChecked("cbUseTatemo", true);
    QCOMPARE(w.Prompt([&] { Find<QPushButton>(&w.main, "btExcel")->click(); }), U("ﾊﾟｰｸﾊｳｽ"));
    QCOMPARE(w.Prompt([&] { w.main.miExcelClick(); }), QString());
    QVERIFY(!w.excel.Running());
    QVERIFY(w.opener.opened.empty());
    QVERIFY(w.notifier.messages.empty());
  }

  // OK on the prompt runs the report on the payment grid (a new window's grid already has its
  // title row and seven rows) and names the sheet after the name given.
  void OkRunsTheReportOnThePaymentGrid() {
    Window w;
    w.Prompt([&] { Find<QPushButton>(&w.main, "btExcel")->click(); }, "本町");
    QVERIFY(w.notifier.messages.empty());
    QCOMPARE(w.opener.opened.size(), std::size_t{1});
    QCOMPARE(w.opener.opened[0].filename().string(), std::string("本町.xlsx"));
    QCOMPARE(w.main.PaymentGridWidget()->SheetName(), U("本町"));

    // No spreadsheet program: the message, and the prompt is closed all the same.
    kanaru::test::RecordingOpener none;
    none.available = false;
    kanaru::SpreadsheetProgram missing(none, KanaruXlsxWrite, w.reports.path());
    kanaru::SetDesktopSpreadsheet(&missing);
    w.Prompt([&] { w.main.miExcelClick(); }, "");
    QCOMPARE(w.notifier.messages,
             (std::vector<Message>{{Message::Icon::Error,
                                    "MS-Excelを起動できませんでした。\r\nMS-Excelのインストールを確認してください。",
                                    std::string(kanaru::msg::kNoWorkbookProgram)}}));
    QVERIFY(!QApplication::activeModalWidget());
  }
};

KANARU_GUI_TEST_MAIN("input_dialog_test", InputDialogTest)

}  // namespace
}  // namespace input_dialog_test

#include "input_dialog_test.moc"
