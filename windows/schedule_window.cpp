#include "windows/schedule_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/form.h"
#include "engine/money.h"
#include "engine/schedule.h"
#include "windows/ordinary_window.h"
#include "windows/qt_text.h"
#include "windows/txls_string_grid.h"
#include "windows/qt_form.h"
#include "windows/schedule_charts.h"

using kanaru::FromQt;
using kanaru::ToQt;
namespace text = kanaru::schedule_text;
namespace what_if_text = kanaru::what_if_text;

namespace {

constexpr int kYearColumnWidth = 56;
constexpr int kFigureColumnWidth = 112;
constexpr int kRowHeight = 20;
constexpr int kInputRowsShown = 6;
// The height the window manager's title bar takes above a window.
constexpr int kTitleBar = 32;

// A column whose cells are chosen from a list (融資, 方法): the editor is a list with an empty
// first item, which clears the cell.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  ChoiceDelegate(QStringList choices, QObject* parent) : QStyledItemDelegate(parent), choices_(std::move(choices)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* list = new QComboBox(parent);
    list->addItem(QString());
    list->addItems(choices_);
    return list;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* list = static_cast<QComboBox*>(editor);
    list->setCurrentIndex(std::max(0, list->findText(index.data(Qt::EditRole).toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }

 private:
  QStringList choices_;
};

template <std::size_t N>
QStringList Texts(const std::array<std::string_view, N>& texts) {
  QStringList out;
  for (std::string_view t : texts) out << ToQt(t);
  return out;
}

// An input grid of `rows` numbered rows under the column headings.
template <std::size_t N>
QTableWidget* InputGrid(const char* name, int rows, const std::array<std::string_view, N>& columns,
                        const std::array<int, N>& widths, QWidget* parent) {
  auto* grid = new QTableWidget(rows, static_cast<int>(N), parent);
  grid->setObjectName(QLatin1String(name));
  grid->setHorizontalHeaderLabels(Texts(columns));
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setFixedHeight(kRowHeight + 2);
  int width = grid->verticalHeader()->sizeHint().width() + 4;
  for (std::size_t c = 0; c < N; ++c) {
    grid->setColumnWidth(static_cast<int>(c), widths[c]);
    width += widths[c];
  }
  grid->setFixedWidth(width + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
  grid->setFixedHeight(kRowHeight * (kInputRowsShown + 1) + 8);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  return grid;
}

QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

// The rows into the grid; the columns `numbers` (a bit per column) stand flush right.
template <std::size_t N>
void FillGrid(QTableWidget* grid, const std::vector<std::array<std::string, N>>& rows, unsigned numbers) {
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(N); ++c) {
      auto* item = new QTableWidgetItem(r < static_cast<int>(rows.size()) ? ToQt(rows[r][c]) : QString());
      if (numbers & (1u << c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(r, c, item);
    }
  }
}

template <std::size_t N>
std::vector<std::array<std::string, N>> GridRows(const QTableWidget* grid) {
  std::vector<std::array<std::string, N>> rows(grid->rowCount());
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(N); ++c) rows[r][c] = FromQt(CellText(grid, r, c));
  }
  return rows;
}

QLineEdit* TotalBox(const char* name, QWidget* parent, int width = 120) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->setFocusPolicy(Qt::ClickFocus);
  box->setFixedWidth(width);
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

TfmSchedule::TfmSchedule(QWidget* parent, kanaru::WhatIfRows& whatIf, std::function<kanaru::Notifier&()> messages)
    : QDialog(parent), whatIf_(whatIf), messages_(std::move(messages)) {
  setObjectName(QStringLiteral("fmSchedule"));
  setWindowTitle(ToQt(text::kTitle));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  kanaru::MakeOrdinaryWindow(this);
  if (parent) setFont(parent->font());

  // The what-if's inputs.
  auto* panel = new QGroupBox(ToQt(what_if_text::kPanel), this);
  panel->setObjectName(QStringLiteral("gbWhatIf"));
  sgRateChanges_ = InputGrid("sgRateChanges", kanaru::kMaxRateChanges, what_if_text::kRateChangeColumns,
                             std::array<int, 2>{48, 64}, panel);
  sgPrepayments_ = InputGrid("sgPrepayments", kanaru::kMaxPrepayments, what_if_text::kPrepaymentColumns,
                             std::array<int, 4>{48, 84, 84, 90}, panel);
  sgPrepayments_->setItemDelegateForColumn(1, new ChoiceDelegate(Texts(what_if_text::kSources), sgPrepayments_));
  sgPrepayments_->setItemDelegateForColumn(3, new ChoiceDelegate(Texts(what_if_text::kMethods), sgPrepayments_));
  btApplyWhatIf_ = new QPushButton(ToQt(what_if_text::kApply), panel);
  btApplyWhatIf_->setObjectName(QStringLiteral("btApplyWhatIf"));
  btApplyWhatIf_->setAutoDefault(false);
  connect(btApplyWhatIf_, &QPushButton::clicked, this, &TfmSchedule::btApplyWhatIfClick);
  laWhatIfNote_ = new QLabel(panel);
  laWhatIfNote_->setObjectName(QStringLiteral("laWhatIfNote"));
  laWhatIfNote_->setWordWrap(true);
  laWhatIfNote_->setStyleSheet(QStringLiteral("color: #a00000"));
  const auto titled = [&](std::string_view title, QWidget* grid) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(ToQt(title), panel));
    column->addWidget(grid);
    return column;
  };
  auto* inputs = new QHBoxLayout;
  inputs->addLayout(titled(what_if_text::kRateChanges, sgRateChanges_));
  inputs->addSpacing(12);
  inputs->addLayout(titled(what_if_text::kPrepayments, sgPrepayments_));
  inputs->addSpacing(12);
  auto* side = new QVBoxLayout;
  side->addStretch();
  side->addWidget(btApplyWhatIf_);
  inputs->addLayout(side);
  inputs->addStretch();
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addLayout(inputs);
  panelLayout->addWidget(laWhatIfNote_);

  sgSchedule_ = new TXlsStringGrid(this);
  sgSchedule_->setObjectName(QStringLiteral("sgSchedule"));
  sgSchedule_->setMinimumHeight(160);

  auto* totals = new QHBoxLayout;
  const auto addTotal = [&](std::string_view caption, QLineEdit* box, bool yen) {
    auto* label = new QLabel(ToQt(caption) + QLatin1Char(':'), this);
    label->setObjectName(QStringLiteral("la") + box->objectName().mid(2));
    totals->addWidget(label);
    totals->addWidget(box);
    if (yen) totals->addWidget(new QLabel(ToQt(text::kYen), this));
    totals->addSpacing(16);
  };
  edTotalRepayment_ = TotalBox("edTotalRepayment", this);
  edTotalInterest_ = TotalBox("edTotalInterest", this);
  edSavedInterest_ = TotalBox("edSavedInterest", this);
  edPayoffYear_ = TotalBox("edPayoffYear", this, 64);
  addTotal(text::kTotalRepayment, edTotalRepayment_, true);
  addTotal(text::kTotalInterest, edTotalInterest_, true);
  addTotal(what_if_text::kSavedInterest, edSavedInterest_, true);
  addTotal(what_if_text::kPayoff, edPayoffYear_, false);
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
  layout->addWidget(panel);
  layout->addLayout(totals);
  layout->addWidget(sgSchedule_, 1);
  layout->addWidget(note);
  layout->addLayout(charts, 1);
  // As large as the figures want, within the screen: a title bar's height is left above it.
  QSize opening(1000, 900);
  if (const QScreen* shown = screen()) opening = opening.boundedTo(shown->availableGeometry().size() - QSize(0, kTitleBar));
  resize(opening);
  FillInputs();
}

void TfmSchedule::FillInputs() {
  FillGrid(sgRateChanges_, whatIf_.rateChanges, 0b11);
  FillGrid(sgPrepayments_, whatIf_.prepayments, 0b101);
}

kanaru::WhatIfRows TfmSchedule::InputRows() const {
  kanaru::WhatIfRows rows;
  rows.rateChanges = GridRows<2>(sgRateChanges_);
  rows.prepayments = GridRows<4>(sgPrepayments_);
  return rows;
}

void TfmSchedule::ShowPlan(std::shared_ptr<const kanaru::RepaymentPlan> plan, const kanaru::ShownSchedules& shown) {
  plan_ = std::move(plan);
  ShowSchedule(shown);
}

void TfmSchedule::WhatIfReplaced() {
  FillInputs();
  if (plan_) ShowSchedule(kanaru::SchedulesToShow(*plan_, whatIf_));
}

void TfmSchedule::btApplyWhatIfClick() {
  if (!plan_) return;
  // A cell still being edited (the access key pressed in it) counts with what it holds: leaving
  // the editor commits it.
  if (QWidget* focus = QApplication::focusWidget();
      focus && (sgRateChanges_->isAncestorOf(focus) || sgPrepayments_->isAncestorOf(focus)))
    btApplyWhatIf_->setFocus();
  const kanaru::WhatIfReading reading = kanaru::ReadWhatIf(InputRows(), *plan_);
  if (!reading.whatIf) {
    messages_().Warning(reading.error);
    QTableWidget* grid = reading.faultInPrepayments ? sgPrepayments_ : sgRateChanges_;
    if (reading.faultRow >= 0 && reading.faultRow < grid->rowCount()) {
      grid->setCurrentCell(reading.faultRow, std::max(reading.faultColumn, 0));
      grid->setFocus();
    }
    return;
  }
  // A what-if whose schedule cannot be computed is told in the general error box and not kept.
  kanaru::RunCommand(messages_(), [&] {
    const kanaru::ShownSchedules shown = kanaru::SchedulesToShow(*plan_, reading.rows);
    whatIf_ = reading.rows;
    FillInputs();
    ShowSchedule(shown);
    emit WhatIfApplied();
  });
}

void TfmSchedule::ShowSchedule(const kanaru::ShownSchedules& shown) {
  QStringList notes;
  if (!shown.notApplied.empty()) notes << ToQt(what_if_text::kNotApplied) + ToQt(shown.notApplied);
  for (const std::string& note : kanaru::CappedPrepaymentNotes(shown.schedules.whatIf)) notes << ToQt(note);
  laWhatIfNote_->setText(notes.join(QLatin1Char('\n')));
  laWhatIfNote_->setVisible(!notes.isEmpty());
  const kanaru::WhatIfSchedules& schedules = shown.schedules;
  const kanaru::RepaymentSchedule& schedule = schedules.whatIf;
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
  const kanaru::WhatIfSchedules::InterestChange interest = schedules.ShownInterestChange();
  edSavedInterest_->setText(ToQt(kanaru::FormatMoney(interest.yen)));
  if (auto* label = findChild<QLabel*>(QStringLiteral("laSavedInterest")))
    label->setText(ToQt(interest.label) + QLatin1Char(':'));
  edPayoffYear_->setText(QString::number(schedules.PayoffYear()) + ToQt(text::kYearSuffix));
  FillChart(charts_, balanceChart_, schedule, [](const kanaru::YearFigures& y) { return Shown(y.balance); });
  FillChart(charts_, repaymentChart_, schedule,
            [](const kanaru::YearFigures& y) { return Shown(y.payments + y.prepayment); });
}

namespace kanaru {

void FollowResults(const PaymentGrid& grid, QAction* miSchedule, QPointer<TfmSchedule>& window) {
  const auto& results = grid.Results();
  if (miSchedule) miSchedule->setEnabled(results != nullptr);
  if (!window) return;
  if (results && window->Plan() != results) {
    try {
      window->ShowPlan(results, SchedulesToShow(*results, window->KeptWhatIf()));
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

void OpenSchedule(QWidget* mainWindow, const PaymentGrid& grid, QPointer<TfmSchedule>& window, WhatIfRows& whatIf,
                  std::function<Notifier&()> messages) {
  const auto& results = grid.Results();
  if (!results) return;
  if (!window || window->Plan() != results) {
    const ShownSchedules shown = SchedulesToShow(*results, whatIf);
    if (!window) window = new TfmSchedule(mainWindow, whatIf, std::move(messages));
    window->ShowPlan(results, shown);
  }
  window->show();
  window->raise();
}

std::optional<WhatIf> FittingWhatIf(const WhatIfRows& whatIf, const RepaymentPlan& plan) {
  if (whatIf.Empty()) return std::nullopt;
  return ReadWhatIf(whatIf, plan).whatIf;
}

}  // namespace kanaru
