// Customer case files and plans on the real window: new, open, save, the recent files, the plan
// menu, the caption, the questions about unsaved changes, hostile files, saves killed at any
// moment, and the plan comparison window against kanaru-calc.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QWindow>
#include <QTest>
#include <QLocale>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/plan_comparison.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "windows/txls_string_grid.h"
#include "calc/handout.h"
#include "engine/case_form.h"
#include "gui_test_support.h"
#include "tests/support/main_fields.h"
#include "settings/case_document.h"
#include "settings/case_file.h"
#include "windows/case_dialogs.h"
#include "windows/compare_window.h"
#include "windows/qt_form.h"
#include "windows/schedule_window.h"

// The names of this test, apart from those of the others built with it.
namespace case_window_test {
namespace {

using kanaru::Message;
using kanaru::SaveAnswer;
using kanaru::test::Find;
using kanaru::test::Program;
using kanaru::test::ReadFile;
using kanaru::test::SettingsFolder;
using kanaru::test::U;
using Icon = Message::Icon;

namespace {

const QString kScreenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

void Screenshot(QWidget* widget, const char* name) {
  if (!kScreenshots.isEmpty()) widget->grab().save(QDir(kScreenshots).filePath(QString::fromLatin1(name)));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

QByteArray Sample() { return ReadFile(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru")); }

using kanaru::test::ScriptedDialogs;

// The program started in a folder holding the delivered settings file, its case questions
// scripted.
struct Started {
  SettingsFolder folder{kanaru::test::DeliveredSettings()};
  ScriptedDialogs dialogs;
  std::unique_ptr<Program> program;

  explicit Started(const QString& caseFile = {}) { Start(caseFile); }
  void Start(const QString& caseFile = {}) {
    program = std::make_unique<Program>(caseFile);
    Main().SetCaseDialogs(&dialogs);
  }
  Program& P() { return *program; }
  TfmMain& Main() { return program->Main(); }
  kanaru::Form& Form() { return program->Form(); }
  // The caption as the desktop shows it.
  QString Caption() { return Main().windowHandle() ? Main().windowHandle()->title() : Main().windowTitle(); }
  QString Path(const char* name) { return folder.dir.filePath(U(name)); }
  void Menu(const char* item) { program->Menu(item); }
  QAction* Item(const char* name) { return Main().findChild<QAction*>(QString::fromLatin1(name)); }
  std::vector<Message>& Messages() { return program->notifier.messages; }
};

using Fields = kanaru::test::MainFields;
using kanaru::test::FieldsOf;

QString Differences(const Fields& expected, const Fields& actual) { return U(kanaru::test::Differences(expected, actual)); }

QStringList GridTexts(TfmMain& main) {
  QStringList cells;
  kanaru::PaymentGrid& grid = main.Grid();
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) cells << U(grid.Cell(col, row));
  return cells;
}

// A plan typed as a consultant types it: the purchaser, the property, the repayment method.
void TypePlan(Started& s, int period, std::array<int, 4> priorities, const char* ownFunds) {
  kanaru::Form& f = s.Form();
  f.SetText("edHousePrice", "3500");
  f.SetIndex("coFloorSpace", 2);
  f.SetIndex("coLocale", 0);
  f.SetText("edYearlyIncome", "650");
  f.SetText("edSelfFund", ownFunds);
  f.SetText("edAge", "35");
  f.SetIndex("coLenOfService", 2);
  f.SetIndex("rgAnnuity", 0);
  f.SetIndex("coLoanPeriod", period);
  const char* lists[] = {"coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse"};
  for (int i = 0; i < 4; ++i) f.SetIndex(lists[i], priorities[i]);
}

QString ItemsOf(QMenu* menu) {
  QStringList items;
  for (QAction* item : menu->actions()) {
    if (item->isSeparator()) {
      items << QStringLiteral("-");
      continue;
    }
    QString entry = item->objectName() + QLatin1Char(' ') + item->text();
    if (item->isCheckable()) entry += item->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
    if (!item->isEnabled()) entry += QStringLiteral(" (off)");
    items << entry;
  }
  return items.join(QLatin1Char('|'));
}

QMenu* MenuOf(TfmMain& main, const char* item) {
  return qobject_cast<QMenu*>(main.findChild<QAction*>(QString::fromLatin1(item))->parent());
}

// kanaru-calc on a case file, its plans.
QJsonArray CalcPlans(const QString& caseFile) {
  QProcess process;
  process.start(QStringLiteral(KANARU_CALC), {caseFile});
  if (!process.waitForFinished(60000)) qFatal("kanaru-calc did not finish");
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object()[QStringLiteral("plans")].toArray();
}

// What the comparison must show for one plan of kanaru-calc's output, by the rules of the
// comparison: the calculator's fields, grid and schedule as the windows show them.
QStringList ExpectedColumn(const QJsonObject& plan) {
  const QJsonObject fields = plan["fields"].toObject();
  const int period = fields["coLoanPeriod"].toInt();
  const QString years = period >= 0 ? QString::number(period + 10) + U("年") : QString();
  QStringList notes;
  for (const auto& m : plan["messages"].toArray())
    notes << m.toObject()["text"].toString().replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QStringList column(19);
  column[0] = plan["name"].toString();
  column[1] = years;
  column[18] = notes.join(QLatin1Char(' '));
  if (!plan["stopped"].isNull()) return column;
  int row = 2;
  for (const char* field : {"edLoan", "edTreasury", "edSpecialTreasury", "edAnnuity", "edSpecialAnnuity", "edBankLoan"})
    column[row++] = fields[QLatin1String(field)].toString();
  const QJsonArray totals = plan["grid"].toArray()[7].toArray();
  const int half = (totals.size() - 2) / 2;
  const auto firstAndHighest = [&](int from, int count, int at) {
    column[at] = totals[from].toString();
    qint64 best = -1;
    for (int c = from; c < from + count; ++c) {
      const qint64 value = totals[c].toString().remove(QLatin1Char(',')).toLongLong();
      if (value > best) {
        best = value;
        column[at + 1] = totals[c].toString();
      }
    }
  };
  firstAndHighest(2, half, 8);
  firstAndHighest(2 + half, half, 10);
  column[12] = fields["edYearlyPayment"].toString();
  column[13] = fields["edPaymentRate"].toString();
  column[14] = fields["edSumOtherPrice"].toString();
  const QJsonObject schedule = plan["schedule"].toObject();
  column[15] = QLocale(QLocale::English).toString(qint64(schedule["totalRepayment"].toDouble()));
  column[16] = QLocale(QLocale::English).toString(qint64(schedule["totalInterest"].toDouble()));
  column[17] = QString::number(fields["edAge"].toString().toInt() + period + 10) + U("歳");
  return column;
}

QStringList ShownColumn(QTableWidget* grid, int col) {
  QStringList cells;
  for (int row = 0; row < grid->rowCount(); ++row) cells << (grid->item(row, col) ? grid->item(row, col)->text() : QString());
  return cells;
}

// The case files of the comparison's table of plans.
QByteArray PlanFile(const QList<QByteArray>& plans) {
  QByteArray bytes = "[案件]\nプラン数=" + QByteArray::number(plans.size()) + "\n";
  for (int i = 0; i < plans.size(); ++i) {
    QByteArray plan = plans[i];
    const QByteArray prefix = "[プラン" + QByteArray::number(i + 1) + "/";
    bytes += "[プラン" + QByteArray::number(i + 1) + "]\n名前=案" + QByteArray::number(i + 1) + "\n";
    bytes += plan.replace("[", prefix);
  }
  return bytes;
}

const char* const kPurchaser =
    "[購入者条件項目]\n年金=0\n勤続年数=2\n年収=720\n自己資金=800\n年齢=38\n"
    "[物件条件項目]\n住居価格=4200\n専有面積=3\n地域=1\n駐車料金=15000\n管理費=9800\n修繕積立金=7400\n住宅金融公庫付=1\n";

QByteArray Repayment(int period, const char* priorities, bool treasuryStep, bool annuityStep) {
  QByteArray bytes = "[返済方法]\n返済期間=" + QByteArray::number(period) + "\n";
  const QList<QByteArray> order = QByteArray(priorities).split(',');
  const char* keys[] = {"優先順位１", "優先順位２", "優先順位３", "優先順位４"};
  for (int i = 0; i < 4; ++i) bytes += QByteArray(keys[i]) + "=" + order[i] + "\n";
  bytes += "年金ステップ=" + QByteArray(annuityStep ? "1" : "0") + "\n公庫ゆとり=" + QByteArray(treasuryStep ? "1" : "0") +
           "\n年金2段階金利=1\n";
  return bytes;
}

}  // namespace

class CaseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // The file menu's case commands above miExcel, the plan menu with one item per plan, their
  // shortcuts, and the caption of a first start.
  void MenusAndTheFirstCaption() {
    Started s;
    QCOMPARE(s.Caption(), U("ｶﾅﾙ"));
    QCOMPARE(ItemsOf(MenuOf(s.Main(), "miNew")),
             U("miNew 新規作成(&N)|miOpen 開く(&O)...|miSave 上書き保存(&S)|miSaveAs 名前を付けて保存(&A)...|"
               "miCaseDetails ｹｰｽ情報(&I)...|miRecent 最近使ったﾌｧｲﾙ(&R) (off)|-|miExcel Excelにｺﾋﾟｰ(&E)...|"
               "miPrintHandout 資金計画書の印刷(&P)... (off)|miSaveHandout 資金計画書のPDF保存(&D)... (off)|-|"
               "miExit 終了(&X)"));
    QCOMPARE(ItemsOf(MenuOf(s.Main(), "miAddPlan")),
             U("miAddPlan ﾌﾟﾗﾝの追加(&A)|miRenamePlan ﾌﾟﾗﾝ名の変更(&R)...|miDeletePlan ﾌﾟﾗﾝの削除(&D) (off)|"
               "miComparePlans ﾌﾟﾗﾝの比較(&C)...|miFindPlans 最適ﾌﾟﾗﾝの検索(&F)...|-|miPlan1 &1 ﾌﾟﾗﾝ1 [x]"));
    QCOMPARE(s.Item("miNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(s.Item("miOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(s.Item("miSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(s.Item("miNew")->statusTip(), U("新しいｹｰｽを作成します。"));
    QCOMPARE(s.Messages(), std::vector<Message>{});
  }

  // A consultant starts a new case, builds three plans, compares them, saves the file, closes,
  // double-clicks the file and finds every plan as it was.
  void ThreePlansSavedClosedAndOpenedAgain() {
    Started s;
    const QString path = s.Path("山田様 𠮷.kanaru");
    s.Menu("miNew");
    QCOMPARE(s.Caption(), U("ｶﾅﾙ"));
    std::vector<Fields> plans;
    TypePlan(s, 25, {0, 1, 2, 3}, "700");
    s.P().Click("btCalcLoan");
    s.P().Click("btCalc");
    QVERIFY(!s.Form().Text("edYearlyPayment").empty());
    plans.push_back(FieldsOf(s.Form(), false));

    s.Menu("miAddPlan");
    QCOMPARE(s.Caption(), U("*無題 [ﾌﾟﾗﾝ2] - ｶﾅﾙ"));
    TypePlan(s, 20, {2, 3, 0, 1}, "900");
    s.P().Click("btCalcLoan");
    s.Form().SetText("edTatemoName", "髙輪ﾏﾝｼｮﾝ 𠮷");
    plans.push_back(FieldsOf(s.Form(), false));

    s.Menu("miAddPlan");
    s.dialogs.names = {U("銀行優先 & 30年")};
    s.Menu("miRenamePlan");
    TypePlan(s, 20, {4, 0, 1, 2}, "700");
    s.Form().SetChecked("cbAnnuity2Phase", false);
    s.Form().SetText("edTatemoName", "銀行案");
    plans.push_back(FieldsOf(s.Form(), false));

    s.Menu("miComparePlans");
    auto* compare = Find<QTableWidget>(s.Main().CompareWindow(), "sgCompare");
    QCOMPARE(compare->columnCount(), 4);
    QCOMPARE(ShownColumn(compare, 3)[0], U("銀行優先 & 30年"));
    Screenshot(s.Main().CompareWindow(), "compare-three-plans.png");
    QMenu* planMenu = MenuOf(s.Main(), "miAddPlan");
    s.Main().menuBar()->setActiveAction(planMenu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(planMenu));
    Screenshot(planMenu, "plan-menu.png");
    planMenu->close();

    s.dialogs.files = {path};
    s.Menu("miSave");
    QCOMPARE(s.dialogs.asked, (QStringList{U("name ﾌﾟﾗﾝ3"), U("save as 無題.kanaru")}));
    QCOMPARE(s.Caption(), U("山田様 𠮷.kanaru [銀行優先 & 30年] - ｶﾅﾙ"));
    QMenu* fileMenu = MenuOf(s.Main(), "miNew");
    s.Main().menuBar()->setActiveAction(fileMenu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    fileMenu->setActiveAction(s.Item("miRecent"));
    QTest::qWait(50);
    Screenshot(fileMenu, "file-menu.png");
    if (QMenu* recent = s.Item("miRecent")->menu(); recent->isVisible()) Screenshot(recent, "recent-menu.png");
    fileMenu->close();
    s.Main().close();
    QVERIFY(!s.Main().isVisible());
    QCOMPARE(s.dialogs.asked.size(), 2);
    QCOMPARE(s.Messages(), std::vector<Message>{});

    s.program.reset();
    s.Start(path);
    QCOMPARE(s.Caption(), U("山田様 𠮷.kanaru [銀行優先 & 30年] - ｶﾅﾙ"));
    QCOMPARE(ItemsOf(MenuOf(s.Main(), "miAddPlan")).section(QLatin1Char('|'), 6),
             U("miPlan1 &1 ﾌﾟﾗﾝ1 [ ]|miPlan2 &2 ﾌﾟﾗﾝ2 [ ]|miPlan3 &3 銀行優先 && 30年 [x]"));
    for (int plan = 3; plan >= 1; --plan) {
      s.Menu(qPrintable(QStringLiteral("miPlan%1").arg(plan)));
      QCOMPARE(s.Main().Case().CurrentPlan(), plan);
      const Fields shown = FieldsOf(s.Form(), false);
      QVERIFY2(shown == plans[plan - 1], qPrintable(QStringLiteral("plan %1: ").arg(plan) + Differences(plans[plan - 1], shown)));
    }
    QCOMPARE(s.Messages(), std::vector<Message>{});
    QCOMPARE(s.Caption(), U("山田様 𠮷.kanaru [ﾌﾟﾗﾝ1] - ｶﾅﾙ"));
  }

  // Each plan keeps its own what-if: it comes with the plan when the plan is shown, an applied
  // what-if is an unsaved change, a plan added copies it, and saving writes it into the plan's
  // sections.
  void WhatIfSavedWithEachPlan() {
    Started s;
    const QString path = s.Path("case.kanaru");
    WriteFile(path, Sample() + "[プラン2/繰上返済]\n1=10,公庫,300,返済額軽減\n");
    QVERIFY(s.Main().OpenCase(path));
    QCOMPARE(s.Main().PlanWhatIf(), kanaru::WhatIfRows{});
    s.Menu("miPlan2");
    kanaru::WhatIfRows second;
    second.prepayments = {{"10", "公庫", "300", "返済額軽減"}};
    QCOMPARE(s.Main().PlanWhatIf(), second);
    QCOMPARE(s.Caption(), U("case.kanaru [年金優先 30年 ボーナス併用] - 見本 太郎 様 - ｶﾅﾙ"));

    s.P().Click("btCalcLoan");
    s.P().Click("btCalc");
    s.Menu("miSchedule");
    auto* window = s.Main().findChild<TfmSchedule*>(QStringLiteral("fmSchedule"));
    QVERIFY(window);
    auto* prepayments = Find<QTableWidget>(window, "sgPrepayments");
    QCOMPARE(prepayments->item(0, 1)->text(), U("公庫"));
    QVERIFY(Find<QLineEdit>(window, "edSavedInterest")->text() != QStringLiteral("0"));
    const QStringList row{"12", U("年金"), "100", U("期間短縮")};
    for (int c = 0; c < 4; ++c) prepayments->item(1, c)->setText(row[c]);
    Find<QPushButton>(window, "btApplyWhatIf")->click();
    QCOMPARE(s.Messages(), std::vector<Message>{});
    kanaru::WhatIfRows applied = second;
    applied.prepayments.push_back({"12", "年金", "100", "期間短縮"});
    QCOMPARE(s.Main().PlanWhatIf(), applied);
    QCOMPARE(s.Caption(), U("*case.kanaru [年金優先 30年 ボーナス併用] - 見本 太郎 様 - ｶﾅﾙ"));

    s.Menu("miPlan1");
    QCOMPARE(s.Main().PlanWhatIf(), kanaru::WhatIfRows{});
    QTRY_VERIFY(!s.Main().findChild<TfmSchedule*>(QStringLiteral("fmSchedule")));
    s.Menu("miPlan2");
    QCOMPARE(s.Main().PlanWhatIf(), applied);
    s.Menu("miAddPlan");
    QCOMPARE(s.Main().PlanWhatIf(), applied);

    s.Menu("miSave");
    QCOMPARE(s.Caption(), U("case.kanaru [ﾌﾟﾗﾝ3] - 見本 太郎 様 - ｶﾅﾙ"));
    const QByteArray saved = ReadFile(path);
    for (const char* plan : {"2", "3"}) {
      QVERIFY(saved.contains(QByteArray("[プラン") + plan + "/繰上返済]\n1=10,公庫,300,返済額軽減\n2=12,年金,100,期間短縮\n"));
    }
    QVERIFY(!saved.contains("[プラン1/繰上返済]"));
    std::string error;
    const auto file = kanaru::CaseFile::Load(kanaru::FromQt(path), error);
    QVERIFY(file);
    QCOMPARE(file->WhatIfOf(1), kanaru::WhatIfRows{});
    QCOMPARE(file->WhatIfOf(2), applied);
    QCOMPARE(file->WhatIfOf(3), applied);
    QCOMPARE(s.Messages(), std::vector<Message>{});
  }

  // What is typed into a plan stays with it while other plans are shown.
  void SwitchingPlansKeepsWhatWasTyped() {
    Started s;
    s.P().Type("edHousePrice", "4321");
    s.P().Choose("coLocale", 2);
    kanaru::test::CommitText(Find(&s.Main(), "edTatemoName"), U("髙𠮷ﾏﾝｼｮﾝ"));
    s.Menu("miAddPlan");
    QCOMPARE(s.P().Text("edHousePrice"), std::string("4321"));
    // Each change for this plan only.
    s.dialogs.everyPlan = {false, false};
    s.P().Type("edHousePrice", "5555");
    s.P().Type("edSelfFund", "800");
    s.Menu("miPlan1");
    QCOMPARE(s.P().Texts({"edHousePrice", "edSelfFund", "edTatemoName"}),
             (std::vector<std::string>{"4321", "0", "髙𠮷ﾏﾝｼｮﾝ"}));
    QCOMPARE(s.Form().Index("coLocale"), 2);
    QVERIFY(s.Item("miPlan1")->isChecked() && !s.Item("miPlan2")->isChecked());
    s.Menu("miPlan2");
    QCOMPARE(s.P().Texts({"edHousePrice", "edSelfFund"}), (std::vector<std::string>{"5555", "800"}));
    QCOMPARE(s.Caption(), U("*無題 [ﾌﾟﾗﾝ2] - ｶﾅﾙ"));
    // Choosing the plan shown changes nothing and keeps its item checked.
    s.P().Type("edSelfFund", "850");
    s.Menu("miPlan2");
    QCOMPARE(s.P().Text("edSelfFund"), std::string("850"));
    QVERIFY(s.Item("miPlan2")->isChecked());
  }

  // The caption through a case's life.
  void TheCaption() {
    Started s;
    struct Step {
      const char* what;
      std::function<void()> act;
      const char* caption;
    };
    const QString file = s.Path("見積 [*].kanaru");
    s.dialogs.everyPlan = {false, false};  // 住居価格 and ６階建て以上: for the plan shown only
    const std::vector<Step> steps = {
        {"first start", [] {}, "ｶﾅﾙ"},
        {"typed into the one plan of no file", [&] { s.P().Type("edHousePrice", "3000"); }, "ｶﾅﾙ"},
        {"a second plan", [&] { s.Menu("miAddPlan"); }, "*無題 [ﾌﾟﾗﾝ2] - ｶﾅﾙ"},
        {"saved", [&] { s.dialogs.files = {file}; s.Menu("miSaveAs"); }, "見積 [*].kanaru [ﾌﾟﾗﾝ2] - ｶﾅﾙ"},
        {"typed", [&] { s.P().Type("edHousePrice", "3100"); }, "*見積 [*].kanaru [ﾌﾟﾗﾝ2] - ｶﾅﾙ"},
        {"typed back", [&] { s.P().Type("edHousePrice", "3000"); }, "見積 [*].kanaru [ﾌﾟﾗﾝ2] - ｶﾅﾙ"},
        {"another plan shown", [&] { s.Menu("miPlan1"); }, "見積 [*].kanaru [ﾌﾟﾗﾝ1] - ｶﾅﾙ"},
        {"a box checked", [&] { s.P().Set("cbSixFloor", !s.Form().Checked("cbSixFloor")); }, "*見積 [*].kanaru [ﾌﾟﾗﾝ1] - ｶﾅﾙ"},
        {"renamed", [&] { s.dialogs.names = {U("[*] 案")}; s.Menu("miRenamePlan"); }, "*見積 [*].kanaru [[*] 案] - ｶﾅﾙ"},
        {"saved again", [&] { s.Menu("miSave"); }, "見積 [*].kanaru [[*] 案] - ｶﾅﾙ"},
        {"a plan deleted", [&] { s.dialogs.deletes = {true}; s.Menu("miDeletePlan"); }, "*見積 [*].kanaru [ﾌﾟﾗﾝ2] - ｶﾅﾙ"},
        {"a new case", [&] { s.dialogs.answers = {SaveAnswer::Discard}; s.Menu("miNew"); }, "ｶﾅﾙ"},
        {"opened again, one plan", [&] { s.dialogs.files = {file}; s.Menu("miOpen"); }, "見積 [*].kanaru [[*] 案] - ｶﾅﾙ"},
    };
    for (const Step& step : steps) {
      step.act();
      QVERIFY2(s.Caption() == U(step.caption), qPrintable(QString::fromUtf8(step.what) + QStringLiteral(": ") + s.Caption()));
    }
    QCOMPARE(s.Messages(), std::vector<Message>{});
  }

  // Closing, 新規作成 and 開く ask about unsaved changes; はい saves, いいえ discards, ｷｬﾝｾﾙ returns to
  // the case. The saved case conditions are written at every close, whatever the answer.
  void UnsavedChanges_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (const char* command : {"close", "miNew", "miOpen"}) {
      QTest::addRow("%s, はい", command) << command << int(SaveAnswer::Save) << true << true;
      QTest::addRow("%s, いいえ", command) << command << int(SaveAnswer::Discard) << true << false;
      QTest::addRow("%s, ｷｬﾝｾﾙ", command) << command << int(SaveAnswer::Cancel) << false << false;
    }
  }
  void UnsavedChanges() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    Started s;
    const QString path = s.Path("case.kanaru");
    const QString other = s.Path("other.kanaru");
    WriteFile(path, Sample());
    WriteFile(other, "[返済方法]\n返済期間=5\n年金ステップ=0\n公庫ゆとり=0\n");
    QVERIFY(s.Main().OpenCase(path));
    const QByteArray before = ReadFile(path);
    const QByteArray settingsBefore = ReadFile(s.folder.Path());
    s.Form().SetIndex("coLoanPeriod", 23);
    s.Form().SetText("edHousePrice", "3999");
    QCOMPARE(s.Caption(), U("*case.kanaru [公庫優先 35年] - 見本 太郎 様 - ｶﾅﾙ"));
    s.dialogs.answers = {SaveAnswer(answer)};
    s.dialogs.files = {other};
    if (command == QLatin1String("close"))
      s.Main().close();
    else
      s.Menu(qPrintable(command));
    QCOMPARE(s.dialogs.asked.first(), U("save changes?"));
    QCOMPARE(s.dialogs.asked.contains(U("open")), command == QLatin1String("miOpen") && goesOn);

    std::string error;
    const auto file = kanaru::CaseFile::Load(path.toStdString(), error);
    QVERIFY(file);
    QCOMPARE(file->Ini().ReadString("プラン1/物件条件項目", "住居価格", ""), saved ? std::string("3999") : std::string("3500"));
    if (!saved) QCOMPARE(ReadFile(path), before);
    if (command == QLatin1String("close") && goesOn) {
      QVERIFY(!s.Main().isVisible());
      // The case conditions of the window at close, as without case files.
      QCOMPARE(s.folder.Read("返済方法", "返済期間"), std::string("23"));
      QCOMPARE(s.folder.Read("物件条件項目", "住居価格"), std::string("3999"));
    } else if (!goesOn) {
      QVERIFY(s.Main().isVisible());
      QCOMPARE(ReadFile(s.folder.Path()), settingsBefore);
      QCOMPARE(s.P().Text("edHousePrice"), std::string("3999"));
      QCOMPARE(s.Caption(), U("*case.kanaru [公庫優先 35年] - 見本 太郎 様 - ｶﾅﾙ"));
    } else {
      QCOMPARE(s.P().Text("edHousePrice"), std::string("0"));
      const bool opened = command == QLatin1String("miOpen");
      QCOMPARE(s.Form().Index("coLoanPeriod"), opened ? 5 : -1);
      QCOMPARE(s.Caption(), opened ? U("other.kanaru [プラン1] - ｶﾅﾙ") : U("ｶﾅﾙ"));
    }
  }

  // はい for a case without a file asks for a name; cancelling that cancels the command.
  void SavingAskedForACaseWithoutAFile() {
    Started s;
    s.Menu("miAddPlan");
    s.dialogs.answers = {SaveAnswer::Save, SaveAnswer::Save};
    s.Main().close();
    QVERIFY(s.Main().isVisible());
    QCOMPARE(s.dialogs.asked, (QStringList{U("save changes?"), U("save as 無題.kanaru")}));
    const QString path = s.Path("named");
    s.dialogs.files = {path + QStringLiteral(".kanaru")};
    s.Main().close();
    QVERIFY(!s.Main().isVisible());
    std::string error;
    const auto file = kanaru::CaseFile::Load((path + QStringLiteral(".kanaru")).toStdString(), error);
    QVERIFY2(file, error.c_str());
    QCOMPARE(file->PlanCount(), 2);
    QCOMPARE(file->SelectedPlan(), 2);
  }

  // A save that fails says so with the file's name and changes nothing: the case stays unsaved
  // and a close asked to save stays open.
  void AFailedSaveKeepsTheCaseUnsaved() {
    Started s;
    const QString path = s.Path("case.kanaru");
    WriteFile(path, Sample());
    QVERIFY(s.Main().OpenCase(path));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(s.folder.dir.path()).mkdir(QStringLiteral("case.kanaru")));
    s.Form().SetText("edAge", "41");
    s.Menu("miSave");
    QCOMPARE(s.Messages(), (std::vector<Message>{
                               {Icon::Error, "ファイル \"" + path.toStdString() + "\" を保存できませんでした。同じ名前のフォルダーがあります。"}}));
    QVERIFY(s.Caption().startsWith(U("*case.kanaru")));
    s.dialogs.answers = {SaveAnswer::Save};
    s.Main().close();
    QVERIFY(s.Main().isVisible());
    QCOMPARE(s.Messages().size(), std::size_t(2));
  }

  // Files that cannot be opened show a message naming the file and change nothing in the window.
  void FilesThatCannotBeOpened_data() {
    QTest::addColumn<QByteArray>("bytes");  // null: no file made
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "missing.kanaru" << U("が見つかりません。");
    QTest::newRow("a folder") << QByteArray() << "folder.kanaru" << U("はケースファイルではありません。");
    QTest::newRow("empty") << QByteArray("") << "empty.kanaru" << U("はケースファイルではありません。");
    QTest::newRow("another INI file") << QByteArray("[設定]\nx=1\n") << "other.kanaru" << U("はケースファイルではありません。");
    QTest::newRow("Shift_JIS") << QByteArray("[物件条件項目]\n物件名=\x83\x4a\x83\x69\x83\x8b\n") << "sjis.kanaru"
                               << U("は UTF-8 のテキストではありません。");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10) << "picture.kanaru" << U("はケースファイルではありません。");
    QTest::newRow("ten plans") << QByteArray("[案件]\nプラン数=10\n") << "ten.kanaru" << U("のプラン数が正しくありません (1 から 9 まで)。");
    QTest::newRow("too large") << QByteArray("huge") << "huge.kanaru" << U("は大きすぎるため、ケースファイルとして読み込めません。");
  }
  void FilesThatCannotBeOpened() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    Started s;
    const QString path = s.folder.dir.filePath(name);
    if (name == QLatin1String("folder.kanaru")) QVERIFY(QDir(s.folder.dir.path()).mkdir(name));
    if (!bytes.isNull()) WriteFile(path, bytes);
    if (name == QLatin1String("huge.kanaru")) QVERIFY(QFile(path).resize(17 * 1024 * 1024));  // sparse
    s.P().Type("edHousePrice", "2980");
    s.Menu("miAddPlan");
    s.P().Click("btCalcLoan");
    s.Messages().clear();
    const Fields before = FieldsOf(s.Form());
    const QStringList grid = GridTexts(s.Main());
    const QString caption = s.Caption();
    s.dialogs.answers = {SaveAnswer::Discard};
    s.dialogs.files = {path};
    s.Menu("miOpen");
    QCOMPARE(s.Messages(), (std::vector<Message>{{Icon::Error, (U("ファイル \"") + path + U("\" ") + reason).toStdString()}}));
    QVERIFY2(FieldsOf(s.Form()) == before, qPrintable(Differences(before, FieldsOf(s.Form()))));
    QCOMPARE(GridTexts(s.Main()), grid);
    QCOMPARE(s.Caption(), caption);
    QCOMPARE(s.Main().Case().PlanCount(), 2);
    QVERIFY(!s.Item("miRecent")->isEnabled());
  }

  // A rate of a plan's own that is no number is named when the plan is shown, before any command
  // reads the rates.
  void ARateThatIsNoNumberIsNamedWhenThePlanIsShown() {
    Started s;
    const QString path = s.Path("rate.kanaru");
    WriteFile(path, "[案件]\nプラン数=1\n[プラン1]\n名前=銀行\n[プラン1/金利]\n提携ローン=2,5\n");
    s.dialogs.files = {path};
    s.Menu("miOpen");
    QVERIFY(!s.Messages().empty());  // the plan's own warnings on its fields follow
    QCOMPARE(s.Messages().front(),
             (Message{Icon::Error, "プラン「銀行」の「金利」の「提携ローン」の値 \"2,5\" は金利の数値ではありません。"}));
  }

  // Values out of range come back as the saved case conditions' rules say; a long text stays
  // whole in its field; the step warnings of a plan come when it is shown.
  void ValuesOutOfRange() {
    Started s;
    const QString path = s.Path("odd.kanaru");
    const QByteArray longName(3000, 'x');
    WriteFile(path, "[案件]\nプラン数=2\n選択プラン=7\n[プラン1/物件条件項目]\n物件名=" + longName +
                        "\n専有面積=12\n住宅金融公庫付=7\n[プラン1/購入者条件項目]\n年金=9\n[プラン1/返済方法]\n"
                        "返済期間=3\n年金ステップ=1\n公庫ゆとり=0\n[プラン2/借入額]\n借入総額=-5\n提携ﾛｰﾝﾎﾞｰﾅｽ=99999\n");
    s.P().Type("edHousePrice", "4000");
    QVERIFY(s.Main().OpenCase(path));
    QCOMPARE(s.Main().Case().CurrentPlan(), 1);
    QCOMPARE(s.P().Text("edTatemoName"), longName.toStdString());
    QCOMPARE(s.P().Text("edHousePrice"), std::string("0"));
    QCOMPARE(s.Form().Index("coFloorSpace"), -1);
    QCOMPARE(s.Form().Index("rgAnnuity"), 2);
    QVERIFY(s.Form().Checked("rbUseTreasury"));
    QVERIFY(!s.Form().Checked("cbAnnuityStep"));
    QCOMPARE(s.Messages(), (std::vector<Message>{{Icon::Warning, std::string(kanaru::msg::kAnnuityStepNeeds20)}}));
    QCOMPARE(s.Caption(), U("odd.kanaru [プラン1] - ｶﾅﾙ"));
    s.Menu("miPlan2");
    QCOMPARE(s.P().Texts({"edLoan", "edBonusBankLoan"}), (std::vector<std::string>{"-5", "99999"}));
    QCOMPARE(s.Caption(), U("odd.kanaru [プラン2] - ｶﾅﾙ"));
  }

  // A plan's own rates stand in the options' rate boxes while it is shown; the options dialog
  // shows and saves the settings' own rates.
  void APlansOwnRates() {
    Started s;
    const std::string settingsRate = s.folder.Read("金利", "提携ローン");
    QVERIFY(settingsRate != "9.9" && settingsRate != "<missing>");
    const QString path = s.Path("rates.kanaru");
    WriteFile(path, Sample() + "[プラン1/金利]\n提携ローン=9.9\n");
    QVERIFY(s.Main().OpenCase(path));
    kanaru::Form& options = s.P().Options();
    QCOMPARE(options.Text("edBankLoanRate"), std::string("9.9"));
    std::string shownInDialog;
    kanaru::test::WithModal([&] { s.Menu("miOption"); },
                            [&](QWidget* dialog) {
                              shownInDialog = kanaru::QtForm(dialog).Text("edBankLoanRate");
                              Find<QPushButton>(dialog, "btOK")->click();
                            });
    QCOMPARE(shownInDialog, settingsRate);
    QCOMPARE(s.folder.Read("金利", "提携ローン"), settingsRate);
    QCOMPARE(options.Text("edBankLoanRate"), std::string("9.9"));
    s.Menu("miPlan2");
    QCOMPARE(options.Text("edBankLoanRate"), settingsRate);
    s.Menu("miPlan1");
    QCOMPARE(options.Text("edBankLoanRate"), std::string("9.9"));
    QCOMPARE(s.Messages(), std::vector<Message>{});
  }

  // The recent files: newest first, at most eight, in a UTF-8 file of the user's data folder;
  // choosing one opens it; one that is gone says so and leaves the list.
  void RecentFiles() {
    Started s;
    QStringList paths;
    for (const char* name : {"a&b.kanaru", "顧客 𠮷.kanaru", "c.kanaru"}) {
      paths << s.Path(name);
      WriteFile(paths.back(), Sample());
      QVERIFY(s.Main().OpenCase(paths.back()));
    }
    QMenu* recent = s.Item("miRecent")->menu();
    QCOMPARE(ItemsOf(recent), QStringLiteral("miRecent1 &1 %1|miRecent2 &2 %2|miRecent3 &3 %3")
                                  .arg(paths[2], paths[1], QString(paths[0]).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    const QString list = s.folder.dir.filePath(QStringLiteral("data/kanaru/recent-files"));
    QCOMPARE(QString::fromUtf8(ReadFile(list)), paths[2] + QLatin1Char('\n') + paths[1] + QLatin1Char('\n') + paths[0] + QLatin1Char('\n'));
    s.Menu("miRecent2");
    QCOMPARE(s.Main().Case().Path().string(), paths[1].toStdString());
    QCOMPARE(ItemsOf(recent).section(QLatin1Char('|'), 0, 0), QStringLiteral("miRecent1 &1 ") + paths[1]);
    QVERIFY(QFile::remove(paths[2]));
    s.Menu("miRecent2");
    QCOMPARE(s.Messages(), (std::vector<Message>{{Icon::Error, (U("ファイル \"") + paths[2] + U("\" が見つかりません。")).toStdString()}}));
    QCOMPARE(s.Main().Case().Path().string(), paths[1].toStdString());
    QCOMPARE(recent->actions().size(), 2);
    for (int i = 0; i < 8; ++i) {
      paths << s.Path(qPrintable(QStringLiteral("n%1.kanaru").arg(i)));
      WriteFile(paths.back(), Sample());
      QVERIFY(s.Main().OpenCase(paths.back()));
    }
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("&1 ") + paths.back());
    // A later start reads the list.
    s.program.reset();
    s.Start();
    QCOMPARE(s.Item("miRecent")->menu()->actions().size(), 8);
    QVERIFY(s.Item("miRecent")->isEnabled());
  }

  // Deleting asks first and is not offered for the only plan; a plan's name cannot be empty.
  void DeletingAndRenamingPlans() {
    Started s;
    s.Menu("miAddPlan");
    s.dialogs.everyPlan = {false};  // each price for its plan only
    s.P().Type("edHousePrice", "2222");
    s.Menu("miAddPlan");
    s.P().Type("edHousePrice", "3333");
    s.Menu("miPlan2");
    s.dialogs.deletes = {false, true};
    s.Menu("miDeletePlan");
    QCOMPARE(s.Main().Case().PlanCount(), 3);
    s.Menu("miDeletePlan");
    QCOMPARE(s.dialogs.asked, (QStringList{U("every plan? 住居価格(税込み)"), U("delete ﾌﾟﾗﾝ2"), U("delete ﾌﾟﾗﾝ2")}));
    QCOMPARE(s.Main().Case().PlanCount(), 2);
    // The plan that took its place is shown: the third, now the second.
    QCOMPARE(s.Main().Case().CurrentPlan(), 2);
    QCOMPARE(s.P().Text("edHousePrice"), std::string("3333"));
    QCOMPARE(s.Main().Case().PlanName(2), std::string("ﾌﾟﾗﾝ3"));
    s.dialogs.names = {U("  "), U(" 案A ")};
    s.Menu("miRenamePlan");
    QCOMPARE(s.Messages(), (std::vector<Message>{{Icon::Warning, "ﾌﾟﾗﾝ名を入力してください。"}}));
    s.Menu("miRenamePlan");
    QCOMPARE(s.Item("miPlan2")->text(), U("&2 案A"));
    s.dialogs.deletes = {true};
    s.Menu("miDeletePlan");
    QVERIFY(!s.Item("miDeletePlan")->isEnabled());
    QCOMPARE(s.Caption(), U("ｶﾅﾙ"));
    for (int plan = 2; plan <= kanaru::kMaxPlans; ++plan) s.Menu("miAddPlan");
    QVERIFY(!s.Item("miAddPlan")->isEnabled());
    QCOMPARE(s.Main().Case().PlanCount(), kanaru::kMaxPlans);
  }

  // The program's own questions: their texts and buttons, each button's answer.
  void TheQuestionsAsShown_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("はい") << U("はい") << int(SaveAnswer::Save);
    QTest::newRow("いいえ") << U("いいえ") << int(SaveAnswer::Discard);
    QTest::newRow("ｷｬﾝｾﾙ") << U("ｷｬﾝｾﾙ") << int(SaveAnswer::Cancel);
    QTest::newRow("Escape") << QString() << int(SaveAnswer::Cancel);
  }
  void TheQuestionsAsShown() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    Started s;
    kanaru::QtCaseDialogs dialogs;
    SaveAnswer given = SaveAnswer::Save;
    kanaru::test::WithModal([&] { given = dialogs.AskSaveChanges(&s.Main()); },
                            [&](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              QVERIFY(box);
                              QCOMPARE(box->text(), U("変更を保存しますか？"));
                              QStringList buttons;
                              for (QAbstractButton* b : box->buttons()) buttons << b->text();
                              buttons.sort();
                              QCOMPARE(buttons, (QStringList{U("いいえ"), U("はい"), U("ｷｬﾝｾﾙ")}));
                              if (button.isEmpty()) {
                                QTest::keyClick(box, Qt::Key_Escape);
                                return;
                              }
                              for (QAbstractButton* b : box->buttons())
                                if (b->text() == button) b->click();
                            });
    QCOMPARE(int(given), answer);
  }

  // The case's customer, consultant and note: asked from the file menu, shown in the caption, kept
  // in the file (the note's line breaks included) and used by the hand-out; a cancel changes
  // nothing. Even a case of one plan without a file then asks before its details are lost.
  void CaseDetails() {
    Started s;
    const kanaru::CaseDetails typed{"山田 一郎", "佐藤 次郎", "自己資金は\n親から 300万円"};
    s.dialogs.details = {typed};
    s.Menu("miCaseDetails");
    QCOMPARE(s.dialogs.asked, QStringList{U("details ")});
    QCOMPARE(s.Caption(), U("*無題 [ﾌﾟﾗﾝ1] - 山田 一郎 様 - ｶﾅﾙ"));
    s.Menu("miCaseDetails");  // cancelled
    QVERIFY(s.Main().Case().File().Details() == typed);
    s.dialogs.answers = {SaveAnswer::Cancel};
    s.Menu("miNew");
    QCOMPARE(s.dialogs.asked.last(), U("save changes?"));
    const QString path = s.Path("yamada.kanaru");
    s.dialogs.files = {path};
    s.Menu("miSaveAs");
    QCOMPARE(s.Caption(), U("yamada.kanaru [ﾌﾟﾗﾝ1] - 山田 一郎 様 - ｶﾅﾙ"));
    std::string error;
    const auto file = kanaru::CaseFile::Load(path.toStdString(), error);
    QVERIFY2(file, error.c_str());
    QVERIFY(file->Details() == typed);
    QVERIFY(ReadFile(path).contains(U("メモ=自己資金は\\n親から 300万円").toUtf8()));
    // The hand-out: the customer on the page, the case's consultant over the options' one.
    kanaru::HandoutDocument document;
    document.settings.consultant = "山田 花子";
    kanaru::TakeCaseDetails(document, *file);
    QCOMPARE(document.customer, std::string("山田 一郎"));
    QCOMPARE(document.settings.consultant, std::string("佐藤 次郎"));
    // The dialog as shown: its fields start from the case's details and give back what is typed.
    kanaru::QtCaseDialogs dialogs;
    std::optional<kanaru::CaseDetails> given;
    kanaru::test::WithModal([&] { given = dialogs.AskCaseDetails(&s.Main(), typed); }, [](QWidget* modal) {
      QCOMPARE(modal->windowTitle(), U("ｹｰｽ情報"));
      QCOMPARE(Find<QLineEdit>(modal, "edCaseCustomer")->text(), U("山田 一郎"));
      QCOMPARE(Find<QPlainTextEdit>(modal, "meCaseMemo")->toPlainText(), U("自己資金は\n親から 300万円"));
      Find<QLineEdit>(modal, "edCaseConsultant")->setText(U(" 鈴木 "));
      Find<QPushButton>(modal, "btOk")->click();
    });
    QVERIFY(given && *given == (kanaru::CaseDetails{"山田 一郎", "鈴木", "自己資金は\n親から 300万円"}));
  }

  // The property and the purchaser are the customer's: a change of one of their fields in a case
  // of several plans asks once per field whether it is for every plan, and the answer holds for
  // that field until the case is closed.
  void PropertyAndPurchaserForEveryPlan() {
    Started s(U(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru"));
    const auto other = [&](const char* field) {
      const kanaru::CaseFile file = s.Main().Case().WithWindow(s.Form(), s.Main().PlanWhatIf());
      kanaru::CaseForm form(s.P().notifier);
      kanaru::CaseState state;
      file.ApplyPlan(2, form, state);
      return form.Text(field);
    };
    s.dialogs.everyPlan = {true, false};
    s.P().Type("edYearlyIncome", "800");
    s.Form().Focus("edSelfFund");
    QCOMPARE(s.dialogs.asked, QStringList{U("every plan? 年収(税込み)")});
    QCOMPARE(other("edYearlyIncome"), std::string("800"));
    s.P().Type("edSelfFund", "900");
    s.Form().Focus("edAge");
    QCOMPARE(other("edSelfFund"), std::string("700"));
    // Asked once: the answers stand.
    s.P().Type("edYearlyIncome", "820");
    s.Form().Focus("edSelfFund");
    s.P().Type("edSelfFund", "950");
    s.Form().Focus("edAge");
    QCOMPARE(s.dialogs.asked.size(), 2);
    QCOMPARE(other("edYearlyIncome"), std::string("820"));
    QCOMPARE(other("edSelfFund"), std::string("700"));
    // A field left unchanged, a plan's own field and a list chosen by the program ask nothing.
    s.Form().Focus("edYearlyIncome");
    s.Form().Focus("edAge");
    s.P().Type("edFireInsurance", "1200");
    s.Form().Focus("edBasisRepairPrice");
    QCOMPARE(s.dialogs.asked.size(), 2);
    QVERIFY(s.Caption().startsWith(QLatin1Char('*')));
    // Plan 2 shows the change for every plan, and keeps its own.
    s.Menu("miPlan2");
    QCOMPARE(s.Form().Text("edYearlyIncome"), std::string("820"));
    QCOMPARE(s.Form().Text("edSelfFund"), std::string("700"));
    QCOMPARE(s.Messages(), std::vector<Message>{});
  }

  // Without a file, the open and save dialogs start in the documents folder, or in the home folder
  // where there is none: never in a folder that does not exist.
  void DialogsStartInAFolderThatExists() {
    Started s;
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    s.Menu("miOpen");
    const QString withoutDocuments = s.dialogs.openFolder;
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    s.Menu("miOpen");
    const QString withDocuments = s.dialogs.openFolder;
    s.Menu("miSaveAs");
    qputenv("HOME", savedHome);
    if (savedConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", savedConfig);
    QCOMPARE(withoutDocuments, home.path());
    QCOMPARE(withDocuments, home.filePath(QStringLiteral("Documents")));
    QCOMPARE(s.dialogs.asked.last(), U("save as 無題.kanaru"));
  }

  // The save dialog offers case files and gives a name typed without an extension the case
  // files' one.
  void TheSaveDialog() {
    Started s;
    kanaru::QtCaseDialogs dialogs;
    QString chosen;
    QString title;
    QStringList filters;
    kanaru::test::WithModal([&] { chosen = dialogs.SaveFileName(&s.Main(), s.Path("無題.kanaru")); },
                            [&](QWidget* modal) {
                              auto* dialog = qobject_cast<QFileDialog*>(modal);
                              QVERIFY(dialog);
                              title = dialog->windowTitle();
                              filters = dialog->nameFilters();
                              Find<QLineEdit>(dialog, "fileNameEdit")->setText(U("顧客A"));
                              static_cast<QDialog*>(dialog)->accept();
                            });
    QCOMPARE(title, U("名前を付けて保存"));
    QCOMPARE(filters, (QStringList{U("ｶﾅﾙのｹｰｽﾌｧｲﾙ (*.kanaru)"), U("すべてのﾌｧｲﾙ (*)")}));
    QCOMPARE(chosen, s.Path("顧客A.kanaru"));
  }

  // `kanaru FILE.kanaru` opens the file at start-up; a file that cannot be opened says so and the
  // program starts as without it.
  void StartedOnACaseFile() {
    SettingsFolder folder(kanaru::test::DeliveredSettings());
    WriteFile(folder.dir.filePath(QStringLiteral("sample.kanaru")), Sample());
    {
      Program p(QStringLiteral("sample.kanaru"));
      QCOMPARE(p.Main().windowHandle()->title(), U("sample.kanaru [公庫優先 35年] - 見本 太郎 様 - ｶﾅﾙ"));
      QCOMPARE(p.Text("edTatemoName"), std::string("カナル見本マンション"));
      QCOMPARE(p.Main().Case().Path().string(), folder.dir.filePath(QStringLiteral("sample.kanaru")).toStdString());
      QVERIFY(p.notifier.messages.empty());
    }
    Program p(QStringLiteral("nothing.kanaru"));
    QCOMPARE(p.notifier.messages.size(), std::size_t(1));
    QCOMPARE(p.Main().windowHandle()->title(), U("ｶﾅﾙ"));
    QCOMPARE(kanaru::CaseFileArgument({QStringLiteral("-style"), QStringLiteral("a.kanaru"), QStringLiteral("b")}),
             QStringLiteral("a.kanaru"));
    QCOMPARE(kanaru::CaseFileArgument({}), QString());
  }

  // The comparison: every plan computed headless as kanaru-calc computes it, one column each;
  // the lowest figure of each payment and cost row in bold.
  void ComparisonAgainstTheCalculator_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QTest::newRow("the sample") << Sample();
    const QByteArray purchaser = kPurchaser;
    QTest::newRow("corporation first, step options, bank first at its own rate")
        << PlanFile({purchaser + Repayment(25, "0,2,1,3", true, false),
                     purchaser + Repayment(20, "2,3,0,1", false, true),
                     purchaser + Repayment(15, "4,0,1,2", false, false) + "[金利]\n提携ローン=3.475\n"});
    QTest::newRow("a plan that stops, a plan warned on opening")
        << PlanFile({purchaser + Repayment(-1, "0,1,2,3", false, false),
                     purchaser + Repayment(5, "0,1,2,3", true, false),
                     QByteArray(kPurchaser).replace("住居価格=4200", "住居価格=4,200") + Repayment(25, "0,1,2,3", false, false)});
    QList<QByteArray> plans;
    for (int i = 0; i < 9; ++i) plans << purchaser + Repayment(10 + 2 * i, i % 2 ? "0,1,2,3" : "2,0,3,1", false, false);
    QTest::newRow("nine plans") << PlanFile(plans);
  }
  void ComparisonAgainstTheCalculator() {
    QFETCH(QByteArray, caseFile);
    Started s;
    const QString path = s.Path("case.kanaru");
    WriteFile(path, caseFile);
    QVERIFY(s.Main().OpenCase(path));
    const Fields shown = FieldsOf(s.Form());
    s.Menu("miComparePlans");
    TfmCompare* window = s.Main().CompareWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), U("ﾌﾟﾗﾝ比較"));
    QCOMPARE(window->objectName(), QStringLiteral("fmCompare"));
    // An ordinary window that the main window can cover, fitting a small screen with nine plans.
    QCOMPARE(kanaru::test::NotAnOrdinaryWindow(window), QString());
    auto* grid = Find<QTableWidget>(window, "sgCompare");
    QStringList labels;
    for (std::string_view label : kanaru::kComparisonRows) labels << U(label);
    QCOMPARE(ShownColumn(grid, 0), labels);
    QCOMPARE(labels, (QStringList{U("ﾌﾟﾗﾝ名"), U("返済期間"), U("借入総額"), U("公庫"), U("公庫特別"), U("年金"), U("年金特別"),
                                  U("提携ﾛｰﾝ"), U("毎月返済額(当初)"), U("毎月返済額(最大)"), U("ﾎﾞｰﾅｽ返済額(当初)"),
                                  U("ﾎﾞｰﾅｽ返済額(最大)"), U("年間返済額"), U("返済負担率"), U("諸費用合計"), U("総返済額"),
                                  U("利息総額"), U("完済時年齢"), U("注記")}));
    const QJsonArray plans = CalcPlans(path);
    QCOMPARE(grid->columnCount(), 1 + plans.size());
    for (int p = 0; p < plans.size(); ++p) QCOMPARE(ShownColumn(grid, p + 1), ExpectedColumn(plans[p].toObject()));
    for (int row = 8; row <= 16; ++row) {
      double lowest = 1e300;
      for (int col = 1; col < grid->columnCount(); ++col) {
        const QString text = grid->item(row, col)->text();
        if (!text.isEmpty()) lowest = std::min(lowest, QString(text).remove(QLatin1Char(',')).toDouble());
      }
      for (int col = 1; col < grid->columnCount(); ++col) {
        const QString text = grid->item(row, col)->text();
        const bool isLowest = !text.isEmpty() && QString(text).remove(QLatin1Char(',')).toDouble() == lowest;
        QVERIFY2(grid->item(row, col)->font().bold() == isLowest, qPrintable(QStringLiteral("row %1 col %2").arg(row).arg(col)));
      }
    }
    for (int row : {1, 2, 17, 18}) QVERIFY(!grid->item(row, 1)->font().bold());
    // Computing the plans never touched the main window.
    QVERIFY2(FieldsOf(s.Form()) == shown, qPrintable(Differences(shown, FieldsOf(s.Form()))));
    if (QTest::currentDataTag() == QByteArray("the sample")) {
      QCOMPARE(ShownColumn(grid, 1)[1], U("35年"));
      QCOMPARE(ShownColumn(grid, 1)[17], U("70歳"));
      QCOMPARE(ShownColumn(grid, 2)[1], U("30年"));
      Screenshot(window, "compare-window.png");
      Screenshot(&s.Main(), "main-window-case.png");
    }
  }

  // The comparison follows every change of the plans; its buttons show a plan, copy the table and
  // close the window.
  void ComparisonFollowsThePlans() {
    Started s;
    const QString path = s.Path("case.kanaru");
    WriteFile(path, Sample());
    QVERIFY(s.Main().OpenCase(path));
    s.Menu("miComparePlans");
    TfmCompare* window = s.Main().CompareWindow();
    auto* grid = Find<QTableWidget>(window, "sgCompare");
    const QString before = grid->item(2, 1)->text();
    s.dialogs.everyPlan = {false};
    s.P().Type("edSelfFund", "900");
    QTRY_VERIFY(grid->item(2, 1)->text() != before);
    s.Menu("miAddPlan");
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(ShownColumn(grid, 3).mid(1), ShownColumn(grid, 1).mid(1));
    s.dialogs.names = {U("見直し案")};
    s.Menu("miRenamePlan");
    QCOMPARE(grid->item(0, 3)->text(), U("見直し案"));
    s.dialogs.deletes = {true};
    s.Menu("miDeletePlan");
    QCOMPARE(grid->columnCount(), 3);

    s.Menu("miPlan1");
    auto* show = Find<QPushButton>(window, "btShowPlan");
    QCOMPARE(show->text(), U("このﾌﾟﾗﾝを表示(&S)"));
    grid->setCurrentCell(5, 0);
    QVERIFY(!show->isEnabled());
    grid->setCurrentCell(5, 2);
    QVERIFY(show->isEnabled());
    show->click();
    QCOMPARE(s.Main().Case().CurrentPlan(), 2);
    QCOMPARE(s.Form().Index("coLoanPeriod"), 20);
    QCOMPARE(window->CurrentPlan(), 2);

    auto* copy = Find<QPushButton>(window, "btCopyCompare");
    QCOMPARE(copy->text(), U("ｺﾋﾟｰ(&C)"));
    QApplication::clipboard()->clear();
    copy->click();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines[0], U("ﾌﾟﾗﾝ名\t公庫優先 35年\t年金優先 30年 ボーナス併用"));
    QCOMPARE(lines[1], U("返済期間\t35年\t30年"));
    QCOMPARE(lines[19], QString());

    auto* close = Find<QPushButton>(window, "btCloseCompare");
    QCOMPARE(close->text(), U("閉じる"));
    close->click();
    QTRY_VERIFY(!s.Main().CompareWindow());
  }

  // Saves killed at any moment through the window's save leave the old file or the new one, whole.
  void KilledSavesLeaveTheOldOrTheNewFile() {
    SettingsFolder folder(kanaru::test::DeliveredSettings());
    int kept = 0, replaced = 0;
    const int runs = 12;
    for (int run = 0; run < runs; ++run) {
      QProcess child;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("KANARU_SAVE_LOOP"), folder.dir.path());
      child.setProcessEnvironment(env);
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("case_window_test")});
      QVERIFY(child.waitForStarted());
      QVERIFY(child.waitForReadyRead(60000));
      QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
      QTest::qWait(QRandomGenerator::global()->bounded(5, 120));
      ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
      QVERIFY(child.waitForFinished(10000));
      const QByteArray now = ReadFile(folder.dir.filePath(QStringLiteral("case.kanaru")));
      const QByteArray a = ReadFile(folder.dir.filePath(QStringLiteral("a.kanaru")));
      const QByteArray b = ReadFile(folder.dir.filePath(QStringLiteral("b.kanaru")));
      QVERIFY(a != b);
      QVERIFY2(now == a || now == b, qPrintable(QStringLiteral("run %1: %2 bytes").arg(run).arg(now.size())));
      (now == a ? kept : replaced)++;
    }
    qInfo("%d runs: %d ended on the first version, %d on the second", runs, kept, replaced);
  }
};

// The child of KilledSavesLeaveTheOldOrTheNewFile: in `folder`, saves a large case through the
// window's save command, first as a.kanaru and b.kanaru, then over case.kanaru again and again,
// alternating between the two, until it is killed.
int SaveLoop(const QString& folder) {
  QDir::setCurrent(folder);
  Program p;
  ScriptedDialogs dialogs;
  p.Main().SetCaseDialogs(&dialogs);
  for (int plan = 2; plan <= kanaru::kMaxPlans; ++plan) p.Menu("miAddPlan");
  const QString versions[] = {QString(20000, QChar(0x9AD9)), QString(20000, QLatin1Char('b'))};
  const QString names[] = {QStringLiteral("a.kanaru"), QStringLiteral("b.kanaru")};
  for (int v = 0; v < 2; ++v) {
    p.Form().SetText("edRemark", versions[v].toStdString());
    dialogs.files = {QDir(folder).filePath(names[v])};
    p.Menu("miSaveAs");
  }
  // The same case as b.kanaru, saved over and over from here on.
  dialogs.files = {QDir(folder).filePath(QStringLiteral("case.kanaru"))};
  p.Menu("miSaveAs");
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (int i = 0;; ++i) {
    p.Form().SetText("edRemark", versions[i % 2].toStdString());
    p.Menu("miSave");
  }
}

int CaseWindowTestMain(int argc, char** argv) {
  const QString loop = QString::fromUtf8(qgetenv("KANARU_SAVE_LOOP"));
  if (!loop.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return SaveLoop(loop);
  }
  return kanaru::test::RunGuiTest<CaseWindowTest>(argc, argv);
}

KANARU_GUI_TEST_PROGRAM("case_window_test", CaseWindowTestMain)

}  // namespace
}  // namespace case_window_test

#include "case_window_test.moc"
