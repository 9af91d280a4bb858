// The search window on the real main window, offscreen, with the delivered settings and the
// sample case's first plan in the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

#include "engine/allocation.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/plan_search.h"
#include "windows/txls_string_grid.h"
#include "gui_test_support.h"
#include "calc/case_calc.h"
#include "settings/case_document.h"
#include "settings/case_file.h"
#include "windows/find_plans_window.h"

// The names of this test, apart from those of the others built with it.
namespace find_plans_window_test {
namespace {

using namespace kanaru;
using namespace kanaru::test;

namespace {

const QString kDir = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

void Screenshot(QWidget* widget, const char* name) {
  if (!kDir.isEmpty()) widget->grab().save(QDir(kDir).filePath(QString::fromLatin1(name)));
}

// The program with the sample case open on its first plan.
struct SampleProgram {
  SettingsFolder folder{DeliveredSettings()};
  Program p;
  SampleProgram() {
    if (!p.Main().OpenCase(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru"))) qFatal("no sample");
    p.notifier.messages.clear();
  }
};

// A search window over the program's main window; `added` receives the fields of the plans added.
struct Window {
  std::vector<std::map<std::string, std::string>> added;
  TfmFindPlans window;
  TXlsStringGrid* grid;

  explicit Window(Program& p)
      : window(p.Form(), p.Options(), p.tables, p.notifier,
               [this](const std::vector<const Form*>& plans) {
                 for (const Form* plan : plans) added.push_back(FieldsOf(*plan));
                 return true;
               },
               &p.Main()),
        grid(Find<TXlsStringGrid>(&window, "sgFoundPlans")) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("search window not exposed");
  }

  static std::map<std::string, std::string> FieldsOf(const Form& form) {
    std::map<std::string, std::string> fields;
    fields["coLoanPeriod"] = std::to_string(form.Index("coLoanPeriod"));
    for (auto list : kPriorityLists) fields[std::string(list)] = std::to_string(form.Index(list));
    for (const char* box : {"cbTreasuryStep", "cbAnnuityStep", "cbAnnuity2Phase"}) fields.emplace(box, form.Checked(box) ? "1" : "0");
    for (auto box : kLoanBoxes) fields[std::string(box)] = form.Text(box);
    for (auto box : kBonusBoxes) fields[std::string(box)] = form.Text(box);
    return fields;
  }

  template <class T = QWidget>
  T* operator()(const char* name) { return Find<T>(&window, name); }

  void SetLimits(const char* monthly, const char* bonus, const char* ratio, const char* age) {
    (*this).operator()<QLineEdit>("edMaxMonthly")->setText(QString::fromUtf8(monthly));
    (*this).operator()<QLineEdit>("edMaxBonus")->setText(QString::fromUtf8(bonus));
    (*this).operator()<QLineEdit>("edMaxRatio")->setText(QString::fromUtf8(ratio));
    (*this).operator()<QLineEdit>("edMaxAge")->setText(QString::fromUtf8(age));
  }
  // Clicks 検索 and waits for the search to end; false when it did not end.
  bool Search() {
    QSignalSpy ended(&window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick((*this)("btFindPlans"), Qt::LeftButton);
    return ended.count() == 1 || ended.wait(20000);
  }
  // The cells of a row from the rank on (the fixed column stays hidden and empty).
  QStringList Row(int row) const {
    QStringList cells;
    for (int c = 1; c < grid->ColCount(); ++c) cells << grid->Cell(c, row);
    return cells;
  }
  std::vector<QStringList> Rows() const {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->RowCount(); ++r) rows.push_back(Row(r));
    return rows;
  }
};

// The row a found plan is shown in, built from the plan's own fields and figures, under its rank.
QStringList Expected(const QString& rank, const FoundPlan& plan) {
  static const char* kSources[] = {"公庫", "公庫特別", "年金", "年金特別", "提携ﾛｰﾝ"};
  QStringList order;
  for (int source : plan.priorities) order << U(kSources[source]);
  QStringList row{rank, QString::number(plan.periodIndex + 10) + U("年"), order.join(U("→"))};
  for (bool used : {plan.treasuryStep, plan.annuityStep, plan.annuity2Phase}) row << (used ? U("○") : QString());
  for (int bonus : plan.bonus) row << QString::number(bonus);
  for (std::int64_t yen : {plan.monthlyMax, plan.bonusMax}) row << U(FormatMoney(yen));
  row << U(plan.ratio);
  for (std::int64_t yen : {plan.totalRepayment, plan.totalInterest}) row << U(FormatMoney(yen));
  return row;
}

QStringList Expected(int rank, const FoundPlan& plan) { return Expected(QString::number(rank), plan); }

// The search the window should have run, straight on the engine: the best 20 splits with their
// best 5 plans, and the front.
SearchResult Direct(Program& p, SearchObjective objective, SearchLimits limits) {
  SearchMessage message;
  const auto searchCase = CaptureSearchCase(p.Form(), p.Options(), p.tables, message);
  if (!searchCase) qFatal("%s", message.text.c_str());
  return FindBestPlans(*searchCase, {objective, limits, 0, true, 20, 5});
}

// The rows the window shows for plans gathered by split: each split's best plan under its rank,
// "▸ n" when it has more plans, which follow it as "n-2", "n-3", ... in hidden rows.
struct ExpectedRows {
  std::vector<QStringList> rows;
  std::vector<bool> hidden;
  explicit ExpectedRows(const std::vector<std::vector<FoundPlan>>& splits) {
    for (std::size_t g = 0; g < splits.size(); ++g) {
      for (std::size_t v = 0; v < splits[g].size(); ++v) {
        const QString rank = QString::number(g + 1);
        rows.push_back(Expected(v > 0                  ? rank + "-" + QString::number(v + 1)
                                : splits[g].size() > 1 ? U("▸ ") + rank
                                                       : rank,
                                splits[g][v]));
        hidden.push_back(v > 0);
      }
    }
  }
};

// The grid row (0-based, as selectRow takes it) of the n-th row shown (0-based).
int ShownRow(const TXlsStringGrid* grid, int n) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (!grid->isRowHidden(r) && n-- == 0) return r;
  qFatal("fewer rows shown");
  return -1;
}

// The grid's rows after its heading, and which are hidden.
void ExpectRows(const Window& w, const ExpectedRows& expected) {
  QCOMPARE(w.grid->RowCount(), static_cast<int>(expected.rows.size()) + 1);
  for (std::size_t r = 0; r < expected.rows.size(); ++r) {
    QCOMPARE(w.Row(static_cast<int>(r) + 1), expected.rows[r]);
    QCOMPARE(w.grid->isRowHidden(static_cast<int>(r)), expected.hidden[r]);
  }
}

}  // namespace

class FindPlansWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void OpenedFromItsMenuItem() {
    SampleProgram s;
    QAction* item = s.p.Main().findChild<QAction*>(QStringLiteral("miFindPlans"));
    QVERIFY(item);
    QCOMPARE(item->text(), U("最適ﾌﾟﾗﾝの検索(&F)..."));
    item->trigger();
    auto* window = s.p.Main().findChild<TfmFindPlans*>(QStringLiteral("fmFindPlans"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isModal());
    QCOMPARE(window->windowTitle(), U("最適ﾌﾟﾗﾝの検索"));
    QCOMPARE(Find<QPushButton>(window, "btFindPlans")->text(), U("検索(&S)"));
    QCOMPARE(Find<QPushButton>(window, "btAddFoundPlans")->text(), U("ﾌﾟﾗﾝに追加(&A)"));
    auto* objective = Find<QComboBox>(window, "coObjective");
    QCOMPARE(objective->count(), 2);
    QCOMPARE(objective->itemText(0), U("総返済額が最小"));
    QCOMPARE(objective->itemText(1), U("毎月返済額が最小"));
    QCOMPARE(Find<QLineEdit>(window, "edMaxAge")->text(), QStringLiteral("80"));
    window->close();
  }

  // The grid lists the best plans of the search in rank order, each cell as the plan has it, under
  // the column headings; with cbShowFront, the plans of the front.
  void GridShowsTheBestPlansAndTheFront() {
    SampleProgram s;
    Window w(s.p);
    w.SetLimits("150,000", "", "25", "80");
    QVERIFY(w.Search());
    QCOMPARE(s.p.notifier.messages, std::vector<Message>{});
    const SearchResult direct = Direct(s.p, SearchObjective::TotalRepayment, {150000, {}, 2500, 80});
    QCOMPARE(w.Row(0), (QStringList{U("順位"), U("返済期間"), U("優先順位"), U("ゆとり"), U("ｽﾃｯﾌﾟ"), U("段階金利"),
                                    U("公庫ﾎﾞｰﾅｽ"), U("公庫特別ﾎﾞｰﾅｽ"), U("年金ﾎﾞｰﾅｽ"), U("年金特別ﾎﾞｰﾅｽ"),
                                    U("提携ﾛｰﾝﾎﾞｰﾅｽ"), U("毎月返済額(最大)"), U("ﾎﾞｰﾅｽ返済額(最大)"), U("返済負担率"),
                                    U("総返済額"), U("利息総額")}));
    QCOMPARE(direct.groups.size(), std::size_t{20});
    ExpectRows(w, ExpectedRows(direct.groups));
    QCOMPARE(w.operator()<QLabel>("laCandidates")->text(),
             U("検索した候補: ") + U(FormatMoney(direct.candidates)) + U("件"));
    Screenshot(&w.window, "find-plans-best.png");

    w.operator()<QCheckBox>("cbShowFront")->click();
    ExpectRows(w, ExpectedRows(GroupBySplit(direct.front)));
    Screenshot(&w.window, "find-plans-front.png");
  }

  // The first rows are different splits, each at its best bonus parts; the other bonus parts of a
  // split show below it when its rank is clicked or + is pressed on it, and hide again with -.
  void RowsAreSplitsWithTheirBonusVariantsBelow() {
    SampleProgram s;
    Window w(s.p);
    w.SetLimits("150000", "", "20", "80");
    QVERIFY(w.Search());
    const std::vector<FoundPlan> plans = w.window.ShownPlans();
    std::vector<FoundPlan> visible;
    for (int r = 0; r < static_cast<int>(plans.size()); ++r)
      if (!w.grid->isRowHidden(r)) visible.push_back(plans[r]);
    QCOMPARE(visible.size(), std::size_t{20});
    QCOMPARE(GroupBySplit(visible).size(), std::size_t{20});  // no two visible rows of one split
    QVERIFY(plans.size() > visible.size());
    QVERIFY(w.window.ShownPlans().size() == plans.size());
    QCOMPARE(w.grid->Cell(1, 1), U("▸ 1"));
    QVERIFY(w.grid->isRowHidden(1));

    const QRect rank = w.grid->visualItemRect(w.grid->item(0, 0));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, rank.center());
    QVERIFY(w.window.SplitExpanded(1));
    QCOMPARE(w.grid->Cell(1, 1), U("▾ 1"));
    QCOMPARE(w.grid->Cell(1, 2), U("1-2"));
    QVERIFY(!w.grid->isRowHidden(1));
    QCOMPARE(GroupBySplit({plans[0], plans[1]}).size(), std::size_t{1});
    QVERIFY(plans[0].bonus != plans[1].bonus);
    Screenshot(&w.window, "find-plans-expanded.png");

    w.grid->setCurrentCell(1, 3);
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Minus);
    QVERIFY(!w.window.SplitExpanded(1));
    QVERIFY(w.grid->isRowHidden(1));
    QCOMPARE(w.grid->currentRow(), 0);  // back on the split's row
    QCOMPARE(w.grid->Cell(1, 1), U("▸ 1"));
    QTest::keyClick(w.grid, Qt::Key_Plus);
    QVERIFY(w.window.SplitExpanded(1));

    // An expanded variant is added as it is shown.
    w.grid->clearSelection();
    w.grid->selectRow(1);
    QTest::mouseClick(w("btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(w.added.size(), std::size_t{1});
    for (int src = 0; src < kLoanSourceCount; ++src)
      QCOMPARE(w.added[0][std::string(kBonusBoxes[src])], std::to_string(plans[1].bonus[src]));

    // A range chosen over closed splits (Shift+click from the first row to the third shown) adds the
    // rows shown, never the hidden ones within it.
    QTest::keyClick(w.grid, Qt::Key_Minus);
    w.added.clear();
    w.grid->clearSelection();
    const int third = ShownRow(w.grid, 2);
    w.grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w.grid->selectionModel()->select(QItemSelection(w.grid->model()->index(0, 0), w.grid->model()->index(third, 0)),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(w("btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(w.added.size(), std::size_t{3});
    QCOMPARE(w.added[2]["edBankLoan"], std::to_string(plans[third].loan[kLoanSourceCount - 1]));
  }

  // The burden ratio is limited to the income rule's by default, as the window says beside it; a
  // search as the window opens lists no plan above it, and with the field emptied the cheapest
  // plans take more.
  void TheIncomeRulesBurdenRatioIsTheDefaultLimit() {
    SampleProgram s;
    Window w(s.p);
    QCOMPARE(w.operator()<QLineEdit>("edMaxRatio")->text(), QStringLiteral("20"));
    QCOMPARE(w.operator()<QLabel>("laDefaultRatio")->text(), U("(既定値 20％: 年収の上限の基準)"));
    w.operator()<QLineEdit>("edMaxMonthly")->setText(QStringLiteral("150000"));
    const auto highestRatio = [&] {
      double highest = 0;
      for (const FoundPlan& plan : w.window.ShownPlans()) highest = std::max(highest, std::stod(plan.ratio));
      return highest;
    };
    QVERIFY(w.Search());
    QVERIFY(!w.window.ShownPlans().empty());
    QVERIFY(highestRatio() <= 20.0);
    w.operator()<QLineEdit>("edMaxRatio")->clear();
    QVERIFY(w.Search());
    QVERIFY(highestRatio() > 20.0);
  }

  // While the search runs its progress bar and cancel button show and the other controls wait;
  // afterwards they are back.
  void ProgressAndCancelOnlyWhileSearching() {
    SampleProgram s;
    Window w(s.p);
    QVERIFY(!w("pbFindPlans")->isVisible());
    QVERIFY(!w("btCancelFind")->isVisible());
    QSignalSpy ended(&w.window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(w("btFindPlans"), Qt::LeftButton);
    QVERIFY(w.window.Searching());
    QVERIFY(w("pbFindPlans")->isVisible());
    QVERIFY(w("btCancelFind")->isVisible());
    QVERIFY(!w("btFindPlans")->isEnabled());
    QVERIFY(!w("edMaxMonthly")->isEnabled());
    QVERIFY(ended.wait(20000));
    QVERIFY(!w.window.Searching());
    QVERIFY(!w("pbFindPlans")->isVisible());
    QVERIFY(!w("btCancelFind")->isVisible());
    QVERIFY(w("btFindPlans")->isEnabled());
    QCOMPARE(w.operator()<QProgressBar>("pbFindPlans")->maximum(), 1000);
  }

  // A cancelled search leaves the grid, the count and what would be added as they were.
  void ACancelledSearchChangesNothing() {
    SampleProgram s;
    Window w(s.p);
    w.SetLimits("", "", "", "80");
    QVERIFY(w.Search());
    const auto before = w.Rows();
    const QString count = w.operator()<QLabel>("laCandidates")->text();
    QVERIFY(before.size() > 1);
    w.SetLimits("120000", "", "", "70");
    w.operator()<QComboBox>("coObjective")->setCurrentIndex(1);
    QSignalSpy ended(&w.window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(w("btFindPlans"), Qt::LeftButton);
    QTest::mouseClick(w("btCancelFind"), Qt::LeftButton);
    QVERIFY(ended.wait(20000));
    QVERIFY(w.Rows() == before);
    QCOMPARE(w.operator()<QLabel>("laCandidates")->text(), count);
    QCOMPARE(s.p.notifier.messages, std::vector<Message>{});
    w.grid->selectRow(0);
    QTest::mouseClick(w("btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(w.added.size(), std::size_t{1});
    QCOMPARE(w.added[0]["edBankLoan"], std::string("2800"));  // the first plan of the first search
  }

  void BadLimitsAreRefusedWithTheirMessage_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("monthly") << "edMaxMonthly" << U("十万") << U(msg::kBadMaxMonthly);
    QTest::newRow("bonus") << "edMaxBonus" << "-1" << U(msg::kBadMaxBonus);
    QTest::newRow("ratio") << "edMaxRatio" << "25.125" << U(msg::kBadMaxRatio);
    QTest::newRow("age") << "edMaxAge" << "85" << U(msg::kBadMaxAge);
  }
  void BadLimitsAreRefusedWithTheirMessage() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    SampleProgram s;
    Window w(s.p);
    QApplication::setActiveWindow(&w.window);
    w.operator()<QLineEdit>(qPrintable(field))->setText(text);
    QSignalSpy ended(&w.window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(w("btFindPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages, (std::vector<Message>{{Message::Icon::Warning, message.toStdString()}}));
    QVERIFY(!w.window.Searching());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(QApplication::focusWidget(), w(qPrintable(field)));
    QCOMPARE(w.grid->RowCount(), 1);
  }

  // Limits no plan meets: the message with the tightest limit's name, and an empty grid.
  void NoPlanNamesTheTightestLimit() {
    SampleProgram s;
    Window w(s.p);
    QVERIFY(w.Search());
    QVERIFY(w.grid->RowCount() > 1);
    w.SetLimits("50000", "", "", "80");
    QVERIFY(w.Search());
    QCOMPARE(s.p.notifier.messages,
             (std::vector<Message>{{Message::Icon::Warning, "条件を満たすﾌﾟﾗﾝがありません。\n最も厳しい条件: 毎月返済額"}}));
    QCOMPARE(w.grid->RowCount(), 1);
    QVERIFY(!w("btAddFoundPlans")->isEnabled());
  }

  // A case the commands cannot compute: the window's own message, no search.
  void ACaseWithoutAgeGivesThePeriodRulesMessage() {
    SampleProgram s;
    s.p.Form().SetText("edAge", "");
    Window w(s.p);
    QSignalSpy ended(&w.window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(w("btFindPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages, (std::vector<Message>{{Message::Icon::Warning, std::string(msg::kAgeBeforePeriod)}}));
    QCOMPARE(ended.count(), 0);
  }

  // The chosen rows are added with the fields their plans give the main window after 借入額計算
  // and the bonus parts, computed from the case as it was searched, whatever the main window
  // holds since.
  void ChosenRowsAreAddedAsTheirPlans() {
    SampleProgram s;
    Window w(s.p);
    w.SetLimits("150000", "", "", "80");
    QVERIFY(w.Search());
    const std::vector<FoundPlan> plans = w.window.ShownPlans();
    s.p.Form().SetText("edSelfFund", "1200");  // changed after the search
    w.grid->setSelectionMode(QAbstractItemView::MultiSelection);
    const int first = ShownRow(w.grid, 0), third = ShownRow(w.grid, 2);
    w.grid->selectRow(first);
    w.grid->selectRow(third);
    QTest::mouseClick(w("btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages, std::vector<Message>{});
    QCOMPARE(w.added.size(), std::size_t{2});
    for (std::size_t i = 0; i < 2; ++i) {
      const FoundPlan& plan = plans[i == 0 ? first : third];
      auto& fields = w.added[i];
      QCOMPARE(fields["coLoanPeriod"], std::to_string(plan.periodIndex));
      for (std::size_t l = 0; l < 4; ++l) QCOMPARE(fields[std::string(kPriorityLists[l])], std::to_string(plan.priorities[l]));
      QCOMPARE(fields["cbTreasuryStep"], std::string(plan.treasuryStep ? "1" : "0"));
      QCOMPARE(fields["cbAnnuityStep"], std::string(plan.annuityStep ? "1" : "0"));
      QCOMPARE(fields["cbAnnuity2Phase"], std::string(plan.annuity2Phase ? "1" : "0"));
      for (int src = 0; src < kLoanSourceCount; ++src) {
        QCOMPARE(fields[std::string(kLoanBoxes[src])], std::to_string(plan.loan[src]));
        QCOMPARE(fields[std::string(kBonusBoxes[src])], std::to_string(plan.bonus[src]));
      }
    }
  }

  // Through the plan menu: the chosen rows become plans of the case named 最適1, 最適2, after its
  // plans, copies of the shown plan with the found fields; the shown plan stays shown and the case
  // has unsaved changes. The shown plan keeps its what-if; the added plans, made for another split,
  // have none. Each added plan, computed as kanaru-calc computes a plan's repayment, gives the
  // figures the search reported.
  void ChosenRowsBecomePlansOfTheCase() {
    SampleProgram s;
    WhatIfRows whatIf;
    whatIf.prepayments.push_back({"5", "公庫", "100", "期間短縮"});
    s.p.Main().SetPlanWhatIf(whatIf);
    s.p.Menu("miFindPlans");
    auto* window = s.p.Main().findChild<TfmFindPlans*>(QStringLiteral("fmFindPlans"));
    QVERIFY(window);
    Find<QLineEdit>(window, "edMaxMonthly")->setText(QStringLiteral("150000"));
    QSignalSpy ended(window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(Find(window, "btFindPlans"), Qt::LeftButton);
    QVERIFY(ended.wait(20000));
    const std::vector<FoundPlan> plans = window->ShownPlans();
    auto* grid = Find<TXlsStringGrid>(window, "sgFoundPlans");
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    const int second = ShownRow(grid, 1), fifth = ShownRow(grid, 4);
    grid->selectRow(second);
    grid->selectRow(fifth);
    QTest::mouseClick(Find(window, "btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages, std::vector<Message>{});

    const CaseDocument& c = s.p.Main().Case();
    QCOMPARE(c.PlanCount(), 4);
    QCOMPARE(c.CurrentPlan(), 1);
    QCOMPARE(c.PlanName(3), std::string("最適1"));
    QCOMPARE(c.PlanName(4), std::string("最適2"));
    QVERIFY(s.p.Main().findChild<QAction*>(QStringLiteral("miPlan4")));
    QVERIFY(s.p.Main().windowTitle().startsWith(QLatin1Char('*')));
    const CaseFile file = c.WithWindow(s.p.Form(), s.p.Main().PlanWhatIf());
    QVERIFY(file.WhatIfOf(1) == whatIf);
    QVERIFY(file.WhatIfOf(3).Empty() && file.WhatIfOf(4).Empty());
    const CalcSettings settings{s.p.tables, kSettingsPath};
    for (int added = 0; added < 2; ++added) {
      const FoundPlan& plan = plans[added == 0 ? second : fifth];
      bool stopped = false;
      const auto entry = ComputePlan(file, 3 + added, settings, std::nullopt, stopped);
      QVERIFY(!stopped);
      const auto& fields = entry["fields"];
      QCOMPARE(fields["coLoanPeriod"].get<int>(), plan.periodIndex);
      for (std::size_t l = 0; l < 4; ++l) QCOMPARE(fields[std::string(kPriorityLists[l])].get<int>(), plan.priorities[l]);
      QCOMPARE(fields["cbTreasuryStep"].get<bool>(), plan.treasuryStep);
      QCOMPARE(fields["cbAnnuityStep"].get<bool>(), plan.annuityStep);
      QCOMPARE(fields["cbAnnuity2Phase"].get<bool>(), plan.annuity2Phase);
      for (int src = 0; src < kLoanSourceCount; ++src) {
        QCOMPARE(fields[std::string(kLoanBoxes[src])].get<std::string>(), std::to_string(plan.loan[src]));
        QCOMPARE(fields[std::string(kBonusBoxes[src])].get<std::string>(), std::to_string(plan.bonus[src]));
      }
      QCOMPARE(fields["edPaymentRate"].get<std::string>(), plan.ratio);
      const auto& grid = entry["grid"];
      const int columns = grid[0].size() == 8 ? 3 : 2;
      std::int64_t monthly = 0, bonus = 0;
      for (int col = 0; col < columns; ++col) {
        monthly = std::max(monthly, ParseAmount(grid[7][2 + col].get<std::string>()));
        bonus = std::max(bonus, ParseAmount(grid[7][2 + columns + col].get<std::string>()));
      }
      QCOMPARE(monthly, plan.monthlyMax);
      QCOMPARE(bonus, plan.bonusMax);
      QCOMPARE(entry["schedule"]["totalRepayment"].get<std::int64_t>(), plan.totalRepayment);
      QCOMPARE(entry["schedule"]["totalInterest"].get<std::int64_t>(), plan.totalInterest);
    }
    Screenshot(&s.p.Main(), "find-plans-added.png");
  }

  // More rows than the case can take as plans: the message, and nothing added.
  void MoreRowsThanTheCaseHoldsAddNothing() {
    SampleProgram s;  // two plans
    s.p.Menu("miFindPlans");
    auto* window = s.p.Main().findChild<TfmFindPlans*>(QStringLiteral("fmFindPlans"));
    QSignalSpy ended(window, &TfmFindPlans::SearchEnded);
    QTest::mouseClick(Find(window, "btFindPlans"), Qt::LeftButton);
    QVERIFY(ended.wait(20000));
    auto* grid = Find<TXlsStringGrid>(window, "sgFoundPlans");
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int row = 0; row < 8; ++row) grid->selectRow(ShownRow(grid, row));
    QTest::mouseClick(Find(window, "btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages,
             (std::vector<Message>{{Message::Icon::Warning, "ﾌﾟﾗﾝは9個までです。選択する行を減らしてください。"}}));
    QCOMPARE(s.p.Main().Case().PlanCount(), 2);
    s.p.notifier.messages.clear();
    grid->clearSelection();
    for (int row = 0; row < 7; ++row) grid->selectRow(ShownRow(grid, row));
    QTest::mouseClick(Find(window, "btAddFoundPlans"), Qt::LeftButton);
    QCOMPARE(s.p.notifier.messages, std::vector<Message>{});
    QCOMPARE(s.p.Main().Case().PlanCount(), 9);
    QCOMPARE(s.p.Main().Case().PlanName(9), std::string("最適7"));
  }
};

KANARU_GUI_TEST_MAIN("find_plans_window_test", FindPlansWindowTest)
}  // namespace
}  // namespace find_plans_window_test

#include "find_plans_window_test.moc"
