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
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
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
#include "tests/support/report_case.h"
#include "engine/messages.h"
#include "engine/parameter_tables.h"
#include "engine/schedule.h"
#include "export/core/spreadsheet_program.h"
#include "windows/desktop_spreadsheet.h"
#include "windows/txls_string_grid.h"
#include "settings/ini_file.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/splash.h"
#include "windows/startup.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace end_to_end_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;
using Icon = Message::Icon;

namespace {

QByteArray Cp932(const char* utf8) { return QByteArray::fromStdString(*kanaru::ToCp932(utf8)); }

using kanaru::test::DeliveredSettings;
using kanaru::test::Find;
using kanaru::test::U;
using kanaru::test::WithModal;

// The delivered settings with the property database not in use.
QByteArray WithoutPropertyDatabase() {
  QByteArray settings = DeliveredSettings();
  const QByteArray on = Cp932("\r\nタテモの使用=1\r\n");
  if (!settings.contains(on)) qFatal("the delivered settings do not use the property database");
  return settings.replace(on, Cp932("\r\nタテモの使用=0\r\n"));
}

// A folder holding the delivered settings file (or `settings`), current while it lives.
struct SettingsFolder : kanaru::test::SettingsFolder {
  explicit SettingsFolder(const QByteArray& settings = DeliveredSettings()) : kanaru::test::SettingsFolder(settings) {}
};

// The program's windows with the figures this test reads and the case it enters.
struct Program : kanaru::test::Program {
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

  // The bonus shares and monthly costs of the header comment's case, then the repayment command.
  void EnterPlanAndCompute() {
    Type("edBonusTreasury", "500");
    Type("edBonusBankLoan", "100");
    Type("edParkPrice", "10000");
    Type("edManagePrice", "12000");
    Type("edRepairPrice", "8000");
    Click("btCalc");
  }

  // The case of the header comment, entered as the user does.
  void EnterCase() {
    Type("edHousePrice", "5000");
    Set("cbOtherPriceAuto", true);
    Choose("coFloorSpace", 2);
    Form().SetIndex("coLocale", 0);
    Set("cbSixFloor", true);
    Form().ShowPage("tsHouseTerm2");
    Click("rbUseTreasury");
    Set("cbStandardRate", true);
    Set("cbFirstLoan", true);
    Set("cbHousehold", true);
    Form().SetIndex("coLenOfService", 2);
    Form().SetIndex("rgAnnuity", 0);
    Set("cbTreasuryTogether", false);
    Type("edYearlyIncome", "800");
    Type("edSelfFund", "300");
    Type("edAge", "35");
    Form().SetIndex("coLoanPeriod", 25);
    Form().SetIndex("coFirstUse", 0);
    Form().SetIndex("coSecondUse", 1);
    Form().SetIndex("coThirdUse", 2);
    Form().SetIndex("coFourthUse", 3);
    Set("cbAnnuity2Phase", false);
    Set("cbTreasuryLifeInsurance", true);
    Set("cbEarthquake", true);
    Type("edBasisRepairPrice", "300000");
  }
};

const std::vector<std::string> kCaseCosts = {"42000", "93000", "63450", "968354", "88796", "69040", "80000", "300000"};
const std::vector<const char*> kCostBoxes = {"edOpStampDuty",     "edOpLoanCharge",    "edOpMortgageRegist",
                                             "edOpSecurityMoney", "edOpLifeInsurance", "edOpFireInsurance",
                                             "edOpRegistration",  "edOpBasisRepairPrice"};
const std::vector<const char*> kLoanBoxes = {"edLoan",    "edTreasury",       "edSpecialTreasury",
                                             "edAnnuity", "edSpecialAnnuity", "edBankLoan"};


// The facts tests/export/read_xlsx.py prints about a workbook, one a line.
QStringList ReadWorkbook(const std::filesystem::path& file) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(KANARU_SOURCE_DIR "/tests/export/read_xlsx.py"), QString::fromStdString(file.string())});
  if (!python.waitForFinished(60000) || python.exitCode() != 0) qFatal("read_xlsx.py failed");
  return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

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

    p.EnterPlanAndCompute();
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

  // The case typed is saved at close and comes back at the next start, with no message; the period
  // restored is the one the income rule then uses.
  void CaseSurvivesARestart() {
    SettingsFolder folder;
    const std::vector<const char*> texts = {"edHousePrice", "edYearlyIncome", "edSelfFund", "edAge",
                                            "edBasisRepairPrice", "edFireInsurance"};
    const std::vector<const char*> lists = {"coFloorSpace", "coLocale", "coLenOfService", "rgAnnuity",
                                            "coLoanPeriod", "coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse"};
    const std::vector<const char*> boxes = {"cbOtherPriceAuto", "cbSixFloor", "rbUseTreasury", "cbStandardRate",
                                            "cbFirstLoan", "cbHousehold", "cbTreasuryTogether", "cbAnnuity2Phase",
                                            "cbTreasuryLifeInsurance", "cbEarthquake", "cbTreasuryStep"};
    std::vector<std::string> typed;
    std::vector<int> chosen;
    std::vector<bool> checked;
    {
      Program p;
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
      p.EnterCase();
      p.Form().SetIndex("coFloorSpace", 5);  // 6 and the 25-year steps of the corporation
      p.Set("cbTreasuryStep", true);
      typed = p.Texts(texts);
      for (const char* list : lists) chosen.push_back(p.Form().Index(list));
      for (const char* box : boxes) checked.push_back(p.Form().Checked(box));
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
      p.Click("btExit");
      QVERIFY(!p.Main().isVisible());
    }
    QCOMPARE(folder.Read("返済方法", "返済期間"), std::string("25"));
    QCOMPARE(folder.Read("物件条件項目", "住居価格"), std::string("5000"));
    QCOMPARE(folder.Read("購入者条件項目", "年齢"), std::string("35"));
    Program again;
    QCOMPARE(again.notifier.messages, std::vector<Message>{});
    QCOMPARE(again.Texts(texts), typed);
    for (std::size_t i = 0; i < lists.size(); ++i) QCOMPARE(again.Form().Index(lists[i]), chosen[i]);
    for (std::size_t i = 0; i < boxes.size(); ++i) QCOMPARE(again.Form().Checked(boxes[i]), bool(checked[i]));
    QCOMPARE(again.state.LastLoanPeriodIndex, 25);
    QVERIFY(!again("edOtherPrice")->isEnabled());
  }

  // A settings file with hostile saved conditions starts the program with only the messages their
  // defaults call for, and the next close writes a whole file again.
  void HostileSavedConditions() {
    QFile fixture(QStringLiteral(KANARU_TEST_DATA "/settings/case_hostile.ini"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    SettingsFolder folder(fixture.readAll());
    {
      Program p;
      // "年金ステップ=yes" and an empty "公庫ゆとり" take their default (on), which the period of
      // index 99 (no choice, 9 years) does not allow.
      QCOMPARE(p.notifier.messages,
               (std::vector<Message>{{Icon::Warning, std::string(kanaru::msg::kAnnuityStepNeeds20)},
                                     {Icon::Warning, std::string(kanaru::msg::kTreasuryStepNeeds25)}}));
      QCOMPARE(p.Form().Index("coLoanPeriod"), -1);
      QCOMPARE(p.state.LastLoanPeriodIndex, 99);
      QCOMPARE(p.Form().Index("coThirdUse"), 2);
      QCOMPARE(p.Form().Index("rgAnnuity"), 2);
      QCOMPARE(p.Text("edTatemoName").size(), std::size_t{2047 * 3});
      QVERIFY(p.Form().Checked("rbUseTreasury"));
      p.notifier.messages.clear();
      p.Main().close();
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
    }
    QCOMPARE(folder.Read("返済方法", "返済期間"), std::string("-1"));
    QCOMPARE(folder.Read("購入者条件項目", "年齢"), std::string("abc"));
    QCOMPARE(folder.Read("物件条件項目", "住宅金融公庫付"), std::string("1"));
  }

  // With the income rule on, the corporation loan follows the period the user chose: income 500万円,
  // rate 2.0%, an attached loan of 3000万円 and a total of 3000万円.
  void IncomeRuleFollowsThePeriodChosen_data() {
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("treasury");
    QTest::newRow("20 years") << 20 << "1640";
    QTest::newRow("35 years") << 35 << "2510";
    QTest::newRow("10 years") << 10 << "900";
  }
  void IncomeRuleFollowsThePeriodChosen() {
    QFETCH(int, years);
    QFETCH(QString, treasury);
    SettingsFolder folder;
    Program p;
    p.Options().SetText("edTreasuryRate", "2.0");
    p.Options().SetChecked("cbCheckIncome", true);
    p.Options().SetChecked("cb80Check", false);
    p.Type("edHousePrice", "3000");
    p.Form().SetIndex("coLocale", 0);
    p.Form().SetIndex("coLenOfService", 2);
    p.Form().ShowPage("tsHouseTerm2");
    p.Click("rbAddTreasury");
    p.Type("edAddTreasury", "3000");
    p.Type("edAddSpecialTreasury", "0");
    p.Type("edSelfFund", "0");
    p.Type("edOfficeFinance", "0");
    p.Type("edYearlyIncome", "500");
    p.Type("edAge", "30");
    p.Choose("coLoanPeriod", years - 10);
    QCOMPARE(p.state.LastLoanPeriodIndex, years - 10);
    p.Click("btCalcLoan");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(QString::fromStdString(p.Text("edTreasury")), treasury);
  }

  // OK writes the dialog's sections; a restart reads them back; Cancel brings back the file.
  void OptionsSurviveARestart() {
    SettingsFolder folder(WithoutPropertyDatabase());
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
    p.Form().SetChecked("cbOtherPriceAuto", false);  // on by default at a first start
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

    // An empty yearly income does not convert (leaving the field would have made it "0").
    p.notifier.messages.clear();
    p.Type("edSelfFund", "300");
    p.Form().SetText("edYearlyIncome", "");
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

  // The case of the header comment reported through "Excelにｺﾋﾟｰ" in both layouts, into workbooks
  // written as the program writes them, read back with openpyxl. With KANARU_SCREENSHOTS set the
  // two workbooks are kept there (report-normal.xlsx, report-step.xlsx) to be looked at.
  void SpreadsheetReportOfTheCase() {
    SettingsFolder folder;
    Program p;
    QTemporaryDir temp;
    kanaru::test::RecordingOpener opener;
    kanaru::SpreadsheetProgram program(opener, KanaruXlsxWrite, temp.path().toStdString());
    kanaru::SetDesktopSpreadsheet(&program);
    // What the user had copied stays on the clipboard through the reports.
    QGuiApplication::clipboard()->setText(U("控えのメモ"));
    p.EnterCase();
    p.Click("btCalcLoan");
    p.EnterPlanAndCompute();
    auto report = [&](const char* name) {
      WithModal([&] { p.Click("btExcel"); },
                [&](QWidget* prompt) {
                  Find<QLineEdit>(prompt, "edHouseName")->setText(U(name));
                  Find<QPushButton>(prompt, "btOK")->click();
                });
    };
    report("本町");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(opener.opened.size(), std::size_t{1});
    const QStringList normal = ReadWorkbook(opener.opened[0]);
    const QString thin = QStringLiteral("|thin,thin,thin,thin|FF000000"), plain = QStringLiteral("|-|None,None,None,None|-");
    for (const QString& fact : {U("sheet=本町"), U("header=&A"), U("orientation=landscape"),
                                U("cell C8=n|47893|#,##0|FFFFFFCC") + thin, U("cell F14=n|147392|#,##0|FFFFFFCC") + thin,
                                U("cell B8=n|1860|General|FFFFFFCC") + thin, U("cell B14=f|=SUM(B8:B13)|General|FFFFFFCC") + thin,
                                U("cached B14=4700"), U("cell B5=n|35|General") + plain, U("cell F16=n|2141124|#,##0") + plain,
                                U("cell F17=n|26.76|General") + plain, U("cell B24=n|968354|General") + plain,
                                U("cell I1=s|利用可|General") + plain, U("cell I2=s|はい|General") + plain})
      QVERIFY2(normal.contains(fact), qPrintable(fact));
    QVERIFY(!normal.filter(QRegularExpression(U("^cell G8=n\\|[0-9.]+\\|0.00_ \\|FFFFFFCC"))).isEmpty());
    // The results of the calculation give the second sheet: the schedule window's table, figures as
    // numbers, with the balance chart; the workbook opens on the first sheet.
    const auto schedule = kanaru::ScheduleTable(kanaru::BuildSchedule(*p.Main().Grid().Results()));
    const std::size_t last = schedule.size() - 1;
    auto number = [](std::string text) {
      std::erase(text, ',');
      return U(text);
    };
    for (const QString& fact : {U("sheets=2"), U("active=本町"), U("sheet2 sheet=返済予定表"),
                                U("chart1 sheet=返済予定表"), U("chart1 kind=barChart|stacked"),
                                U("sheet2 cell A1=s|年|General|FFC0C0C0") + thin,
                                U("sheet2 cell A2=s|1年目|General|FFC0C0C0") + thin,
                                U("sheet2 cell B1=s|") + U(schedule[0][1]) + U("|General|FFC0C0C0") + thin,
                                U("sheet2 cell B2=n|") + number(schedule[1][1]) + U("|#,##0|FFFFFFCC") + thin,
                                U("sheet2 cell A%1=s|合計|General|FFC0C0C0").arg(last + 1) + thin})
      QVERIFY2(normal.contains(fact), qPrintable(fact));

    // The step layout: the table fills A to H, the rates I and J, the yearly block G16:I17.
    p.Click("cbTreasuryStep");
    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    report("本町");
    QCOMPARE(opener.opened.size(), std::size_t{2});
    const QStringList step = ReadWorkbook(opener.opened[1]);
    for (const QString& fact : {U("sheet=本町"), U("cell I7=s|金利[%](当初10年間)|General|FFC0C0C0") + thin,
                                U("cell J7=s|金利[%](11年以降)|General|FFC0C0C0") + thin,
                                U("cell B14=f|=SUM(B8:B13)|General|FFFFFFCC") + thin, U("cached B14=4700"),
                                U("cell G16=s|年間返済額|General|FFC0C0C0|thin,thin,thin,thin|-"),
                                U("cell G17=s|返済負担率|General|FFC0C0C0|thin,thin,thin,thin|-"),
                                U("cell F2=s|使用する|General") + plain})
      QVERIFY2(step.contains(fact), qPrintable(fact));

    if (!kScreenshots.isEmpty()) {
      for (auto [index, name] : {std::pair{0, "report-normal.xlsx"}, std::pair{1, "report-step.xlsx"}}) {
        const QString target = QDir(kScreenshots).filePath(QString::fromLatin1(name));
        QFile::remove(target);
        QFile::copy(QString::fromStdString(opener.opened[static_cast<std::size_t>(index)].string()), target);
      }
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), U("控えのメモ"));
    kanaru::SetDesktopSpreadsheet(nullptr);
  }
};

KANARU_GUI_TEST_MAIN("end_to_end_test", EndToEndTest)

}  // namespace
}  // namespace end_to_end_test

#include "end_to_end_test.moc"
