// A plan's what-if in a case file: the sections "金利変更" and "繰上返済" (prefixed "プランn/" in a
// file of several plans) read as rows of texts.
#include <gtest/gtest.h>

#include <string>

#include "settings/case_file.h"

namespace kanaru {
namespace {

using Rate = std::array<std::string, 2>;
using Pre = std::array<std::string, 4>;

CaseFile Read(const std::string& text) {
  std::string error;
  auto file = CaseFile::FromBytes(text, "case.kanaru", error);
  EXPECT_EQ(error, "");
  return *file;
}

TEST(CaseFileWhatIf, RowsOfAOnePlanFile) {
  const CaseFile file = Read(
      "[返済方法]\n返済期間=25\n"
      "[金利変更]\n1=6,2.5\n2= 20 , 1.0 \n"
      "[繰上返済]\n1=10,提携ﾛｰﾝ,300,期間短縮\n2=12,公庫,1,000,返済額軽減\n");
  WhatIfRows expected;
  expected.rateChanges = {Rate{"6", "2.5"}, Rate{"20 ", " 1.0"}};
  expected.prepayments = {Pre{"10", "提携ﾛｰﾝ", "300", "期間短縮"}, Pre{"12", "公庫", "1,000", "返済額軽減"}};
  EXPECT_EQ(file.WhatIfOf(1), expected);
}

TEST(CaseFileWhatIf, EachPlanHasItsOwnSections) {
  const CaseFile file = Read(
      "[案件]\nプラン数=2\n[プラン1]\n名前=A\n[プラン2]\n名前=B\n"
      "[金利変更]\n1=6,9.9\n"
      "[プラン2/金利変更]\n1=6,3.0\n"
      "[プラン2/繰上返済]\n1=10,提携ﾛｰﾝ,300,期間短縮\n");
  EXPECT_EQ(file.WhatIfOf(1), WhatIfRows{});
  WhatIfRows second;
  second.rateChanges = {Rate{"6", "3.0"}};
  second.prepayments = {Pre{"10", "提携ﾛｰﾝ", "300", "期間短縮"}};
  EXPECT_EQ(file.WhatIfOf(2), second);
}

TEST(CaseFileWhatIf, KeysGiveTheRowsAndValuesAreSplitAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string section;
    WhatIfRows expected;
  };
  const Case cases[] = {
      {"RowsByKeyNotByOrder", "[金利変更]\n3=8,2\n1=6,3\n", {{Rate{"6", "3"}, Rate{}, Rate{"8", "2"}}, {}}},
      {"OtherKeysAreNoRows", "[金利変更]\nメモ=x\n0=5,1\n-1=5,1\n1=6,3\n", {{Rate{"6", "3"}}, {}}},
      {"ARowBeyondTheLimitIsKept", "[金利変更]\n7=6,3\n", {{Rate{}, Rate{}, Rate{}, Rate{}, Rate{}, Rate{}, Rate{"6", "3"}}, {}}},
      {"ARateWithAComma", "[金利変更]\n1=6,3,5\n", {{Rate{"6", "3,5"}}, {}}},
      {"MissingValues", "[金利変更]\n1=6\n2=\n[繰上返済]\n1=10\n2=10,年金\n3=10,年金,300\n",
       {{Rate{"6", ""}, Rate{"", ""}},
        {Pre{"10", "", "", ""}, Pre{"10", "年金", "", ""}, Pre{"10", "年金", "300", ""}}}},
  };
  for (const Case& c : cases) {
    const CaseFile file = Read("[返済方法]\n返済期間=25\n" + c.section);
    EXPECT_EQ(file.WhatIfOf(1), c.expected) << c.name;
  }
}

TEST(CaseFileWhatIf, AHugeKeyStaysARowThatReadingRefuses) {
  const CaseFile file = Read("[返済方法]\n返済期間=25\n[繰上返済]\n99999999999=10,年金,300,期間短縮\n");
  const WhatIfRows rows = file.WhatIfOf(1);
  ASSERT_EQ(rows.prepayments.size(), 1000u);
  EXPECT_EQ(rows.prepayments.back(), (Pre{"10", "年金", "300", "期間短縮"}));
  RepaymentPlan plan;
  plan.years = 35;
  plan.sources[2].monthly.amount = 3'000'000;
  EXPECT_EQ(ReadWhatIf(rows, plan).error, "繰上返済の1000行目は使えません。繰上返済は 10 行までです。");
}

}  // namespace
}  // namespace kanaru
