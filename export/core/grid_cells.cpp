#include "export/core/grid_cells.h"

#include <algorithm>
#include <stdexcept>

namespace kanaru {

void GridCells::SwapRows(int a, int b) {
  for (int c = 0; c < ColCount(); ++c) {
    std::string upper = Cell(c, a);
    SetCell(c, a, Cell(c, b));
    SetCell(c, b, upper);
  }
}

MemoryGridCells::MemoryGridCells(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(std::max(cols, 0)),
      fixed_cols_(fixedCols),
      fixed_rows_(fixedRows),
      row_(fixedRows),
      cells_(std::max(rows, 0), std::vector<std::string>(std::max(cols, 0))) {}

MemoryGridCells MemoryGridCells::FromRows(const std::vector<std::vector<std::string>>& rows, int fixedCols,
                                          int fixedRows) {
  std::size_t cols = 0;
  for (const auto& r : rows) cols = std::max(cols, r.size());
  MemoryGridCells grid(static_cast<int>(cols), static_cast<int>(rows.size()), fixedCols, fixedRows);
  for (std::size_t r = 0; r < rows.size(); ++r)
    std::copy(rows[r].begin(), rows[r].end(), grid.cells_[r].begin());
  return grid;
}

void MemoryGridCells::SetRowCount(int count) {
  cells_.resize(std::max(count, 0), std::vector<std::string>(cols_));
}

std::string MemoryGridCells::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= cols_) return {};
  return cells_[row][col];
}

void MemoryGridCells::SetCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= cols_)
    throw std::out_of_range("MemoryGridCells::SetCell outside the grid");
  cells_[row][col] = std::string(text);
}

}  // namespace kanaru
