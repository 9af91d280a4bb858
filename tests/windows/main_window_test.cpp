// The main window as the user meets it: its fields and menus by control name, typing a case and
// computing it, the messages of the repayment command, hints in the status bar, leaving a field,
// and the start-up order.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/cp932.h"
#include "engine/errors.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "engine/parameter_tables.h"
#include "engine/payment_table.h"
#include "windows/txls_string_grid.h"
#include "windows/about.h"
#include "windows/edit_limit.h"
#include "windows/help_window.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/splash.h"
#include "windows/startup.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace main_window_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;

namespace {

using Icon = Message::Icon;

// The options dialog with every rate at `rate` percent.
QDialog* RateDialog(TfmMain& main, const char* rate) {
  auto* dialog = new TfmOption(&main);
  dialog->SetMainForm(&main.MainForm());
  dialog->FormCreate();
  kanaru::QtForm options(dialog);
  for (const auto& box : kanaru::kRateBoxes) options.SetText(box.box, rate);
  return dialog;
}

using kanaru::test::Find;

// A settings file holding only a repayment method without step options: a start without
// messages, every other saved condition at its default.
QByteArray QuietStart() {
  return QByteArray::fromStdString(*kanaru::ToCp932("[返済方法]\r\n年金ステップ=0\r\n公庫ゆとり=0\r\n"));
}

// A shown main window with a recording notifier and an options dialog of zero rates, in a fresh
// folder whose settings file holds only a quiet repayment method.
struct Window {
  kanaru::test::SettingsFolder folder{QuietStart()};
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  RecordingNotifier notifier;
  TfmMain main{state, tables, &notifier};

  Window() {
    main.SetOptionDialog(RateDialog(main, "0"));
    main.SetNotifier(&notifier);
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowExposed(&main)) qFatal("main window not exposed");
  }

  template <class T = QWidget>
  T* operator()(const char* name) { return Find<T>(&main, name); }

  void Type(const char* field, const QString& text) {
    auto* edit = (*this).operator()<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  // Grid rows 1-7 of the data columns.
  std::vector<QStringList> Results() {
    auto* grid = (*this).operator()<TXlsStringGrid>("sgPayment");
    std::vector<QStringList> rows;
    for (int row = 1; row <= 7; ++row) {
      QStringList cells;
      for (int col = 2; col < grid->ColCount(); ++col) cells << grid->Cell(col, row);
      rows.push_back(cells);
    }
    return rows;
  }

  QStringList Row(int row) {
    auto* grid = (*this).operator()<TXlsStringGrid>("sgPayment");
    QStringList cells;
    for (int col = 0; col < grid->ColCount(); ++col) cells << grid->Cell(col, row);
    return cells;
  }

  // A case of 2000万円 corporation loan and 1000万円 bank loan (100万円 of it paid by bonus),
  // monthly costs of 18,000 yen, income 600万円, period `years`.
  void TypeCase(int years) {
    Type("edLoan", QStringLiteral("3000"));
    Type("edTreasury", QStringLiteral("2000"));
    Type("edSpecialTreasury", QStringLiteral("0"));
    Type("edAnnuity", QStringLiteral("0"));
    Type("edSpecialAnnuity", QStringLiteral("0"));
    Type("edBankLoan", QStringLiteral("1000"));
    auto* bonus = (*this).operator()<QSpinBox>("edBonusBankLoan");
    bonus->clear();
    QTest::keyClicks(bonus, QStringLiteral("100"));
    Type("edParkPrice", QStringLiteral("10000"));
    Type("edManagePrice", QStringLiteral("5000"));
    Type("edRepairPrice", QStringLiteral("3000"));
    Type("edYearlyIncome", QStringLiteral("600"));
    (*this).operator()<QComboBox>("coLoanPeriod")->setCurrentIndex(years - 10);
  }
};

const QString kDir = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

void Screenshot(QWidget* widget, const char* name) {
  if (!kDir.isEmpty()) widget->grab().save(QDir(kDir).filePath(QString::fromLatin1(name)));
}

QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // The window's frame, notebooks, grid and initial state.
  void WindowAsCreated() {
    Window w;
    QCOMPARE(w.main.objectName(), QStringLiteral("fmMain"));
    QCOMPARE(w.main.windowTitle(), U("ｶﾅﾙ"));
    QCOMPARE(w.main.minimumSize(), w.main.maximumSize());
    QCOMPARE(w.main.width(), 635);
    QCOMPARE(w.main.centralWidget()->height() + w.main.statusBar()->height(), 473);
    QCOMPARE(w.main.font().family(), QStringLiteral("IPAGothic"));
    QCOMPARE(w.main.font().pixelSize(), 12);
    QCOMPARE(w.main.statusBar()->objectName(), QStringLiteral("sbMain"));

    struct Notebook {
      const char* name;
      QSize size;
      QStringList tabs;
      const char* current;
    };
    const Notebook notebooks[] = {
        {"pcTerm", {343, 233}, {U("物件選択"), U("物件"), U("物件2"), U("購入者"), U("返済方法"), U("諸費用")}, "tsHouseTerm"},
        {"pcLoanPlan", {286, 233}, {U("借入額"), U("諸費用")}, "tsLoanPlan"},
    };
    for (const Notebook& n : notebooks) {
      auto* notebook = w.operator()<QTabWidget>(n.name);
      QCOMPARE(notebook->size(), n.size);
      QStringList tabs;
      for (int i = 0; i < notebook->count(); ++i) tabs << notebook->tabText(i);
      QCOMPARE(tabs, n.tabs);
      QCOMPARE(notebook->currentWidget()->objectName(), QString::fromLatin1(n.current));
    }
    QVERIFY(!w.operator()<QTabWidget>("pcTerm")->isTabVisible(0));

    auto* grid = w.operator()<TXlsStringGrid>("sgPayment");
    QCOMPARE(grid->geometry(), QRect(0, 256, 457, 193));
    QCOMPARE(grid->RowCount(), 8);
    QCOMPARE(w.Row(0), (QStringList{"", "", U("毎月(当初10年)"), U("毎月(11年以降)"), U("ﾎﾞｰﾅｽ(当初10年)"), U("ﾎﾞｰﾅｽ(11年以降)")}));
    QCOMPARE(grid->ColWidth(0), 65);
    QCOMPARE(grid->ColWidth(1), -1);
    QCOMPARE(grid->ColWidth(2), 91);
    QCOMPARE(grid->RowHeight(0), 20);
    QCOMPARE(grid->RowHeight(7), 20);
    QCOMPARE(grid->focusPolicy(), Qt::ClickFocus);

    // Start values and enabled states: the defaults of the saved conditions over the window's
    // own start (rbUseTreasury, rgAnnuity on its first item).
    QVERIFY(w.operator()<QRadioButton>("rbNoTreasury")->isChecked());
    QVERIFY(!w("edAddTreasury")->isEnabled());
    QVERIFY(!w("edAddSpecialTreasury")->isEnabled());
    kanaru::QtForm form(&w.main);
    QCOMPARE(form.Index("rgAnnuity"), -1);
    QVERIFY(form.Checked("cbOtherPriceAuto"));
    QVERIFY(!w("edOtherPrice")->isEnabled());
    QCOMPARE(QString::fromStdString(form.Text("edHousePrice")), QStringLiteral("0"));
    QCOMPARE(QString::fromStdString(form.Text("edAge")), QString());
    QVERIFY(form.Checked("cbAnnuity2Phase"));
    QCOMPARE(form.Index("coLoanPeriod"), -1);
    QCOMPARE(w.operator()<QComboBox>("coLoanPeriod")->itemText(25), U("35年"));
    QCOMPARE(w.operator()<QComboBox>("coFourthUse")->itemText(4), U("提携ﾛｰﾝ"));
    for (const char* name : {"btCalcLoan", "btCalc", "btExcel", "btExit", "edBonusTreasury", "edBonusBankLoan"})
      QVERIFY2(w(name)->isEnabled(), name);
    // Every menu item is enabled, except the schedule and the hand-out until a repayment calculation
    // succeeds, the deletion of the only plan and the recent files while there are none.
    const QStringList disabled{QStringLiteral("miSchedule"), QStringLiteral("miPrintHandout"),
                               QStringLiteral("miSaveHandout"), QStringLiteral("miDeletePlan"),
                               QStringLiteral("miRecent")};
    for (QAction* action : w.main.menuBar()->findChildren<QAction*>())
      QVERIFY2(action->isEnabled() == !disabled.contains(action->objectName()), qPrintable(action->objectName()));

    // Typing limits, input method and tab stops.
    struct Field {
      const char* name;
      int limit;       // -1 none
      bool ime;
    };
    const Field fields[] = {
        {"edTatemoName", 30, true},  {"edRoomNo", -1, true},      {"edHousePrice", 4, false},
        {"edOtherPrice", 4, false},  {"edParkPrice", 5, false},   {"edRepairPrice", 5, false},
        {"edAddTreasury", 4, false}, {"edYearlyIncome", 4, false}, {"edAge", 2, false},
        {"edLoan", 4, false},        {"edAnnuity", 3, false},     {"edSpecialAnnuity", 3, false},
        {"edBankLoan", 4, false},    {"edFireInsurance", 4, true}, {"edBasisRepairPrice", 7, true},
        {"edOpStampDuty", 6, true},  {"edOpBasisRepairPrice", 6, true},
    };
    for (const Field& f : fields) {
      auto* edit = w.operator()<QLineEdit>(f.name);
      QVERIFY2(kanaru::TypingLimit(edit) == f.limit, f.name);
      QVERIFY2(edit->testAttribute(Qt::WA_InputMethodEnabled) == f.ime, f.name);
    }
    const std::pair<const char*, QSize> summary_boxes[] = {
        {"edYearlyPayment", {65, 18}}, {"edPaymentRate", {41, 18}}, {"edSumOtherPrice", {65, 18}}};
    for (const auto& [name, size] : summary_boxes) {
      auto* box = w.operator()<QLineEdit>(name);
      QVERIFY(box->isReadOnly() && !box->hasFrame() && box->focusPolicy() == Qt::ClickFocus);
      QCOMPARE(box->size(), size);
    }
    QCOMPARE(w("cbHousehold")->focusPolicy(), Qt::ClickFocus);
    auto* bonus = w.operator()<QSpinBox>("edBonusSpecialAnnuity");
    QCOMPARE(bonus->maximum(), 9999);
    QCOMPARE(bonus->singleStep(), 50);
    QCOMPARE(w.operator()<QSpinBox>("edBonusBankLoan")->singleStep(), 10);

    // The period list shows six rows and scrolls the rest.
    auto* period = w.operator()<QComboBox>("coLoanPeriod");
    period->showPopup();
    QVERIFY(period->view()->isVisible());
    QCOMPARE(period->view()->viewport()->height(), 6 * period->view()->sizeHintForRow(0));
    Screenshot(period->view()->window(), "main-window-period-list.png");
    period->hidePopup();

    // With the property page shown, the six tabs of the conditions notebook fit its width.
    auto* term_bar = w.operator()<QTabWidget>("pcTerm")->findChild<QTabBar*>();
    w.operator()<QTabWidget>("pcTerm")->setTabVisible(0, true);
    QVERIFY2(term_bar->sizeHint().width() <= 343, qPrintable(QString::number(term_bar->sizeHint().width())));
    w.operator()<QTabWidget>("pcTerm")->setTabVisible(0, false);

    // A program-set text longer than the typing limit stays whole.
    form.SetText("edHousePrice", "123456");
    QCOMPARE(form.Text("edHousePrice"), std::string("123456"));

    Screenshot(&w.main, "main-window-start.png");
    if (!kDir.isEmpty()) {
      form.SetPageVisible("tsTatemo", true);
      auto* term = w.operator()<QTabWidget>("pcTerm");
      auto* plan = w.operator()<QTabWidget>("pcLoanPlan");
      for (int i = 0; i < term->count(); ++i) {
        term->setCurrentIndex(i);
        plan->setCurrentIndex(i % 2);
        Screenshot(&w.main, qPrintable(QStringLiteral("main-window-page%1.png").arg(i)));
      }
    }
  }

  void MenusCaptionsAndHints() {
    Window w;
    QStringList menus;
    for (QAction* menu : w.main.menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{U("ﾌｧｲﾙ(&F)"), U("計算(&C)"), U("編集(&E)"), U("ﾌﾟﾗﾝ(&P)"), U("ﾂｰﾙ(&T)"), U("ﾍﾙﾌﾟ(&H)")}));
    QStringList items;
    for (QAction* menu : w.main.menuBar()->actions()) {
      for (QAction* item : menu->menu()->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->objectName() + QLatin1Char(' ') + item->text());
    }
    QCOMPARE(items, (QStringList{
                        U("miNew 新規作成(&N)"), U("miOpen 開く(&O)..."), U("miSave 上書き保存(&S)"),
                        U("miSaveAs 名前を付けて保存(&A)..."), U("miCaseDetails ｹｰｽ情報(&I)..."),
                        U("miRecent 最近使ったﾌｧｲﾙ(&R)"), "-",
                        U("miExcel Excelにｺﾋﾟｰ(&E)..."), U("miPrintHandout 資金計画書の印刷(&P)..."),
                        U("miSaveHandout 資金計画書のPDF保存(&D)..."), "-", U("miExit 終了(&X)"),
                        U("miLoan 借入額計算(&L)"), U("miRecalcLoan 借入額再計算(&R)"), U("miPayment 返済額計算(&P)"),
                        U("miSchedule 返済予定表(&T)..."),
                        U("miClearHouseTerm 物件条件ｸﾘｱ(&T)"), U("miClearPurchaser 購入者条件ｸﾘｱ(&P)"),
                        U("miClearLoan 返済方法ｸﾘｱ(&L)"), "-", U("miClearLoanPlan 借入額ｸﾘｱ(&O)"),
                        U("miClearBonusPlan ﾎﾞｰﾅｽ返済額ｸﾘｱ(&B)"), U("miClearOtherPrice 諸費用のｸﾘｱ(&H)"), "-",
                        U("miClearResult 計算結果ｸﾘｱ(&R)"), "-", U("miCopyClipboard ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ(&C)"),
                        U("miAddPlan ﾌﾟﾗﾝの追加(&A)"), U("miRenamePlan ﾌﾟﾗﾝ名の変更(&R)..."),
                        U("miDeletePlan ﾌﾟﾗﾝの削除(&D)"), U("miComparePlans ﾌﾟﾗﾝの比較(&C)..."),
                        U("miFindPlans 最適ﾌﾟﾗﾝの検索(&F)..."), "-",
                        U("miPlan1 &1 ﾌﾟﾗﾝ1"),
                        U("miOption ｵﾌﾟｼｮﾝ設定(&O)..."), U("miContent 目次(&C)"), U("miAbout ﾊﾞｰｼﾞｮﾝ情報(&A)..."),
                    }));
    QStringList buttons;
    for (const char* name : {"btCalcLoan", "btCalc", "btExcel", "btExit", "btSelectTatemo"})
      buttons << w.operator()<QPushButton>(name)->text();
    QCOMPARE(buttons, (QStringList{U("借入額計算(&L)"), U("返済額計算(&C)"), U("Excelにｺﾋﾟｰ(&E)"), U("終了(&X)"),
                                   U("物件選択(&S)...")}));
  }

  // Hints follow the pointer into the status bar: the control's own hint, its parent's, or none.
  void HintsReachTheStatusBar() {
    Window w;
    QStatusBar* bar = w.main.statusBar();
    QTest::mouseMove(w("btCalc"));
    QCOMPARE(bar->currentMessage(), U("支払計画から返済額を計算します。"));
    QTest::mouseMove(w("edHousePrice"));
    QCOMPARE(bar->currentMessage(), U("物件の価格を税込みで入力してください。 "));
    // The spin field's inner editor has no hint of its own: its parent's is shown.
    QTest::mouseMove(w.operator()<QSpinBox>("edBonusTreasury")->findChild<QLineEdit*>());
    QCOMPARE(bar->currentMessage(), U("ﾎﾞｰﾅｽ時の公庫返済額を入力してください。"));
    // A page without a hint clears the bar.
    QTest::mouseMove(w("tsHouseTerm"), QPoint(330, 200));
    QCOMPARE(bar->currentMessage(), QString());
    QTest::mouseMove(w("edYearlyPayment"));
    QCOMPARE(bar->currentMessage(), U("支払当初の年間返済額を表示します。"));
    QTest::mouseMove(w("cbOtherPriceAuto"));
    QCOMPARE(bar->currentMessage(), QString());

    // The options dialog's hints go to its own status bar.
    QDialog* options = w.main.OptionDialog();
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // The offscreen platform has no stacking order: keep the windows apart.
    options->move(w.main.frameGeometry().topRight() + QPoint(20, 0));
    QTest::mouseMove(Find(options, "edTreasuryRate"));
    QCOMPARE(Find<QStatusBar>(options, "sbOption")->currentMessage(), U("当初10年間の公庫の金利が変更できます。"));
    options->hide();

    // A highlighted menu item.
    QMenu* menu = w.main.menuBar()->actions()[1]->menu();
    w.main.menuBar()->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(w.main.findChild<QAction*>(QStringLiteral("miRecalcLoan")));
    QCOMPARE(bar->currentMessage(),
             U("物件価格に対する公的資金の割合、年収に対する公庫の割合から借入額を再計算します。"));
    menu->close();

  }

  // The repayment command on a typed case: a ten-year period in the normal layout, where the
  // columns of year 11 on stay empty, and a step repayment.
  void TypedCaseComputes() {
    Window w;
    w.TypeCase(10);
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QCOMPARE(w.notifier.messages, std::vector<Message>{});
    const std::vector<QStringList> normal = {
        {"166,667", "", "0", ""}, {"0", "", "0", ""}, {"0", "", "0", ""}, {"0", "", "0", ""},
        {"75,000", "", "50,000", ""}, {"18,000", "", "", ""}, {"259,667", "0", "50,000", "0"},
    };
    QCOMPARE(w.Results(), normal);
    QCOMPARE(w.Row(5).first(), U("銀行ﾛｰﾝ"));
    QCOMPARE(w.operator()<QLineEdit>("edYearlyPayment")->text(), QStringLiteral("3,000,004"));
    QCOMPARE(w.operator()<QLineEdit>("edPaymentRate")->text(), QStringLiteral("50.00"));
    QCOMPARE(w.operator()<QLineEdit>("edSumOtherPrice")->text(), QStringLiteral("0"));
    Screenshot(&w.main, "main-window-normal.png");

    // Step repayment of the corporation loan over 35 years, through the menu.
    w.Type("edLoan", QStringLiteral("1000"));
    w.Type("edTreasury", QStringLiteral("1000"));
    w.Type("edBankLoan", QStringLiteral("0"));
    w.operator()<QSpinBox>("edBonusBankLoan")->setValue(0);
    for (const char* cost : {"edParkPrice", "edManagePrice", "edRepairPrice"}) w.Type(cost, QString());
    w.Type("edYearlyIncome", QStringLiteral("500"));
    w.operator()<QComboBox>("coLoanPeriod")->setCurrentIndex(25);
    QTest::mouseClick(w("cbTreasuryStep"), Qt::LeftButton);
    w.main.findChild<QAction*>(QStringLiteral("miPayment"))->trigger();
    QCOMPARE(w.notifier.messages, std::vector<Message>{});
    QCOMPARE(w.Row(0), (QStringList{"", "", U("毎月(当初5年)"), U("毎月(6～10年)"), U("毎月(11年以降)"),
                                    U("ﾎﾞｰﾅｽ(当初5年)"), U("ﾎﾞｰﾅｽ(6～10年)"), U("ﾎﾞｰﾅｽ(11年以降)")}));
    const QStringList zero = {"0", "0", "0", "0", "0", "0"};
    const std::vector<QStringList> step = {
        {"16,667", "25,000", "25,000", "0", "0", "0"}, zero, zero, zero, zero,
        {"0", "0", "0", "", "", ""}, {"16,667", "25,000", "25,000", "0", "0", "0"},
    };
    QCOMPARE(w.Results(), step);
    QCOMPARE(w.operator()<QLineEdit>("edYearlyPayment")->text(), QStringLiteral("200,004"));
    QCOMPARE(w.operator()<QLineEdit>("edPaymentRate")->text(), QStringLiteral("4.00"));
    Screenshot(&w.main, "main-window-step.png");

    // Back to the normal layout: six columns again.
    QTest::mouseClick(w("cbTreasuryStep"), Qt::LeftButton);
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QCOMPARE(w.operator()<TXlsStringGrid>("sgPayment")->ColCount(), 6);
    QCOMPARE(w.Row(0).at(2), U("毎月(当初10年)"));
  }

  // The loan split must add up; a bad box and an unguarded conversion show their boxes, and the
  // previous results stay.
  void RepaymentCommandMessages() {
    Window w;
    w.TypeCase(10);
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    const std::vector<QStringList> before = w.Results();

    w.Type("edLoan", QStringLiteral("3010"));
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QCOMPARE(w.notifier.messages, (std::vector<Message>{{Icon::Warning, "借入総額を各融資額に正しく割り振ってください。"}}));
    QCOMPARE(w.Results(), before);

    w.notifier.messages.clear();
    w.Type("edLoan", QStringLiteral("3000"));
    w.Type("edTreasury", QStringLiteral("2O00"));
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QCOMPARE(w.notifier.messages, (std::vector<Message>{{Icon::Error, "正しくない借入額があります。"}}));
    QCOMPARE(w.Results(), before);

    // A rate box that is no number fails the conversion: the general error box shows it.
    w.notifier.messages.clear();
    w.Type("edTreasury", QStringLiteral("2000"));
    w.main.OptionDialog()->findChild<QLineEdit*>(kanaru::ToQt(kanaru::kRateBoxes[3].box))->setText(QStringLiteral("x"));
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QCOMPARE(w.notifier.messages, (std::vector<Message>{{Icon::Error, "'x' は正しい浮動小数点数値ではありません。"}}));
  }

  // The form interface over the widgets: check boxes and radio buttons set by the program react
  // like a click, lists set by the program do not, focus opens the page of the field.
  void FormOverWidgets() {
    Window w;
    kanaru::QtForm form(&w.main);
    QSignalSpy toggled(w.operator()<QRadioButton>("rbAddTreasury"), &QRadioButton::toggled);
    QSignalSpy activated(w.operator()<QComboBox>("coLocale"), &QComboBox::activated);
    form.SetChecked("rbAddTreasury", true);
    QCOMPARE(toggled.count(), 1);
    QVERIFY(!form.Checked("rbUseTreasury"));
    form.SetChecked("rbAddTreasury", false);
    QVERIFY(!form.Checked("rbNoTreasury") && !form.Checked("rbUseTreasury") && !form.Checked("rbAddTreasury"));
    form.SetIndex("coLocale", 2);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(form.Index("coLocale"), 2);
    form.SetIndex("rgAnnuity", 2);
    QCOMPARE(form.Index("rgAnnuity"), 2);
    form.SetIndex("rgAnnuity", -1);
    QCOMPARE(form.Index("rgAnnuity"), -1);

    form.SetMaximum("edBonusTreasury", 300);
    form.SetText("edBonusTreasury", "250");
    QCOMPARE(form.Text("edBonusTreasury"), std::string("250"));
    form.SetText("edBonusTreasury", "");
    QCOMPARE(form.Text("edBonusTreasury"), std::string(""));
    form.SetMaximum("edBonusTreasury", 0);
    QCOMPARE(w.operator()<QSpinBox>("edBonusTreasury")->maximum(), 9999);
    // A lower bound does not change a value above it: the commands read it and decide.
    form.SetText("edBonusTreasury", "500");
    form.SetMaximum("edBonusTreasury", 450);
    QCOMPARE(w.operator()<QSpinBox>("edBonusTreasury")->maximum(), 450);
    QCOMPARE(form.Text("edBonusTreasury"), std::string("500"));
    form.SetText("edBonusTreasury", "0");
    QCOMPARE(form.Text("edBonusTreasury"), std::string("0"));

    form.Focus("edAge");
    QCOMPARE(w.operator()<QTabWidget>("pcTerm")->currentWidget()->objectName(), QStringLiteral("tsPurchaser"));
    QCOMPARE(w.main.focusWidget(), w("edAge"));
    form.SetPageVisible("tsTatemo", true);
    QVERIFY(form.PageVisible("tsTatemo"));
    form.ShowPage("tsTatemo");
    QCOMPARE(w.operator()<QTabWidget>("pcTerm")->currentWidget()->objectName(), QStringLiteral("tsTatemo"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, form.Text("edNoSuchBox"));
  }

  // Each window's form finds only its own controls: the options dialog, a child of the main
  // window, holds a page of the same name as one of the main window's.
  void EachFormLooksOnlyAtItsOwnWindow() {
    Window w;
    auto* mainPage = w.main.findChild<QTabWidget*>(QStringLiteral("pcLoanPlan"))->widget(1);
    QCOMPARE(mainPage->objectName(), QStringLiteral("tsOtherPrice"));
    w.main.MainForm().ShowPage("tsOtherPrice");
    QCOMPARE(w.main.findChild<QTabWidget*>(QStringLiteral("pcLoanPlan"))->currentWidget(), mainPage);
    kanaru::QtForm options(w.main.OptionDialog());
    options.ShowPage("tsOtherPrice");
    QCOMPARE(w.main.OptionDialog()->findChild<QTabWidget*>(QStringLiteral("pcOption"))->currentWidget()->objectName(),
             QStringLiteral("tsOtherPrice"));
    // A rate box of the dialog is no control of the main window.
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, w.main.MainForm().Text("edTreasuryRate"));
    QCOMPARE(QString::fromStdString(options.Text("edTreasuryRate")), QStringLiteral("0"));
  }

  // A form knows its window's controls as they are now: one made later, one replaced under the
  // same name, one renamed, one moved into a window of its own.
  void FormFollowsItsWindowsControls() {
    QWidget root;
    kanaru::QtForm form(&root);
    auto* first = new QLineEdit(&root);
    first->setObjectName("edA");
    form.SetText("edA", "1");
    QCOMPARE(first->text(), QStringLiteral("1"));
    auto* later = new QLineEdit(new QWidget(&root));
    later->setObjectName("edB");
    form.SetText("edB", "2");
    QCOMPARE(later->text(), QStringLiteral("2"));
    delete first;
    auto* replacement = new QLineEdit(&root);
    replacement->setObjectName("edA");
    form.SetText("edA", "3");
    QCOMPARE(replacement->text(), QStringLiteral("3"));
    replacement->setObjectName("edC");
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, form.Text("edA"));
    QCOMPARE(form.Text("edC"), std::string("3"));
    auto* dialog = new QDialog(&root);
    later->setParent(dialog);
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, form.Text("edB"));
  }

  // A command's failure reaches the user as the general error box with its text; a programming
  // error (an unknown control name) is logged and shown as the program's fault, its technical
  // text never.
  void CommandFailures() {
    Window w;
    RecordingNotifier notifier;
    QVERIFY(!kanaru::RunCommand(notifier, [] { throw kanaru::ConversionError("'x' は正しい整数値ではありません。"); }));
    QCOMPARE(notifier.messages, (std::vector<Message>{{Icon::Error, "'x' は正しい整数値ではありません。"}}));
    QVERIFY(kanaru::RunCommand(notifier, [] {}));
    notifier.messages.clear();
    QTest::ignoreMessage(QtWarningMsg, "programming error: no control named edNothing");
    QVERIFY(!kanaru::RunCommand(notifier, [&] { w.main.MainForm().Text("edNothing"); }));
    QCOMPARE(notifier.messages,
             (std::vector<Message>{{Icon::Error, std::string(kanaru::msg::kProgramFault)}}));
  }

  // The table of the main window's controls and the window agree; a misspelt name, a control used
  // as another kind, and a window that lacks a control or has one the table does not know are all
  // caught at once.
  void ControlTableMatchesTheWindow() {
    Window w;
    QCOMPARE(kanaru::CheckMainControls(&w.main), std::vector<std::string>{});
    kanaru::Form& form = w.main.MainForm();
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, form.Text("edHosuePrice"));
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, form.Checked("edHousePrice"));
    QVERIFY_THROWS_EXCEPTION(kanaru::ProgrammingError, form.Index("cbSixFloor"));
    // A control named as the table does not know it, and one of the table renamed.
    auto* stray = new QLineEdit(w.main.findChild<QWidget*>(QStringLiteral("tsLoan")));
    stray->setObjectName(QStringLiteral("edStray"));
    w.main.findChild<QComboBox*>(QStringLiteral("coLocale"))->setObjectName(QStringLiteral("coLocal"));
    const auto problems = kanaru::CheckMainControls(&w.main);
    QVERIFY(std::find(problems.begin(), problems.end(), "no control named coLocale") != problems.end());
    QVERIFY(std::find(problems.begin(), problems.end(), "field edStray is not in the table") != problems.end());
    QVERIFY(std::find(problems.begin(), problems.end(), "field coLocal is not in the table") != problems.end());
    // A list with an item missing.
    w.main.findChild<QComboBox*>(QStringLiteral("coLoanPeriod"))->removeItem(25);
    const auto fewer = kanaru::CheckMainControls(&w.main);
    QVERIFY(std::find(fewer.begin(), fewer.end(), "control coLoanPeriod has another number of items") != fewer.end());
  }

  // The input rules on the real window: the message, where the focus goes, what the field holds; a
  // click that left a refused field is lost.
  void InputRulesOnTheWindow() {
    Window w;
    kanaru::QtForm form(&w.main);
    const auto leave = [&](const char* field, const char* text) {
      form.Focus(field);
      w.Type(field, QString::fromUtf8(text));
      QTest::keyClick(w(field), Qt::Key_Tab);
    };
    const auto warned = [&](std::string_view text) {
      const std::vector<Message> seen = w.notifier.messages;
      w.notifier.messages.clear();
      return seen == std::vector<Message>{{Icon::Warning, std::string(text)}};
    };

    leave("edLoan", "3000");
    leave("edTreasury", "1235");
    QVERIFY(warned(kanaru::msg::kLoanUnit));
    QCOMPARE(QApplication::focusWidget(), w("edTreasury"));
    leave("edTreasury", "1230");
    QVERIFY(w.notifier.messages.empty());
    QCOMPARE(w.operator()<QSpinBox>("edBonusTreasury")->maximum(), 450);

    // A mouse click on a button after a refused amount does not reach the button.
    form.Focus("edHousePrice");
    w.Type("edHousePrice", QStringLiteral("12a"));
    QTest::mouseClick(w("btCalc"), Qt::LeftButton);
    QVERIFY(warned(kanaru::msg::kBadAmount));
    QCOMPARE(QApplication::focusWidget(), w("edHousePrice"));
    QCOMPARE(QString::fromStdString(form.Text("edHousePrice")), QStringLiteral("12a"));
    w.Type("edHousePrice", QString());
    QTest::keyClick(w("edHousePrice"), Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(form.Text("edHousePrice")), QStringLiteral("0"));

    // Age and property name.
    leave("edAge", "71");
    QVERIFY(warned(kanaru::msg::kAgeOver70));
    QCOMPARE(QString::fromStdString(form.Text("edAge")), QString());
    QCOMPARE(QApplication::focusWidget(), w("edAge"));
    form.SetPageVisible("tsTatemo", true);
    form.Focus("edTatemoName");
    kanaru::test::CommitText(w("edTatemoName"), U("ｶﾅﾙ／第一"));
    QTest::keyClick(w("edTatemoName"), Qt::Key_Tab);
    QCOMPARE(w.notifier.messages, (std::vector<Message>{{Icon::Error, "物件名に／は、指定できません。"}}));
    w.notifier.messages.clear();
    QCOMPARE(QApplication::focusWidget(), w("edTatemoName"));
    form.SetText("edTatemoName", "ｶﾅﾙ第一");

    // Lists react to the user's choice only.
    form.SetIndex("coFirstUse", 2);
    form.Focus("coSecondUse");
    w.operator()<QComboBox>("coSecondUse")->setCurrentIndex(1);
    QTest::keyClick(w("coSecondUse"), Qt::Key_Down);
    QVERIFY(warned(kanaru::msg::kAlreadyPriority1));
    QCOMPARE(form.Index("coSecondUse"), -1);
    form.SetText("edAge", "");
    form.Focus("coLoanPeriod");
    QTest::keyClick(w("coLoanPeriod"), Qt::Key_Down);
    QVERIFY(warned(kanaru::msg::kAgeBeforePeriod));
    QCOMPARE(form.Index("coLoanPeriod"), -1);

    // Check boxes and the radio group react to clicks.
    form.ShowPage("tsLoan");
    QTest::mouseClick(w("cbTreasuryStep"), Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(warned(kanaru::msg::kTreasuryStepNeeds25));
    QVERIFY(!form.Checked("cbTreasuryStep"));
    form.SetChecked("cbTreasuryTogether", false);
    form.ShowPage("tsPurchaser");
    QTest::mouseClick(w.operator()<QWidget>("rgAnnuity")->findChildren<QRadioButton*>()[1], Qt::LeftButton, {},
                      QPoint(6, 6));
    QVERIFY(form.Checked("cbTreasuryTogether"));
    QVERIFY(w.notifier.messages.empty());
  }

  // Leaving a field runs its exit check once per departure, also when the text is unchanged; a
  // failing check is shown in the general error box.
  void ExitCheckOnLeavingAField() {
    Window w;
    int runs = 0;
    w.main.SetExitCheck("edHousePrice", [&runs]() -> bool {
      ++runs;
      throw kanaru::ConversionError("bad");
    });
    kanaru::QtForm form(&w.main);
    for (int i = 0; i < 2; ++i) {
      form.Focus("edHousePrice");
      QTest::keyClick(w("edHousePrice"), Qt::Key_Tab);
    }
    QCOMPARE(runs, 2);
    QCOMPARE(w.notifier.messages, (std::vector<Message>{{Icon::Error, "bad"}, {Icon::Error, "bad"}}));
    // Opening a list does not leave the field.
    form.Focus("edHousePrice");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w("edHousePrice"), &popup);
    QCOMPARE(runs, 2);

    // A bonus field takes four digits whatever its bound; its check sees what was typed, and the
    // value is brought inside the bound once the field is left.
    auto* spin = w.operator()<QSpinBox>("edBonusTreasury");
    std::vector<std::string> seen;
    w.main.SetExitCheck("edBonusTreasury", [&] {
      seen.push_back(form.Text("edBonusTreasury"));
      return true;
    });
    struct Typed {
      int bound;
      const char* keys;
      std::string typed, left;
    };
    const Typed cases[] = {
        {450, "50000", "5000", "450"},
        {450, "300", "300", "300"},
        {0, "9999", "9999", "9999"},
        {450, "", "", "0"},
        {450, "-5", "-5", "0"},
        // Without a bound nothing typed is brought inside a range.
        {0, "-5", "-5", "-5"},
        {0, "-999", "-999", "-999"},
        // Only a sign in front and digits are taken.
        {0, "1a-2", "12", "12"},
        {0, "--5", "-5", "-5"},
    };
    for (const Typed& c : cases) {
      seen.clear();
      form.SetText("edBonusTreasury", "0");
      form.SetMaximum("edBonusTreasury", c.bound);
      form.Focus("edBonusTreasury");
      spin->findChild<QLineEdit*>()->selectAll();
      QTest::keyClick(spin, Qt::Key_Delete);
      QTest::keyClicks(spin, QString::fromLatin1(c.keys));
      QCOMPARE(form.Text("edBonusTreasury"), c.typed);
      QTest::keyClick(spin, Qt::Key_Tab);
      QCOMPARE(seen, std::vector<std::string>{c.typed});
      QCOMPARE(form.Text("edBonusTreasury"), c.left);
    }
  }

  // A list opens below its field, however far down its choice is, with at most its number of
  // rows in view; the rest scrolls.
  void DropDownListsOpenBelowTheirField() {
    Window w;
    w.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.main));
    const struct {
      const char* list;
      int choice;
      int rowsInView;
    } cases[] = {{"coLoanPeriod", 20, 6}, {"coFloorSpace", 5, 7}, {"coFourthUse", 3, 5}};
    for (const auto& c : cases) {
      auto* list = w.operator()<QComboBox>(c.list);
      list->window()->findChild<QTabWidget*>("pcTerm")->setCurrentWidget(list->parentWidget()->parentWidget());
      list->setCurrentIndex(c.choice);
      list->showPopup();
      QAbstractItemView* view = list->view();
      QWidget* popup = view->window();
      QVERIFY2(popup->isVisible(), c.list);
      QVERIFY2(popup->geometry().top() >= list->mapToGlobal(QPoint(0, list->height())).y() - 1, c.list);
      const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
      QCOMPARE(view->viewport()->height() / rowHeight, c.rowsInView);
      list->hidePopup();
    }
  }

  // Data cells are painted flush right, fixed cells carry the labels.
  void GridPaintsDataCellsFlushRight() {
    TXlsStringGrid grid;
    grid.resize(300, 120);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetColWidth(0, 60);
    grid.SetColWidth(1, 100);
    grid.SetColWidth(2, 100);
    grid.SetCell(1, 1, QStringLiteral("1,234"));
    grid.SetCell(0, 1, U("公庫"));
    QCOMPARE(grid.Cell(0, 1), U("公庫"));
    QCOMPARE(grid.Cell(1, 1), QStringLiteral("1,234"));
    QCOMPARE(grid.Cell(5, 5), QString());
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    int left = cell.right(), right = cell.left();
    for (int y = cell.top(); y < cell.bottom(); ++y) {
      for (int x = cell.left(); x < cell.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    QVERIFY2(right >= cell.right() - 3, qPrintable(QString::number(right)));
    QVERIFY(left > cell.center().x());
  }

  // Start-up: the splash window first, then title and help, the main window, the options dialog;
  // the splash window goes when the main window becomes active.
  void StartUpOrder() {
    kanaru::test::SettingsFolder folder;
    RecordingNotifier notifier;
    kanaru::CaseState state;
    state.Loan = {1, 2, 3, 4, 5};
    kanaru::ParameterTables tables;
    QStringList seen;
    kanaru::StartedProgram program = kanaru::StartProgram(state, tables, [&](TfmMain& main) -> QDialog* {
      bool splash_shown = false;
      for (QWidget* window : QApplication::topLevelWidgets())
        splash_shown = splash_shown || (window->objectName() == "fmSplash" && window->isVisible());
      seen << QStringLiteral("splash %1").arg(splash_shown);
      seen << QStringLiteral("title ") + QCoreApplication::applicationName();
      seen << QStringLiteral("help %1").arg(kanaru::HelpFile().endsWith(QLatin1String("/help/index.html")));
      seen << QStringLiteral("main shown %1").arg(main.isVisible());
      seen << QStringLiteral("application font ") + QApplication::font().family();
      return RateDialog(main, "0");
    }, &notifier);
    QCOMPARE(seen, (QStringList{"splash 1", U("title カナル"), "help 1", "main shown 0", "application font IPAGothic"}));
    QCOMPARE(QApplication::font(), program.main->font());
    // Without a settings file both step options come back on by their defaults, and their rule
    // clears them again at once: no period is chosen.
    QCOMPARE(notifier.messages, (std::vector<Message>{{Icon::Warning, std::string(kanaru::msg::kAnnuityStepNeeds20)},
                                                      {Icon::Warning, std::string(kanaru::msg::kTreasuryStepNeeds25)}}));
    kanaru::QtForm form(program.main.get());
    QVERIFY(!form.Checked("cbAnnuityStep"));
    QVERIFY(!form.Checked("cbTreasuryStep"));
    QVERIFY(form.Checked("cbAnnuity2Phase"));
    QCOMPARE(state.Loan, (std::array<std::int32_t, 5>{}));
    QVERIFY(program.main->isVisible());
    QCOMPARE(program.main->OptionDialog(), program.options);
    QVERIFY(program.splash);
    QVERIFY(program.splash->isVisible());
    QCOMPARE(program.splash->size(), QSize(247, 61));
    Screenshot(program.splash, "splash.png");
    QApplication::setActiveWindow(program.main.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!program.splash);
  }

  // The headings of the payment grid stand whole in their columns, in both layouts: a heading
  // shows as much of its text in its column as in a column twice as wide.
  void PaymentGridHeadingsStandWhole() {
    Window w;
    auto* grid = w.operator()<TXlsStringGrid>("sgPayment");
    QHeaderView* header = grid->horizontalHeader();
    // The dark pixels of data column `col`'s heading, inside its borders.
    const auto ink = [&](int col) {
      grid->scrollTo(grid->model()->index(0, col - 1));
      QTest::qWait(10);
      const int section = col - 1;
      const QRect cell(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
      const QImage image = header->grab(cell).toImage();
      int count = 0;
      for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x) count += qGray(image.pixel(x, y)) < 96;
      return count;
    };
    for (const bool step : {false, true}) {
      if (step) {
        grid->SetColCount(kanaru::kStepColCount);
        kanaru::SetStepLayout(w.main.Grid());
      }
      for (int col = 2; col < grid->ColCount(); ++col) {
        const int width = grid->ColWidth(col);
        QCOMPARE(width, 91);
        const int shown = ink(col);
        grid->SetColWidth(col, 2 * width);
        const int whole = ink(col);
        grid->SetColWidth(col, width);
        QVERIFY2(whole > 0 && shown == whole,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(grid->Cell(col, 0)).arg(shown).arg(whole)));
      }
      Screenshot(grid, step ? "payment-grid-step.png" : "payment-grid-normal.png");
    }
  }

  // The version dialog shows the file version; its web link (hidden while no address is set)
  // marks itself as used; the help window lists its pages and finds them by their words.
  void VersionDialogAndHelp() {
    kanaru::SetHelpFile(kanaru::FindHelpFile());
    TfmAbout about;
    QCOMPARE(Find<QLabel>(&about, "Version")->text(), QStringLiteral("1.0.0.0"));
    QCOMPARE(about.size(), QSize(314, 190));
    QVERIFY(Find<QPushButton>(&about, "MailTo")->isHidden());
    auto* web = Find<QPushButton>(&about, "WWW");
    QVERIFY(web->isHidden());
    QCOMPARE(web->toolTip(), U("ｶﾅﾙの最新情報を見る。"));
    // The licence the project's LICENSE gives, whole on its line inside the panel.
    QVERIFY(kanaru::test::ReadFile(QStringLiteral(KANARU_SOURCE_DIR "/LICENSE")).simplified().startsWith(
        "GNU GENERAL PUBLIC LICENSE Version 3"));
    auto* licence = Find<QLabel>(&about, "laLicence");
    QCOMPARE(licence->text(), U("ﾗｲｾﾝｽ: GNU GPL 第3版以降 (GPL-3.0-or-later)"));
    QVERIFY(!licence->isHidden());
    QVERIFY(licence->parentWidget()->rect().contains(licence->geometry()));
    QVERIFY(licence->fontMetrics().horizontalAdvance(licence->text()) <= licence->width());
    QCOMPARE(web->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    web->click();
    web->click();
    QCOMPARE(web->palette().color(QPalette::ButtonText), QColor(0x80, 0x00, 0x80));
    Screenshot(&about, "about.png");

    kanaru::HelpWindow help(kanaru::HelpFile());
    QStringList contents;
    auto* tree = Find<QTreeWidget>(&help, "tvContents");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) contents << tree->topLevelItem(i)->text(0);
    QCOMPARE(contents, (QStringList{U("カナルのヘルプ"), U("条件の入力"), U("計算とメニュー"), U("計算結果の見方"),
                                    U("オプション設定"), U("ケースファイルとプラン"), U("返済予定表と繰上返済"),
                                    U("kanaru-calc（コマンドライン）")}));
    QCOMPARE(help.Search(U("偶数")), (QStringList{U("計算結果の見方")}));
    QCOMPARE(help.Search(U("公庫ゆとり 25年")), (QStringList{U("条件の入力")}));
    QCOMPARE(help.Search(U("存在しない言葉")), QStringList());
    QVERIFY(help.Browser()->toPlainText().contains(U("基本の流れ")));
    Screenshot(&help, "help.png");
  }

  // The help speaks of every feature: a search finds the pages of each (half-width and full-width
  // katakana alike), and says so when it finds none.
  void HelpSearchFindsEveryFeature_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("page");
    QTest::newRow("prepayment") << U("繰上返済") << U("返済予定表と繰上返済");
    QTest::newRow("rate change") << U("金利変更 再計算") << U("返済予定表と繰上返済");
    QTest::newRow("plan, full-width") << U("プラン") << U("ケースファイルとプラン");
    QTest::newRow("plan, half-width as the menus write it") << U("ﾌﾟﾗﾝ") << U("ケースファイルとプラン");
    QTest::newRow("case file") << U("ケースファイル 上書き保存") << U("ケースファイルとプラン");
    QTest::newRow("comparison") << U("ﾌﾟﾗﾝ比較") << U("ケースファイルとプラン");
    QTest::newRow("search") << U("最適ﾌﾟﾗﾝの検索 上限") << U("ケースファイルとプラン");
    QTest::newRow("hand-out") << U("資金計画書 PDF") << U("計算とメニュー");
    QTest::newRow("command line") << U("kanaru-calc --pdf") << U("kanaru-calc（コマンドライン）");
    QTest::newRow("menus from the keyboard") << U("F10") << U("計算とメニュー");
  }
  void HelpSearchFindsEveryFeature() {
    QFETCH(QString, words);
    QFETCH(QString, page);
    kanaru::SetHelpFile(kanaru::FindHelpFile());
    kanaru::HelpWindow help(kanaru::HelpFile());
    auto* field = Find<QLineEdit>(&help, "edSearch");
    auto* results = Find<QListWidget>(&help, "lbResults");
    field->setText(words);
    QTest::keyClick(field, Qt::Key_Return);
    QStringList found;
    for (int i = 0; i < results->count(); ++i) found << results->item(i)->text();
    QVERIFY2(found.contains(page), qPrintable(found.join(QLatin1Char('|'))));
    QCOMPARE(help.SearchStatus(), QString());
  }

  void HelpSearchThatFindsNothingSaysSo() {
    kanaru::SetHelpFile(kanaru::FindHelpFile());
    kanaru::HelpWindow help(kanaru::HelpFile());
    help.show();
    auto* field = Find<QLineEdit>(&help, "edSearch");
    field->setText(U("存在しない言葉"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(Find<QListWidget>(&help, "lbResults")->count(), 0);
    QCOMPARE(help.SearchStatus(), U("「存在しない言葉」を含むページは見つかりませんでした。"));
    QVERIFY(!Find<QLabel>(&help, "laSearchStatus")->isHidden());
    help.findChild<QTabWidget*>()->setCurrentIndex(1);
    Screenshot(&help, "help-no-result.png");
    // A search that finds pages takes the message away.
    field->setText(U("繰上返済"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(help.SearchStatus(), QString());
  }

  // Every item of the menus is in the help as the menu shows it, its access key in brackets.
  void HelpNamesEveryMenuItem() {
    Window w;
    kanaru::SetHelpFile(kanaru::FindHelpFile());
    kanaru::HelpWindow help(kanaru::HelpFile());
    QStringList missing;
    for (QAction* menu : w.main.menuBar()->actions()) {
      for (QAction* item : menu->menu()->actions()) {
        // Separators, and the items that name the case's plans and the recent files.
        static const QRegularExpression listed(QStringLiteral("^mi(Plan|Recent)\\d+$"));
        if (!item->objectName().startsWith(QStringLiteral("mi")) || listed.match(item->objectName()).hasMatch()) continue;
        const QString shown = QString(item->text()).remove(QLatin1Char('&'));
        if (help.Search(QStringLiteral("「") + shown).isEmpty()) missing << shown;
      }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('|'))));
  }

  // Esc closes the help window, which stands beside the main window as a window of its own.
  void HelpWindowClosesWithEscape() {
    Window w;
    kanaru::SetHelpFile(kanaru::FindHelpFile());
    w.main.findChild<QAction*>(QStringLiteral("miContent"))->trigger();
    auto* help = w.main.findChild<kanaru::HelpWindow*>(QStringLiteral("fmHelp"));
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(kanaru::test::NotAnOrdinaryWindow(help), QString());
    QApplication::setActiveWindow(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QPointer<kanaru::HelpWindow> watched(help);
    QTest::keyClick(Find<QLineEdit>(help, "edSearch"), Qt::Key_Escape);
    QTRY_VERIFY(watched.isNull() || !watched->isVisible());
  }

  void SplashPictureDecodes() {
    kanaru::InitWindowResources();
    QFile file(QStringLiteral(":/kanaru/splash.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage picture = TfmSplash::DecodeJpeg(file.readAll());
    QCOMPARE(picture.size(), QSize(247, 61));
    QVERIFY(TfmSplash::DecodeJpeg(QByteArray("not a picture")).isNull());
  }
};

KANARU_GUI_TEST_MAIN("main_window_test", MainWindowTest)

}  // namespace
}  // namespace main_window_test

#include "main_window_test.moc"
