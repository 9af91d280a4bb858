#include "export/core/sheet_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/forbidden_chars.h"
#include "engine/message_text.h"
#include "engine/messages.h"


namespace kanaru {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }

// Code points of a UTF-8 text; a stray byte counts as one character.
template <class F>
void ForEachCodePoint(std::string_view text, F f) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = 1;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    f(cp);
    i += length;
  }
}

// Digits [first, last) as a double, "," left out.
double DigitsValue(std::string_view digits) {
  std::string plain;
  for (char c : digits)
    if (c != ',') plain += c;
  double value = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return value;
}

// "1234567" -> "1,234,567".
std::string Grouped(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::optional<TypedNumber> ReadTypedNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t int_start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  std::size_t lead_digits = i - int_start;
  bool grouped = false;
  // Groups of exactly three digits after one to three leading digits.
  while (lead_digits >= 1 && lead_digits <= 3 && i < text.size() && text[i] == ',') {
    std::size_t k = i + 1;
    while (k < text.size() && IsDigit(text[k]) && k - i <= 3) ++k;
    if (k - i != 4 || (k < text.size() && IsDigit(text[k]))) return std::nullopt;
    grouped = true;
    i = k;
  }
  const std::string_view integer = text.substr(int_start, i - int_start);
  std::size_t decimals = 0;
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    const std::size_t frac_start = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    decimals = i - frac_start;
    fraction = text.substr(frac_start, decimals);
  }
  if (i != text.size() || (integer.empty() && decimals == 0)) return std::nullopt;
  std::string number(integer.empty() ? "0" : std::string(integer));
  if (decimals > 0) number += "." + std::string(fraction);
  double value = DigitsValue(number);
  if (negative && value != 0) value = -value;
  TypedNumber typed{value, {}};
  if (grouped) typed.format = std::string(kGroupedFormat) + (decimals == 0 ? "" : "." + std::string(decimals, '0'));
  return typed;
}

std::string ColumnLetters(int col) {
  if (col < 1 || col > kSheetCols) return {};
  std::string letters;
  for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (col - 1) % 26));
  return letters;
}

int ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int col = 0;
  for (char c : letters) {
    if (!IsUpper(c)) return 0;
    col = col * 26 + (c - 'A' + 1);
  }
  return col <= kSheetCols ? col : 0;
}

namespace {

// One cell reference or a column ("A"), with optional "$" signs. row 0 for a column alone.
bool ParseRef(std::string_view text, int& row, int& col) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  const std::size_t letters_start = i;
  while (i < text.size() && IsUpper(text[i])) ++i;
  col = ColumnNumber(text.substr(letters_start, i - letters_start));
  if (col == 0) return false;
  if (i == text.size()) {
    row = 0;
    return true;
  }
  if (text[i] == '$') ++i;
  const std::size_t digits_start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i != text.size() || i == digits_start || i - digits_start > 7) return false;
  row = std::stoi(std::string(text.substr(digits_start)));
  return row >= 1 && row <= kSheetRows;
}

}  // namespace

std::optional<CellRect> ParseA1Address(std::string_view address) {
  const std::size_t colon = address.find(':');
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  if (!ParseRef(address.substr(0, colon), row1, col1)) return std::nullopt;
  if (colon == std::string_view::npos) {
    row2 = row1;
    col2 = col1;
  } else if (!ParseRef(address.substr(colon + 1), row2, col2)) {
    return std::nullopt;
  }
  if ((row1 == 0) != (row2 == 0)) return std::nullopt;
  if (row1 == 0) {
    row1 = 1;
    row2 = kSheetRows;
  }
  return CellRect{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

std::optional<std::string> R1C1ToA1(std::string_view formula, int row, int col) {
  std::string out;
  bool in_string = false;
  std::size_t i = 0;
  // One part of a reference after its R or C: "[n]" relative, "n" absolute, nothing = relative 0.
  auto part = [&](std::size_t& k, int base, int& value, bool& absolute) {
    absolute = false;
    value = base;
    if (k < formula.size() && formula[k] == '[') {
      std::size_t end = formula.find(']', k);
      if (end == std::string_view::npos) return false;
      int offset = 0;
      const auto* first = formula.data() + k + 1;
      const auto* last = formula.data() + end;
      if (first != last && *first == '+') ++first;
      const auto result = std::from_chars(first, last, offset);
      if (result.ec != std::errc() || result.ptr != last) return false;
      value = base + offset;
      k = end + 1;
    } else if (k < formula.size() && IsDigit(formula[k])) {
      std::size_t end = k;
      while (end < formula.size() && IsDigit(formula[end])) ++end;
      if (end - k > 7) return false;
      std::from_chars(formula.data() + k, formula.data() + end, value);
      absolute = true;
      k = end;
    }
    return true;
  };
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"') in_string = !in_string;
    const bool boundary = i == 0 || !(IsLetter(formula[i - 1]) || IsDigit(formula[i - 1]) || formula[i - 1] == '_' ||
                                      formula[i - 1] == '.' || formula[i - 1] == '$');
    if (!in_string && c == 'R' && boundary) {
      std::size_t k = i + 1;
      int r = 0, cc = 0;
      bool r_abs = false, c_abs = false;
      if (part(k, row, r, r_abs) && k < formula.size() && formula[k] == 'C') {
        ++k;
        if (part(k, col, cc, c_abs)) {
          const bool ends = k == formula.size() || !(IsLetter(formula[k]) || IsDigit(formula[k]) ||
                                                     formula[k] == '_' || formula[k] == '(' || formula[k] == '.');
          if (ends) {
            if (r < 1 || r > kSheetRows || cc < 1 || cc > kSheetCols) return std::nullopt;
            out += (c_abs ? "$" : "") + ColumnLetters(cc) + (r_abs ? "$" : "") + std::to_string(r);
            i = k;
            continue;
          }
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

std::string ShownNumber(double value, std::string_view format) {
  if (value == 0) value = 0;  // no "-0"
  const std::string_view section = format.substr(0, format.find(';'));
  if (section.empty() || section == "General") {
    char buffer[64];
    if (std::nearbyint(value) == value && std::fabs(value) < 1e11) {
      std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
      std::snprintf(buffer, sizeof buffer, "%.10g", value);
      std::string text = buffer;
      if (text.find('e') == std::string::npos && text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
      }
      return text;
    }
    return buffer;
  }
  const std::size_t point = section.find('.');
  int decimals = 0;
  if (point != std::string_view::npos)
    for (std::size_t k = point + 1; k < section.size() && (section[k] == '0' || section[k] == '#'); ++k) ++decimals;
  const bool thousands = section.find(',') != std::string_view::npos;
  int pads = 0;
  for (std::size_t k = 0; k + 1 < section.size(); ++k)
    if (section[k] == '_') ++pads, ++k;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
  std::string digits = buffer;
  std::string fraction;
  if (const std::size_t dot = digits.find('.'); dot != std::string::npos) {
    fraction = digits.substr(dot);
    digits.resize(dot);
  }
  std::string shown = (value < 0 && std::stod(buffer) != 0 ? "-" : "") + (thousands ? Grouped(digits) : digits) +
                      fraction + std::string(static_cast<std::size_t>(pads), ' ');
  return shown;
}

int TextCells(std::string_view utf8) {
  int cells = 0;
  ForEachCodePoint(utf8, [&](char32_t cp) {
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
    cells += wide ? 2 : 1;
  });
  return cells;
}

std::optional<std::string> SheetNameRefusal(std::string_view name) {
  if (name.empty()) return std::string(msg::kSheetNameEmpty);
  // A control character first: a name holding one is not shown.
  if (HasControlCharacter(name)) return std::string(msg::kSheetNameControl);
  int length = 0;
  ForEachCodePoint(name, [&](char32_t) { ++length; });
  if (length > 31) return FillIn(msg::kSheetNameTooLong, {name});
  if (name.find_first_of("[]:*?/\\") != std::string_view::npos) return FillIn(msg::kSheetNameForbidden, {name});
  if (name.front() == '\'' || name.back() == '\'') return FillIn(msg::kSheetNameApostrophe, {name});
  return std::nullopt;
}

}  // namespace kanaru
