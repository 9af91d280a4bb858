// Whole cases on the real windows, created as the program creates them, in a folder holding a copy
// of the delivered settings file: entering a case, splitting the loan, the purchase costs, the
// repayment table; the options dialog writing its sections and a restart reading them back; the
// clear commands with their reactions; failing loan-amount commands.
//
// The expected figures are worked out by hand from the delivered file's tables:
//   price 5000, own funds 300, no employer loan: total 4700.
//   公庫: 東京圏, six floors, household (category = floor space 2 + 1 = 3): "６階建以上3" 1360,
//         first home + 500 = 1860.
//   公庫特別: "特別" 800 + "ゆったり" 500 (over 75 ㎡) = 1300.
//   年金: 厚生年金, 10 years of service: "１０年以上1" 800.
//   年金特別: "１０年以上1" 520.   提携ﾛｰﾝ: 4700 - 4480 = 220.
//   Bonus bounds: 1860 -> 744 - 44 = 700; 1300 -> 520 - 20 = 500; 800 -> 400; 520 -> 260 - 10 =
//   250; 220 -> 110.
//   Costs over 35 years (period band 6) with T = 3160, A = 1320, B = 220:
//     stamp duty 20000 + 20000 + 2000 = 42000;
//     loan fees 31500 + 30000 (A over 1000) + 31500 = 93000;
//     mortgage 13200 + 28930 + 2200 + 19120 = 63450;
//     guarantee 0.0206 x 3160 x 10000 = 650960 -> 650900, + 20614 x 1320 div 100 = 272104,
//       + 20614 x 220 div 100 = 45350: 968354;
//     life premium 2810 x 3160 div 100 = 88796;
//     coverage 18 x 85 = 1530: fire 1530 x 0.0015 x 24.25 x 1000 = 55653.75 -> 55653,
//       earthquake 765 x 0.0175 x 1.0 x 1000 = 13387.5 -> 13387: 69040;
//     registration 30000 + 50000 = 80000; repair fund 300000 copied.
// The instalments were computed with exact rational arithmetic by the payment rules (level
// payments, principal paid carried to 1/10000 yen, ties to even), bonuses 500 (公庫) and 100
// (提携ﾛｰﾝ).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/cp932.h"
#include "tests/support/memory_form.h"
#include "engine/parameter_tables.h"
#include "export/txls_string_grid.h"
#include "settings/ini_file.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/splash.h"
#include "windows/startup.h"
#include "gui_test_support.h"

using kanaru::Message;
using kanaru::RecordingNotifier;
using Icon = Message::Icon;

namespace {

QByteArray Cp932(const char* utf8) { return QByteArray::fromStdString(*kanaru::ToCp932(utf8)); }

using kanaru::test::DeliveredSettings;
using kanaru::test::Find;
using kanaru::test::U;
using kanaru::test::WithModal;

// A folder holding the delivered settings file (or `settings`), current while it lives.
struct SettingsFolder : kanaru::test::SettingsFolder {
  explicit SettingsFolder(const QByteArray& settings = DeliveredSettings()) : kanaru::test::SettingsFolder(settings) {}
};

// The program's windows as the program starts them, in the current directory; messages of the
// main window's commands are recorded once it is up.
struct Program {
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  RecordingNotifier notifier;
  kanaru::StartedProgram started;

  Program() {
    started = kanaru::StartProgram(state, tables, [](TfmMain& main) -> QDialog* { return kanaru::CreateOptionDialog(main); });
    Main().SetNotifier(&notifier);
    QApplication::setActiveWindow(&Main());
    if (!QTest::qWaitForWindowExposed(&Main())) qFatal("main window not exposed");
  }
  ~Program() {
    started.main.reset();
    delete started.splash.data();
  }

  TfmMain& Main() { return *started.main; }
  kanaru::Form& Form() { return Main().MainForm(); }
  kanaru::Form& Options() { return Main().OptionForm(); }

  template <class T = QWidget>
  T* operator()(const char* name) { return Find<T>(&Main(), name); }

  std::string Text(const char* field) { return Form().Text(field); }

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

  // The user's choice of an item with the keyboard, which the list reports as activated.
  void Choose(const char* list, int index) {
    auto* box = (*this).operator()<QComboBox>(list);
    box->setCurrentIndex(index - 1);
    Form().Focus(list);
    QTest::keyClick(box, Qt::Key_Down);
  }

  void Menu(const char* item) { Main().findChild<QAction*>(QString::fromLatin1(item))->trigger(); }

  std::vector<std::string> Texts(const std::vector<const char*>& fields) {
    std::vector<std::string> texts;
    for (const char* field : fields) texts.push_back(Text(field));
    return texts;
  }

  std::vector<int> Maximums() {
    std::vector<int> maximums;
    for (auto box : kanaru::kBonusBoxes) maximums.push_back(Find<QSpinBox>(&Main(), std::string(box).c_str())->maximum());
    return maximums;
  }

  // Rows 0-7 of the payment grid, every column.
  std::vector<QStringList> Table() {
    auto* grid = (*this).operator()<TXlsStringGrid>("sgPayment");
    std::vector<QStringList> rows;
    for (int row = 0; row <= 7; ++row) {
      QStringList cells;
      for (int col = 0; col < grid->ColCount(); ++col) cells << grid->Cell(col, row);
      rows.push_back(cells);
    }
    return rows;
  }

  // The case of the header comment, entered as the user does.
  void EnterCase() {
    Type("edHousePrice", "5000");
    Click("cbOtherPriceAuto");
    Choose("coFloorSpace", 2);
    Form().SetIndex("coLocale", 0);
    Click("cbSixFloor");
    Form().ShowPage("tsHouseTerm2");
    Click("cbStandardRate");
    Click("cbFirstLoan");
    Click("cbHousehold");
    Form().SetIndex("coLenOfService", 2);
    Type("edYearlyIncome", "800");
    Type("edSelfFund", "300");
    Type("edAge", "35");
    Form().SetIndex("coLoanPeriod", 25);
    Form().SetIndex("coFirstUse", 0);
    Form().SetIndex("coSecondUse", 1);
    Form().SetIndex("coThirdUse", 2);
    Form().SetIndex("coFourthUse", 3);
    Click("cbTreasuryLifeInsurance");
    Click("cbEarthquake");
    Type("edBasisRepairPrice", "300000");
  }
};

const std::vector<std::string> kCaseCosts = {"42000", "93000", "63450", "968354", "88796", "69040", "80000", "300000"};
const std::vector<const char*> kCostBoxes = {"edOpStampDuty",     "edOpLoanCharge",    "edOpMortgageRegist",
                                             "edOpSecurityMoney", "edOpLifeInsurance", "edOpFireInsurance",
                                             "edOpRegistration",  "edOpBasisRepairPrice"};
const std::vector<const char*> kLoanBoxes = {"edLoan",    "edTreasury",       "edSpecialTreasury",
                                             "edAnnuity", "edSpecialAnnuity", "edBankLoan"};

const QString kScreenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // A case from the property to the repayment table with the delivered settings.
  void WholeCase() {
    SettingsFolder folder;
    Program p;
    QCOMPARE(p.tables.TreasuryLimitTable[0][6], 1360);
    QCOMPARE(p.Options().Text("edInsuranceUnitPrice"), std::string("18"));

    // Choosing a floor space presets the coverage; a choice set by the program does not.
    QSignalSpy activated(p.operator()<QComboBox>("coFloorSpace"), &QComboBox::activated);
    p.EnterCase();
    QCOMPARE(activated.count(), 1);
    QCOMPARE(p.Form().Index("coFloorSpace"), 2);
    QCOMPARE(p.Text("edFireInsurance"), std::string("1530"));
    p.Form().SetIndex("coFloorSpace", 4);
    QCOMPARE(p.Text("edFireInsurance"), std::string("1530"));
    p.Form().SetIndex("coFloorSpace", 2);
    QVERIFY(!p("edOtherPrice")->isEnabled());
    QCOMPARE(p.notifier.messages, std::vector<Message>{});

    p.Click("btCalcLoan");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(p.Texts(kLoanBoxes), (std::vector<std::string>{"4700", "1860", "1300", "800", "520", "220"}));
    QCOMPARE(p.Maximums(), (std::vector<int>{700, 500, 400, 250, 110}));
    QCOMPARE(p.Texts(kCostBoxes), kCaseCosts);
    QCOMPARE(p.state.LoanTotal, 4700);
    QCOMPARE(p.state.Loan, (std::array<std::int32_t, 5>{1860, 1300, 800, 520, 220}));

    // The bonus spin buttons stop at their bounds.
    auto* bonus = p.operator()<QSpinBox>("edBonusBankLoan");
    bonus->setValue(100);
    bonus->stepBy(1);
    QCOMPARE(bonus->value(), 110);
    bonus->stepBy(1);
    QCOMPARE(bonus->value(), 110);

    p.Type("edBonusTreasury", "500");
    p.Type("edBonusBankLoan", "100");
    p.Type("edParkPrice", "10000");
    p.Type("edManagePrice", "12000");
    p.Type("edRepairPrice", "8000");
    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const std::vector<QStringList> table = {
        {"", "", U("毎月(当初10年)"), U("毎月(11年以降)"), U("ﾎﾞｰﾅｽ(当初10年)"), U("ﾎﾞｰﾅｽ(11年以降)")},
        {U("公庫"), "", "47,893", "56,988", "105,984", "126,260"},
        {U("公庫特別"), "", "52,977", "56,460", "0", "0"},
        {U("年金"), "", "31,057", "31,057", "0", "0"},
        {U("年金特別"), "", "21,101", "21,101", "0", "0"},
        {U("銀行ﾛｰﾝ"), "", "4,213", "4,213", "21,132", "21,132"},
        {U("その他"), "", "30,000", "30,000", "", ""},
        {U("合計"), "", "187,241", "199,819", "127,116", "147,392"},
    };
    QCOMPARE(p.Table(), table);
    QCOMPARE(p.Texts({"edYearlyPayment", "edPaymentRate", "edSumOtherPrice"}),
             (std::vector<std::string>{"2,141,124", "26.76", "1,704,640"}));

    // The clipboard copy: every row from the titles on and every column from the first (the hidden
    // one included), a tab after each cell, CR LF after each row.
    QGuiApplication::clipboard()->clear();
    p.Menu("miCopyClipboard");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QString expected;
    for (const QStringList& row : table) expected += row.join(QLatin1Char('\t')) + QStringLiteral("\t\r\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    if (!kScreenshots.isEmpty()) {
      p.Form().ShowPage("tsHouseTerm");
      QTest::mouseMove(p("btCalcLoan"));
      p.Main().grab().save(QDir(kScreenshots).filePath(QStringLiteral("screenshot.png")));
      p.Form().ShowPage("tsOtherPrice");
      p.Main().grab().save(QDir(kScreenshots).filePath(QStringLiteral("screenshot-costs.png")));
    }

    // The recalculation after an edit: the bank loan takes up the difference.
    p.Type("edTreasury", "1500");
    p.Menu("miRecalcLoan");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(p.Texts(kLoanBoxes), (std::vector<std::string>{"4700", "1500", "1300", "800", "520", "580"}));
    QCOMPARE(p.Maximums(), (std::vector<int>{600, 500, 400, 250, 290}));
    QCOMPARE(p.Text("edYearlyPayment"), std::string());
    QCOMPARE(p.Text("edBonusTreasury"), std::string("0"));
  }

  // OK writes the dialog's sections; a restart reads them back; Cancel brings back the file.
  void OptionsSurviveARestart() {
    SettingsFolder folder;
    {
      Program p;
      QCOMPARE(p.Options().Text("edTreasuryRate"), std::string("2.40"));
      QVERIFY(!p.Form().PageVisible("tsTatemo"));
      WithModal([&] { p.Menu("miOption"); },
                [](QWidget* dialog) {
                  QCOMPARE(dialog->objectName(), QStringLiteral("fmOption"));
                  Find<QLineEdit>(dialog, "edTreasuryRate")->setText(QStringLiteral("2.55"));
                  Find<QLineEdit>(dialog, "edBankLoanRate")->setText(QStringLiteral("2.875"));
                  Find<QLineEdit>(dialog, "edOwnRegistration")->setText(QStringLiteral("31000"));
                  Find<QCheckBox>(dialog, "cbCheckIncome")->setChecked(true);
                  Find<QCheckBox>(dialog, "cbUseTatemo")->setChecked(true);
                  Find<QPushButton>(dialog, "btOK")->click();
                });
      QVERIFY(p.Form().PageVisible("tsTatemo"));
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
    }
    const std::vector<std::string> written = {folder.Read("金利", "住宅金融公庫"), folder.Read("金利", "提携ローン"),
                                              folder.Read("表示保存登記", "保存登記"), folder.Read("設定", "年収の上限"),
                                              folder.Read("設定", "タテモの使用"), folder.Read("公庫保証料", "利率３５年"),
                                              folder.Read("金利", "年金特別30A")};
    QCOMPARE(written, (std::vector<std::string>{"2.55", "2.875", "31000", "1", "1", "2.06", "3.67"}));

    // The restart: both windows read the file again.
    Program again;
    QCOMPARE(again.Options().Text("edTreasuryRate"), std::string("2.55"));
    QCOMPARE(again.Options().Text("edBankLoanRate"), std::string("2.875"));
    QCOMPARE(again.Options().Text("edOwnRegistration"), std::string("31000"));
    QVERIFY(again.Options().Checked("cbCheckIncome"));
    QVERIFY(again.Form().PageVisible("tsTatemo"));
    QCOMPARE(again.operator()<QTabWidget>("pcTerm")->currentWidget()->objectName(), QStringLiteral("tsTatemo"));
    QVERIFY(again.tables.TreasuryGuaranteeRate[6] == 2.06L / 100);

    // Cancel undoes the edits since the last OK.
    WithModal([&] { again.Menu("miOption"); },
              [](QWidget* dialog) {
                Find<QLineEdit>(dialog, "edTreasuryRate")->setText(QStringLiteral("9.99"));
                Find<QCheckBox>(dialog, "cbCheckIncome")->setChecked(false);
                Find<QPushButton>(dialog, "btCancel")->click();
              });
    QCOMPARE(again.Options().Text("edTreasuryRate"), std::string("2.55"));
    QVERIFY(again.Options().Checked("cbCheckIncome"));
    QCOMPARE(folder.Read("金利", "住宅金融公庫"), std::string("2.55"));
  }

  // The clear commands on the computed case, with the reactions they set off.
  void ClearCommands() {
    SettingsFolder folder;
    Program p;
    p.EnterCase();
    p.Click("btCalcLoan");
    p.Type("edBonusTreasury", "500");
    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});

    // The attached loan: selecting it enables its two amounts.
    p.Form().ShowPage("tsHouseTerm2");
    p.Click("rbAddTreasury");
    QVERIFY(p("edAddTreasury")->isEnabled() && p("edAddSpecialTreasury")->isEnabled());
    p.Type("edAddTreasury", "1000");
    p.Click("rbUseTreasury");
    QVERIFY(!p("edAddTreasury")->isEnabled() && !p("edAddSpecialTreasury")->isEnabled());
    QCOMPARE(p.Text("edAddTreasury"), std::string("1000"));
    p.Click("rbAddTreasury");

    p.Menu("miClearHouseTerm");
    QVERIFY(p.Form().Checked("rbNoTreasury"));
    QVERIFY(!p.Form().Checked("rbAddTreasury"));
    QVERIFY(!p("edAddTreasury")->isEnabled() && !p("edAddSpecialTreasury")->isEnabled());
    QCOMPARE(p.Texts({"edHousePrice", "edAddTreasury", "edFireInsurance"}), (std::vector<std::string>{"", "", "1530"}));
    QCOMPARE(p.Form().Index("coFloorSpace"), -1);
    QVERIFY(!p.Form().Checked("cbSixFloor") && !p.Form().Checked("cbStandardRate"));
    QVERIFY(p.Form().Checked("cbOtherPriceAuto"));
    QVERIFY(!p("edOtherPrice")->isEnabled());

    p.Menu("miClearPurchaser");
    QCOMPARE(p.Texts({"edYearlyIncome", "edSelfFund", "edAge"}), (std::vector<std::string>{"", "", ""}));
    QCOMPARE(p.Form().Index("rgAnnuity"), -1);
    QCOMPARE(p.Form().Index("coLenOfService"), -1);
    QVERIFY(!p.Form().Checked("cbFirstLoan") && !p.Form().Checked("cbHousehold"));

    p.Menu("miClearLoan");
    for (const char* list : {"coLoanPeriod", "coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse"})
      QVERIFY2(p.Form().Index(list) == -1, list);

    p.Menu("miClearBonusPlan");
    QCOMPARE(p.Text("edBonusTreasury"), std::string("0"));
    QCOMPARE(p.Maximums(), (std::vector<int>{700, 500, 400, 250, 110}));

    p.Menu("miClearLoanPlan");
    QCOMPARE(p.Texts(kLoanBoxes), (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));
    QCOMPARE(p.Maximums(), (std::vector<int>{9999, 9999, 9999, 9999, 9999}));

    p.Menu("miClearOtherPrice");
    QCOMPARE(p.Texts(kCostBoxes), (std::vector<std::string>(8, "0")));
    QCOMPARE(p.Text("edSumOtherPrice"), std::string("1,704,640"));

    p.Menu("miClearResult");
    const std::vector<QStringList> table = p.Table();
    QCOMPARE(table[1], (QStringList{U("公庫"), "", "", "", "", ""}));
    QCOMPARE(table[7], (QStringList{U("合計"), "", "", "", "", ""}));
    QCOMPARE(table[0].at(2), U("毎月(当初10年)"));
    QCOMPARE(p.Texts({"edYearlyPayment", "edPaymentRate", "edSumOtherPrice"}),
             (std::vector<std::string>{"", "", "1,704,640"}));
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
  }

  // cbOtherPriceAuto: the manual cost box is disabled and drawn in the inactive-caption colour,
  // whether the user or the program checks it, and comes back with the window colour.
  void AutomaticCostsBox() {
    SettingsFolder folder;
    Program p;
    auto* edit = p.operator()<QLineEdit>("edOtherPrice");
    const QColor normal = edit->grab().toImage().pixelColor(edit->width() / 2, edit->height() / 2);
    p.Click("cbOtherPriceAuto");
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->grab().toImage().pixelColor(edit->width() / 2, edit->height() / 2),
             QColor(kanaru::kInactiveCaptionColour));
    p.Click("cbOtherPriceAuto");
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->grab().toImage().pixelColor(edit->width() / 2, edit->height() / 2), normal);
    p.Form().SetChecked("cbOtherPriceAuto", true);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->grab().toImage().pixelColor(edit->width() / 2, edit->height() / 2),
             QColor(kanaru::kInactiveCaptionColour));
  }

  // Failing loan-amount commands: the message, the page and the focus; nothing else changes.
  void FailingLoanAmountCommands() {
    SettingsFolder folder;
    Program p;
    p.EnterCase();
    p.Click("btCalcLoan");
    const std::vector<std::string> computed = p.Texts(kLoanBoxes);

    p.Type("edSelfFund", "305");
    p.Form().ShowPage("tsLoan");
    p.Form().ShowPage("tsOtherPrice");
    p.Click("btCalcLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Warning, "総借入額が10万円単位となるように自己資金を設定してください。"}}));
    QCOMPARE(p.operator()<QTabWidget>("pcTerm")->currentWidget()->objectName(), QStringLiteral("tsPurchaser"));
    QCOMPARE(QApplication::focusWidget(), p("edSelfFund"));
    QCOMPARE(p.Texts(kLoanBoxes), computed);

    // An empty yearly income does not convert.
    p.notifier.messages.clear();
    p.Type("edSelfFund", "300");
    p.Type("edYearlyIncome", "");
    p.Click("btCalcLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Warning, "金額の指定が正しくない個所があります。"}}));
    QCOMPARE(p.Texts(kLoanBoxes), computed);

    // A priority list reached with nothing chosen: the amount boxes show 0.
    p.notifier.messages.clear();
    p.Type("edYearlyIncome", "800");
    p.Form().SetIndex("coThirdUse", -1);
    p.Menu("miLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Warning, "返済方法ﾀﾌﾞの優先順位を設定してください。"}}));
    QCOMPARE(p.Texts(kLoanBoxes), (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));

    // The recalculation's total not in units of 10: the loan page and edLoan.
    p.notifier.messages.clear();
    p.Form().SetIndex("coThirdUse", 2);
    p.Click("btCalcLoan");
    p.Type("edLoan", "4705");
    p.Form().ShowPage("tsOtherPrice");
    p.Form().Focus("edHousePrice");
    p.Menu("miRecalcLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Warning, "借入総額は10万円単位となるように設定してください。"}}));
    QCOMPARE(p.operator()<QTabWidget>("pcLoanPlan")->currentWidget()->objectName(), QStringLiteral("tsLoanPlan"));
    QCOMPARE(QApplication::focusWidget(), p("edLoan"));

    // Unguarded conversions reach the general error box: the recalculation's price and the
    // purchase costs' coverage (the items before it keep their new values).
    p.notifier.messages.clear();
    p.Type("edLoan", "4700");
    p.Type("edHousePrice", "5OOO");
    p.Menu("miRecalcLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Error, "'5OOO' は正しい整数値ではありません。"}}));
    p.notifier.messages.clear();
    p.Type("edHousePrice", "5000");
    p.Type("edFireInsurance", "");
    p.Click("btCalcLoan");
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Icon::Error, "'' は正しい整数値ではありません。"}}));
    QCOMPARE(p.Texts(kCostBoxes),
             (std::vector<std::string>{"42000", "93000", "63450", "968354", "88796", "0", "0", "0"}));
  }

  // A settings file that fails while the main window reads it: the error box, the tables read
  // before the failure, and the window opens.
  void SettingsReadErrorAtCreation() {
    QByteArray settings = DeliveredSettings();
    const QByteArray key = Cp932("利率２０年=1.48");
    QVERIFY(settings.contains(key));
    settings.replace(key, Cp932("利率２０年="));
    SettingsFolder folder(settings);
    kanaru::CaseState state;
    kanaru::ParameterTables tables;
    RecordingNotifier notifier;
    TfmMain main(state, tables, &notifier);
    QCOMPARE(notifier.messages, (std::vector<Message>{{Icon::Error, "設定ファイル(Kanaru.ini)読み込み時にエラーが発生しました。"}}));
    QVERIFY(tables.TreasuryGuaranteeRate[2] == 1.20L / 100);
    QVERIFY(tables.TreasuryGuaranteeRate[3] == 0.0L);
    QCOMPARE(tables.BankGuaranteeTable[6], 0);
    QCOMPARE(tables.TreasuryLimitTable[3][7], 1310);
    QCOMPARE(main.findChild<QTabWidget*>(QStringLiteral("pcTerm"))->currentWidget()->objectName(),
             QStringLiteral("tsHouseTerm"));
  }
};

KANARU_GUI_TEST_MAIN(EndToEndTest)

#include "end_to_end_test.moc"
