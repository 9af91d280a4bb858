// Money and number texts. Whole yen and 万円 amounts are integers; intermediate money is carried
// as Yen4, an integer count of 1/10000 yen. Every rounding rule has one function here.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kanaru {

// The text without the blanks (spaces and tabs) before and after it.
std::string_view TrimBlanks(std::string_view text);

// Ties to even. Nothing in the program changes the floating-point rounding mode, so it is always
// the default, round to nearest with ties to even, and rintl/llrintl round by that rule directly:
// unlike nearbyintl they do not save and restore the floating-point environment, and unlike a cast
// of a long double to an integer they do not switch the x87 control word.

// Nearest integer, ties to even.
long double RoundHalfEven(long double value);

// A count of 1/10000 yen too large for 64 bits: sums over many instalments.
using Yen4Total = __int128;

// Nearest whole yen of a count of 1/10000 yen, ties to even, held within the 64-bit range.
std::int64_t RoundUnitsToYen(Yen4Total units);

// numerator / denominator (denominator > 0) to the nearest integer, ties to even, exactly.
Yen4Total RoundHalfEvenQuotient(Yen4Total numerator, Yen4Total denominator);

// A count of 1/10000 yen (0 or more) rounded down to whole yen, still as a count of 1/10000 yen.
constexpr Yen4Total TruncateUnitsToYen(Yen4Total units) { return units / 10000 * 10000; }

// Money with four decimals of a yen, as an integer count of 1/10000 yen.
struct Yen4 {
  std::int64_t units = 0;
  // value in yen (magnitude below 9.2e14) -> nearest 1/10000 yen, ties to even
  static Yen4 FromYen(long double yen);
  long double Yen() const { return static_cast<long double>(units) / 10000.0L; }
  // nearest whole yen, ties to even
  std::int64_t RoundedYen() const;
};

// Truncation toward zero to a multiple of `step` (10, 50, 100).
template <class Int>
constexpr Int TruncateTo(Int value, Int step) {
  return value / step * step;
}
constexpr std::int64_t TruncateTo(std::int64_t value, std::int64_t step) { return TruncateTo<std::int64_t>(value, step); }

// Integer part of an extended-precision value, toward zero, held within the 64-bit range (NaN gives
// the highest value). Computed without a long-double-to-integer cast.
std::int64_t TruncateToInt64(long double value);

// A 64-bit amount held within the signed 32-bit range.
constexpr std::int32_t ClampTo32(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

// Whole yen with "," between groups of three digits, "0" for zero, "-" before negatives.
std::string FormatMoney(std::int64_t yen);

// Removes every "," and converts the rest as an integer; empty text is 0. Text that is not an
// integer throws ConversionError.
std::int64_t ParseAmount(std::string_view text);
// As ParseAmount; nullopt instead of the error.
std::optional<std::int32_t> TryParseAmount(std::string_view text);

// The plain integer conversion: leading blanks are allowed, optional sign, decimal,
// or hexadecimal after "$" or "0x"/"0X". Must fit 32 bits. Empty or other text -> nullopt.
std::optional<std::int32_t> TryStrToInt(std::string_view text);
// As TryStrToInt, throwing ConversionError with the platform's invalid-integer message.
std::int32_t StrToInt(std::string_view text);

// A whole number of the input rules: an optional sign followed by decimal digits, nothing else
// (no blanks). Values beyond the 64-bit range are held at its ends. Other text -> nullopt.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// Decimal floating-point text ("." decimal separator, optional sign and exponent, blanks around).
std::optional<long double> TryStrToFloat(std::string_view text);
// As TryStrToFloat, throwing ConversionError with the platform's invalid-number message.
long double StrToFloat(std::string_view text);

// "%2.2f" of a value (at least two characters, two decimals), rounded as the value's 18
// significant decimal digits read: the third decimal rounds half away from zero (7.125 -> "7.13").
std::string FormatFixed2(long double value);

// A yearly rate in percent as a text: rounded to four decimals (the printed digits of "%.4Lf"),
// trailing zeros dropped down to two decimals ("2.85", "3.10", "2.125").
std::string FormatRatePercent(long double percent);

}  // namespace kanaru
