// The workbook model's placing of typed texts, formulas, formats and fitted widths.
#include "export/core/workbook.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/sheet_facts.h"

namespace kanaru {
namespace {

using test::CellFact;

TEST(WorkbookTest, TabTextIsPlacedAsTyped) {
  Sheet sheet;
  PlaceTabText(sheet, 3, 2, "a\t1,000\t\r\n\t=R[-1]C[1]*2\tx y\r\n=SUM(RC[1]:RC[2])\t7\t3\n");
  const std::map<std::string, std::string> cells = {
      {"B3", "s:a General"},
      {"C3", "n:1000 #,##0"},       // a money text: a number with a thousands separator
      {"D3", "- General"},          // the empty field after the last tab
      {"B4", "- General"},
      {"C4", "f:=D3*2=? General"},  // a formula in A1 form; not one computed here
      {"D4", "s:x y General"},
      // A sum over cells placed before and after it, in A1 form with its value.
      {"B5", "f:=SUM(C5:D5)=10 General"},
      {"C5", "n:7 General"},
      {"D5", "n:3 General"},
      {"B6", "absent"},  // nothing after the last line break
      {"A3", "absent"},
  };
  for (const auto& [cell, fact] : cells) EXPECT_EQ(CellFact(sheet, cell), fact) << cell;
  EXPECT_THROW(PlaceTabText(sheet, 1, 1, "=R[-1]C"), WorkbookError);
}

TEST(WorkbookTest, TypedNumbersKeepAFormatSetBefore) {
  Sheet sheet;
  SetNumberFormat(sheet, Block(1, 1, 0, 1), "0.00_ ");
  PutTyped(sheet, 1, 1, "2,375");
  PutTyped(sheet, 1, 2, "");
  PutTyped(sheet, 1, 3, "2,375");
  EXPECT_EQ(CellFact(sheet, "A1"), "n:2375 0.00_ ");
  EXPECT_EQ(CellFact(sheet, "B1"), "- 0.00_ ");
  EXPECT_EQ(CellFact(sheet, "C1"), "n:2375 #,##0");
  // Numbers and texts put as such: a text that reads as a number stays text.
  PutText(sheet, 2, 1, "1860");
  PutNumber(sheet, 2, 2, 2.5);
  EXPECT_EQ(CellFact(sheet, "A2"), "s:1860 General");
  EXPECT_EQ(CellFact(sheet, "B2"), "n:2.5 General");
}

TEST(WorkbookTest, FormulasAndShownTexts) {
  Sheet sheet;
  PutNumber(sheet, 1, 1, 1860);
  PutNumber(sheet, 2, 1, 450.75);
  PutText(sheet, 3, 1, "x");
  struct Case {
    const char* name;
    std::string formula;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"SumOfARange", "=SUM(A1:A3)", 2310.75},
      {"SumOfParts", "=SUM($A$1,A2:A2)", 2310.75},
      {"OneReference", "=A2", 450.75},
      {"EmptyRange", "=SUM(B1:B9)", 0},
      {"WholeColumn", "=SUM(A:A)", std::nullopt},
      {"Arithmetic", "=A1*2", std::nullopt},
      {"TwoReferencesWithoutSum", "=A1,A2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FormulaValue(sheet, c.formula), c.value) << c.name;
  PutFormula(sheet, 4, 1, "=SUM(A1:A3)");
  SetNumberFormat(sheet, Block(4, 1, 0, 0), "#,##0");
  EXPECT_EQ(ShownText(sheet, 4, 1), "2,311");
  EXPECT_EQ(ShownText(sheet, 2, 1), "450.75");
  EXPECT_EQ(ShownText(sheet, 3, 1), "x");
  EXPECT_EQ(ShownText(sheet, 9, 9), "");
}

TEST(WorkbookTest, AutoFitMeasuresShownTextsInHalfWidthCells) {
  Sheet sheet;
  PutText(sheet, 1, 1, "自己資金");     // four full-width characters
  PutText(sheet, 2, 1, "ﾎﾞｰﾅｽ");         // five half-width ones
  PutNumber(sheet, 1, 2, 1234567);
  SetNumberFormat(sheet, Block(1, 2, 0, 0), "#,##0");
  PutText(sheet, 1, 3, "abc");
  sheet.widths[4] = 20;  // a column without text keeps its width
  AutoFitColumns(sheet, 1, 2);
  EXPECT_EQ(sheet.widths, (std::map<int, double>{{1, 8.25}, {2, 9.25}, {4, 20}}));
  AutoFitColumns(sheet);
  EXPECT_EQ(sheet.widths.at(3), 3.25);
}

TEST(WorkbookTest, FormattingCoversTheBlock) {
  Sheet sheet;
  const CellRect block = Block(2, 2, 1, 2);  // B2:D3
  SetFill(sheet, block, 0x00FFFF);
  SetBorderWeight(sheet, block, 3);
  SetBorderColor(sheet, Block(2, 2, 0, 0), 0xFF);
  EXPECT_EQ(sheet.cells.size(), 6u);
  EXPECT_EQ(CellFact(sheet, "B2"), "- General fill=65535 border=3/255");
  EXPECT_EQ(CellFact(sheet, "D3"), "- General fill=65535 border=3/auto");
  EXPECT_EQ(CellFact(sheet, "E3"), "absent");
  EXPECT_EQ(CellFact(sheet, "B4"), "absent");
}

}  // namespace
}  // namespace kanaru
