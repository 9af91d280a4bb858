#include "export/core/sheet_values.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "export/core/copy_excel.h"

namespace kanaru {
namespace {

struct TypedCase {
  const char* name;
  std::string text;
  std::optional<double> value;  // nullopt: stays text
  std::string format;
};

class ReadTypedNumberTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ReadTypedNumberTest, ReadsTheTextAsTyped) {
  const auto typed = ReadTypedNumber(GetParam().text);
  ASSERT_EQ(typed.has_value(), GetParam().value.has_value());
  if (!typed) return;
  EXPECT_EQ(typed->value, *GetParam().value);
  EXPECT_EQ(typed->format, GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadTypedNumberTest,
    ::testing::Values(TypedCase{"Integer", "1860", 1860.0, ""}, TypedCase{"Decimal", "2.38", 2.38, ""},
                      TypedCase{"Negative", "-15", -15.0, ""}, TypedCase{"Zero", "0", 0.0, ""},
                      TypedCase{"LeadingZeros", "0012", 12.0, ""}, TypedCase{"NoIntegerPart", ".5", 0.5, ""},
                      TypedCase{"Money", "47,893", 47893.0, "#,##0"},
                      TypedCase{"Millions", "1,234,567", 1234567.0, "#,##0"},
                      TypedCase{"NegativeMoney", "-1,000", -1000.0, "#,##0"},
                      TypedCase{"MoneyWithDecimals", "1,234.5", 1234.5, "#,##0.0"},
                      TypedCase{"BadGroup", "1,23", std::nullopt, ""}, TypedCase{"LongGroup", "1,2345", std::nullopt, ""},
                      TypedCase{"LeadingGroupTooLong", "1234,567", std::nullopt, ""},
                      TypedCase{"Blank", " 12", std::nullopt, ""}, TypedCase{"Empty", "", std::nullopt, ""},
                      TypedCase{"Exponent", "1e5", std::nullopt, ""}, TypedCase{"FullWidthDigits", "１２", std::nullopt, ""},
                      TypedCase{"Text", "公庫", std::nullopt, ""}, TypedCase{"SignOnly", "-", std::nullopt, ""},
                      TypedCase{"Percent", "15%", std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

struct R1C1Case {
  const char* name;
  std::string formula;
  int row, col;
  std::optional<std::string> a1;
};

class R1C1ToA1Test : public ::testing::TestWithParam<R1C1Case> {};

TEST_P(R1C1ToA1Test, TurnsReferencesIntoA1) { EXPECT_EQ(R1C1ToA1(GetParam().formula, GetParam().row, GetParam().col), GetParam().a1); }

INSTANTIATE_TEST_SUITE_P(
    Table, R1C1ToA1Test,
    ::testing::Values(R1C1Case{"ReportSum", "=SUM(R[-6]C:R[-1]C)", 14, 2, "=SUM(B8:B13)"},
                      R1C1Case{"Absolute", "=R7C1+R[1]C[2]", 3, 3, "=$A$7+E4"},
                      R1C1Case{"SameCellOffsets", "=RC[-1]*2", 5, 27, "=Z5*2"},
                      R1C1Case{"TextLeftAlone", "=\"R1C1\"&R1C1", 2, 2, "=\"R1C1\"&$A$1"},
                      R1C1Case{"FunctionNamesLeftAlone", "=ROUND(R[-1]C,2)", 2, 1, "=ROUND(A1,2)"},
                      R1C1Case{"AboveTheSheet", "=R[-1]C", 1, 1, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(RangeAddressTest, ColumnLettersAndRectangles) {
  EXPECT_EQ(RangeAddress(7, 1, 7, 5), "A7:F14");
  EXPECT_EQ(RangeAddress(7, 1, 7, 7), "A7:H14");
  EXPECT_EQ(RangeAddress(1, 26, 0, 1), "Z1:AA1");
  EXPECT_EQ(RangeAddress(8, 7, 4, 1), "G8:H12");
  EXPECT_EQ(ColumnLetters(27), "AA");
  EXPECT_EQ(ColumnLetters(52), "AZ");
  EXPECT_EQ(ColumnLetters(53), "BA");
  EXPECT_EQ(ColumnLetters(702), "ZZ");
  EXPECT_EQ(ColumnLetters(703), "AAA");
  EXPECT_EQ(ColumnLetters(16384), "XFD");
  EXPECT_EQ(ColumnNumber("XFD"), 16384);
  EXPECT_EQ(ColumnNumber("XFE"), 0);
}

TEST(ParseA1AddressTest, CellsRangesAndWholeColumns) {
  const auto block = ParseA1Address("A7:H14");
  ASSERT_TRUE(block);
  EXPECT_EQ((std::array{block->top, block->left, block->bottom, block->right}), (std::array{7, 1, 14, 8}));
  const auto column = ParseA1Address("A:A");
  ASSERT_TRUE(column);
  EXPECT_EQ((std::array{column->top, column->left, column->bottom, column->right}), (std::array{1, 1, kSheetRows, 1}));
  const auto cell = ParseA1Address("$B$3");
  ASSERT_TRUE(cell);
  EXPECT_EQ((std::array{cell->top, cell->left, cell->bottom, cell->right}), (std::array{3, 2, 3, 2}));
  EXPECT_FALSE(ParseA1Address("A0"));
  EXPECT_FALSE(ParseA1Address("A7:"));
  EXPECT_FALSE(ParseA1Address("A:7"));
  EXPECT_FALSE(ParseA1Address("7"));
}

TEST(ShownNumberTest, NumberFormats) {
  EXPECT_EQ(ShownNumber(1860, ""), "1860");
  EXPECT_EQ(ShownNumber(2.38, ""), "2.38");
  EXPECT_EQ(ShownNumber(1.0 / 3, ""), "0.3333333333");
  EXPECT_EQ(ShownNumber(47893, "#,##0"), "47,893");
  EXPECT_EQ(ShownNumber(-1234567, "#,##0"), "-1,234,567");
  EXPECT_EQ(ShownNumber(2.375, "0.00_ "), "2.38 ");
  EXPECT_EQ(ShownNumber(3, "0.00_ "), "3.00 ");
  EXPECT_EQ(ShownNumber(-0.0, ""), "0");
}

TEST(TextCellsTest, FullWidthCountsDouble) {
  EXPECT_EQ(TextCells("1,234"), 5);
  EXPECT_EQ(TextCells("物件名"), 6);
  EXPECT_EQ(TextCells("ﾛｰﾝ印紙代"), 9);  // half-width katakana count 1
  EXPECT_EQ(TextCells("金利[%](当初10年間)"), 19);
  EXPECT_EQ(TextCells("％"), 2);
  EXPECT_EQ(TextCells(""), 0);
}

TEST(SheetNameRefusalTest, NamesTheFileFormatRefuses) {
  EXPECT_FALSE(SheetNameRefusal("本町3"));
  EXPECT_FALSE(SheetNameRefusal(std::string(31, 'x')));
  EXPECT_FALSE(SheetNameRefusal("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま"));  // 31 characters
  EXPECT_TRUE(SheetNameRefusal(std::string(32, 'x')));
  EXPECT_TRUE(SheetNameRefusal("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ"));  // 32
  for (const char* name : {"[a", "a]", "a:b", "a*b", "a?b", "a/b", "a\\b", "'a", "a'", ""})
    EXPECT_TRUE(SheetNameRefusal(name)) << name;
  EXPECT_FALSE(SheetNameRefusal("a'b"));
}

}  // namespace
}  // namespace kanaru
