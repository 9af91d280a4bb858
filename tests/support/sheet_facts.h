// A cell of a workbook model as one line of text, for the tables of the export tests:
//
//   "<value> <number format> fill=<colour> border=<weight>/<colour>"
//
// where <value> is "n:<number>", "s:<text>", "f:<formula>=<computed value or ?>" or "-" (an empty
// cell), the number format is "General" when it has none, and the fill and border parts are left
// out when the cell has none. A cell the sheet does not hold is "absent".
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "export/core/sheet_values.h"
#include "export/core/workbook.h"

namespace kanaru::test {

inline std::string Number(double value) { return ShownNumber(value, ""); }

inline std::string CellFact(const Sheet& sheet, std::string_view a1) {
  const auto at = ParseA1Address(a1);
  if (!at) return "no cell " + std::string(a1);
  const SheetCell* cell = sheet.Find(at->top, at->left);
  if (!cell) return "absent";
  std::string fact;
  if (!cell->formula.empty())
    fact = "f:" + cell->formula + "=" + (cell->formula_value ? Number(*cell->formula_value) : "?");
  else if (const auto* number = std::get_if<double>(&cell->value))
    fact = "n:" + Number(*number);
  else if (const auto* text = std::get_if<std::string>(&cell->value))
    fact = "s:" + *text;
  else
    fact = "-";
  fact += " " + (cell->number_format.empty() ? std::string("General") : cell->number_format);
  if (cell->fill) fact += " fill=" + std::to_string(*cell->fill);
  if (cell->border_weight)
    fact += " border=" + std::to_string(cell->border_weight) + "/" +
            (cell->border_color ? std::to_string(*cell->border_color) : "auto");
  return fact;
}

}  // namespace kanaru::test
