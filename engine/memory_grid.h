// The payment grid in memory: what a case is computed on without a window.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/form.h"

namespace kanaru {

class MemoryGrid : public PaymentGrid {
 public:
  // The payment grid's size on the main window: 457 x 193 pixels, 8 rows, 6 columns.
  explicit MemoryGrid(int cols = 6, int rows = 8, int width = 457, int height = 193);
  int ColCount() const override { return cols_; }
  void SetColCount(int count) override;
  int RowCount() const override { return rows_; }
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  void SetColWidth(int col, int width) override;
  void SetRowHeight(int row, int height) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  int ColWidth(int col) const;
  int RowHeight(int row) const;

 private:
  int cols_, rows_, width_, height_;
  std::map<std::pair<int, int>, std::string> cells_;
  std::map<int, int> col_widths_;
  std::map<int, int> row_heights_;
};

}  // namespace kanaru
