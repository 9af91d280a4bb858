#include "export/core/workbook.h"

#include <algorithm>

namespace kanaru {

namespace {

bool WholeColumns(const CellRect& rect) { return rect.top == 1 && rect.bottom == kSheetRows; }

template <class F>
void ForEachCell(Sheet& sheet, const CellRect& rect, F f) {
  for (int row = rect.top; row <= rect.bottom; ++row)
    for (int col = rect.left; col <= rect.right; ++col) f(sheet.At(row, col));
}

std::optional<double> FormulaValueAt(const Sheet& sheet, std::string_view formula, int depth) {
  if (depth > 16 || !formula.starts_with("=")) return std::nullopt;
  std::string_view body = formula.substr(1);
  const bool sum = body.starts_with("SUM(") && body.ends_with(")");
  if (sum) body = body.substr(4, body.size() - 5);
  double total = 0;
  std::size_t parts = 0;
  for (std::size_t start = 0; start <= body.size(); ++parts) {
    std::size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) comma = body.size();
    std::string address(body.substr(start, comma - start));
    std::erase(address, '$');
    const auto rect = ParseA1Address(address);
    if (!rect || WholeColumns(*rect)) return std::nullopt;
    for (auto it = sheet.cells.lower_bound({rect->top, rect->left}); it != sheet.cells.end(); ++it) {
      const auto [row, col] = it->first;
      if (row > rect->bottom) break;
      if (col < rect->left || col > rect->right) continue;
      if (!it->second.formula.empty()) {
        if (const auto value = FormulaValueAt(sheet, it->second.formula, depth + 1)) total += *value;
      } else if (const auto* number = std::get_if<double>(&it->second.value)) {
        total += *number;
      }
    }
    start = comma + 1;
  }
  if (!sum && parts != 1) return std::nullopt;
  return total;
}

}  // namespace

const SheetCell* Sheet::Find(int row, int col) const {
  const auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

void PutNumber(Sheet& sheet, int row, int col, double value) {
  SheetCell& cell = sheet.At(row, col);
  cell.formula.clear();
  cell.formula_value.reset();
  cell.value = value;
}

void PutText(Sheet& sheet, int row, int col, std::string_view text) {
  SheetCell& cell = sheet.At(row, col);
  cell.formula.clear();
  cell.formula_value.reset();
  if (text.empty())
    cell.value = std::monostate{};
  else
    cell.value = std::string(text);
}

void PutFormula(Sheet& sheet, int row, int col, std::string formula) {
  SheetCell& cell = sheet.At(row, col);
  cell.value = std::monostate{};
  cell.formula_value = FormulaValue(sheet, formula);
  cell.formula = std::move(formula);
}

void PutUserText(Sheet& sheet, int row, int col, std::string_view text) {
  SheetCell& cell = sheet.At(row, col);
  cell.formula.clear();
  cell.formula_value.reset();
  cell.value = std::monostate{};
  if (const auto number = ReadTypedNumber(text)) {
    cell.value = number->value;
    if (cell.number_format.empty()) cell.number_format = number->format;
  } else if (!text.empty()) {
    cell.value = std::string(text);
  }
}

void PutTyped(Sheet& sheet, int row, int col, std::string_view text) {
  if (text.size() > 1 && text.front() == '=') {
    const auto a1 = R1C1ToA1(text, row, col);
    if (!a1) throw WorkbookError("a reference of \"" + std::string(text) + "\" is outside the sheet");
    PutFormula(sheet, row, col, *a1);
  } else {
    PutUserText(sheet, row, col, text);
  }
}

void PlaceTabText(Sheet& sheet, int row, int col, std::string_view text) {
  for (std::size_t start = 0; start < text.size(); ++row) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (row > kSheetRows) throw WorkbookError("the table runs past the last row");
    int at = col;
    for (std::size_t field_start = 0;; ++at) {
      const std::size_t tab = line.find('\t', field_start);
      const std::string_view field =
          line.substr(field_start, tab == std::string_view::npos ? std::string_view::npos : tab - field_start);
      if (at > kSheetCols) throw WorkbookError("the table runs past the last column");
      PutTyped(sheet, row, at, field);
      if (tab == std::string_view::npos) break;
      field_start = tab + 1;
    }
  }
  // A formula shows its value over the whole table, cells placed after it included.
  for (auto& [position, cell] : sheet.cells)
    if (!cell.formula.empty()) cell.formula_value = FormulaValue(sheet, cell.formula);
}

void SetNumberFormat(Sheet& sheet, const CellRect& rect, std::string_view format) {
  ForEachCell(sheet, rect, [&](SheetCell& cell) { cell.number_format = format; });
}

void SetFill(Sheet& sheet, const CellRect& rect, TColor color) {
  ForEachCell(sheet, rect, [&](SheetCell& cell) { cell.fill = color; });
}

void SetBorderWeight(Sheet& sheet, const CellRect& rect, std::int32_t weight) {
  ForEachCell(sheet, rect, [&](SheetCell& cell) { cell.border_weight = weight; });
}

void SetBorderColor(Sheet& sheet, const CellRect& rect, TColor color) {
  ForEachCell(sheet, rect, [&](SheetCell& cell) { cell.border_color = color; });
}

CellRect Block(int row, int col, int row_extent, int col_extent) {
  return {row, col, row + row_extent, col + col_extent};
}

std::optional<double> FormulaValue(const Sheet& sheet, std::string_view formula) {
  return FormulaValueAt(sheet, formula, 0);
}

std::string ShownText(const Sheet& sheet, int row, int col) {
  const SheetCell* cell = sheet.Find(row, col);
  if (!cell) return {};
  if (!cell->formula.empty()) return ShownNumber(cell->formula_value.value_or(0), cell->number_format);
  if (const auto* number = std::get_if<double>(&cell->value)) return ShownNumber(*number, cell->number_format);
  if (const auto* text = std::get_if<std::string>(&cell->value)) return *text;
  return {};
}

void AutoFitColumns(Sheet& sheet, int first, int last) {
  std::map<int, int> widest;
  for (const auto& [position, cell] : sheet.cells) {
    const int col = position.second;
    if (col < first || col > last) continue;
    const int cells = TextCells(ShownText(sheet, position.first, col));
    if (cells > 0) widest[col] = std::max(widest[col], cells);
  }
  for (const auto& [col, cells] : widest) sheet.widths[col] = std::min(kMaxColumnWidth, cells + 0.25);
}

}  // namespace kanaru
