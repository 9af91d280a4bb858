// The schedule window on the real program: the menu item follows the results of the repayment
// calculation, the window shows the schedule of the calculated case and follows new results, a
// clear closes it; the what-if typed into it is applied, refused row by row, kept with the plan
// and followed through new calculations. With KANARU_SCREENSHOTS set to a folder, the window is
// saved there as schedule.png and, with a what-if, as schedule_what_if.png.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/parameter_tables.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "windows/txls_string_grid.h"
#include "gui_test_support.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/schedule_window.h"
#include "windows/startup.h"

// The names of this test, apart from those of the others built with it.
namespace schedule_window_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;
using kanaru::test::DeliveredSettings;
using kanaru::test::Find;
using kanaru::test::U;
using kanaru::FromQt;

namespace {

// The bars of a chart of the window: per set its name and its values, year by year.
std::vector<std::pair<QString, QList<qreal>>> Bars(TfmSchedule* window, const char* name) {
  auto* view = qobject_cast<QChartView*>(window->findChild<QWidget*>(name));
  if (!view || view->chart()->series().size() != 1) return {};
  auto* series = qobject_cast<QStackedBarSeries*>(view->chart()->series().front());
  if (!series) return {};
  std::vector<std::pair<QString, QList<qreal>>> bars;
  for (QBarSet* set : series->barSets()) {
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i) values.append(set->at(i));
    bars.emplace_back(set->label(), values);
  }
  return bars;
}

// A money text of the table as a number.
qreal Figure(const QString& text) { return static_cast<qreal>(kanaru::ParseAmount(text.toStdString())); }

struct Program : kanaru::test::Program {
  QAction* Item(const char* name) { return Find<QAction>(&Main(), name); }
  TfmSchedule* Window() { return Main().findChild<TfmSchedule*>(QStringLiteral("fmSchedule")); }

  // A case of two sources over `years`, bonus shares included, calculated with the menu command.
  void Calculate(int years, int treasury = 1500, int bank = 1000, int bankBonus = 200) {
    Form().SetIndex("coLoanPeriod", years - 10);
    Form().SetText("edLoan", std::to_string(treasury + bank));
    for (std::string_view box : kanaru::kLoanBoxes) Form().SetText(box, "0");
    Form().SetText("edTreasury", std::to_string(treasury));
    Form().SetText("edBankLoan", std::to_string(bank));
    Form().SetText("edBonusTreasury", "300");
    Form().SetText("edBonusBankLoan", std::to_string(bankBonus));
    Item("miPayment")->trigger();
  }

  QTableWidget* Input(const char* name) { return Find<QTableWidget>(Window(), name); }
  QString Box(const char* name) { return Find<QLineEdit>(Window(), name)->text(); }
  // Types the cells of row `row` of an input grid of the open window (as the cells' editors
  // leave them).
  void SetRow(const char* grid, int row, const QStringList& cells) {
    QTableWidget* table = Input(grid);
    for (int c = 0; c < cells.size(); ++c) table->item(row, c)->setText(cells[c]);
  }
  QStringList Row(const char* grid, int row) {
    QTableWidget* table = Input(grid);
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) cells << table->item(row, c)->text();
    return cells;
  }
  void Apply() { QTest::mouseClick(Find<QPushButton>(Window(), "btApplyWhatIf"), Qt::LeftButton); }

  std::vector<QStringList> Table() {
    auto* grid = Find<TXlsStringGrid>(Window(), "sgSchedule");
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->RowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < grid->ColCount(); ++c) row << grid->Cell(c, r);
      rows.push_back(row);
    }
    return rows;
  }
};

struct SettingsFolder : kanaru::test::SettingsFolder {
  SettingsFolder() : kanaru::test::SettingsFolder(DeliveredSettings()) {}
};

// The schedule of the plan behind the main grid's results, as the window's table shows it, under
// `whatIf`.
std::vector<QStringList> Expected(Program& p, const kanaru::WhatIf& whatIf = {}) {
  const auto rows = kanaru::ScheduleTable(kanaru::BuildSchedule(*p.Main().Grid().Results(), whatIf));
  std::vector<QStringList> out;
  for (const auto& row : rows) {
    QStringList texts;
    for (const auto& cell : row) texts << U(cell);
    out.push_back(texts);
  }
  return out;
}

}  // namespace

class ScheduleWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void ItemFollowsTheResults() {
    SettingsFolder folder;
    Program p;
    QAction* item = p.Item("miSchedule");
    QCOMPARE(item->text(), U("返済予定表(&T)..."));
    QVERIFY(!item->isEnabled());

    p.Calculate(35);
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QVERIFY(item->isEnabled());

    // A changed input makes the results from before the change: the item waits for the next
    // calculation, and a repayment command refused before it calculates leaves them so.
    p.Form().SetText("edLoan", "2510");
    QVERIFY(!item->isEnabled());
    p.Item("miPayment")->trigger();
    QCOMPARE(p.notifier.messages.size(), std::size_t{1});
    QVERIFY(p.Main().Grid().Results() && !item->isEnabled());

    p.Item("miClearResult")->trigger();
    QVERIFY(!item->isEnabled());
    p.Calculate(30);
    QVERIFY(item->isEnabled());
    // The loan-amount recalculation clears the results.
    p.Form().SetText("edHousePrice", "3000");
    p.Form().SetText("edSelfFund", "500");
    p.Form().SetText("edOfficeFinance", "0");
    p.Form().SetText("edYearlyIncome", "800");
    p.notifier.messages.clear();
    p.Item("miRecalcLoan")->trigger();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(p.Main().PaymentGridWidget()->Cell(2, 1), QString());
    QVERIFY(!item->isEnabled());
  }

  void WindowShowsTheCalculatedCaseAndFollowsIt() {
    SettingsFolder folder;
    Program p;
    p.Calculate(35);
    p.Item("miSchedule")->trigger();
    TfmSchedule* window = p.Window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), U("返済予定表"));
    QCOMPARE(window->font().family(), p.Main().font().family());
    // An ordinary window that the main window can cover, fitting a small screen.
    QCOMPARE(kanaru::test::NotAnOrdinaryWindow(window), QString());
    QVERIFY(window->parent() == &p.Main());

    const auto table = p.Table();
    QCOMPARE(table, Expected(p));
    QCOMPARE(table.size(), std::size_t{37});  // headings, 35 years, totals
    QCOMPARE(table[0][1], U("公庫 返済額"));
    QCOMPARE(table[0][5], U("銀行ﾛｰﾝ 返済額"));
    QCOMPARE(table[36][0], U("合計"));
    // Year 1 of 公庫: twelve monthly and two bonus instalments as the payment grid shows them.
    auto* payment = p.Main().PaymentGridWidget();
    const std::int64_t year1 = kanaru::ParseAmount(payment->Cell(2, 1).toStdString()) * 12 +
                               kanaru::ParseAmount(payment->Cell(4, 1).toStdString()) * 2;
    QCOMPARE(table[1][1], U(kanaru::FormatMoney(year1)));
    const auto* totalRepayment = Find<QLineEdit>(window, "edTotalRepayment");
    const auto* totalInterest = Find<QLineEdit>(window, "edTotalInterest");
    QVERIFY(totalRepayment->isReadOnly());
    QCOMPARE(totalRepayment->text(), table[36][9]);
    QCOMPARE(totalInterest->text(), table[36][11]);
    // Principal in all: the amount borrowed.
    QCOMPARE(table[36][10], QStringLiteral("25,000,000"));

    // The charts: a bar per year, stacked by source, as the table gives the figures.
    const auto balance = Bars(window, "chBalance");
    const auto repayment = Bars(window, "chRepayment");
    QCOMPARE(balance.size(), std::size_t{2});
    QCOMPARE(repayment.size(), std::size_t{2});
    for (std::size_t s = 0; s < 2; ++s) {
      QCOMPARE(balance[s].first, table[0][1 + 4 * s].section(QLatin1Char(' '), 0, 0));
      QCOMPARE(balance[s].second.size(), 35);
      for (int year = 1; year <= 35; ++year) {
        QCOMPARE(balance[s].second[year - 1], Figure(table[year][4 + 4 * s]));
        QCOMPARE(repayment[s].second[year - 1], Figure(table[year][1 + 4 * s]));
      }
    }
    QCOMPARE(balance[0].second[34] + balance[1].second[34], 0.0);

    const QString screenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));
    if (!screenshots.isEmpty()) {
      QVERIFY(QTest::qWaitForWindowExposed(window));
      window->grab().save(screenshots + QStringLiteral("/schedule.png"));
    }

    // The main window's fields edited afterwards are not the calculated case.
    p.Form().SetText("edTreasury", "9999");
    QCOMPARE(p.Table(), table);

    // A new calculation refreshes the open window.
    p.Calculate(25, 1000, 500);
    QCOMPARE(p.Window(), window);
    QCOMPARE(p.Table(), Expected(p));
    QCOMPARE(p.Table().size(), std::size_t{27});
    QCOMPARE(Bars(window, "chBalance").front().second.size(), 25);

    // A clear closes it.
    QPointer<TfmSchedule> watched(window);
    p.Item("miClearResult")->trigger();
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(watched.isNull());
  }

  void WhatIfIsAppliedAndKeptWithThePlan() {
    SettingsFolder folder;
    Program p;
    p.Calculate(35);
    p.Item("miSchedule")->trigger();
    TfmSchedule* window = p.Window();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    const auto base = kanaru::BuildSchedule(*p.Main().Grid().Results());
    QCOMPARE(p.Box("edSavedInterest"), QStringLiteral("0"));
    QCOMPARE(p.Box("edPayoffYear"), U("35年目"));
    QVERIFY(!Find<QLabel>(window, "laWhatIfNote")->isVisibleTo(window));

    // The inputs: 6 and 10 numbered rows under their headings, the button with its access key.
    QTableWidget* rates = p.Input("sgRateChanges");
    QTableWidget* prepayments = p.Input("sgPrepayments");
    QCOMPARE(rates->rowCount(), 6);
    QCOMPARE(prepayments->rowCount(), 10);
    QCOMPARE(rates->horizontalHeaderItem(1)->text(), U("金利[%]"));
    QStringList headings;
    for (int c = 0; c < 4; ++c) headings << prepayments->horizontalHeaderItem(c)->text();
    QCOMPARE(headings, (QStringList{U("年目"), U("融資"), U("金額[万円]"), U("方法")}));
    QCOMPARE(Find<QPushButton>(window, "btApplyWhatIf")->text(), U("再計算(&R)"));

    // 1% more on the bank loan from year 6, 300万円 of it paid back in year 10 (amount typed with
    // a comma, the source and method chosen from their lists).
    p.SetRow("sgRateChanges", 0, {"6", " 3.5"});
    p.SetRow("sgPrepayments", 2, {"10", "", "300", ""});
    for (int col : {1, 3}) {
      prepayments->setCurrentCell(2, col);
      prepayments->editItem(prepayments->item(2, col));
      auto* list = prepayments->viewport()->findChild<QComboBox*>();
      QVERIFY(list);
      QCOMPARE(list->itemText(0), QString());
      if (col == 1) {
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->itemText(5), U("提携ﾛｰﾝ"));
        list->setCurrentIndex(5);
      } else {
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(1), U("期間短縮"));
        list->setCurrentIndex(1);
      }
      // Leaving the editor keeps the choice; for the last one, clicking the button leaves it.
      if (col == 1) {
        prepayments->setFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(prepayments->item(2, 1)->text(), U("提携ﾛｰﾝ"));
      }
    }
    p.Apply();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    // The what-if's totals and columns keep the window within a small screen.
    QCOMPARE(kanaru::test::NotAnOrdinaryWindow(window), QString());
    if (const QString screenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS")); !screenshots.isEmpty()) {
      const QSize size = window->size();
      window->resize(window->minimumSize());
      QTest::qWait(100);
      window->grab().save(screenshots + QStringLiteral("/schedule_minimum.png"));
      window->resize(size);
    }

    kanaru::WhatIfRows kept;
    kept.rateChanges = {{"6", "3.5"}};
    kept.prepayments = {{"10", "提携ﾛｰﾝ", "300", "期間短縮"}};
    QCOMPARE(p.Main().PlanWhatIf(), kept);
    // The grids show the rows as kept: blank rows gone, cells in their plain form.
    QCOMPARE(p.Row("sgRateChanges", 0), (QStringList{"6", "3.5"}));
    QCOMPARE(p.Row("sgPrepayments", 0), (QStringList{"10", U("提携ﾛｰﾝ"), "300", U("期間短縮")}));
    QCOMPARE(p.Row("sgPrepayments", 2), (QStringList{"", "", "", ""}));

    kanaru::WhatIf whatIf;
    whatIf.rateChanges = {{6, 3.5L}};
    whatIf.prepayments = {{10, kanaru::LoanSource::BankLoan, 300, kanaru::PrepaymentMethod::ShortenTerm}};
    const auto schedule = kanaru::BuildSchedule(*p.Main().Grid().Results(), whatIf);
    const auto table = p.Table();
    QCOMPARE(table, Expected(p, whatIf));
    QCOMPARE(table[0][9], U("銀行ﾛｰﾝ 繰上返済"));
    QCOMPARE(table[10][9], QStringLiteral("3,000,000"));
    const QStringList& sums = table.back();
    QCOMPARE(sums[0], U("合計"));
    // The totals: the what-if's, prepayments counted as repayment; the interest saved against the
    // plan's own schedule; the last year with a payment.
    const std::int64_t interest = kanaru::RoundUnitsToYen(schedule.totalInterest);
    QCOMPARE(p.Box("edTotalRepayment"), U(kanaru::FormatMoney(kanaru::RoundUnitsToYen(schedule.totalRepayment))));
    QCOMPARE(p.Box("edTotalRepayment"), U(kanaru::FormatMoney(kanaru::ParseAmount(FromQt(sums[11])) +
                                                              kanaru::ParseAmount(FromQt(sums[14])))));
    QCOMPARE(p.Box("edTotalInterest"), sums[13]);
    QCOMPARE(p.Box("edSavedInterest"),
             U(kanaru::FormatMoney(kanaru::RoundUnitsToYen(base.totalInterest) - interest)));
    QCOMPARE(p.Box("edPayoffYear"), U(std::to_string(schedule.lastYear) + "年目"));
    QCOMPARE(int(table.size()), schedule.lastYear + 2);
    // The charts follow: the yearly repayment holds the year's prepayment.
    const auto repayment = Bars(window, "chRepayment");
    QCOMPARE(repayment[1].first, U("銀行ﾛｰﾝ"));
    QCOMPARE(repayment[1].second[9], Figure(table[10][6]) + Figure(table[10][9]));
    QCOMPARE(Bars(window, "chBalance")[1].second[9], Figure(table[10][10]));

    const QString screenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));
    if (!screenshots.isEmpty()) {
      QVERIFY(QTest::qWaitForWindowExposed(window));
      window->grab().save(screenshots + QStringLiteral("/schedule_what_if.png"));
    }

    // Closed and opened again, the window shows the kept what-if.
    window->close();
    QTRY_VERIFY(!p.Window());
    p.Item("miSchedule")->trigger();
    QCOMPARE(p.Row("sgRateChanges", 0), (QStringList{"6", "3.5"}));
    QCOMPARE(p.Table(), table);

    // A new calculation the what-if does not fit (no bank loan) shows the plan's own schedule and
    // says why; a fitting one applies it again.
    p.Calculate(30, 2500, 0, 0);
    QCOMPARE(p.Table(), Expected(p));
    auto* note = Find<QLabel>(p.Window(), "laWhatIfNote");
    QVERIFY(note->isVisibleTo(p.Window()));
    QCOMPARE(note->text(), U("金利変更・繰上返済はこのプランに合わないため適用していません: "
                             "金利変更の1行目の「金利[%]」は、提携ﾛｰﾝの借入額がないため変更できません。"));
    QCOMPARE(p.Box("edSavedInterest"), QStringLiteral("0"));
    QCOMPARE(p.Main().PlanWhatIf(), kept);
    p.Calculate(35);
    QVERIFY(!note->isVisibleTo(p.Window()));
    QCOMPARE(p.Table(), table);
  }

  void BadRowsAreRefusedAndChangeNothing_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("column");
    QTest::newRow("rate change in year 1") << "sgRateChanges" << 1 << QStringList{"1", "3"}
                                           << U("金利変更の2行目の「年目」には 2 から 35 までの整数を指定してください。") << 0;
    QTest::newRow("negative rate") << "sgRateChanges" << 0 << QStringList{"6", "-1"}
                                   << U("金利変更の1行目の「金利[%]」には 0 から 100 までの数値を指定してください。") << 1;
    QTest::newRow("year beyond the loan") << "sgPrepayments" << 4 << QStringList{"36", U("公庫"), "100", U("期間短縮")}
                                          << U("繰上返済の5行目の「年目」には 1 から 35 までの整数を指定してください。") << 0;
    QTest::newRow("a source without an amount") << "sgPrepayments" << 0 << QStringList{"10", U("公庫"), "", U("期間短縮")}
                                                << U("繰上返済の1行目の「金額[万円]」には 1 から 99999 までの整数を指定してください。") << 2;
    QTest::newRow("a source not borrowed from") << "sgPrepayments" << 9 << QStringList{"10", U("年金"), "100", U("期間短縮")}
                                                << U("繰上返済の10行目の「融資」の年金には借入額がありません。") << 1;
    QTest::newRow("no method") << "sgPrepayments" << 0 << QStringList{"10", U("公庫"), "100", ""}
                               << U("繰上返済の1行目の「方法」には 期間短縮 か 返済額軽減 を指定してください。") << 3;
  }

  void BadRowsAreRefusedAndChangeNothing() {
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(int, column);
    SettingsFolder folder;
    Program p;
    p.Calculate(35);
    p.Item("miSchedule")->trigger();
    // A what-if in force: 200万円 of the bank loan paid back in year 5.
    p.SetRow("sgPrepayments", 1, {"5", U("提携ﾛｰﾝ"), "200", U("返済額軽減")});
    p.Apply();
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    const auto kept = p.Main().PlanWhatIf();
    const auto table = p.Table();
    const QStringList boxes{p.Box("edTotalRepayment"), p.Box("edTotalInterest"), p.Box("edSavedInterest"),
                            p.Box("edPayoffYear")};

    p.SetRow("sgRateChanges", 0, {"8", "2.0"});
    p.SetRow(qPrintable(grid), row, cells);
    p.Apply();
    QCOMPARE(p.notifier.messages, (std::vector<Message>{{Message::Icon::Warning, FromQt(message)}}));
    QCOMPARE(p.Main().PlanWhatIf(), kept);
    QCOMPARE(p.Table(), table);
    QCOMPARE((QStringList{p.Box("edTotalRepayment"), p.Box("edTotalInterest"), p.Box("edSavedInterest"),
                          p.Box("edPayoffYear")}),
             boxes);
    // The typed rows stay to be put right; the faulty cell is the current one.
    QCOMPARE(p.Row(qPrintable(grid), row), cells);
    QCOMPARE(p.Input(qPrintable(grid))->currentRow(), row);
    QCOMPARE(p.Input(qPrintable(grid))->currentColumn(), column);
  }

  // Rates of 99.5 % give instalments the payment table holds but a schedule beyond the range of
  // money. The schedule command says so once; no window opens, and no later command, nor the
  // close, says it again. An open window whose new results have no schedule closes silently.
  void AScheduleThatCannotBeComputedIsToldOnce() {
    SettingsFolder folder;
    Program p;
    const Message notComputable{Message::Icon::Error, std::string(kanaru::msg::kPaymentNotComputable)};
    p.Calculate(35);
    p.Item("miSchedule")->trigger();
    QPointer<TfmSchedule> window(p.Window());
    QVERIFY(window);

    for (const auto& box : kanaru::kRateBoxes) p.Options().SetText(box.box, "99.5");
    p.Calculate(35);
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QVERIFY(p.Item("miSchedule")->isEnabled());
    QTRY_VERIFY(window.isNull());

    p.Item("miSchedule")->trigger();
    QCOMPARE(p.notifier.messages, std::vector<Message>{notComputable});
    QVERIFY(!p.Window());
    for (const char* item : {"miPayment", "miCopyClipboard", "miClearBonusPlan", "miPayment"}) p.Item(item)->trigger();
    p.Main().close();
    QCOMPARE(p.notifier.messages, std::vector<Message>{notComputable});
    // Asked again, it is told again, once.
    p.Item("miSchedule")->trigger();
    QCOMPARE(p.notifier.messages, (std::vector<Message>{notComputable, notComputable}));
  }
};

KANARU_GUI_TEST_MAIN("schedule_window_test", ScheduleWindowTest)
}  // namespace
}  // namespace schedule_window_test

#include "schedule_window_test.moc"
