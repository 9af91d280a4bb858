// The export settings of the export grid (TXlsStringGrid) that its operations read, with the values
// a new grid starts with. The font stays with the widget; CellFontSpec describes one in plain data.
#pragma once

#include <cstdint>
#include <string>

#include "engine/form.h"

namespace kanaru {

class XlsGridSettings;
XlsGridSettings PaymentGridSettings();

enum class TCellBorderWeight : int { bwNone = 0, bwHairline = 1, bwThin = 2, bwMedium = 3, bwThick = 4 };
enum class TPageOrientation : int { xlPortrait = 0, xlLandscape = 1 };

// Colours are 32-bit values in the layout 00BBGGRR, handed to the .xlsx writer as RGB (xlsx_file.h);
// system colours keep their raw value (high byte 80): window text is written black, others automatic.
using TColor = std::uint32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWindowText = 0x80000008;

struct CellFontSpec {
  std::string Name;
  int Height = 0;  // pixels; negative = character height without internal leading; 0 = platform default
  TColor Color = clWindowText;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  bool operator==(const CellFontSpec&) const = default;
};

class XlsGridSettings {
 public:
  bool ColumnName = true;      // row 0 (the column titles) is part of every export
  bool ShowErrDlg = true;      // the operations report their failures through the notifier
  std::uint16_t StartData = 0;  // first grid column copied to the clipboard
  bool AutoFit = true;
  std::string SheetName;       // empty keeps the file's default sheet name
  TColor CellColor = clNone;
  TColor CellTitleColor = clNone;
  TCellBorderWeight CellBorderWeight = TCellBorderWeight::bwNone;
  TColor CellBorderColor = clBlack;
  TPageOrientation PageOrientation = TPageOrientation::xlPortrait;
  std::string CSVFileName;     // UTF-8 path of the file GetCommaText reads and SetCommaText writes
  bool ExtendRows = true;      // GetCommaText resizes the grid to the complete rows read

  // Spreadsheet row and column (from 1) of the export's top-left cell.
  std::uint16_t StartRow() const { return start_row_; }
  std::uint16_t StartCol() const { return start_col_; }
  // 0 leaves the value unchanged and shows the error box msg::kGridPositiveInteger whatever
  // ShowErrDlg says; false then.
  bool SetStartRow(std::uint16_t value, Notifier& notifier);
  bool SetStartCol(std::uint16_t value, Notifier& notifier);

 private:
  friend XlsGridSettings PaymentGridSettings();
  std::uint16_t start_row_ = 1;
  std::uint16_t start_col_ = 1;
};

// The main window's payment grid sgPayment: StartRow 7, filled pale yellow with a silver title
// row, thin black borders, landscape.
XlsGridSettings PaymentGridSettings();
// sgPayment's CellFont: "ＭＳ Ｐゴシック", 12 pixels (9 points at 96 dots per inch), window text colour.
CellFontSpec PaymentGridFont();

}  // namespace kanaru
