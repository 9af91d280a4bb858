/*
 * Converts between money amounts and their texts, and keeps the rounding rules in one place.
 * Intermediate money is a count of 1/10000 yen (Yen4, or Yen4Total for sums), which
 * RoundUnitsToYen reduces to whole yen by half-to-even integer arithmetic; long double values are
 * rounded with rint/llrint under the default rounding mode. Integer texts are parsed by hand and
 * decimal texts through strtold. FormatFixed2 rebuilds a two-decimal text from the 18 digits that
 * "%.17Le" prints. CNumericLocale holds the C numeric locale around each strtold or snprintf call,
 * so "." is the decimal separator there.
 */
#include "engine/money.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <locale.h>

#include "engine/errors.h"
#include "engine/message_text.h"
#include "engine/messages.h"

namespace kanaru {

namespace {

// Number texts always use "." as the decimal separator, whatever locale the process runs in.
class CNumericLocale {
 public:
  // The constructor creates a "C" numeric locale and installs it for the calling thread only,
  // remembering the previous locale. The destructor restores that locale and frees the new one, so
  // an object must be scoped around the conversion.
  CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))), old_(uselocale(c_)) {}
  ~CNumericLocale() {
    uselocale(old_);
    freelocale(c_);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  locale_t c_;
  locale_t old_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

long double RoundHalfEven(long double value) { return std::rint(value); }

namespace {

// RoundHalfEven as a 64-bit integer, for values inside the 64-bit range.
std::int64_t RoundHalfEvenToInt64(long double value) { return std::llrint(value); }

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int digit = text[i] - '0';
    // Once the next step would pass the 64-bit maximum, the value is held at kMax for every
    // remaining digit; a negative text then gives -kMax.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

std::int64_t TruncateToInt64(long double value) {
  // This limit is just below 2^63, so a value that passes both tests fits llrint. NaN fails the
  // first comparison and gives the maximum.
  constexpr long double kLimit = 9.2e18L;
  if (!(value < kLimit)) return std::numeric_limits<std::int64_t>::max();
  if (!(value > -kLimit)) return std::numeric_limits<std::int64_t>::min();
  // trunc leaves a whole number, which llrint returns unchanged in any rounding mode.
  return std::llrint(std::trunc(value));
}

Yen4 Yen4::FromYen(long double yen) { return Yen4{RoundHalfEvenToInt64(yen * 10000.0L)}; }

std::int64_t RoundUnitsToYen(Yen4Total units) {
  // Division truncates toward zero, so rest carries the sign of units and twice compares its size
  // with half a yen. For example, 35000 gives 3 with a tie, and 3 is odd, so the result is 4;
  // 25000 stays 2; -15000 becomes -2.
  Yen4Total yen = units / 10000;
  const Yen4Total rest = units % 10000;  // same sign as units
  const Yen4Total twice = rest < 0 ? -2 * rest : 2 * rest;
  if (twice > 10000 || (twice == 10000 && yen % 2 != 0)) yen += units < 0 ? -1 : 1;
  constexpr Yen4Total kMax = std::numeric_limits<std::int64_t>::max();
  constexpr Yen4Total kMin = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(yen > kMax ? kMax : yen < kMin ? kMin : yen);
}

std::int64_t Yen4::RoundedYen() const { return RoundUnitsToYen(units); }

std::string FormatMoney(std::int64_t yen) {
  const bool negative = yen < 0;
  // Magnitude as unsigned so that the most negative value is safe.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(yen) : static_cast<std::uint64_t>(yen);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes before each digit, other than the first, that has a multiple of three digits
    // after it. For 1234567, n is 7, so commas go before i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal texts give the 32-bit pattern.
    auto pattern = static_cast<std::uint32_t>(value);
    auto result = static_cast<std::int32_t>(pattern);
    // For example, "$FFFFFFFF" gives -1, and a leading "-" negates the pattern modulo 2^32, so
    // "-$1" is also -1.
    return negative ? static_cast<std::int32_t>(0u - pattern) : result;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
  if (auto value = TryStrToInt(text)) return *value;
  throw ConversionError(FillIn(msg::kInvalidInteger, {QuotedField(text)}));
}

std::optional<long double> TryStrToFloat(std::string_view text) {
  const std::string trimmed(TrimBlanks(text));
  if (trimmed.empty()) return std::nullopt;
  // Only digits, one ".", sign and exponent; no hexadecimal floats, infinities or NaNs.
  for (char c : trimmed) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return std::nullopt;
  }
  // strtold reads the decimal point of the current locale, so the C locale is held until this
  // function returns.
  CNumericLocale c_numeric;
  errno = 0;
  char* stop = nullptr;
  const long double value = std::strtold(trimmed.c_str(), &stop);
  // The whole text must be consumed ("1.2.3" stops at the second "."). Overflow or underflow
  // reported through ERANGE is rejected, and so is an infinite result.
  if (stop != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

long double StrToFloat(std::string_view text) {
  if (auto value = TryStrToFloat(text)) return *value;
  throw ConversionError(FillIn(msg::kInvalidFloat, {QuotedField(text)}));
}

namespace {

std::string WithoutCommas(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != ',') digits.push_back(c);
  }
  return digits;
}

}  // namespace

std::int64_t ParseAmount(std::string_view text) {
  // Commas are dropped wherever they stand, so "1,234" and "12,34" both read as 1234; a text of
  // commas only gives 0.
  const std::string digits = WithoutCommas(text);
  if (digits.empty()) return 0;
  return StrToInt(digits);
}

std::optional<std::int32_t> TryParseAmount(std::string_view text) {
  const std::string digits = WithoutCommas(text);
  if (digits.empty()) return 0;
  return TryStrToInt(digits);
}

std::string FormatFixed2(long double value) {
  CNumericLocale c_numeric;
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%2.2Lf", value);
    return buffer;
  }
  // The value's 18 significant decimal digits, "d.ddddddddddddddddde+XX".
  std::snprintf(buffer, sizeof buffer, "%.17Le", value);
  const std::string text = buffer;
  const bool negative = text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  const std::size_t exponent_at = text.find('e');
  // digits holds the 18 mantissa digits without the point; integer_digits is the decimal exponent
  // plus one, the count of digits before the point.
  std::string digits = text.substr(first, 1) + text.substr(first + 2, exponent_at - first - 2);
  int integer_digits = std::atoi(text.c_str() + exponent_at + 1) + 1;
  if (integer_digits < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - integer_digits), '0');
    integer_digits = 1;
  }
  // Keep two decimals; the next digit rounds half away from zero.
  const std::size_t keep = static_cast<std::size_t>(integer_digits) + 2;
  if (digits.size() <= keep) digits.append(keep + 1 - digits.size(), '0');
  // Tracing 7.125: the digits are 712500…, with one integer digit, so keep is 3. digits[3] is '5',
  // so "712" becomes "713" and the text is "7.13".
  const bool round_up = digits[keep] >= '5';
  digits.resize(keep);
  if (round_up) {
    std::size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++integer_digits;
    } else {
      ++digits[i - 1];
    }
  }
  std::string integer = digits.substr(0, static_cast<std::size_t>(integer_digits));
  // Leading zeros are removed, but one digit always remains, so "000" becomes "0".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const std::string result = integer + "." + digits.substr(static_cast<std::size_t>(integer_digits));
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + result : result;
}

}  // namespace kanaru
