#include "windows/schedule_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/form.h"
#include "engine/money.h"
#include "engine/schedule.h"
#include "export/qt_text.h"
#include "export/txls_string_grid.h"
#include "windows/schedule_charts.h"

using kanaru::ToQt;
namespace text = kanaru::schedule_text;

namespace {

constexpr int kYearColumnWidth = 56;
constexpr int kFigureColumnWidth = 112;
constexpr int kRowHeight = 20;

QLineEdit* TotalBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->setFocusPolicy(Qt::ClickFocus);
  box->setFixedWidth(120);
  return box;
}

qreal Shown(kanaru::Yen4Total units) { return static_cast<qreal>(kanaru::RoundUnitsToYen(units)); }

// A chart of the charts module, or in its place a note when the module cannot be loaded.
QWidget* Chart(const kanaru::ChartFunctions* charts, const QString& title, const QFont& font, QWidget* parent) {
  if (charts) return charts->create(title, font, parent);
  auto* missing = new QLabel(title + QLatin1Char('\n') + ToQt(text::kChartsMissing), parent);
  missing->setAlignment(Qt::AlignCenter);
  return missing;
}

// One stacked bar per year, a segment per source present.
void FillChart(const kanaru::ChartFunctions* charts, QWidget* view, const kanaru::RepaymentSchedule& schedule,
               qreal (*figure)(const kanaru::YearFigures&)) {
  if (!charts) return;
  kanaru::StackedBarChart bars;
  bars.yearAxisTitle = ToQt(text::kYearSuffix);
  bars.valueAxisTitle = ToQt(text::kYen);
  bars.years = schedule.lastYear;
  for (int s = 0; s < kanaru::kLoanSourceCount; ++s) {
    const kanaru::SourceSchedule& source = schedule.sources[s];
    if (!source.present) continue;
    auto& set = bars.sets.emplace_back();
    set.name = ToQt(kanaru::ScheduleSourceLabel(s));
    for (int y = 0; y < schedule.lastYear; ++y) set.values.push_back(figure(source.years[y]));
  }
  charts->fill(view, bars);
}

}  // namespace

TfmSchedule::TfmSchedule(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSchedule"));
  setWindowTitle(ToQt(text::kTitle));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  if (parent) setFont(parent->font());

  sgSchedule_ = new TXlsStringGrid(this);
  sgSchedule_->setObjectName(QStringLiteral("sgSchedule"));
  sgSchedule_->setMinimumHeight(220);

  auto* totals = new QHBoxLayout;
  const auto addTotal = [&](std::string_view caption, QLineEdit* box) {
    totals->addWidget(new QLabel(ToQt(caption) + QLatin1Char(':'), this));
    totals->addWidget(box);
    totals->addWidget(new QLabel(ToQt(text::kYen), this));
    totals->addSpacing(16);
  };
  edTotalRepayment_ = TotalBox("edTotalRepayment", this);
  edTotalInterest_ = TotalBox("edTotalInterest", this);
  addTotal(text::kTotalRepayment, edTotalRepayment_);
  addTotal(text::kTotalInterest, edTotalInterest_);
  totals->addStretch();

  auto* note = new QLabel(ToQt(text::kLastInstalmentNote), this);
  note->setObjectName(QStringLiteral("laLastInstalment"));

  charts_ = kanaru::ScheduleCharts();
  balanceChart_ = Chart(charts_, ToQt(text::kBalanceChart), font(), this);
  balanceChart_->setObjectName(QStringLiteral("chBalance"));
  repaymentChart_ = Chart(charts_, ToQt(text::kRepaymentChart), font(), this);
  repaymentChart_->setObjectName(QStringLiteral("chRepayment"));
  auto* charts = new QHBoxLayout;
  charts->addWidget(balanceChart_);
  charts->addWidget(repaymentChart_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(totals);
  layout->addWidget(sgSchedule_, 1);
  layout->addWidget(note);
  layout->addLayout(charts, 1);
  resize(900, 680);
}

void TfmSchedule::ShowPlan(std::shared_ptr<const kanaru::RepaymentPlan> plan, const kanaru::RepaymentSchedule& schedule) {
  plan_ = std::move(plan);
  const auto rows = kanaru::ScheduleTable(schedule);
  const int cols = static_cast<int>(rows.front().size());
  sgSchedule_->SetColCount(cols);
  sgSchedule_->SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < cols; ++c) sgSchedule_->SetCell(c, r, ToQt(rows[r][c]));
  }
  sgSchedule_->SetColWidth(0, kYearColumnWidth);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) sgSchedule_->SetRowHeight(r, kRowHeight);
  for (int c = 1; c < cols; ++c) sgSchedule_->SetColWidth(c, kFigureColumnWidth);
  edTotalRepayment_->setText(ToQt(kanaru::FormatMoney(kanaru::RoundUnitsToYen(schedule.totalRepayment))));
  edTotalInterest_->setText(ToQt(kanaru::FormatMoney(kanaru::RoundUnitsToYen(schedule.totalInterest))));
  FillChart(charts_, balanceChart_, schedule, [](const kanaru::YearFigures& y) { return Shown(y.balance); });
  FillChart(charts_, repaymentChart_, schedule, [](const kanaru::YearFigures& y) { return Shown(y.payments); });
}

namespace kanaru {

void FollowResults(const PaymentGrid& grid, QAction* miSchedule, QPointer<TfmSchedule>& window) {
  const auto& results = grid.Results();
  if (miSchedule) miSchedule->setEnabled(results != nullptr);
  if (!window) return;
  if (results && window->Plan() != results) {
    try {
      window->ShowPlan(results, BuildSchedule(*results));
      return;
    } catch (const ConversionError&) {
      // Closed below, silently.
    }
  }
  if (!results || window->Plan() != results) {
    window->close();  // deletes itself
    window = nullptr;
  }
}

void OpenSchedule(QWidget* mainWindow, const PaymentGrid& grid, QPointer<TfmSchedule>& window) {
  const auto& results = grid.Results();
  if (!results) return;
  if (!window || window->Plan() != results) {
    const RepaymentSchedule schedule = BuildSchedule(*results);
    if (!window) window = new TfmSchedule(mainWindow);
    window->ShowPlan(results, schedule);
  }
  window->show();
  window->raise();
}

}  // namespace kanaru
