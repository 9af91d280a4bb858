#include "engine/money.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/errors.h"

namespace kanaru {
namespace {

TEST(Money, FormatsWithThousandsSeparators) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {33126, "33,126"}, {1234567, "1,234,567"},
      {-1000, "-1,000"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (auto [yen, text] : cases) EXPECT_EQ(FormatMoney(yen), text) << yen;
}

TEST(Money, RoundsHalfToEvenAtBothSteps) {
  EXPECT_EQ(Yen4::FromYen(0.00005L).units, 0);  // 0.5 units -> 0
  EXPECT_EQ(Yen4::FromYen(0.00015L).units, 2);  // 1.5 units -> 2
  EXPECT_EQ((Yen4{25000}).RoundedYen(), 2);     // 2.5 -> 2
  EXPECT_EQ((Yen4{35000}).RoundedYen(), 4);     // 3.5 -> 4
  EXPECT_EQ((Yen4{-25000}).RoundedYen(), -2);
  EXPECT_EQ(TruncateTo(-155, 10), -150);
  EXPECT_EQ(TruncateTo(159, 50), 150);
}

TEST(Money, ParseAmountAndIntegerConversion) {
  EXPECT_EQ(ParseAmount(""), 0);
  EXPECT_EQ(ParseAmount("33,126"), 33126);
  EXPECT_EQ(ParseAmount(",,1,,2"), 12);
  EXPECT_THROW(ParseAmount("12円"), ConversionError);
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"0", 0}, {"-15", -15}, {"+7", 7}, {"  42", 42}, {"42 ", std::nullopt}, {"$1F", 31}, {"0x4B0", 1200},
      {"0X4b0", 1200}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
      {"1,200", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt}, {"１２", std::nullopt}};
  for (auto [text, expected] : cases) EXPECT_EQ(TryStrToInt(text), expected) << text;
}

// The text of the ConversionError `convert` throws, "" when it throws none.
template <class Convert>
std::string FailureText(Convert convert) {
  try {
    convert();
  } catch (const ConversionError& error) {
    return error.what();
  }
  return "";
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(Money, AConversionFailureQuotesTheTextSafely) {
  struct Case {
    const char* name;
    std::string text, quoted;
  };
  const Case cases[] = {
      {"letters", "abc", "abc"},
      // A zero byte would end the message box's text right after the opening quote.
      {"a zero byte", std::string("1\0" "2", 3), "1?2"},
      {"a line break and an escape", "1\r\n2\x1b", "1??2?"},
      {"an emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      // A huge text is quoted by its first forty characters.
      {"300 letters", std::string(300, 'z'), std::string(40, 'z') + "…"},
      {"41 kana", Repeat("ア", 41), Repeat("ア", 40) + "…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureText([&] { StrToInt(c.text); }), "'" + c.quoted + "' は正しい整数値ではありません。");
    EXPECT_EQ(FailureText([&] { StrToFloat(c.text); }), "'" + c.quoted + "' は正しい浮動小数点数値ではありません。");
  }
}

TEST(Money, FloatConversionAndFixedFormat) {
  EXPECT_EQ(TryStrToFloat("2.5"), 2.5L);
  EXPECT_EQ(TryStrToFloat(" 2.5 "), 2.5L);
  EXPECT_EQ(TryStrToFloat("1e1"), 10.0L);
  EXPECT_EQ(TryStrToFloat("abc"), std::nullopt);
  EXPECT_EQ(TryStrToFloat("inf"), std::nullopt);
  EXPECT_EQ(TryStrToFloat("2,5"), std::nullopt);
  const std::pair<long double, const char*> fixed[] = {
      {24.3456L, "24.35"}, {0.0L, "0.00"},     {7.125L, "7.13"},     {7.135L, "7.14"},   {0.005L, "0.01"},
      {0.0049L, "0.00"},   {9.995L, "10.00"},  {99.999L, "100.00"},  {1.005L, "1.01"},   {0.5L, "0.50"},
      {123456.784L, "123456.78"},              {-2.345L, "-2.35"},   {-0.001L, "0.00"},  {1e-30L, "0.00"},
      {26.7640L, "26.76"}};
  for (auto [value, text] : fixed) EXPECT_EQ(FormatFixed2(value), text) << static_cast<double>(value);
}

TEST(Money, DecimalPointWhateverTheLocale) {
  // A desktop session may run in a comma-decimal locale; number texts keep ".".
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // scripts/setup installs the locale.
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
      << "no comma-decimal locale installed";
  EXPECT_EQ(TryStrToFloat("2.5"), 2.5L);
  EXPECT_EQ(TryStrToFloat("2,5"), std::nullopt);
  EXPECT_EQ(FormatFixed2(1.5L), "1.50");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace kanaru
