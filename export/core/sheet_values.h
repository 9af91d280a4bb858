// What the spreadsheet program does with the values the export gives it, done here because the
// workbook is written by this program: typed texts that read as numbers, R1C1 formulas, A1
// addresses, the text a cell shows, the width auto-fit gives a column, and the sheet names the
// file format refuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanaru {

// A text as the spreadsheet program takes it when typed into a cell: "1860", "-3", "2.38" are
// numbers in the General format; money texts with "," between groups of three digits ("47,893",
// "1,234.5") are numbers shown with a thousands separator ("#,##0", "#,##0.0"). Anything else
// (blanks, exponents, full-width digits, "1,23") stays text: nullopt.
struct TypedNumber {
  double value;
  std::string format;  // "" for General
};
std::optional<TypedNumber> ReadTypedNumber(std::string_view text);

// A cell rectangle from (top, left) to (bottom, right), rows and columns from 1. A whole column
// ("A:C") runs over every row.
struct CellRect {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool operator==(const CellRect&) const = default;
};
inline constexpr int kSheetRows = 1048576;
inline constexpr int kSheetCols = 16384;
// The widest a column can be, in characters.
inline constexpr double kMaxColumnWidth = 255;

// The letters of a column from 1 (A to Z, AA to ZZ, AAA to XFD); "" outside the sheet.
std::string ColumnLetters(int col);
// Column letters ("A", "AA") to a column number from 1; 0 when they are no column.
int ColumnNumber(std::string_view letters);
// "A7", "$A$7", "A7:H14", "A:A", "A:C" to a rectangle; nullopt for anything else.
std::optional<CellRect> ParseA1Address(std::string_view address);

// A formula with R1C1 references (R[-6]C, RC[2], R7C1) turned into its A1 form for the cell at
// (row, col): relative parts stay relative (B8), absolute ones get "$" ($A$7). Text between double
// quotes is left alone. nullopt when a reference falls outside the sheet.
std::optional<std::string> R1C1ToA1(std::string_view formula, int row, int col);

// The text a number shows in a number format: General ("2.38", "1860", at most 10 significant
// digits), "#,##0" and "#,##0.0…" (thousands separators), "0.00" style fixed decimals, with "_x"
// leaving the room of one character (shown as a blank).
std::string ShownNumber(double value, std::string_view format);

// The number format of whole numbers with a thousands separator (1,234,567).
inline constexpr std::string_view kGroupedFormat = "#,##0";

// The width of a text in half-width character cells: a full-width (East Asian wide) character
// counts 2, half-width katakana and everything narrower 1.
int TextCells(std::string_view utf8);

// Why the spreadsheet format refuses a sheet name, as a message for the user, or nullopt when it
// takes it: empty, holding a control character, longer than 31 characters, holding [ ] : * ? / \,
// or starting or ending with an apostrophe.
std::optional<std::string> SheetNameRefusal(std::string_view name);

}  // namespace kanaru
