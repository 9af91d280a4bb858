// The export grid's cells in memory, for the tests of the export operations.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/grid_cells.h"

namespace kanaru {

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

inline MemoryGridCells::MemoryGridCells(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(std::max(cols, 0)),
      fixed_cols_(fixedCols),
      fixed_rows_(fixedRows),
      row_(fixedRows),
      cells_(std::max(rows, 0), std::vector<std::string>(std::max(cols, 0))) {}

inline MemoryGridCells MemoryGridCells::FromRows(const std::vector<std::vector<std::string>>& rows, int fixedCols,
                                          int fixedRows) {
  std::size_t cols = 0;
  for (const auto& r : rows) cols = std::max(cols, r.size());
  MemoryGridCells grid(static_cast<int>(cols), static_cast<int>(rows.size()), fixedCols, fixedRows);
  for (std::size_t r = 0; r < rows.size(); ++r)
    std::copy(rows[r].begin(), rows[r].end(), grid.cells_[r].begin());
  return grid;
}

inline void MemoryGridCells::SetRowCount(int count) {
  cells_.resize(std::max(count, 0), std::vector<std::string>(cols_));
}

inline std::string MemoryGridCells::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= cols_) return {};
  return cells_[row][col];
}

inline void MemoryGridCells::SetCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= cols_)
    throw std::out_of_range("MemoryGridCells::SetCell outside the grid");
  cells_[row][col] = std::string(text);
}

}  // namespace kanaru
