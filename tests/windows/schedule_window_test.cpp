// The schedule window on the real program: the menu item follows the results of the repayment
// calculation, the window shows the schedule of the calculated case and follows new results, a
// clear closes it. With KANARU_SCREENSHOTS set to a folder, the window is saved there as
// schedule.png.
#include <QAction>
#include <QApplication>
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
#include "export/txls_string_grid.h"
#include "gui_test_support.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/schedule_window.h"
#include "windows/startup.h"

using kanaru::Message;
using kanaru::RecordingNotifier;
using kanaru::test::DeliveredSettings;
using kanaru::test::Find;
using kanaru::test::U;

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
  void Calculate(int years, int treasury = 1500, int bank = 1000) {
    Form().SetIndex("coLoanPeriod", years - 10);
    Form().SetText("edLoan", std::to_string(treasury + bank));
    for (std::string_view box : kanaru::kLoanBoxes) Form().SetText(box, "0");
    Form().SetText("edTreasury", std::to_string(treasury));
    Form().SetText("edBankLoan", std::to_string(bank));
    Form().SetText("edBonusTreasury", "300");
    Form().SetText("edBonusBankLoan", "200");
    Item("miPayment")->trigger();
  }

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

// The schedule of the plan behind the main grid's results, as the window's table shows it.
std::vector<QStringList> Expected(Program& p) {
  const auto rows = kanaru::ScheduleTable(kanaru::BuildSchedule(*p.Main().Grid().Results()));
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

    // A repayment command refused before the calculation leaves the results and the item alone.
    p.Form().SetText("edLoan", "2510");
    p.Item("miPayment")->trigger();
    QCOMPARE(p.notifier.messages.size(), std::size_t{1});
    QVERIFY(item->isEnabled());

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

KANARU_GUI_TEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"
