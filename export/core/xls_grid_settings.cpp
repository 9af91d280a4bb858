#include "export/core/xls_grid_settings.h"

#include "engine/messages.h"

namespace kanaru {

namespace {

bool SetPositive(std::uint16_t& field, std::uint16_t value, Notifier& notifier) {
  if (value == 0) {
    notifier.Error(msg::kGridPositiveInteger);
    return false;
  }
  field = value;
  return true;
}

}  // namespace

bool XlsGridSettings::SetStartRow(std::uint16_t value, Notifier& notifier) {
  return SetPositive(start_row_, value, notifier);
}

bool XlsGridSettings::SetStartCol(std::uint16_t value, Notifier& notifier) {
  return SetPositive(start_col_, value, notifier);
}

XlsGridSettings PaymentGridSettings() {
  XlsGridSettings s;
  s.start_row_ = 7;
  s.CellColor = 13434879;
  s.CellTitleColor = clSilver;
  s.CellBorderWeight = TCellBorderWeight::bwThin;
  s.CellBorderColor = clBlack;
  s.PageOrientation = TPageOrientation::xlLandscape;
  return s;
}

CellFontSpec PaymentGridFont() { return CellFontSpec{"ＭＳ Ｐゴシック", -12, clWindowText}; }

}  // namespace kanaru
