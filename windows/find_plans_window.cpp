#include "windows/find_plans_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "engine/allocation.h"
#include "engine/main_controls.h"
#include "engine/memory_grid.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "windows/qt_text.h"
#include "windows/txls_string_grid.h"
#include "windows/find_plans_texts.h"
#include "windows/qt_texts.h"

using kanaru::ToQt;
namespace texts = kanaru::texts;

namespace {

// How many of the best splits the window lists, and how many plans of each (its best and the
// next best bonus parts).
constexpr int kListedPlans = 20;
constexpr int kVariantsPerSplit = 5;
constexpr int kProgressSteps = 1000;
constexpr int kProgressPollMs = 50;
constexpr int kRowHeight = 20;
// sgFoundPlans: the first column shown (the rank), the priority order's column, and the room
// around a cell's text.
constexpr int kFirstColumn = 1;
constexpr int kOrderColumn = 3;
constexpr int kCellMargin = 14;

texts::ControlText TextOf(std::string_view name) { return texts::TextIn(texts::kFindPlansControls, name); }

QString Money(std::int64_t yen) { return ToQt(kanaru::FormatMoney(yen)); }

// The cells of one plan after its rank: period, order, the three options, the bonus parts, the
// figures.
std::vector<QString> PlanCells(const kanaru::FoundPlan& p) {
  std::vector<QString> cells;
  cells.push_back(QString::number(kanaru::PeriodYears(p.periodIndex)) + ToQt(texts::kYears));
  QStringList order;
  for (int source : p.priorities) order << ToQt(texts::kPriorityItems[source]);
  cells.push_back(order.join(ToQt(texts::kPriorityArrow)));
  for (bool used : {p.treasuryStep, p.annuityStep, p.annuity2Phase})
    cells.push_back(used ? ToQt(texts::kOptionUsed) : QString());
  for (std::int32_t bonus : p.bonus) cells.push_back(QString::number(bonus));
  cells.push_back(Money(p.monthlyMax));
  cells.push_back(Money(p.bonusMax));
  cells.push_back(ToQt(p.ratio));
  cells.push_back(Money(p.totalRepayment));
  cells.push_back(Money(p.totalInterest));
  return cells;
}

}  // namespace

// What the searching thread works on and leaves behind.
struct TfmFindPlans::Job {
  kanaru::SearchCase searchCase;
  kanaru::SearchRequest request;
  std::atomic<bool> cancel{false};
  std::atomic<int> progress{0};  // of kProgressSteps
  kanaru::SearchResult result;
  std::unique_ptr<kanaru::Notifier> quiet;
  std::unique_ptr<kanaru::CaseForm> fields;
};

TfmFindPlans::TfmFindPlans(const kanaru::Form& main, const kanaru::Form& options,
                           const kanaru::ParameterTables& tables, kanaru::Notifier& notifier, AddPlans add,
                           QWidget* parent)
    : QDialog(parent), main_(main), options_(options), tables_(tables), notifier_(notifier), add_(std::move(add)) {
  setObjectName(QStringLiteral("fmFindPlans"));
  setWindowTitle(ToQt(texts::kFindPlansCaption));
  setModal(true);
  if (parent) setFont(parent->font());

  const auto name = [](QWidget* w, std::string_view control) {
    w->setObjectName(ToQt(control));
    const auto t = TextOf(control);
    if (!t.hint.empty()) w->setToolTip(ToQt(t.hint));
    return w;
  };
  auto* limits = new QGridLayout;
  int row = 0;
  const auto field = [&](std::string_view control) {
    auto* edit = new QLineEdit(this);
    name(edit, control);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(100);
    const auto t = TextOf(control);
    auto* label = new QLabel(ToQt(t.caption), this);
    label->setBuddy(edit);
    limits->addWidget(label, row, 0);
    limits->addWidget(edit, row, 1);
    limits->addWidget(new QLabel(ToQt(t.unit), this), row, 2);
    ++row;
    return edit;
  };
  edMaxMonthly_ = field("edMaxMonthly");
  edMaxBonus_ = field("edMaxBonus");
  edMaxRatio_ = field("edMaxRatio");
  edMaxAge_ = field("edMaxAge");
  edMaxAge_->setText(QStringLiteral("80"));
  // The burden ratio the income rule allows, proposed and said so.
  const QString defaultRatio = ToQt(kanaru::RatioLimitText(kanaru::DefaultRatioLimit()));
  edMaxRatio_->setText(defaultRatio);
  auto* ratioNote = new QLabel(ToQt(texts::kDefaultRatioBefore) + defaultRatio + ToQt(texts::kDefaultRatioAfter), this);
  ratioNote->setObjectName(QStringLiteral("laDefaultRatio"));
  limits->addWidget(ratioNote, 2, 3);
  coObjective_ = new QComboBox(this);
  name(coObjective_, "coObjective");
  for (std::string_view item : texts::kObjectiveItems) coObjective_->addItem(ToQt(item));
  coObjective_->setCurrentIndex(0);
  auto* objectiveLabel = new QLabel(ToQt(TextOf("coObjective").caption), this);
  objectiveLabel->setBuddy(coObjective_);
  limits->addWidget(objectiveLabel, row, 0);
  limits->addWidget(coObjective_, row, 1, 1, 2);
  limits->setColumnStretch(4, 1);

  btFindPlans_ = new QPushButton(ToQt(TextOf("btFindPlans").caption), this);
  name(btFindPlans_, "btFindPlans");
  btCancelFind_ = new QPushButton(ToQt(TextOf("btCancelFind").caption), this);
  name(btCancelFind_, "btCancelFind");
  pbFindPlans_ = new QProgressBar(this);
  pbFindPlans_->setObjectName(QStringLiteral("pbFindPlans"));
  pbFindPlans_->setRange(0, kProgressSteps);
  laCandidates_ = new QLabel(this);
  laCandidates_->setObjectName(QStringLiteral("laCandidates"));
  auto* search = new QHBoxLayout;
  search->addWidget(btFindPlans_);
  search->addWidget(pbFindPlans_, 1);
  search->addWidget(btCancelFind_);
  search->addWidget(laCandidates_, 1);

  cbShowFront_ = new QCheckBox(ToQt(TextOf("cbShowFront").caption), this);
  name(cbShowFront_, "cbShowFront");

  // The fixed column stays hidden: the rank is a column of its own, under its heading.
  sgFoundPlans_ = new TXlsStringGrid(this);
  name(sgFoundPlans_, "sgFoundPlans");
  sgFoundPlans_->SetColCount(kFirstColumn + static_cast<int>(texts::kFoundPlanColumns.size()));
  sgFoundPlans_->SetRowCount(1);
  sgFoundPlans_->SetColWidth(0, -1);
  for (int c = 0; c < static_cast<int>(texts::kFoundPlanColumns.size()); ++c)
    sgFoundPlans_->SetCell(kFirstColumn + c, 0, ToQt(texts::kFoundPlanColumns[c]));
  // Texts read from the left, the option marks stand in the middle, numbers flush right.
  for (int c : {kFirstColumn, kOrderColumn, kOrderColumn + 1, kOrderColumn + 2, kOrderColumn + 3})
    sgFoundPlans_->setItemDelegateForColumn(c - 1, new QStyledItemDelegate(sgFoundPlans_));
  sgFoundPlans_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  sgFoundPlans_->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgFoundPlans_->setMinimumHeight(300);
  sgFoundPlans_->SetRowHeight(0, kRowHeight);
  sgFoundPlans_->installEventFilter(this);
  connect(sgFoundPlans_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == kFirstColumn - 1 && row >= 0 && row < static_cast<int>(places_.size()) && places_[row].head == row &&
        places_[row].count > 1)
      ExpandSplit(row + 1, !places_[row].expanded);
  });
  FitColumns();

  btAddFoundPlans_ = new QPushButton(ToQt(TextOf("btAddFoundPlans").caption), this);
  name(btAddFoundPlans_, "btAddFoundPlans");
  btCloseFindPlans_ = new QPushButton(ToQt(TextOf("btCloseFindPlans").caption), this);
  name(btCloseFindPlans_, "btCloseFindPlans");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cbShowFront_);
  buttons->addStretch();
  buttons->addWidget(btAddFoundPlans_);
  buttons->addWidget(btCloseFindPlans_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(limits);
  layout->addLayout(search);
  layout->addWidget(sgFoundPlans_, 1);
  layout->addLayout(buttons);
  resize(1220, 600);

  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(kProgressPollMs);
  connect(progressTimer_, &QTimer::timeout, this, [this] {
    if (job_) pbFindPlans_->setValue(job_->progress.load());
  });
  connect(btFindPlans_, &QPushButton::clicked, this, &TfmFindPlans::btFindPlansClick);
  connect(btCancelFind_, &QPushButton::clicked, this, &TfmFindPlans::btCancelFindClick);
  connect(btAddFoundPlans_, &QPushButton::clicked, this, &TfmFindPlans::btAddFoundPlansClick);
  connect(btCloseFindPlans_, &QPushButton::clicked, this, &QDialog::close);
  connect(cbShowFront_, &QCheckBox::toggled, this, &TfmFindPlans::cbShowFrontClick);
  btFindPlans_->setDefault(true);
  SetSearching(false);
}

TfmFindPlans::~TfmFindPlans() { StopSearch(); }

void TfmFindPlans::SetSearching(bool searching) {
  for (QWidget* w : std::initializer_list<QWidget*>{edMaxMonthly_, edMaxBonus_, edMaxRatio_, edMaxAge_, coObjective_,
                                                     btFindPlans_, cbShowFront_, sgFoundPlans_, btCloseFindPlans_})
    w->setEnabled(!searching);
  btAddFoundPlans_->setEnabled(!searching && !ShownPlans().empty());
  pbFindPlans_->setVisible(searching);
  btCancelFind_->setVisible(searching);
  laCandidates_->setVisible(!searching);
  if (searching) {
    pbFindPlans_->setValue(0);
    progressTimer_->start();
  } else {
    progressTimer_->stop();
  }
}

void TfmFindPlans::btFindPlansClick() {
  if (Searching()) return;
  std::string_view refused;
  const auto limits = kanaru::ParseSearchLimits(
      {kanaru::FromQt(edMaxMonthly_->text()), kanaru::FromQt(edMaxBonus_->text()), kanaru::FromQt(edMaxRatio_->text()),
       kanaru::FromQt(edMaxAge_->text())},
      refused);
  if (!limits) {
    notifier_.Warning(refused);
    QLineEdit* field = refused == kanaru::msg::kBadMaxMonthly ? edMaxMonthly_
                       : refused == kanaru::msg::kBadMaxBonus ? edMaxBonus_
                       : refused == kanaru::msg::kBadMaxRatio ? edMaxRatio_
                                                              : edMaxAge_;
    field->setFocus();
    field->selectAll();
    return;
  }
  kanaru::SearchMessage message;
  auto searchCase = kanaru::CaptureSearchCase(main_, options_, tables_, message);
  if (!searchCase) {
    if (message.error) {
      notifier_.Error(message.text);
    } else {
      notifier_.Warning(message.text);
    }
    return;
  }
  auto job = std::make_shared<Job>();
  job->searchCase = std::move(*searchCase);
  job->request.objective = coObjective_->currentIndex() == 1 ? kanaru::SearchObjective::MonthlyPayment
                                                             : kanaru::SearchObjective::TotalRepayment;
  job->request.limits = *limits;
  job->request.top = 0;  // the plans are listed by split
  job->request.groups = kListedPlans;
  job->request.variants = kVariantsPerSplit;
  job->quiet = std::make_unique<kanaru::QuietNotifier>();
  job->fields = std::make_unique<kanaru::CaseForm>(*job->quiet);
  job->fields->Assign(main_);
  job_ = job;
  worker_ = QThread::create([job] {
    job->result = kanaru::FindBestPlans(
        job->searchCase, job->request,
        [&job](std::int64_t done, std::int64_t total) {
          if (total > 0) job->progress = static_cast<int>(done * kProgressSteps / total);
        },
        &job->cancel);
  });
  connect(worker_, &QThread::finished, this, &TfmFindPlans::SearchDone);
  SetSearching(true);
  worker_->start();
}

void TfmFindPlans::btCancelFindClick() {
  if (job_) job_->cancel = true;
}

void TfmFindPlans::StopSearch() {
  if (!worker_) return;
  job_->cancel = true;
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  job_.reset();
}

void TfmFindPlans::SearchDone() {
  if (!worker_) return;
  worker_->wait();
  worker_->deleteLater();
  worker_ = nullptr;
  const std::shared_ptr<Job> job = std::move(job_);
  if (!job->result.cancelled) {
    result_ = std::move(job->result);
    quiet_ = std::move(job->quiet);
    searched_ = std::move(job->fields);
    laCandidates_->setText(ToQt(texts::kSearched) + Money(result_->candidates) + ToQt(texts::kCandidates));
    ShowPlans();
  }
  SetSearching(false);
  if (!job->result.cancelled && result_->message) {
    std::string text = result_->message->text;
    if (result_->tightest)
      text += "\n" + std::string(kanaru::msg::kTightestLimit) + std::string(kanaru::SearchLimitName(*result_->tightest));
    if (result_->message->error) {
      notifier_.Error(text);
    } else {
      notifier_.Warning(text);
    }
  }
  emit SearchEnded();
}

void TfmFindPlans::ShowPlans() {
  rows_.clear();
  places_.clear();
  if (result_) {
    const auto splits = cbShowFront_->isChecked() ? kanaru::GroupBySplit(result_->front) : result_->groups;
    for (std::size_t g = 0; g < splits.size(); ++g) {
      const int head = static_cast<int>(rows_.size());
      for (std::size_t v = 0; v < splits[g].size(); ++v) {
        rows_.push_back(splits[g][v]);
        places_.push_back({head, static_cast<int>(v), static_cast<int>(splits[g].size()), static_cast<int>(g) + 1});
      }
    }
  }
  const auto& plans = rows_;
  sgFoundPlans_->clearSelection();
  sgFoundPlans_->SetRowCount(static_cast<int>(plans.size()) + 1);
  for (int r = 0; r < static_cast<int>(plans.size()); ++r) {
    const RowPlace& place = places_[r];
    if (place.variant == 0) {
      ShowRank(r + 1);
    } else {
      sgFoundPlans_->SetCell(kFirstColumn, r + 1,
                             QString::number(place.rank) + ToQt(texts::kVariantRank) + QString::number(place.variant + 1));
    }
    sgFoundPlans_->setRowHidden(r, place.variant != 0);
    const auto cells = PlanCells(plans[r]);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const int col = kFirstColumn + 1 + c;
      sgFoundPlans_->SetCell(col, r + 1, cells[c]);
      if (col >= kOrderColumn && col < kOrderColumn + 4) {
        if (QTableWidgetItem* item = sgFoundPlans_->item(r, col - 1))
          item->setTextAlignment((col == kOrderColumn ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
      }
    }
    // A split's rank with its mark from the left; its other plans' ranks flush right, below it.
    if (QTableWidgetItem* item = sgFoundPlans_->item(r, kFirstColumn - 1))
      item->setTextAlignment((place.variant == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    sgFoundPlans_->SetRowHeight(r + 1, kRowHeight);
  }
  FitColumns();
  btAddFoundPlans_->setEnabled(!plans.empty());
}

void TfmFindPlans::ShowRank(int row) {
  const RowPlace& place = places_[row - 1];
  const QString mark = place.count < 2 ? QString() : ToQt(place.expanded ? texts::kExpanded : texts::kCollapsed);
  sgFoundPlans_->SetCell(kFirstColumn, row, mark + QString::number(place.rank));
}

void TfmFindPlans::ExpandSplit(int row, bool expand) {
  if (row < 1 || row > static_cast<int>(places_.size())) return;
  const int head = places_[row - 1].head;
  RowPlace& first = places_[head];
  if (first.count < 2 || first.expanded == expand) return;
  first.expanded = expand;
  for (int r = head + 1; r < head + first.count; ++r) {
    sgFoundPlans_->setRowHidden(r, !expand);
    // A hidden row is no longer chosen.
    if (!expand)
      sgFoundPlans_->selectionModel()->select(sgFoundPlans_->model()->index(r, 0),
                                              QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  ShowRank(head + 1);
  if (!expand && sgFoundPlans_->currentRow() > head && sgFoundPlans_->currentRow() < head + first.count)
    sgFoundPlans_->setCurrentCell(head, sgFoundPlans_->currentColumn());
}

bool TfmFindPlans::SplitExpanded(int row) const {
  if (row < 1 || row > static_cast<int>(places_.size())) return false;
  return places_[places_[row - 1].head].expanded;
}

bool TfmFindPlans::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgFoundPlans_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && sgFoundPlans_->currentRow() >= 0) {
      ExpandSplit(sgFoundPlans_->currentRow() + 1, key == Qt::Key_Plus);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfmFindPlans::FitColumns() {
  const QFontMetrics metrics(sgFoundPlans_->font());
  for (int c = kFirstColumn; c < sgFoundPlans_->ColCount(); ++c) {
    int width = 0;
    for (int r = 0; r < sgFoundPlans_->RowCount(); ++r)
      width = std::max(width, metrics.horizontalAdvance(sgFoundPlans_->Cell(c, r)));
    sgFoundPlans_->SetColWidth(c, width + kCellMargin);
  }
  // The window grows to show every column, as far as the screen allows.
  int total = 2 * sgFoundPlans_->frameWidth() + sgFoundPlans_->verticalScrollBar()->sizeHint().width();
  for (int c = kFirstColumn; c < sgFoundPlans_->ColCount(); ++c) total += sgFoundPlans_->ColWidth(c);
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  int wanted = total + margins.left() + margins.right();
  if (const QScreen* screen = this->screen()) wanted = std::min(wanted, screen->availableGeometry().width());
  if (wanted > width()) resize(wanted, height());
}

void TfmFindPlans::cbShowFrontClick() { ShowPlans(); }

void TfmFindPlans::btAddFoundPlansClick() {
  const auto& plans = ShownPlans();
  if (plans.empty() || !searched_) return;
  std::set<int> rows;
  for (const QModelIndex& index : sgFoundPlans_->selectionModel()->selectedRows()) rows.insert(index.row());
  if (rows.empty()) rows.insert(sgFoundPlans_->Row() - 1);
  std::vector<std::unique_ptr<kanaru::CaseForm>> forms;
  std::vector<const kanaru::Form*> given;
  for (int row : rows) {
    // A range chosen over a closed split holds its hidden rows: only the rows shown are added.
    if (row < 0 || row >= static_cast<int>(plans.size()) || sgFoundPlans_->isRowHidden(row)) continue;
    auto form = std::make_unique<kanaru::CaseForm>(*searched_);
    kanaru::CaseState state;
    kanaru::MemoryGrid grid;
    if (!kanaru::ApplyFoundPlan(plans[row], state, tables_, *form, options_, grid, notifier_)) return;
    given.push_back(form.get());
    forms.push_back(std::move(form));
  }
  if (!given.empty()) add_(given);
}

void TfmFindPlans::closeEvent(QCloseEvent* event) {
  StopSearch();
  QDialog::closeEvent(event);
}

void TfmFindPlans::reject() {
  StopSearch();
  QDialog::reject();
}
