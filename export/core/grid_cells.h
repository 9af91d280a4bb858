// The export grid's cells as the export operations see them: texts by (column, row), the fixed
// title rows and columns, and the current row. Columns and rows count from 0. The widget grid
// implements this over its table; the tests have one in memory (tests/support/memory_grid_cells.h).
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


}  // namespace kanaru
