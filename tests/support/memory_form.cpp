#include "tests/support/memory_form.h"

namespace kanaru {

namespace {
template <typename Map, typename Key, typename Value>
Value Lookup(const Map& map, const Key& key, Value fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

std::string MemoryForm::Text(std::string_view control) const { return Lookup(texts_, control, std::string()); }
void MemoryForm::SetText(std::string_view control, std::string_view text) { texts_[std::string(control)] = text; }
int MemoryForm::Index(std::string_view control) const { return Lookup(indexes_, control, -1); }
void MemoryForm::SetIndex(std::string_view control, int index) { indexes_[std::string(control)] = index; }
bool MemoryForm::Checked(std::string_view control) const { return Lookup(checks_, control, false); }
void MemoryForm::SetChecked(std::string_view control, bool checked) { checks_[std::string(control)] = checked; }
void MemoryForm::SetMaximum(std::string_view control, int maximum) { maximums_[std::string(control)] = maximum; }
int MemoryForm::Maximum(std::string_view control) const { return Lookup(maximums_, control, 0); }
bool MemoryForm::Enabled(std::string_view control) const { return Lookup(enabled_, control, true); }
void MemoryForm::SetEnabled(std::string_view control, bool enabled) { enabled_[std::string(control)] = enabled; }
void MemoryForm::Focus(std::string_view control) { focused_ = control; }
void MemoryForm::ShowPage(std::string_view page) { page_ = page; }
void MemoryForm::SetPageVisible(std::string_view page, bool visible) { pages_visible_[std::string(page)] = visible; }
bool MemoryForm::PageVisible(std::string_view page) const { return Lookup(pages_visible_, page, true); }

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
int MemoryGrid::ColWidth(int col) const { return Lookup(col_widths_, col, 0); }
int MemoryGrid::RowHeight(int row) const { return Lookup(row_heights_, row, 0); }

}  // namespace kanaru
