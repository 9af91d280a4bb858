#include "engine/memory_grid.h"

namespace kanaru {

namespace {
int Lookup(const std::map<int, int>& map, int key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}
}  // namespace

MemoryGrid::MemoryGrid(int cols, int rows, int width, int height)
    : cols_(cols), rows_(rows), width_(width), height_(height) {}

void MemoryGrid::SetColCount(int count) {
  cols_ = count;
  for (auto it = cells_.begin(); it != cells_.end();) {
    it = it->first.first >= count ? cells_.erase(it) : std::next(it);
  }
}
std::string MemoryGrid::Cell(int col, int row) const {
  auto it = cells_.find({col, row});
  return it == cells_.end() ? std::string() : it->second;
}
void MemoryGrid::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  cells_[{col, row}] = text;
}
void MemoryGrid::SetColWidth(int col, int width) { col_widths_[col] = width; }
void MemoryGrid::SetRowHeight(int row, int height) { row_heights_[row] = height; }
int MemoryGrid::ColWidth(int col) const { return Lookup(col_widths_, col); }
int MemoryGrid::RowHeight(int row) const { return Lookup(row_heights_, row); }

}  // namespace kanaru
