#include "windows/compare_window.h"

#include <QClipboard>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/plan_comparison.h"
#include "windows/ordinary_window.h"
#include "windows/qt_text.h"
#include "windows/qt_texts.h"

using kanaru::ToQt;

namespace {

constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 130;
constexpr int kPlanWidth = 110;
constexpr int kMaxColumnWidth = 260;

QPushButton* Button(const char* name, std::string_view caption, QWidget* parent) {
  auto* button = new QPushButton(ToQt(caption), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

}  // namespace

TfmCompare::TfmCompare(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmCompare"));
  setWindowTitle(ToQt(kanaru::texts::kCompareCaption));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  kanaru::MakeOrdinaryWindow(this);
  if (parent) setFont(parent->font());

  sgCompare_ = new QTableWidget(static_cast<int>(kanaru::kComparisonRows.size()), 1, this);
  sgCompare_->setObjectName(QStringLiteral("sgCompare"));
  sgCompare_->horizontalHeader()->hide();
  sgCompare_->verticalHeader()->hide();
  sgCompare_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgCompare_->setSelectionMode(QAbstractItemView::SingleSelection);
  sgCompare_->setSelectionBehavior(QAbstractItemView::SelectColumns);
  sgCompare_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  const QBrush fixed = palette().button();
  for (int row = 0; row < sgCompare_->rowCount(); ++row) {
    QTableWidgetItem* label = Cell(ToQt(kanaru::kComparisonRows[row]), Qt::AlignLeft);
    label->setFlags(Qt::ItemIsEnabled);
    label->setBackground(fixed);
    sgCompare_->setItem(row, 0, label);
  }
  sgCompare_->setColumnWidth(0, kLabelWidth);

  btShowPlan_ = Button("btShowPlan", kanaru::texts::kShowPlan, this);
  btCopyCompare_ = Button("btCopyCompare", kanaru::texts::kCopyCompare, this);
  btCloseCompare_ = Button("btCloseCompare", kanaru::texts::kCloseCompare, this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btShowPlan_);
  buttons->addWidget(btCopyCompare_);
  buttons->addStretch();
  buttons->addWidget(btCloseCompare_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sgCompare_, 1);
  layout->addLayout(buttons);

  connect(btShowPlan_, &QPushButton::clicked, this, [this] {
    if (const int plan = CurrentPlan()) emit ShowPlanRequested(plan);
  });
  connect(sgCompare_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (column > 0) emit ShowPlanRequested(column);
  });
  connect(btCopyCompare_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(TableText()); });
  connect(btCloseCompare_, &QPushButton::clicked, this, &QDialog::close);
  connect(sgCompare_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  UpdateButtons();
}

void TfmCompare::ShowPlans(const kanaru::CaseFile& file, const kanaru::CalcSettings& settings) {
  const int current = CurrentPlan();
  const std::vector<kanaru::ComparisonColumn> columns = kanaru::ComparePlans(file, settings);
  const int plans = static_cast<int>(columns.size());
  sgCompare_->setColumnCount(1 + plans);
  QFont bold = font();
  bold.setBold(true);
  for (int p = 0; p < plans; ++p) {
    for (int row = 0; row < sgCompare_->rowCount(); ++row) {
      const QString text = ToQt(columns[p].cells[row]);
      const Qt::Alignment alignment = row == kanaru::kComparisonNameRow   ? Qt::AlignHCenter
                                      : row == kanaru::kComparisonNoteRow ? Qt::AlignLeft
                                                                          : Qt::AlignRight;
      QTableWidgetItem* item = Cell(text, alignment);
      if (row == kanaru::kComparisonNameRow || columns[p].lowest[row]) item->setFont(bold);
      if (row == kanaru::kComparisonNameRow || row == kanaru::kComparisonNoteRow) item->setToolTip(text);
      sgCompare_->setItem(row, 1 + p, item);
    }
    // As wide as the plan's texts, within bounds: a long name or note is cut and shown whole in
    // its tooltip.
    sgCompare_->resizeColumnToContents(1 + p);
    sgCompare_->setColumnWidth(1 + p, std::clamp(sgCompare_->columnWidth(1 + p) + 8, kPlanWidth, kMaxColumnWidth));
  }
  if (current >= 1 && current <= plans) sgCompare_->setCurrentCell(kanaru::kComparisonNameRow, current);
  const int width = kLabelWidth + [&] {
    int sum = 0;
    for (int p = 0; p < plans; ++p) sum += sgCompare_->columnWidth(1 + p);
    return sum;
  }();
  const int tableHeight = kRowHeight * sgCompare_->rowCount();
  sgCompare_->setMinimumSize(std::min(width, 1000) + 2 * sgCompare_->frameWidth() + 2,
                             tableHeight + 2 * sgCompare_->frameWidth() + 2);
  UpdateButtons();
}

int TfmCompare::CurrentPlan() const {
  const int column = sgCompare_->currentColumn();
  return column >= 1 && column < sgCompare_->columnCount() ? column : 0;
}

QString TfmCompare::TableText() const {
  QString text;
  for (int row = 0; row < sgCompare_->rowCount(); ++row) {
    QStringList cells;
    for (int col = 0; col < sgCompare_->columnCount(); ++col) {
      const QTableWidgetItem* item = sgCompare_->item(row, col);
      QString cell = item ? item->text() : QString();
      // A tab or a line break inside a cell would split it.
      for (QChar& c : cell)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
      cells << cell;
    }
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

void TfmCompare::UpdateButtons() { btShowPlan_->setEnabled(CurrentPlan() != 0); }
