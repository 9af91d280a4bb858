// The export grid's cells as the export operations see them: texts by (column, row), the fixed
// title rows and columns, and the current row. Columns and rows count from 0. The widget grid
// implements this over its table; MemoryGridCells serves tests and non-widget callers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanaru {

class GridCells {
 public:
  virtual ~GridCells() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  // Rows added by a larger count start empty; a smaller count drops the rows past it.
  virtual void SetRowCount(int count) = 0;
  virtual int FixedCols() const = 0;
  virtual int FixedRows() const = 0;
  // Texts are UTF-8; a cell outside the grid reads as "".
  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, std::string_view text) = 0;
  // The current row; -1 when there is none.
  virtual int Row() const = 0;
  virtual void SetRow(int row) = 0;
  // Exchanges the texts of two whole rows, fixed columns included.
  virtual void SwapRows(int a, int b);
};

class MemoryGridCells : public GridCells {
 public:
  // The current row starts at the first data row, as in a new grid.
  MemoryGridCells(int cols, int rows, int fixedCols = 1, int fixedRows = 1);
  // Rows of texts; the grid takes the longest row's length as its column count.
  static MemoryGridCells FromRows(const std::vector<std::vector<std::string>>& rows, int fixedCols,
                                  int fixedRows);

  int ColCount() const override { return cols_; }
  int RowCount() const override { return static_cast<int>(cells_.size()); }
  void SetRowCount(int count) override;
  int FixedCols() const override { return fixed_cols_; }
  int FixedRows() const override { return fixed_rows_; }
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  int Row() const override { return row_; }
  void SetRow(int row) override { row_ = row; }

  // All cells, row by row.
  const std::vector<std::vector<std::string>>& Rows() const { return cells_; }

 private:
  int cols_, fixed_cols_, fixed_rows_, row_;
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace kanaru
