// The hand-out (資金計画書): the PDF that the main window's menu writes holds, page by page, the
// texts the window shows; kanaru-calc --pdf writes the same text; the largest figures stay inside
// their boxes and the page's margins; a file that cannot be written is reported by its name and
// leaves nothing behind; the print preview works without a printer. The PDF is read back with the
// poppler tools (pdftotext, pdfinfo, pdffonts).
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/handout.h"
#include "engine/case_state.h"
#include "engine/forbidden_chars.h"
#include "engine/kana.h"
#include "engine/money.h"
#include "engine/main_controls.h"
#include "engine/payment_table.h"
#include "gui_test_support.h"
#include "handout/handout_painter.h"
#include "handout/handout_pdf.h"
#include "settings/case_file.h"
#include "settings/settings_keys.h"
#include "windows/case_dialogs.h"
#include "windows/compare_window.h"
#include "windows/handout_print.h"
#include "windows/qt_texts.h"

// The names of this test, apart from those of the others built with it.
namespace handout_test {
namespace {

using namespace kanaru::test;
using kanaru::Message;

namespace {

// 2024-04-01 00:00:00 UTC: the date both writers print.
constexpr const char* kEpoch = "1711929600";

struct Run {
  int status = -1;
  QByteArray out, err;
};

// `locale`, when given, is the program's LANG and LC_ALL.
Run Process(const QString& program, const QStringList& args, const QString& locale = QString()) {
  QProcess process;
  if (!locale.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
  }
  process.start(program, args);
  if (!process.waitForFinished(60000)) qFatal("%s did not finish", qPrintable(program));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

// The text of a PDF as pdftotext lays it out. The font draws "～" (U+FF5E) and "〜" (U+301C) with
// one glyph, and the PDF names that glyph by the second: read back, it is the first again.
QString PdfText(const QString& path, int page = 0) {
  QStringList args{QStringLiteral("-layout")};
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  const Run run = Process(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
  if (run.status != 0) qFatal("pdftotext failed on %s", qPrintable(path));
  return QString::fromUtf8(run.out).replace(QChar(0x301C), QChar(0xFF5E));
}

std::map<QString, QString> PdfInfo(const QString& path) {
  const Run run = Process(QStringLiteral("pdfinfo"), {path});
  std::map<QString, QString> info;
  for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0) info[line.left(colon)] = line.mid(colon + 1).trimmed();
  }
  return info;
}

// Each font of the PDF: its name and whether it is embedded.
std::vector<std::pair<QString, bool>> PdfFonts(const QString& path) {
  const Run run = Process(QStringLiteral("pdffonts"), {path});
  std::vector<std::pair<QString, bool>> fonts;
  const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // name, type (one or two words), encoding, emb, sub, uni, object, generation
    if (columns.size() >= 7) fonts.emplace_back(columns.front(), columns[columns.size() - 5] == QLatin1String("yes"));
  }
  return fonts;
}

// Every word pdftotext finds, with its box in points: xMin, yMin, xMax, yMax.
struct Word {
  QString text;
  double x0, y0, x1, y1;
};
std::vector<Word> PdfWords(const QString& path) {
  const Run run = Process(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  std::vector<Word> words;
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(QString::fromUtf8(run.out)); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// A case of one plan: the corporation's loans first, 35 years, the standard rate.
const char* const kBase = R"([物件条件項目]
物件名=カナル見本マンション
部屋番号=501
住居価格=3500
専有面積=2
地域=0
駐車料金=10000
管理費=12000
修繕積立金=8000
６階建て=1
住宅金融公庫付=1
基準金利適用=1
[購入者条件項目]
年金=0
はじめて=1
同居予定者=1
勤続年数=2
年収=650
自己資金=700
年齢=35
[諸費用項目]
公庫団信加入=1
地震保険加入=1
火災保険保険金額=1500
修繕積立基金=300000
[返済方法]
返済期間=25
優先順位１=0
優先順位２=1
優先順位３=2
優先順位４=3
年金ステップ=0
公庫ゆとり=0
年金2段階金利=1
)";

QByteArray Changed(std::initializer_list<std::pair<const char*, const char*>> changes, const char* extra = "") {
  QByteArray bytes = kBase;
  for (auto [from, to] : changes) {
    if (!bytes.contains(from)) qFatal("no %s in the case", from);
    bytes.replace(from, to);
  }
  return bytes + extra;
}

// The consultant's details and a note, in the settings file of the folder.
void WriteConsultant(const SettingsFolder& folder) {
  kanaru::IniFile file(std::filesystem::path(folder.Path().toStdString()));
  file.Load();
  file.WriteString(kanaru::kHandoutSection, "会社名", "カナル不動産株式会社");
  file.WriteString(kanaru::kHandoutSection, "担当者", "山田 花子");
  file.WriteString(kanaru::kHandoutSection, "連絡先", "TEL 03-1234-5678");
  file.WriteString(kanaru::kHandoutSection, "注記", "金額は試算です。");
  if (!file.Save()) qFatal("cannot write the settings");
}

QString Escaped(const QString& text) { return QRegularExpression::escape(text); }

// True when `text` holds the tokens in this order on one line, separated by blanks only.
bool HasLine(const QString& text, const QStringList& tokens) {
  QStringList parts;
  for (const QString& token : tokens)
    if (!token.isEmpty()) parts << Escaped(token);
  const QRegularExpression line(QStringLiteral("(^|\\s)") + parts.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
                                QRegularExpression::MultilineOption);
  return line.match(text).hasMatch();
}

// The program started on a case file, the plan it shows computed.
// A what-if for kBase's plan: two prepayments, one of each method.
constexpr char kWhatIf[] = "[繰上返済]\n1=10,公庫,300,期間短縮\n2=5,公庫特別,100,返済額軽減\n";

struct ComputedCase {
  SettingsFolder folder{DeliveredSettings()};
  QString casePath = folder.dir.filePath(QStringLiteral("case.kanaru"));
  std::unique_ptr<Program> program;

  explicit ComputedCase(const QByteArray& caseFile, const QStringList& steps = {"loan", "repayment"}) {
    WriteConsultant(folder);
    WriteFile(casePath, caseFile);
    program = std::make_unique<Program>(casePath);
    for (const QString& step : steps) program->Click(step == QLatin1String("loan") ? "btCalcLoan" : "btCalc");
  }

  Program& P() { return *program; }

  // The hand-out saved through the menu into the folder; "" when nothing was written.
  QString SaveThroughTheMenu(const QString& name = QStringLiteral("menu.pdf")) {
    const QString path = folder.dir.filePath(name);
    P().Main().OnChooseHandoutFile = [path](const QString&) { return path; };
    P().Menu("miSaveHandout");
    return QFile::exists(path) ? path : QString();
  }
};

// Largest texts: every field at the most characters it takes when typed (the room number, which
// has no typing limit, at 40), and every computed figure at the largest its range gives.
kanaru::PlanView LargestView(bool step) {
  kanaru::PlanView view;
  for (std::size_t i = 0; i < kanaru::kMainControls.size(); ++i) {
    const kanaru::MainControl& c = kanaru::kMainControls[i];
    if (c.kind == kanaru::ControlKind::Text || c.kind == kanaru::ControlKind::Spin) view.fields[i].text = "9999";
  }
  const auto set = [&](std::string_view name, std::string text) {
    view.fields[static_cast<std::size_t>(kanaru::FindMainControl(name) - kanaru::kMainControls.data())].text =
        std::move(text);
  };
  const auto choose = [&](std::string_view name, int index) {
    view.fields[static_cast<std::size_t>(kanaru::FindMainControl(name) - kanaru::kMainControls.data())].index = index;
  };
  std::string name;
  for (int i = 0; i < 30; ++i) name += "龍";
  set("edTatemoName", name);
  set("edRoomNo", std::string(40, '8'));
  set("edAge", "99");
  for (const char* box : {"edParkPrice", "edManagePrice", "edRepairPrice"}) set(box, "99999");
  for (const char* box : {"edAnnuity", "edSpecialAnnuity"}) set(box, "999");
  for (std::string_view box : kanaru::kPurchaseCostBoxes) set(box, "-2147483648");
  set("edYearlyPayment", "-30,064,771,072");
  set("edPaymentRate", "-300647710.72");
  set("edSumOtherPrice", "-17,179,869,184");
  choose("coFloorSpace", 0);
  choose("coLocale", 2);
  choose("coLoanPeriod", kanaru::kLastPeriodIndex);
  const int cols = step ? kanaru::kStepColCount : kanaru::kNormalColCount;
  view.grid.assign(8, std::vector<std::string>(static_cast<std::size_t>(cols), "-2,147,483,648"));
  for (int col = 0; col < cols; ++col) {
    view.grid[0][static_cast<std::size_t>(col)] =
        col < kanaru::kFirstDataCol ? "" : std::string(step ? kanaru::kStepHeadings[col - 2] : kanaru::kNormalHeadings[col - 2]);
  }
  for (int row = 1; row <= kanaru::kTotalsRow; ++row) view.grid[static_cast<std::size_t>(row)][0] = kanaru::kRowLabels[row - 1];
  auto plan = std::make_shared<kanaru::RepaymentPlan>();
  plan->years = 35;
  for (auto& source : plan->sources) {
    for (kanaru::PartPlan* part : {&source.monthly, &source.bonus}) {
      part->phases = {{60, -99.9999L / 1200, 0}, {60, -99.9999L / 1200, 0}, {300, -99.9999L / 1200, 0}};
      part->early = 0;
      part->middle = 1;
      part->late = 2;
    }
  }
  view.results = plan;
  return view;
}

kanaru::RepaymentSchedule LargestSchedule() {
  kanaru::RepaymentSchedule schedule;
  schedule.lastYear = 35;
  const kanaru::Yen4Total most = kanaru::Yen4Total{900'000'000'000'000} * 10000;
  for (auto& source : schedule.sources) {
    source.present = true;
    source.years.assign(35, kanaru::YearFigures{most, most, most, most});
  }
  schedule.totalRepayment = -most;
  schedule.totalInterest = -most;
  return schedule;
}

// The largest figures as the schedule window would show them; with the largest what-if (every row
// of both tables, the longest texts), or with none.
kanaru::ShownSchedules LargestShown(bool whatIf) {
  kanaru::ShownSchedules shown;
  shown.schedules.whatIf = LargestSchedule();
  shown.schedules.base = shown.schedules.whatIf;
  if (!whatIf) return shown;
  shown.schedules.base.totalInterest = 0;
  for (int year = 26; year < 26 + kanaru::kMaxRateChanges; ++year)
    shown.applied.rateChanges.push_back({year, 99.999L});
  for (int year = 26; year < 26 + kanaru::kMaxPrepayments; ++year)
    shown.applied.prepayments.push_back({year, kanaru::LoanSource::SpecialTreasury, kanaru::kMaxPrepaymentManYen,
                                         kanaru::PrepaymentMethod::ReducePayment});
  return shown;
}

}  // namespace

class HandoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("SOURCE_DATE_EPOCH", kEpoch); }
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // The menu's PDF against the window: every figure the page shows is the text of its field, of
  // the payment grid or of the schedule window; the rate of each phase as the options give it.
  void PageShowsTheWindowsTexts_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QTest::addColumn<QStringList>("steps");
    // Per source with an amount: its row label and the rate of each phase of the layout.
    QTest::addColumn<QList<QStringList>>("rates");
    QTest::newRow("corporation first, standard rate, normal layout")
        << QByteArray(kBase) << QStringList{"loan", "repayment"}
        << QList<QStringList>{{"公庫", "2.40%", "4.00%"}, {"公庫特別", "3.40%", "4.00%"}};
    QTest::newRow("corporation step: step layout")
        << Changed({{"公庫ゆとり=0", "公庫ゆとり=1"}}) << QStringList{"loan", "repayment"}
        << QList<QStringList>{{"公庫", "2.40%", "2.40%", "4.00%"}, {"公庫特別", "3.40%", "3.40%", "4.00%"}};
    QTest::newRow("pension step over 30 years, two-phase pension rates")
        << Changed({{"優先順位１=0", "優先順位１=2"}, {"優先順位２=1", "優先順位２=3"}, {"優先順位３=2", "優先順位３=0"},
                    {"優先順位４=3", "優先順位４=1"}, {"年金ステップ=0", "年金ステップ=1"}, {"返済期間=25", "返済期間=20"}})
        << QStringList{"loan", "repayment"}
        << QList<QStringList>{{"公庫", "2.40%", "2.40%", "4.00%"}, {"年金", "2.77%", "2.77%", "3.31%"},
                              {"年金特別", "3.08%", "3.08%", "3.61%"}};
    QTest::newRow("fixed pension rates of 175-280 ㎡, bank loan, bonus parts")
        << Changed({{"年金2段階金利=1", "年金2段階金利=0"}, {"専有面積=2", "専有面積=6"}},
                   "[借入額]\n借入総額=2800\n公庫融資額=0\n公庫特別融資額=0\n年金融資額=800\n年金特別融資額=520\n"
                   "提携ﾛｰﾝ=1480\n年金融資額ﾎﾞｰﾅｽ=300\n提携ﾛｰﾝﾎﾞｰﾅｽ=200\n")
        << QStringList{"repayment"}
        << QList<QStringList>{{"年金", "3.24%", "3.24%"}, {"年金特別", "3.67%", "3.67%"}, {"銀行ローン", "2.38%", "2.38%"}};
    QTest::newRow("10 years, non-standard rate: no second phase")
        << Changed({{"基準金利適用=1", "基準金利適用=0"}, {"返済期間=25", "返済期間=0"}}) << QStringList{"loan", "repayment"}
        << QList<QStringList>{{"公庫", "2.50%", ""}, {"公庫特別", "3.40%", ""}};
  }

  void PageShowsTheWindowsTexts() {
    QFETCH(QByteArray, caseFile);
    QFETCH(QStringList, steps);
    QFETCH(QList<QStringList>, rates);
    ComputedCase c(caseFile, steps);
    Program& p = c.P();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const QString path = c.SaveThroughTheMenu();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QVERIFY(!path.isEmpty());

    const auto info = PdfInfo(path);
    QCOMPARE(info.at(QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY2(info.at(QStringLiteral("Page size")).startsWith(QLatin1String("595.276 x 841.89 pts (A4)")) ||
                 info.at(QStringLiteral("Page size")).startsWith(QLatin1String("595 x 842 pts (A4)")),
             qPrintable(info.at(QStringLiteral("Page size"))));
    const auto fonts = PdfFonts(path);
    QVERIFY(!fonts.empty());
    for (const auto& [font, embedded] : fonts) QVERIFY2(embedded, qPrintable(font));

    const QString text = PdfText(path);
    // The page is the customer's: no half-width katakana in the program's own texts (the case's
    // typed texts hold none).
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[\\x{FF61}-\\x{FF9F}]"))), qPrintable(text));
    // A figure with its unit as the page shows it; an empty field shows nothing.
    const auto figure = [](const std::string& value, const char* unit) {
      return value.empty() ? QString() : U(value) + QString::fromUtf8(unit);
    };
    // A field's whole yen with thousands separators.
    const auto grouped = [&](const char* field, const char* unit) {
      const std::string value = p.Text(field);
      return value.empty() ? QString() : U(kanaru::FormatMoney(kanaru::ParseAmount(value))) + QString::fromUtf8(unit);
    };
    const auto printed = [](std::string_view label) { return U(kanaru::FullWidthKana(label)); };
    const auto has = [&](const QStringList& tokens) {
      if (!HasLine(text, tokens)) QFAIL(qPrintable(QStringLiteral("no line with %1 in\n%2").arg(tokens.join(' '), text)));
    };
    kanaru::PaymentGrid& grid = p.Main().Grid();
    const int cols = grid.ColCount();
    QCOMPARE(cols == kanaru::kStepColCount, rates.front().size() == 4);
    // The loan table: each source with an amount, then その他 and 合計.
    int row = 0;
    for (int s = 0; s < kanaru::kLoanSourceCount; ++s) {
      const std::string amount = p.Text(kanaru::kLoanBoxes[s].data());
      if (amount.empty() || amount == "0") continue;
      QVERIFY2(row < rates.size(), amount.c_str());
      QCOMPARE(printed(grid.Cell(0, s + 1)), rates[row].front());
      QStringList tokens{printed(grid.Cell(0, s + 1)), U(amount), U(p.Text(kanaru::kBonusBoxes[s].data()))};
      tokens << rates[row].mid(1);
      for (int col = kanaru::kFirstDataCol; col < cols; ++col) tokens << U(grid.Cell(col, s + 1));
      has(tokens);
      ++row;
    }
    QCOMPARE(row, rates.size());
    for (int gridRow : {kanaru::kOtherCostsRow, kanaru::kTotalsRow}) {
      QStringList tokens{printed(grid.Cell(0, gridRow))};
      if (gridRow == kanaru::kTotalsRow) tokens << U(p.Text("edLoan"));
      for (int col = kanaru::kFirstDataCol; col < cols; ++col) tokens << U(grid.Cell(col, gridRow));
      has(tokens);
    }

    // The property and the purchaser, as their fields and lists show them.
    const auto listText = [&](const char* list) { return p.operator()<QComboBox>(list)->currentText(); };
    has({QStringLiteral("物件名"), U(p.Text("edTatemoName"))});
    has({QStringLiteral("部屋番号"), U(p.Text("edRoomNo"))});
    has({QStringLiteral("価格"), figure(p.Text("edHousePrice"), "万円")});
    has({QStringLiteral("専有面積"), listText("coFloorSpace")});
    has({QStringLiteral("地域"), listText("coLocale")});
    has({QStringLiteral("年収"), figure(p.Text("edYearlyIncome"), "万円")});
    has({QStringLiteral("自己資金"), figure(p.Text("edSelfFund"), "万円")});
    has({QStringLiteral("年齢"), figure(p.Text("edAge"), "歳")});
    has({QStringLiteral("返済期間"), listText("coLoanPeriod")});
    // The yearly figures, and the totals as the schedule window shows them.
    has({QStringLiteral("年間返済額"), figure(p.Text("edYearlyPayment"), "円")});
    has({QStringLiteral("返済負担率"), figure(p.Text("edPaymentRate"), "％")});
    p.Menu("miSchedule");
    QWidget* schedule = p.Main().findChild<QWidget*>(QStringLiteral("fmSchedule"));
    QVERIFY(schedule);
    has({QStringLiteral("総返済額"), Find<QLineEdit>(schedule, "edTotalRepayment")->text() + QStringLiteral("円")});
    has({QStringLiteral("利息総額"), Find<QLineEdit>(schedule, "edTotalInterest")->text() + QStringLiteral("円")});
    // Running costs, purchase costs item by item and their total.
    has({QStringLiteral("駐車料金"), grouped("edParkPrice", "円")});
    has({QStringLiteral("管理費"), grouped("edManagePrice", "円")});
    has({QStringLiteral("修繕積立金"), grouped("edRepairPrice", "円")});
    for (const kanaru::FieldKey& cost : kanaru::kCostDetailKeys) has({printed(cost.key), grouped(cost.field.data(), "円")});
    has({QStringLiteral("諸費用合計"), figure(p.Text("edSumOtherPrice"), "円")});
    // The heading, the date, the consultant, the note, the page number; no customer in the window's case.
    has({QStringLiteral("資金計画書")});
    has({QStringLiteral("2024年4月1日")});
    has({QStringLiteral("カナル不動産株式会社")});
    has({QStringLiteral("担当:"), QStringLiteral("山田"), QStringLiteral("花子")});
    has({QStringLiteral("TEL"), QStringLiteral("03-1234-5678")});
    has({QStringLiteral("金額は試算です。")});
    QVERIFY2(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*1\\b")).match(text).hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral(" 様")));
  }

  // A plan's what-if on its page as the schedule window shows it: the totals with the what-if, the
  // interest saved, the payoff year, and the prepayments in row order (the line may wrap after the
  // last amount); without one, none of these.
  void PageShowsTheWhatIf() {
    ComputedCase c(QByteArray(kBase) + kWhatIf);
    Program& p = c.P();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const QString path = c.SaveThroughTheMenu();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const QString text = PdfText(path);
    p.Menu("miSchedule");
    QWidget* schedule = p.Main().findChild<QWidget*>(QStringLiteral("fmSchedule"));
    QVERIFY(schedule);
    const auto box = [&](const char* name) { return Find<QLineEdit>(schedule, name)->text(); };
    const QString saved = box("edSavedInterest");
    QVERIFY(saved != QStringLiteral("0") && !saved.startsWith(QLatin1Char('-')));
    for (const QStringList& tokens :
         {QStringList{QStringLiteral("総返済額"), box("edTotalRepayment") + QStringLiteral("円")},
          QStringList{QStringLiteral("利息総額"), box("edTotalInterest") + QStringLiteral("円")},
          QStringList{QStringLiteral("利息軽減額"), saved + QStringLiteral("円")},
          QStringList{QStringLiteral("完済"), box("edPayoffYear")},
          QStringList{QStringLiteral("繰上返済:"), QStringLiteral("10年目"), QStringLiteral("公庫"), QStringLiteral("300万円"),
                      QStringLiteral("期間短縮、5年目"), QStringLiteral("公庫特別"), QStringLiteral("100万円")}})
      QVERIFY2(HasLine(text, tokens), qPrintable(tokens.join(' ') + QStringLiteral("\n") + text));

    ComputedCase plain((QByteArray(kBase)));
    const QString without = PdfText(plain.SaveThroughTheMenu());
    for (const char* absent : {"利息軽減額", "完済", "繰上返済"}) QVERIFY2(!without.contains(QString::fromUtf8(absent)), absent);
  }

  // kanaru-calc --pdf writes the text the menu writes, for the same case and settings.
  void CalculatorWritesTheMenusText_data() {
    QTest::addColumn<QByteArray>("caseFile");
    QTest::newRow("normal layout") << QByteArray(kBase);
    QTest::newRow("step layout") << Changed({{"公庫ゆとり=0", "公庫ゆとり=1"}});
    QTest::newRow("the sample: a customer, two plans") << ReadFile(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru"));
    QTest::newRow("a what-if") << QByteArray(kBase) + kWhatIf;
  }

  void CalculatorWritesTheMenusText() {
    QFETCH(QByteArray, caseFile);
    ComputedCase c(caseFile);
    const QString menu = c.SaveThroughTheMenu();
    QVERIFY(!menu.isEmpty());
    const QString calc = c.folder.dir.filePath(QStringLiteral("calc.pdf"));
    const Run run = Process(QStringLiteral(KANARU_CALC), {QStringLiteral("--settings"), c.folder.Path(),
                                                          QStringLiteral("--pdf"), calc, c.casePath});
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY(run.err.isEmpty());
    QCOMPARE(PdfText(calc), PdfText(menu));
    QCOMPARE(PdfInfo(calc).at(QStringLiteral("Pages")), PdfInfo(menu).at(QStringLiteral("Pages")));
  }

  // The users' desktops run a Japanese locale, where fontconfig names the fonts "IPAゴシック" and
  // "IPA Pゴシック" first: the hand-out is written there as anywhere else, in the same font.
  void HandoutUnderEveryLocale() {
    SettingsFolder folder(DeliveredSettings());
    const QString sample = QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru");
    QString reference;
    for (const QString locale : {QStringLiteral("C.UTF-8"), QStringLiteral("ja_JP.UTF-8")}) {
      const QString pdf = folder.dir.filePath(locale + QStringLiteral(".pdf"));
      const Run run = Process(QStringLiteral(KANARU_CALC), {QStringLiteral("--settings"), folder.Path(),
                                                            QStringLiteral("--pdf"), pdf, sample}, locale);
      QVERIFY2(run.status == 0, qPrintable(locale + QLatin1Char(' ') + QString::fromUtf8(run.err)));
      const auto fonts = PdfFonts(pdf);
      QVERIFY2(!fonts.empty() && std::all_of(fonts.begin(), fonts.end(), [](const auto& font) {
                 return font.first.endsWith(QStringLiteral("IPAPGothic")) && font.second;
               }), qPrintable(locale));
      if (reference.isEmpty()) reference = PdfText(pdf);
      else QCOMPARE(PdfText(pdf), reference);
    }
  }

  // A plan whose calculation stops gets its page all the same: its inputs, and its message in
  // place of the loan table; kanaru-calc ends with status 1 as for any stopped plan.
  void StoppedPlanShowsItsMessage() {
    SettingsFolder folder(DeliveredSettings());
    WriteFile(folder.dir.filePath(QStringLiteral("case.kanaru")), Changed({{"返済期間=25", "返済期間=-1"}}));
    const Run run = Process(QStringLiteral(KANARU_CALC), {QStringLiteral("--pdf"), QStringLiteral("stopped.pdf"),
                                                          QStringLiteral("case.kanaru")});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.isEmpty());
    const QString text = PdfText(folder.dir.filePath(QStringLiteral("stopped.pdf")));
    QVERIFY(HasLine(text, {QStringLiteral("返済期間を設定してください。")}));
    QVERIFY(HasLine(text, {QStringLiteral("物件名"), QStringLiteral("カナル見本マンション")}));
    for (const char* absent : {"返済額の単位", "年間返済額", "総返済額", "年末残高の推移"})
      QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
  }

  // A case of several plans: the customer's name on every page, the comparison window's rows on
  // the first, then each plan's page under its name; the name proposed is the customer's.
  void CaseOfSeveralPlans() {
    ComputedCase c(ReadFile(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru")));
    Program& p = c.P();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QString proposed;
    const QString path = c.folder.dir.filePath(QStringLiteral("plans.pdf"));
    p.Main().OnChooseHandoutFile = [&](const QString& proposal) {
      proposed = proposal;
      return path;
    };
    p.Menu("miSaveHandout");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("見本 太郎_資金計画書.pdf"));
    QCOMPARE(PdfInfo(path).at(QStringLiteral("Pages")), QStringLiteral("3"));
    for (int page = 1; page <= 3; ++page) {
      const QString text = PdfText(path, page);
      QVERIFY2(HasLine(text, {QStringLiteral("見本"), QStringLiteral("太郎"), QStringLiteral("様")}), qPrintable(text));
      QVERIFY2(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*3\\b").arg(page)).match(text).hasMatch(), qPrintable(text));
    }
    // The comparison: each row of the comparison window, label and cells in order, each figure
    // with its unit, the labels in full-width kana.
    p.Menu("miComparePlans");
    auto* grid = Find<QTableWidget>(p.Main().CompareWindow(), "sgCompare");
    QCOMPARE(grid->columnCount(), 3);
    const QString comparison = PdfText(path, 1);
    QVERIFY2(!comparison.contains(QRegularExpression(QStringLiteral("[\\x{FF61}-\\x{FF9F}]"))), qPrintable(comparison));
    const QStringList units{"", "", "万円", "万円", "万円", "万円", "万円", "万円", "円", "円",
                            "円", "円", "円", "％", "円", "円", "円", "", ""};
    QCOMPARE(grid->rowCount(), units.size());
    for (int row = 0; row < grid->rowCount(); ++row) {
      QStringList tokens;
      for (int col = 0; col < grid->columnCount(); ++col) {
        const QTableWidgetItem* item = grid->item(row, col);
        QString cell = item ? item->text() : QString();
        if (col == 0 || row == kanaru::kComparisonNoteRow) cell = U(kanaru::FullWidthKana(kanaru::FromQt(cell)));
        else if (row > kanaru::kComparisonNameRow && !cell.isEmpty()) cell += units[row];
        tokens << cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      }
      QVERIFY2(HasLine(comparison, tokens), qPrintable(tokens.join(' ') + QStringLiteral("\n") + comparison));
    }
    QVERIFY(!comparison.contains(QStringLiteral("借入内容と返済額")));
    // Each plan's page under its name.
    for (int plan = 1; plan <= 2; ++plan) {
      const QString text = PdfText(path, plan + 1);
      const QString name = grid->item(0, plan)->text();
      QVERIFY2(HasLine(text, QStringList{QStringLiteral("プラン:")} << name.split(QLatin1Char(' '))), qPrintable(text));
      QVERIFY(HasLine(text, {QStringLiteral("年間返済額"), grid->item(12, plan)->text() + QStringLiteral("円")}));
      QVERIFY(HasLine(text, {QStringLiteral("総返済額"), grid->item(15, plan)->text() + QStringLiteral("円")}));
    }
  }

  // Every plan of a case shows the same figures everywhere: as the window shows it after switching
  // to it and pressing 返済額計算 (the split and the bonus shares the consultant typed kept; a plan
  // without amounts split first), in the comparison window, on its page of the hand-out and in
  // kanaru-calc's output for the case as saved.
  void EveryPageAgreesWithTheWindow() {
    ComputedCase c(ReadFile(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru")), {});
    Program& p = c.P();
    // Plan 1 holds no amounts: split, then a bonus share typed; plan 2 holds its split and shares.
    p.Click("btCalcLoan");
    p.Type("edBonusTreasury", "200");
    p.Click("btCalc");
    struct Shown {
      QStringList totals;  // the payment grid's 合計 row
      QString loan, yearly, ratio;
    };
    std::vector<Shown> window;
    const auto read = [&] {
      QStringList totals;
      const kanaru::PaymentGrid& shownGrid = p.Main().Grid();
      for (int col = 0; col < shownGrid.ColCount(); ++col) totals << U(shownGrid.Cell(col, kanaru::kTotalsRow));
      window.push_back({totals, U(p.Text("edLoan")), U(p.Text("edYearlyPayment")), U(p.Text("edPaymentRate"))});
    };
    read();
    QVERIFY(window[0].totals.join(' ') != QString());
    p.Menu("miPlan2");
    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    read();
    // Plan 2 pays bonus instalments, as its shares say.
    QVERIFY2(window[1].totals.last() != QStringLiteral("0"), qPrintable(window[1].totals.join(' ')));

    const QString path = c.SaveThroughTheMenu();
    QVERIFY(!path.isEmpty());
    p.Menu("miComparePlans");
    auto* grid = Find<QTableWidget>(p.Main().CompareWindow(), "sgCompare");
    const kanaru::CaseFile file = p.Main().Case().WithWindow(p.Form(), p.Main().PlanWhatIf());
    const QString saved = c.folder.dir.filePath(QStringLiteral("saved.kanaru"));
    std::string error;
    QVERIFY2(file.SaveTo(saved.toStdString(), error), error.c_str());
    const Run run = Process(QStringLiteral(KANARU_CALC), {QStringLiteral("--settings"), c.folder.Path(), saved});
    QVERIFY2(run.status == 0, run.err.constData());
    const auto json = nlohmann::json::parse(run.out.toStdString());
    for (int plan = 1; plan <= 2; ++plan) {
      const Shown& shown = window[static_cast<std::size_t>(plan - 1)];
      const QString page = PdfText(path, plan + 1);
      QVERIFY2(HasLine(page, QStringList{QStringLiteral("合計"), shown.loan} << shown.totals.mid(2)),
               qPrintable(shown.totals.join(QLatin1Char('|'))));
      QVERIFY(HasLine(page, {QStringLiteral("年間返済額"), shown.yearly + QStringLiteral("円")}));
      QCOMPARE(grid->item(12, plan)->text(), shown.yearly);
      QVERIFY2(PdfText(path, 1).contains(shown.yearly), qPrintable(shown.yearly));
      const auto& entry = json["plans"][plan - 1];
      QCOMPARE(U(entry["fields"]["edYearlyPayment"].get<std::string>()), shown.yearly);
      QCOMPARE(U(entry["fields"]["edPaymentRate"].get<std::string>()), shown.ratio);
      QStringList calcTotals;
      for (const auto& cell : entry["grid"][kanaru::kTotalsRow]) calcTotals << U(cell.get<std::string>());
      QCOMPARE(calcTotals, shown.totals);
    }
  }

  // The largest texts the fields hold, in both layouts: every text inside its box and inside the
  // margins, every figure whole; in the PDF written, every word inside the margins.
  void LargestValuesStayInside_data() {
    QTest::addColumn<bool>("step");
    QTest::addColumn<bool>("whatIf");
    QTest::newRow("normal layout") << false << false;
    QTest::newRow("step layout") << true << false;
    QTest::newRow("normal layout, the largest what-if") << false << true;
    QTest::newRow("step layout, the largest what-if") << true << true;
  }

  void LargestValuesStayInside() {
    QFETCH(bool, step);
    QFETCH(bool, whatIf);
    const kanaru::ShownSchedules schedule = LargestShown(whatIf);
    kanaru::HandoutDocument document;
    document.customer = std::string(30, 'W');
    document.date = "2024年12月31日";
    document.settings = {std::string(30, 'W'), std::string(20, 'W'), std::string(40, 'W'), std::string(4000, 'W')};
    document.plans.push_back(kanaru::BuildHandoutPlan("プラン", LargestView(step), &schedule));
    QCOMPARE(document.plans.front().whatIfEvents.size(), whatIf ? std::size_t{2} : std::size_t{0});
    document.plans.push_back(document.plans.front());
    document.plans.back().name = std::string(60, 'W');

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::vector<kanaru::DrawnText> drawn;
    QVERIFY(kanaru::WriteHandoutPdf(buffer, document, &drawn));
    const QRectF content = kanaru::HandoutContentRect(kanaru::kHandoutResolution);
    constexpr qreal kSlack = 0.5;  // device units: 1/2400 inch
    QVERIFY(drawn.size() > 150);
    QCOMPARE(drawn.back().page, 1);
    for (const kanaru::DrawnText& d : drawn) {
      const QString what = QStringLiteral("page %1: %2").arg(d.page).arg(d.text.left(40));
      QVERIFY2(d.box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(d.bounds), qPrintable(what));
      QVERIFY2(content.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(d.bounds), qPrintable(what));
      // Only texts longer than their fields take when typed are cut: the note and the plan's name.
      const bool mayBeCut = d.text.startsWith(QLatin1String("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")) ||
                            d.text.contains(QStringLiteral("プラン: WWWW"));
      if (!mayBeCut) QVERIFY2(d.shown == d.text, qPrintable(what + QStringLiteral(" shown as ") + d.shown));
    }
    for (const QString& figure : {QStringLiteral("-2,147,483,648"), QStringLiteral("-99.9999%"),
                                  QStringLiteral("-900,000,000,000,000円"), QStringLiteral("-17,179,869,184円")}) {
      QVERIFY2(std::any_of(drawn.begin(), drawn.end(), [&](const kanaru::DrawnText& d) { return d.shown == figure; }),
               qPrintable(figure));
    }
    // The what-if: its results, and its last event whole (the events are not cut).
    if (whatIf) {
      for (const QString& figure : {QStringLiteral("900,000,000,000,000円"), QStringLiteral("35年目")}) {
        QVERIFY2(std::any_of(drawn.begin(), drawn.end(), [&](const kanaru::DrawnText& d) { return d.shown == figure; }),
                 qPrintable(figure));
      }
      const QString last = QStringLiteral("35年目 公庫特別 99,999万円 返済額軽減");
      QVERIFY2(std::any_of(drawn.begin(), drawn.end(),
                           [&](const kanaru::DrawnText& d) { return d.shown.simplified().endsWith(last); }),
               qPrintable(last));
    }

    // The same document written to a file: no word outside the margins (points, 15 mm and 12 mm).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.pdf"));
    QCOMPARE(kanaru::WriteHandoutPdf(path.toStdString(), document), std::string());
    QCOMPARE(PdfInfo(path).at(QStringLiteral("Pages")), QStringLiteral("2"));
    const double mm = 72 / 25.4;
    const std::vector<Word> words = PdfWords(path);
    QVERIFY(words.size() > 100);
    for (const Word& w : words) {
      QVERIFY2(w.x0 >= 15 * mm - 0.5 && w.x1 <= 195 * mm + 0.5 && w.y0 >= 12 * mm - 0.5 && w.y1 <= 285 * mm + 0.5,
               qPrintable(QStringLiteral("%1 at %2,%3-%4,%5").arg(w.text).arg(w.x0).arg(w.y0).arg(w.x1).arg(w.y1)));
    }
  }

  // A file that cannot be written: the message names it, nothing is left behind, an existing
  // file stays as it was; kanaru-calc ends with status 2 and that one line.
  void FailedWritesNameTheFile_data() {
    QTest::addColumn<QString>("target");  // relative to a fresh folder
    QTest::addColumn<QString>("message");  // %1: the target's path
    QTest::addColumn<int>("fileSizeLimit");  // bytes a process may write, 0 for no limit
    QTest::newRow("missing folder") << "none/handout.pdf" << U(kanaru::handout_text::kCannotCreate) << 0;
    QTest::newRow("a file in place of the folder") << "plain.txt/handout.pdf" << U(kanaru::handout_text::kCannotCreate)
                                                   << 0;
    QTest::newRow("a full disk") << "handout.pdf" << U(kanaru::handout_text::kCannotWrite) << 4096;
    QTest::newRow("colon in the name") << "a:b.pdf" << U(kanaru::ForbiddenFileNameMessage(":")) << 0;
    QTest::newRow("bar in the name") << "a|b.pdf" << U(kanaru::ForbiddenFileNameMessage("|")) << 0;
  }

  void FailedWritesNameTheFile() {
    QFETCH(QString, target);
    QFETCH(QString, message);
    QFETCH(int, fileSizeLimit);
    SettingsFolder folder(DeliveredSettings());
    WriteFile(folder.dir.filePath(QStringLiteral("case.kanaru")), kBase);
    WriteFile(folder.dir.filePath(QStringLiteral("plain.txt")), "text");
    const QString path = folder.dir.filePath(target);
    const bool existing = !target.contains(QLatin1Char('/'));
    if (existing) WriteFile(path, "the old file");
    const QStringList before = QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The file size limit stands for a full disk: writes beyond it fail (the signal it would raise
    // is ignored).
    const QString calc = QStringLiteral("trap '' XFSZ; %1 exec \"$0\" \"$@\"")
                             .arg(fileSizeLimit ? QStringLiteral("ulimit -f %1;").arg(fileSizeLimit / 512) : QString());
    const Run run = Process(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), calc, QStringLiteral(KANARU_CALC),
                                                        QStringLiteral("--pdf"), path, QStringLiteral("case.kanaru")});
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    const QString expected = message.contains(QLatin1String("%s")) ? QString(message).replace(QLatin1String("%s"), path)
                                                                   : message;
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("kanaru-calc: ") + expected + QLatin1Char('\n'));
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);
    if (existing) QCOMPARE(ReadFile(path), QByteArray("the old file"));
  }

  // Both items follow the results as the schedule does: disabled until a calculation succeeds
  // and again after a clear; Ctrl+P prints.
  void MenuItemsFollowTheResults() {
    SettingsFolder folder(DeliveredSettings());
    Program p;
    QMenu* file = p.Main().menuBar()->actions().front()->menu();
    QStringList items;
    for (QAction* action : file->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    // After miExcel, at the foot of the menu.
    QCOMPARE(items.mid(items.indexOf(QStringLiteral("miExcel"))),
             (QStringList{"miExcel", "miPrintHandout", "miSaveHandout", "-", "miExit"}));
    auto* print = Find<QAction>(&p.Main(), "miPrintHandout");
    auto* save = Find<QAction>(&p.Main(), "miSaveHandout");
    QCOMPARE(print->text(), QStringLiteral("資金計画書の印刷(&P)..."));
    QCOMPARE(save->text(), QStringLiteral("資金計画書のPDF保存(&D)..."));
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QVERIFY(!print->isEnabled() && !save->isEnabled());
    std::string error;
    const auto file2 = kanaru::CaseFile::FromBytes(kBase, "case", error);
    QVERIFY(file2);
    file2->ApplyPlan(1, p.Form(), p.state);
    p.Click("btCalcLoan");
    QVERIFY(!print->isEnabled() && !save->isEnabled());
    p.Click("btCalc");
    QVERIFY(print->isEnabled() && save->isEnabled());
    p.Menu("miClearResult");
    QVERIFY(!print->isEnabled() && !save->isEnabled());
  }

  // An input changed after a calculation: the results are marked as from before the change, and
  // the hand-out and the schedule wait for the next successful calculation (the spreadsheet report
  // stays as it was). A page never shows an income beside a ratio computed without it.
  void ChangedInputsWaitForTheNextCalculation() {
    // The loans split, then the payments computed without an income.
    ComputedCase c(kBase, {"loan"});
    Program& p = c.P();
    p.Type("edYearlyIncome", "");
    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const std::string withoutIncome = p.Text("edPaymentRate");
    auto* stale = Find<QWidget>(&p.Main(), "laStaleResults");
    const auto items = [&] {
      QStringList enabled;
      for (const char* name : {"miPrintHandout", "miSaveHandout", "miSchedule", "miExcel"})
        if (Find<QAction>(&p.Main(), name)->isEnabled()) enabled << QLatin1String(name);
      return enabled;
    };
    QCOMPARE(items(), (QStringList{"miPrintHandout", "miSaveHandout", "miSchedule", "miExcel"}));
    QVERIFY(!stale->isVisibleTo(&p.Main()));
    p.Menu("miSchedule");
    QWidget* schedule = p.Main().findChild<QWidget*>(QStringLiteral("fmSchedule"));
    QVERIFY(schedule && schedule->isEnabled());

    p.Type("edYearlyIncome", "800");
    QCOMPARE(items(), QStringList{"miExcel"});
    QVERIFY(stale->isVisibleTo(&p.Main()));
    QCOMPARE(qobject_cast<QLabel*>(stale)->text(), QStringLiteral("入力が変更されました。計算結果は変更前のものです。"));
    QVERIFY(!schedule->isEnabled());
    QVERIFY(c.SaveThroughTheMenu().isEmpty());
    if (const QString shots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS")); !shots.isEmpty())
      p.Main().grab().save(QDir(shots).filePath(QStringLiteral("stale-results.png")));

    p.Click("btCalc");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(items(), (QStringList{"miPrintHandout", "miSaveHandout", "miSchedule", "miExcel"}));
    QVERIFY(!stale->isVisibleTo(&p.Main()));
    QVERIFY(schedule->isEnabled());
    const QString text = PdfText(c.SaveThroughTheMenu());
    QVERIFY(HasLine(text, {QStringLiteral("年収"), QStringLiteral("800万円")}));
    QVERIFY(HasLine(text, {QStringLiteral("返済負担率"), U(p.Text("edPaymentRate")) + QStringLiteral("％")}));
    QVERIFY2(p.Text("edPaymentRate") != withoutIncome, withoutIncome.c_str());
  }

  // The name proposed is the property's (the case names no customer), with what a file name
  // cannot hold replaced; a name holding such a character is refused and asked for again.
  void SaveProposesAndRefuses() {
    ComputedCase c(Changed({{"物件名=カナル見本マンション", "物件名=A/B棟"}}));
    Program& p = c.P();
    QStringList proposals;
    QStringList answers{c.folder.dir.filePath(QStringLiteral("bad:name.pdf")), QString()};
    p.Main().OnChooseHandoutFile = [&](const QString& proposed) {
      proposals << proposed;
      return answers.takeFirst();
    };
    p.Menu("miSaveHandout");
    QCOMPARE(proposals.size(), 2);
    QCOMPARE(QFileInfo(proposals[0]).fileName(), QStringLiteral("A_B棟_資金計画書.pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QFileInfo(proposals[0]).absolutePath(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QCOMPARE(proposals[1], c.folder.dir.filePath(QStringLiteral("bad:name.pdf")));
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Message::Icon::Error, "ファイル名に:は、指定できません。"}}));
    QVERIFY(!QFile::exists(c.folder.dir.filePath(QStringLiteral("bad:name.pdf"))));

    // A name without the extension gets it; the next proposal is in the folder last used.
    p.notifier.messages.clear();
    answers = {c.folder.dir.filePath(QStringLiteral("見本"))};
    p.Menu("miSaveHandout");
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QVERIFY(QFile::exists(c.folder.dir.filePath(QStringLiteral("見本.pdf"))));
    answers = {QString()};
    p.Menu("miSaveHandout");
    QCOMPARE(QFileInfo(proposals.back()).absolutePath(), QFileInfo(c.folder.dir.path()).absoluteFilePath());
  }

  // The print preview without a printer: the page is there, nothing crashes; printing to a file
  // that cannot be written reports it; printing to one that can gives the page.
  void PrintPreviewAndPrinting() {
    ComputedCase c(kBase);
    Program& p = c.P();
    int pages = -1;
    const QString own = QDir::currentPath();
    QString whilePreviewing;
    WithModal([&] { p.Menu("miPrintHandout"); },
              [&](QWidget* dialog) {
                // Printing to a file proposes the documents folder, not the program's data folder.
                whilePreviewing = QDir::currentPath();
                auto* preview = dialog->findChild<QPrintPreviewWidget*>();
                if (preview) {
                  preview->updatePreview();
                  pages = preview->pageCount();
                }
                qobject_cast<QDialog*>(dialog)->reject();
              });
    QCOMPARE(pages, 1);
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(whilePreviewing, QDir(kanaru::DocumentsFolder()).absolutePath());
    QVERIFY(whilePreviewing != own);
    QCOMPARE(QDir::currentPath(), own);

    const kanaru::PrintFunctions* printing = kanaru::HandoutPrinting();
    QVERIFY(printing);
    const kanaru::HandoutDocument document = p.Main().Handout();
    const kanaru::PrintPages print{
        [](const void* context, QPainter& painter, QPagedPaintDevice& device) {
          kanaru::PaintHandout(painter, device, *static_cast<const kanaru::HandoutDocument*>(context));
        },
        &document, kanaru::HandoutPageLayout(), QStringLiteral("資金計画書")};
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    const QString nowhere = c.folder.dir.filePath(QStringLiteral("none/printed.pdf"));
    broken.setOutputFileName(nowhere);
    QCOMPARE(printing->print(&broken, print), U(kanaru::print_text::kFileFailed).arg(nowhere));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = c.folder.dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    QCOMPARE(printing->print(&printer, print), QString());
    QCOMPARE(PdfInfo(printed).at(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString saved = c.SaveThroughTheMenu();
    QCOMPARE(PdfText(printed), PdfText(saved));
  }

  // The consultant's details and the note come from the options dialog's page as it stands.
  void OptionsPageFillsTheHeadAndFoot() {
    ComputedCase c(kBase);
    Program& p = c.P();
    QCOMPARE(p.Options().Text("edCompanyName"), std::string("カナル不動産株式会社"));
    p.Options().SetText("edCompanyName", "株式会社カナル");
    p.Options().SetText("meNote", "一行目の注記\n二行目の注記");
    const QString text = PdfText(c.SaveThroughTheMenu());
    QVERIFY(HasLine(text, {QStringLiteral("株式会社カナル")}));
    const int first = text.indexOf(QStringLiteral("一行目の注記"));
    const int second = text.indexOf(QStringLiteral("二行目の注記"));
    QVERIFY(first >= 0 && second > first);
    QVERIFY(text.mid(first, second - first).contains(QLatin1Char('\n')));
  }
};

KANARU_GUI_TEST_MAIN("handout_test", HandoutTest)

}  // namespace
}  // namespace handout_test

#include "handout_test.moc"
