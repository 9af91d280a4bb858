// The export string grid. Cells are addressed (col, row) from (0, 0) with one fixed row and one
// fixed column: row 0 holds the column titles, column 0 the row labels. The fixed row and column
// stay in place while the data scrolls: row 0 is the table's horizontal header, column 0 its
// vertical header, and data cell (col, row) is the table item (row - 1, col - 1). The corner cell
// (0, 0) keeps its text but shows nothing. Data cells are not editable and are painted with their
// text flush right, 2 pixels below the cell's top edge.
#pragma once

#include <QString>
#include <QTableWidget>

class TXlsStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TXlsStringGrid(QWidget* parent = nullptr);

  // Counts include the fixed row and column (at least 1 each).
  int ColCount() const { return columnCount() + 1; }
  void SetColCount(int count);
  int RowCount() const { return rowCount() + 1; }
  void SetRowCount(int count);
  int FixedCols() const { return 1; }
  int FixedRows() const { return 1; }

  // Text of a cell; "" outside the grid. Setting a cell outside the grid does nothing.
  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);

  // Sizes in pixels; a column width of -1 hides the column.
  void SetColWidth(int col, int width);
  int ColWidth(int col) const;
  void SetRowHeight(int row, int height);
  int RowHeight(int row) const;

  // The row of the current cell in grid numbering, FixedRows() or more; -1 when there is none.
  int Row() const;

 private:
  QTableWidgetItem* HeaderItem(Qt::Orientation orientation, int section) const;

  QString corner_;
  int label_width_ = 64;
};
