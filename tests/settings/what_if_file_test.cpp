// A plan's what-if in a case file: the sections "金利変更" and "繰上返済" (prefixed "プランn/" in a
// file of several plans) read as rows of texts, written back, and kept by the case the window
// holds with each plan.
#include <gtest/gtest.h>

#include <string>

#include "engine/case_form.h"
#include "settings/case_document.h"
#include "settings/case_file.h"
#include "tests/support/memory_form.h"
#include "tests/support/temp_dir.h"

namespace kanaru {
namespace {

using Rate = std::array<std::string, 2>;
using Pre = std::array<std::string, 4>;

CaseFile ReadCase(const std::string& text) {
  std::string error;
  auto file = CaseFile::FromBytes(text, "case.kanaru", error);
  EXPECT_EQ(error, "");
  return *file;
}

TEST(CaseFileWhatIf, RowsOfAOnePlanFile) {
  const CaseFile file = ReadCase(
      "[返済方法]\n返済期間=25\n"
      "[金利変更]\n1=6,2.5\n2= 20 , 1.0 \n"
      "[繰上返済]\n1=10,提携ﾛｰﾝ,300,期間短縮\n2=12,公庫,1,000,返済額軽減\n");
  WhatIfRows expected;
  expected.rateChanges = {Rate{"6", "2.5"}, Rate{"20 ", " 1.0"}};
  expected.prepayments = {Pre{"10", "提携ﾛｰﾝ", "300", "期間短縮"}, Pre{"12", "公庫", "1,000", "返済額軽減"}};
  EXPECT_EQ(file.WhatIfOf(1), expected);
}

TEST(CaseFileWhatIf, EachPlanHasItsOwnSections) {
  const CaseFile file = ReadCase(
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
    const CaseFile file = ReadCase("[返済方法]\n返済期間=25\n" + c.section);
    EXPECT_EQ(file.WhatIfOf(1), c.expected) << c.name;
  }
}

TEST(CaseFileWhatIf, AHugeKeyStaysARowThatReadingRefuses) {
  const CaseFile file = ReadCase("[返済方法]\n返済期間=25\n[繰上返済]\n99999999999=10,年金,300,期間短縮\n");
  const WhatIfRows rows = file.WhatIfOf(1);
  ASSERT_EQ(rows.prepayments.size(), 1000u);
  EXPECT_EQ(rows.prepayments.back(), (Pre{"10", "年金", "300", "期間短縮"}));
  RepaymentPlan plan;
  plan.years = 35;
  plan.sources[2].monthly.amount = 3'000'000;
  EXPECT_EQ(ReadWhatIf(rows, plan).error, "繰上返済の1000行目は使えません。繰上返済は 10 行までです。");
}

WhatIfRows Rows(std::vector<Rate> rates, std::vector<Pre> prepayments) {
  WhatIfRows rows;
  rows.rateChanges = std::move(rates);
  rows.prepayments = std::move(prepayments);
  return rows;
}

const char* const kTwoPlans =
    "[案件]\nプラン数=2\n[プラン1]\n名前=A\n[プラン1/返済方法]\n返済期間=25\n"
    "[プラン2]\n名前=B\n[プラン2/返済方法]\n返済期間=20\n"
    "[プラン2/繰上返済]\nメモ=銀行と相談\n1=10,提携ﾛｰﾝ,1,000,期間短縮\n3=12,公庫,100,返済額軽減\n4=\n";

TEST(CaseFileWhatIf, StoredRowsReadBackAndOtherKeysStay) {
  CaseFile file = ReadCase(kTwoPlans);
  const WhatIfRows rows = Rows({Rate{"6", "2.5"}, Rate{"20", "1"}}, {Pre{"5", "年金", "200", "返済額軽減"}});
  ASSERT_TRUE(file.StoreWhatIf(2, rows));
  EXPECT_EQ(file.WhatIfOf(2), rows);
  EXPECT_EQ(file.WhatIfOf(1), WhatIfRows{});
  const std::string bytes = file.Bytes();
  EXPECT_NE(bytes.find("[プラン2/金利変更]\n1=6,2.5\n2=20,1\n"), std::string::npos) << bytes;
  // The prepayment rows beyond the first are gone; the note stays.
  EXPECT_NE(bytes.find("[プラン2/繰上返済]\nメモ=銀行と相談\n1=5,年金,200,返済額軽減\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("3=12"), std::string::npos) << bytes;

  // No rows: the sections go, but for the keys that are no rows.
  ASSERT_TRUE(file.StoreWhatIf(2, WhatIfRows{}));
  EXPECT_EQ(file.WhatIfOf(2), WhatIfRows{});
  EXPECT_FALSE(file.Ini().HasSection("プラン2/金利変更"));
  EXPECT_EQ(file.Ini().KeyNames("プラン2/繰上返済"), std::vector<std::string>{"メモ"});
}

// Rows as read are written back as they stand (the amount with its comma, the gap in the keys);
// only the key of a blank row goes.
TEST(CaseFileWhatIf, RowsAsReadAreWrittenBackUnchanged) {
  CaseFile file = ReadCase(kTwoPlans);
  std::string expected = file.Bytes();
  expected.erase(expected.find("4=\n"), 3);
  ASSERT_TRUE(file.StoreWhatIf(2, file.WhatIfOf(2)));
  ASSERT_TRUE(file.StoreWhatIf(1, file.WhatIfOf(1)));
  EXPECT_EQ(file.Bytes(), expected);
}

TEST(CaseFileWhatIf, TextsTheFileCannotHoldAreRefused) {
  CaseFile file = ReadCase(kTwoPlans);
  EXPECT_FALSE(file.StoreWhatIf(1, Rows({}, {Pre{"5", "年金\n", "200", "返済額軽減"}})));
}

TEST(CaseFileWhatIf, AOnePlanFilesWhatIfBecomesItsFirstPlansAndIsCopiedWithIt) {
  CaseFile file = ReadCase("[返済方法]\n返済期間=25\n[金利変更]\n1=6,3\n[繰上返済]\n1=10,提携ﾛｰﾝ,300,期間短縮\n");
  const WhatIfRows rows = file.WhatIfOf(1);
  ASSERT_EQ(rows, Rows({Rate{"6", "3"}}, {Pre{"10", "提携ﾛｰﾝ", "300", "期間短縮"}}));
  ASSERT_TRUE(file.SetPlanName(1, "A"));  // the file takes the form with plans
  EXPECT_TRUE(file.Ini().HasSection("プラン1/金利変更"));
  EXPECT_FALSE(file.Ini().HasSection("金利変更"));
  EXPECT_EQ(file.WhatIfOf(1), rows);
  ASSERT_TRUE(file.AddPlan(1, "B"));
  EXPECT_EQ(file.WhatIfOf(2), rows);
  ASSERT_TRUE(file.DeletePlan(1));
  EXPECT_EQ(file.WhatIfOf(1), rows);
}

// The case the window holds: the what-if shown with the window's plan counts as a change, is kept
// when another plan is shown, and is saved.
TEST(CaseDocumentWhatIf, KeptWithThePlanAndSaved) {
  test::TempDir dir;
  std::string error;
  auto file = CaseFile::FromBytes(kTwoPlans, "case.kanaru", error);
  ASSERT_TRUE(file);
  CaseDocument document(*file, dir.path() / "case.kanaru");
  RecordingNotifier notifier;
  CaseForm window(notifier);
  CaseState state;
  // Plan 1 shown first, then plan 2, each as the file holds it: no change.
  document.File().ApplyPlan(1, window, state);
  document.Shown(window, document.File().WhatIfOf(1));
  ASSERT_TRUE(document.Keep(window, document.File().WhatIfOf(1)));
  document.SetCurrent(2);
  document.File().ApplyPlan(2, window, state);
  const WhatIfRows shown = document.File().WhatIfOf(2);
  ASSERT_TRUE(document.Keep(window, shown));
  EXPECT_FALSE(document.Modified(window, shown));

  const WhatIfRows applied = Rows({Rate{"6", "2.5"}}, {});
  EXPECT_TRUE(document.Modified(window, applied));
  ASSERT_TRUE(document.Keep(window, applied));
  document.SetCurrent(1);
  document.File().ApplyPlan(1, window, state);
  ASSERT_TRUE(document.Keep(window, document.File().WhatIfOf(1)));
  EXPECT_EQ(document.File().WhatIfOf(2), applied);
  EXPECT_EQ(document.File().WhatIfOf(1), WhatIfRows{});
  // Plan 2's what-if is a change since the case was opened.
  EXPECT_TRUE(document.Modified(window, WhatIfRows{}));

  ASSERT_TRUE(document.Save(window, WhatIfRows{}, dir.path() / "saved.kanaru", error)) << error;
  EXPECT_FALSE(document.Modified(window, WhatIfRows{}));
  const auto saved = CaseFile::Load(dir.path() / "saved.kanaru", error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->WhatIfOf(2), applied);
  EXPECT_EQ(saved->WhatIfOf(1), WhatIfRows{});
}

}  // namespace
}  // namespace kanaru
