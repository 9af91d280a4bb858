// The same case files through the real window and through kanaru-calc: every message, field,
// bonus bound, grid cell and schedule total (the plan's what-if applied in the schedule window)
// must come out the same. Hostile case files end
// kanaru-calc with exit status 2 and one line on stderr, or with the window's own messages.
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "engine/main_controls.h"
#include "engine/money.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "windows/qt_text.h"
#include "gui_test_support.h"
#include "settings/case_file.h"
#include "windows/main_window.h"
#include "windows/schedule_window.h"

// The names of this test, apart from those of the others built with it.
namespace calc_window_test {
namespace {

using namespace kanaru::test;
using kanaru::Message;
using kanaru::RecordingNotifier;
using kanaru::ControlKind;

namespace {

struct Run {
  int status = -1;
  QByteArray out, err;
};

Run Calc(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(KANARU_CALC), args);
  if (!process.waitForFinished(60000)) qFatal("kanaru-calc did not finish");
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

QByteArray Sample() {
  QFile file(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no sample case");
  return file.readAll();
}

// One plan as the window computes it after the plan is put into it, as a JSON object shaped like
// kanaru-calc's entry.
QJsonObject ThroughTheWindow(const kanaru::CaseFile& file, int plan, const QStringList& steps) {
  Program p;
  p.notifier.messages.clear();
  file.ApplyRates(plan, p.Options());
  // Showing a plan names a rate of its own that is no number.
  if (const auto bad = file.BadRate(plan)) p.notifier.Error(*bad);
  file.ApplyPlan(plan, p.Form(), p.state);
  QJsonObject entry;
  QJsonValue stopped;  // null while no step stopped
  for (const QString& step : steps) {
    const std::size_t before = p.notifier.messages.size();
    p.Click(step == QLatin1String("loan") ? "btCalcLoan" : "btCalc");
    if (p.notifier.messages.size() != before) {
      stopped = step;
      break;
    }
  }
  QJsonArray messages;
  for (const auto& m : p.notifier.messages) {
    messages.append(QJsonObject{{"icon", m.icon == Message::Icon::Warning ? "warning" : "error"}, {"text", U(m.text)}});
  }
  entry["messages"] = messages;
  entry["stopped"] = stopped;
  QJsonObject fields, bounds;
  for (const kanaru::MainControl& c : kanaru::kMainControls) {
    const QString name = U(c.name);
    if (c.kind == ControlKind::Text || c.kind == ControlKind::Spin) fields[name] = U(p.Form().Text(c.name));
    if (c.kind == ControlKind::List || c.kind == ControlKind::Radios) fields[name] = p.Form().Index(c.name);
    if (c.kind == ControlKind::Check || c.kind == ControlKind::Radio) fields[name] = p.Form().Checked(c.name);
    if (c.kind == ControlKind::Spin) {
      auto* spin = Find<QSpinBox>(&p.Main(), c.name.data());
      bounds[name] = spin->minimum() < 0 || spin->maximum() == 9999 ? 0 : spin->maximum();
    }
  }
  entry["fields"] = fields;
  entry["bounds"] = bounds;
  QJsonArray grid;
  kanaru::PaymentGrid& g = p.Main().Grid();
  for (int row = 0; row < g.RowCount(); ++row) {
    QJsonArray cells;
    for (int col = 0; col < g.ColCount(); ++col) cells.append(U(g.Cell(col, row)));
    grid.append(cells);
  }
  entry["grid"] = grid;
  if (stopped.isNull() && steps.endsWith(QStringLiteral("repayment")) && g.Results()) {
    // The schedule window on the plan's what-if, its totals as it shows them.
    p.Main().SetPlanWhatIf(file.WhatIfOf(plan));
    p.Main().findChild<QAction*>(QStringLiteral("miSchedule"))->trigger();
    auto* window = p.Main().findChild<TfmSchedule*>(QStringLiteral("fmSchedule"));
    if (!window) qFatal("no schedule window");
    const auto figure = [&](const char* box) {
      return double(kanaru::ParseAmount(kanaru::FromQt(Find<QLineEdit>(window, box)->text())));
    };
    // A what-if that costs more shows the interest it adds under its own label.
    const bool costsMore = Find<QLabel>(window, "laSavedInterest")->text() == U("利息増加額:");
    QJsonObject schedule{{"totalRepayment", figure("edTotalRepayment")},
                         {"totalInterest", figure("edTotalInterest")},
                         {"savedInterest", costsMore ? -figure("edSavedInterest") : figure("edSavedInterest")},
                         {"payoffYear", Find<QLineEdit>(window, "edPayoffYear")->text().remove(U("年目")).toInt()}};
    // The note: why the what-if is not applied, or which prepayments were paid as the balance.
    QJsonArray capped;
    for (const QString& line : Find<QLabel>(window, "laWhatIfNote")->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      if (line.startsWith(U(kanaru::what_if_text::kNotApplied)))
        schedule["whatIfMessage"] = line.mid(U(kanaru::what_if_text::kNotApplied).size());
      else
        capped.append(line);
    }
    if (!capped.isEmpty()) schedule["prepaymentNotes"] = capped;
    entry["schedule"] = schedule;
  }
  return entry;
}

const char* const kOnePlan = R"([物件条件項目]
住居価格=4200
専有面積=3
地域=1
駐車料金=15000
管理費=9800
修繕積立金=7400
住宅金融公庫付=1
基準金利適用=0
[購入者条件項目]
年金=0
勤続年数=2
年収=720
自己資金=800
年齢=38
[返済方法]
返済期間=25
優先順位１=0
優先順位２=2
優先順位３=1
優先順位４=3
年金ステップ=0
公庫ゆとり=1
年金2段階金利=1
)";

}  // namespace

class CalcWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void SameThroughTheWindowAndTheCalculator_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QTest::addColumn<QStringList>("steps");
    const QStringList both{"loan", "repayment"};
    QTest::newRow("sample, both plans") << Sample() << both;
    QTest::newRow("corporation step, 35 years, non-standard rate") << QByteArray(kOnePlan) << both;
    QByteArray large = kOnePlan;
    large.replace("専有面積=3", "専有面積=6");
    QTest::newRow("175-280 ㎡ rates") << large << both;
    QByteArray bank = kOnePlan;
    bank.replace("優先順位１=0", "優先順位１=4");
    bank += "[金利]\n提携ローン=3.475\n";
    QTest::newRow("bank loan first at the plan's own rate") << bank << both;
    QByteArray bonus = Sample();
    bonus += "[プラン1/借入額]\n借入総額=2800\n公庫融資額=1860\n公庫特別融資額=940\n公庫融資額ﾎﾞｰﾅｽ=500\n"
             "公庫特別融資額ﾎﾞｰﾅｽ=350\n年金融資額=0\n年金特別融資額=0\n提携ﾛｰﾝ=0\n";
    QTest::newRow("bonus parts, repayment only") << bonus << QStringList{"repayment"};
    QByteArray noPeriod = kOnePlan;
    noPeriod.replace("返済期間=25", "返済期間=-1");
    QTest::newRow("no period: the repayment stops") << noPeriod << both;
    QByteArray badPrice = kOnePlan;
    badPrice.replace("住居価格=4200", "住居価格=4,200");
    QTest::newRow("price with a comma: the loan stops") << badPrice << both;
    QByteArray shortStep = kOnePlan;
    shortStep.replace("返済期間=25", "返済期間=5");
    QTest::newRow("step option too short for the period: warned on opening") << shortStep << both;
    QByteArray overflow = kOnePlan;
    overflow.replace("駐車料金=15000", "駐車料金=2147483647");
    overflow.replace("管理費=9800", "管理費=2147483647");
    QTest::newRow("running costs beyond 32 bits") << overflow << both;
    QByteArray whatIf = Sample();
    whatIf += "[プラン1/繰上返済]\n1=10,公庫,300,期間短縮\n2=12,公庫特別,1,000,期間短縮\n"
              "[プラン2/繰上返済]\n1=10,公庫,300,返済額軽減\n";
    QTest::newRow("sample with prepayments both ways") << whatIf << both;
    QByteArray bankWhatIf = bank;
    bankWhatIf += "[金利変更]\n1=6,4.475\n[繰上返済]\n1=10,提携ﾛｰﾝ,300,返済額軽減\n2=10,提携ﾛｰﾝ,200,期間短縮\n";
    QTest::newRow("bank loan: 1% more from year 6, prepayments in year 10") << bankWhatIf << both;
    QByteArray unfit = Sample();
    unfit += "[プラン2/金利変更]\n1=6,3\n";
    QTest::newRow("a what-if that does not fit its plan") << unfit << both;
    QByteArray beyond = Sample();
    beyond += "[プラン1/繰上返済]\n1=5,公庫,300,期間短縮\n2=20,公庫,9,999,期間短縮\n";
    QTest::newRow("a prepayment beyond the balance, paid as the balance and said") << beyond << both;
    QByteArray badRate = kOnePlan;
    badRate += "[金利]\n住宅金融公庫基準外=abc\n";
    QTest::newRow("a rate that is no number") << badRate << both;
  }

  void SameThroughTheWindowAndTheCalculator() {
    QFETCH(QByteArray, caseFile);
    QFETCH(QStringList, steps);
    SettingsFolder folder(DeliveredSettings());
    const QString path = folder.dir.filePath(QStringLiteral("case.kanaru"));
    WriteFile(path, caseFile);
    const Run run = Calc({"--steps", steps.join(','), path});
    QVERIFY2(run.status == 0 || run.status == 1, run.err.constData());
    QVERIFY(run.err.isEmpty());
    const QJsonArray plans = QJsonDocument::fromJson(run.out).object()["plans"].toArray();
    std::string error;
    const auto file = kanaru::CaseFile::Load(path.toStdString(), error);
    QVERIFY(file);
    QCOMPARE(plans.size(), file->PlanCount());
    bool anyStopped = false;
    for (int plan = 1; plan <= file->PlanCount(); ++plan) {
      QJsonObject calc = plans[plan - 1].toObject();
      QCOMPARE(calc["plan"].toInt(), plan);
      QCOMPARE(calc["name"].toString(), U(file->PlanName(plan)));
      const QJsonObject window = ThroughTheWindow(*file, plan, steps);
      anyStopped = anyStopped || !calc["stopped"].isNull();
      for (const char* key : {"messages", "stopped", "fields", "bounds", "grid"}) {
        QVERIFY2(calc[key] == window[key],
                 qPrintable(QStringLiteral("plan %1, %2:\ncalc   %3\nwindow %4")
                                .arg(plan)
                                .arg(key)
                                .arg(QString::fromUtf8(QJsonDocument(QJsonObject{{key, calc[key]}}).toJson(QJsonDocument::Compact)))
                                .arg(QString::fromUtf8(QJsonDocument(QJsonObject{{key, window[key]}}).toJson(QJsonDocument::Compact)))));
      }
      QCOMPARE(calc.contains("schedule"), window.contains("schedule"));
      if (window.contains("schedule")) {
        const QJsonObject s = calc["schedule"].toObject();
        const QJsonObject w = window["schedule"].toObject();
        for (const char* key : {"totalRepayment", "totalInterest", "savedInterest", "payoffYear", "whatIfMessage",
                                "prepaymentNotes"})
          QVERIFY2(s[key] == w[key], key);
        QCOMPARE(s["years"].toArray().size(), s["payoffYear"].toInt());
        // The plan's own totals, and the interest saved against them.
        const QJsonObject base = s["base"].toObject();
        QCOMPARE(s["savedInterest"].toDouble(), base["totalInterest"].toDouble() - s["totalInterest"].toDouble());
        QCOMPARE(base["totalRepayment"].toDouble() - base["totalInterest"].toDouble(),
                 s["totalRepayment"].toDouble() - s["totalInterest"].toDouble());
      }
    }
    QCOMPARE(run.status, anyStopped ? 1 : 0);
  }

  // Arguments and files that are wrong: exit status 2, nothing on stdout, one line on stderr that
  // names the file; never a crash.
  void WrongArgumentsAndFiles_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    // The folder's Kanaru.INI: null for the delivered one, "<none>" for none, else these bytes.
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no case file") << QByteArray() << QStringList{} << "" << QByteArray();
    QTest::newRow("missing case file") << QByteArray() << QStringList{"missing.kanaru"} << "missing.kanaru" << QByteArray();
    QTest::newRow("a folder") << QByteArray() << QStringList{"."} << "." << QByteArray();
    QTest::newRow("unknown option") << QByteArray(kOnePlan) << QStringList{"--fast", "case.kanaru"} << "--fast" << QByteArray();
    QTest::newRow("bad steps") << QByteArray(kOnePlan) << QStringList{"--steps", "loan,print", "case.kanaru"} << "loan,print" << QByteArray();
    QTest::newRow("plan 0") << QByteArray(kOnePlan) << QStringList{"--plan", "0", "case.kanaru"} << "--plan" << QByteArray();
    QTest::newRow("plan beyond the file") << Sample() << QStringList{"--plan", "3", "case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("missing settings") << QByteArray(kOnePlan) << QStringList{"--settings", "none.ini", "case.kanaru"}
                                      << "none.ini" << QByteArray();
    QTest::newRow("empty file") << QByteArray("") << QStringList{"case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("no case section") << QByteArray("[other]\na=1\n") << QStringList{"case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("not UTF-8") << QByteArray("[物件条件項目]\n物件名=\x83\x4a\x83\x69\x83\x8b\n")
                               << QStringList{"case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("binary") << QByteArray("[返済方法]\n\x00\x01\x02\xff", 16) << QStringList{"case.kanaru"}
                            << "case.kanaru" << QByteArray();
    QTest::newRow("plan count 0") << QByteArray("[案件]\nプラン数=0\n") << QStringList{"case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("plan count 10") << QByteArray("[案件]\nプラン数=10\n") << QStringList{"case.kanaru"} << "case.kanaru" << QByteArray();
    QTest::newRow("plan count no number") << QByteArray("[案件]\nプラン数=two\n") << QStringList{"case.kanaru"}
                                          << "case.kanaru" << QByteArray();
    // Control characters in arguments and file names are shown escaped, on the one line.
    QTest::newRow("a line break in an argument") << QByteArray(kOnePlan) << QStringList{"--plan", "1\n", "case.kanaru"}
                                                 << "\"1\\n\"" << QByteArray();
    QTest::newRow("an escape sequence in an argument")
        << QByteArray(kOnePlan) << QStringList{"--steps", "\x1b[2J\r", "case.kanaru"} << "\"\\x1b[2J\\r\"" << QByteArray();
    QTest::newRow("a line break in a settings file's name")
        << QByteArray(kOnePlan) << QStringList{"--settings", "a\nb.ini", "case.kanaru"} << "\"a\\nb.ini\"" << QByteArray();
    QTest::newRow("a line break in a case file's name") << QByteArray() << QStringList{"x\ny.kanaru"} << "\"x\\ny.kanaru\""
                                                        << QByteArray();
    // A refused limit is named by its option.
    for (const char* option : {"--max-monthly", "--max-bonus", "--max-ratio", "--max-age"}) {
      QTest::addRow("%s refused", option) << QByteArray(kOnePlan)
                                          << QStringList{"--best", "total", option, "-5", "case.kanaru"} << option
                                          << QByteArray();
    }
    // Without usable settings nothing is computed (it would be at 0 % with empty tables).
    QTest::newRow("no Kanaru.INI") << QByteArray(kOnePlan) << QStringList{"case.kanaru"} << "Kanaru.INI" << QByteArray("<none>");
    QTest::newRow("empty Kanaru.INI") << QByteArray(kOnePlan) << QStringList{"case.kanaru"} << "「融資額」" << QByteArray("");
    QTest::newRow("binary Kanaru.INI") << QByteArray(kOnePlan) << QStringList{"case.kanaru"} << "Kanaru.INI"
                                       << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x01", 11);
    QTest::newRow("another program's INI file") << QByteArray(kOnePlan) << QStringList{"case.kanaru"} << "Kanaru.INI"
                                                << QByteArray("[Settings]\nRate=2\n");
    QTest::newRow("a case file as settings") << Sample() << QStringList{"--settings", "case.kanaru", "case.kanaru"}
                                             << "case.kanaru" << QByteArray();
    // The hand-out never replaces a file the run reads, nor a file that is no regular file.
    QTest::newRow("the hand-out over the settings") << QByteArray(kOnePlan) << QStringList{"--pdf", "Kanaru.INI", "case.kanaru"}
                                                    << "Kanaru.INI" << QByteArray();
    QTest::newRow("the hand-out over the case") << QByteArray(kOnePlan) << QStringList{"--pdf", "case.kanaru", "case.kanaru"}
                                                << "case.kanaru" << QByteArray();
    QTest::newRow("the hand-out over the settings by another name")
        << QByteArray(kOnePlan) << QStringList{"--pdf", "./sub/../Kanaru.INI", "case.kanaru"} << "Kanaru.INI" << QByteArray();
    QTest::newRow("the hand-out through a link to a device")
        << QByteArray(kOnePlan) << QStringList{"--pdf", "null.pdf", "case.kanaru"} << "通常のファイルではありません" << QByteArray();
  }

  void WrongArgumentsAndFiles() {
    QFETCH(QByteArray, caseFile);
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QFETCH(QByteArray, settings);
    SettingsFolder folder(DeliveredSettings());
    if (settings == "<none>") {
      QVERIFY(QFile::remove(folder.Path()));
    } else if (!settings.isNull()) {
      WriteFile(folder.Path(), settings);
    }
    if (!caseFile.isNull()) WriteFile(folder.dir.filePath(QStringLiteral("case.kanaru")), caseFile);
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder.dir.filePath(QStringLiteral("null.pdf"))));
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("sub")));
    const QByteArray settingsBefore = ReadFile(folder.Path());
    const Run run = Calc(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(QLatin1String("kanaru-calc: ")) && err.count('\n') == 1 && err.endsWith('\n'), qPrintable(err));
    QVERIFY2(!err.contains(QChar(0x1b)) && !err.contains('\r'), qPrintable(err));
    QVERIFY2(err.contains(named), qPrintable(err));
    // Nothing a run reads is written over.
    QCOMPARE(ReadFile(folder.Path()), settingsBefore);
    if (!caseFile.isNull()) QCOMPARE(ReadFile(folder.dir.filePath(QStringLiteral("case.kanaru"))), caseFile);
  }

  // Case files that are case files but hold anything in their values: the plan computes or stops
  // on the window's own messages, and kanaru-calc never crashes.
  void HostileValues_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QByteArray huge = "[物件条件項目]\n物件名=" + QByteArray(1024 * 1024, 'x') + "\n住居価格=3000\n";
    QTest::newRow("1 MB name") << huge;
    QTest::newRow("missing sections") << QByteArray("[返済方法]\n返済期間=30\n");
    QTest::newRow("bad numbers") << QByteArray("[物件条件項目]\n住居価格=-2147483648\n専有面積=99\n地域=-7\n"
                                               "[購入者条件項目]\n年収=$7FFFFFFF\n自己資金=1e3\n年齢=٣\n"
                                               "[返済方法]\n返済期間=2147483647\n優先順位１=9\n");
    QTest::newRow("amounts beyond 32 bits") << QByteArray("[借入額]\n借入総額=99999999999\n公庫融資額=0x10\n"
                                                          "提携ﾛｰﾝﾎﾞｰﾅｽ=+5\n[返済方法]\n返済期間=25\n");
    QTest::newRow("many plans, sections missing") << QByteArray("[案件]\nプラン数=9\n選択プラン=12\n");
    QTest::newRow("CRLF and a byte-order mark") << QByteArray("\xEF\xBB\xBF[物件条件項目]\r\n住居価格=3000\r\n");
  }

  void HostileValues() {
    QFETCH(QByteArray, caseFile);
    SettingsFolder folder(DeliveredSettings());
    WriteFile(folder.dir.filePath(QStringLiteral("case.kanaru")), caseFile);
    const Run run = Calc({"case.kanaru"});
    QVERIFY2(run.status == 0 || run.status == 1, run.err.constData());
    const QJsonArray plans = QJsonDocument::fromJson(run.out).object()["plans"].toArray();
    QVERIFY(!plans.isEmpty());
    for (const auto& plan : plans) {
      const QJsonObject entry = plan.toObject();
      QCOMPARE(entry["stopped"].isNull(), entry["messages"].toArray().isEmpty());
      QCOMPARE(entry["grid"].toArray().size(), 8);
    }
  }
};

KANARU_GUI_TEST_MAIN("calc_window_test", CalcWindowTest)

}  // namespace
}  // namespace calc_window_test

#include "calc_window_test.moc"
