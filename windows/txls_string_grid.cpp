#include "windows/txls_string_grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/copy_excel.h"
#include "windows/desktop_spreadsheet.h"
#include "windows/qt_text.h"

using kanaru::FromQt;
using kanaru::ToQt;

namespace {

// Windows Japanese font names and the installed fonts that stand in for them, best first.
struct FontStandIn {
  const char* windows_name;
  QStringList families;
};

const std::vector<FontStandIn>& FontStandIns() {
  static const std::vector<FontStandIn> table = {
      {"ＭＳ Ｐゴシック", {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
      {"MS PGothic", {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
      {"ＭＳ ゴシック", {QStringLiteral("IPAGothic")}},
      {"MS Gothic", {QStringLiteral("IPAGothic")}},
  };
  return table;
}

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

// Fixed cells: the grid's default painting, the section's face and its text at the top left, 2
// pixels in from the cell's left and top edges, neither elided nor kept off the right edge by a
// margin: a heading as wide as its column ("ﾎﾞｰﾅｽ(当初10年)" in a data column) stays whole.
class FixedCellHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader face;
    initStyleOption(&face);
    face.rect = rect;
    face.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
    painter->save();
    painter->setClipRect(rect);
    painter->setFont(font());
    painter->setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
  }
};

void SetUpHeader(QHeaderView* header) {
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace


// The export operations' view of the grid: texts in UTF-8, the grid's own numbering.
class TXlsStringGrid::CellAdapter : public kanaru::GridCells {
 public:
  explicit CellAdapter(TXlsStringGrid& grid) : grid_(grid) {}
  int ColCount() const override { return grid_.ColCount(); }
  int RowCount() const override { return grid_.RowCount(); }
  void SetRowCount(int count) override { grid_.SetRowCount(count); }
  int FixedCols() const override { return grid_.FixedCols(); }
  int FixedRows() const override { return grid_.FixedRows(); }
  std::string Cell(int col, int row) const override { return FromQt(grid_.Cell(col, row)); }
  void SetCell(int col, int row, std::string_view text) override { grid_.SetCell(col, row, ToQt(text)); }
  int Row() const override { return grid_.Row(); }
  void SetRow(int row) override { grid_.SetRow(row); }

 private:
  TXlsStringGrid& grid_;
};

TXlsStringGrid::TXlsStringGrid(QWidget* parent)
    : QTableWidget(parent),
      cells_(std::make_unique<CellAdapter>(*this)),
      box_notifier_(std::make_unique<kanaru::MessageBoxNotifier>(this)) {
  setItemDelegate(new DataCellDelegate(this));
  setHorizontalHeader(new FixedCellHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedCellHeader(Qt::Vertical, this));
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

int TXlsStringGrid::Row() const {
  if (currentRow() >= 0) return currentRow() + 1;
  return RowCount() > FixedRows() ? FixedRows() : -1;
}

void TXlsStringGrid::SetRow(int row) {
  if (row < FixedRows() || row >= RowCount()) return;
  setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

TXlsStringGrid::~TXlsStringGrid() = default;

void TXlsStringGrid::SetStartRow(std::uint16_t row) { settings_.SetStartRow(row, Messages()); }

void TXlsStringGrid::SetStartCol(std::uint16_t col) { settings_.SetStartCol(col, Messages()); }

QString TXlsStringGrid::SheetName() const { return ToQt(settings_.SheetName); }

void TXlsStringGrid::SetSheetName(const QString& name) { settings_.SheetName = FromQt(name); }

QString TXlsStringGrid::CSVFileName() const { return ToQt(settings_.CSVFileName); }

void TXlsStringGrid::SetCSVFileName(const QString& path) { settings_.CSVFileName = FromQt(path); }

void TXlsStringGrid::SetCellFont(const QFont* font) {
  if (font) cell_font_ = *font;
}

kanaru::CellFontSpec TXlsStringGrid::CellFontSpec() const {
  kanaru::CellFontSpec font;
  font.Name = FromQt(cell_font_.family());
  if (cell_font_.pixelSize() > 0)
    font.Height = -cell_font_.pixelSize();
  else if (cell_font_.pointSizeF() > 0)
    font.Height = -static_cast<int>(std::lround(cell_font_.pointSizeF() * 96.0 / 72.0));
  font.Color = cell_font_color_;
  font.Bold = cell_font_.bold();
  font.Italic = cell_font_.italic();
  font.Underline = cell_font_.underline();
  font.StrikeOut = cell_font_.strikeOut();
  return font;
}

void TXlsStringGrid::SetCellFontSpec(const kanaru::CellFontSpec& fontSpec) {
  QFont font(ToQt(fontSpec.Name));
  // A positive height (the cell height, internal leading included) is taken as the character height.
  if (fontSpec.Height != 0) font.setPixelSize(std::abs(fontSpec.Height));
  font.setBold(fontSpec.Bold);
  font.setItalic(fontSpec.Italic);
  font.setUnderline(fontSpec.Underline);
  font.setStrikeOut(fontSpec.StrikeOut);
  cell_font_ = font;
  cell_font_color_ = fontSpec.Color;
}

void TXlsStringGrid::LoadPaymentGridProperties() {
  settings_ = kanaru::PaymentGridSettings();
  SetCellFontSpec(kanaru::PaymentGridFont());
}

void TXlsStringGrid::SetNotifier(kanaru::Notifier* notifier) { notifier_ = notifier; }

kanaru::Notifier& TXlsStringGrid::Messages() { return notifier_ ? *notifier_ : *box_notifier_; }

int TXlsStringGrid::CopyClipboard() { return CopyClipboard(Messages()); }

int TXlsStringGrid::CopyClipboard(kanaru::Notifier& notifier, std::uint64_t limit) {
  return static_cast<int>(kanaru::CopyClipboard(*cells_, settings_, notifier, kanaru::DesktopClipboard(), limit));
}

int TXlsStringGrid::CopyExcel() { return CopyExcel(Messages(), kanaru::DesktopSpreadsheet()); }

int TXlsStringGrid::CopyExcel(kanaru::Notifier& notifier, kanaru::SpreadsheetProgram& program) {
  return static_cast<int>(kanaru::CopyExcel(*cells_, settings_, CellFontSpec(), notifier, program));
}

int TXlsStringGrid::GetCommaText() { return GetCommaText(Messages()); }

int TXlsStringGrid::GetCommaText(kanaru::Notifier& notifier) {
  return static_cast<int>(kanaru::GetCommaText(*cells_, settings_, notifier));
}

int TXlsStringGrid::SetCommaText() { return SetCommaText(Messages()); }

int TXlsStringGrid::SetCommaText(kanaru::Notifier& notifier) {
  return static_cast<int>(kanaru::SetCommaText(*cells_, settings_, notifier));
}

int TXlsStringGrid::MoveUp() { return MoveUp(Messages()); }

int TXlsStringGrid::MoveUp(kanaru::Notifier& notifier) {
  return static_cast<int>(kanaru::MoveUp(*cells_, settings_, notifier));
}

int TXlsStringGrid::MoveDown() { return MoveDown(Messages()); }

int TXlsStringGrid::MoveDown(kanaru::Notifier& notifier) {
  return static_cast<int>(kanaru::MoveDown(*cells_, settings_, notifier));
}

QFont TXlsStringGrid::RenderingFont(const QFont& font) {
  const QString family = font.family();
  for (const FontStandIn& stand_in : FontStandIns()) {
    if (family != QString::fromUtf8(stand_in.windows_name)) continue;
    QFont rendering(font);
    rendering.setFamilies(stand_in.families);
    return rendering;
  }
  return font;
}
