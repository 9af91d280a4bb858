#include "export/txls_string_grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Data cells: background with the cell's brush, then the text flush right, 2 pixels from the top.
class DataCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
    QRect text_rect = option.rect;
    text_rect.setTop(text_rect.top() + 2);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text_rect, Qt::AlignRight | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

void SetUpHeader(QHeaderView* header) {
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

TXlsStringGrid::TXlsStringGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new DataCellDelegate(this));
  SetUpHeader(horizontalHeader());
  SetUpHeader(verticalHeader());
  setCornerButtonEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  SetColCount(5);
  SetRowCount(5);
  SetColWidth(0, 64);
  SetRowHeight(0, 24);
}

QTableWidgetItem* TXlsStringGrid::HeaderItem(Qt::Orientation orientation, int section) const {
  return orientation == Qt::Horizontal ? horizontalHeaderItem(section) : verticalHeaderItem(section);
}

void TXlsStringGrid::SetColCount(int count) {
  const int old = columnCount();
  setColumnCount(std::max(count, 1) - 1);
  for (int c = old; c < columnCount(); ++c) setHorizontalHeaderItem(c, new QTableWidgetItem());
}

void TXlsStringGrid::SetRowCount(int count) {
  const int old = rowCount();
  setRowCount(std::max(count, 1) - 1);
  for (int r = old; r < rowCount(); ++r) setVerticalHeaderItem(r, new QTableWidgetItem());
}

QString TXlsStringGrid::Cell(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  const QTableWidgetItem* cell = nullptr;
  if (col == 0 && row == 0) return corner_;
  if (row == 0)
    cell = HeaderItem(Qt::Horizontal, col - 1);
  else if (col == 0)
    cell = HeaderItem(Qt::Vertical, row - 1);
  else
    cell = item(row - 1, col - 1);
  return cell ? cell->text() : QString();
}

void TXlsStringGrid::SetCell(int col, int row, const QString& text) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
  if (col == 0 && row == 0) {
    corner_ = text;
  } else if (row == 0) {
    HeaderItem(Qt::Horizontal, col - 1)->setText(text);
  } else if (col == 0) {
    HeaderItem(Qt::Vertical, row - 1)->setText(text);
  } else if (QTableWidgetItem* cell = item(row - 1, col - 1)) {
    cell->setText(text);
  } else {
    cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row - 1, col - 1, cell);
  }
}

void TXlsStringGrid::SetColWidth(int col, int width) {
  if (col == 0) {
    label_width_ = width < 0 ? -1 : width;
    verticalHeader()->setVisible(width >= 0);
    if (width >= 0) verticalHeader()->setFixedWidth(width);
  } else if (col < ColCount()) {
    setColumnHidden(col - 1, width < 0);
    if (width >= 0) setColumnWidth(col - 1, width);
  }
}

int TXlsStringGrid::ColWidth(int col) const {
  if (col == 0) return label_width_;
  if (col >= ColCount() || isColumnHidden(col - 1)) return -1;
  return columnWidth(col - 1);
}

void TXlsStringGrid::SetRowHeight(int row, int height) {
  if (row == 0)
    horizontalHeader()->setFixedHeight(height);
  else if (row < RowCount())
    setRowHeight(row - 1, height);
}

int TXlsStringGrid::RowHeight(int row) const {
  if (row == 0) return horizontalHeader()->height();
  return row < RowCount() ? rowHeight(row - 1) : -1;
}

int TXlsStringGrid::Row() const { return currentRow() < 0 ? -1 : currentRow() + 1; }
