// Customer case files with several plans: writing plans into the file, adding, deleting and
// renaming plans with every section of theirs, saving by the safe write, the case the window holds
// with its unsaved changes, and the list of recently used files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "engine/case_form.h"
#include "engine/main_controls.h"
#include "settings/case_document.h"
#include "settings/case_file.h"
#include "settings/recent_files.h"
#include "tests/support/main_fields.h"
#include "tests/support/memory_form.h"
#include "tests/support/temp_dir.h"
#include "settings/settings_keys.h"

namespace kanaru {
namespace {

const WhatIfRows kNoWhatIf;

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Fields = test::MainFields;
using test::Differences;
using test::FieldsOf;
using test::IsResultBox;

// Gives every field a value of plan `plan` that differs from the window's start and from the
// other plans: texts with characters Shift_JIS cannot hold, the lists' later items, the boxes
// in turn, one attached-loan button per plan. Lists come first, so that the period allows both
// step options.
void FillPlan(CaseForm& form, int plan) {
  for (const MainControl& c : kMainControls) {
    if (c.kind == ControlKind::List || c.kind == ControlKind::Radios) form.SetIndex(c.name, c.items - plan);
  }
  for (const MainControl& c : kMainControls) {
    if ((c.kind == ControlKind::Text || c.kind == ControlKind::Spin) && !IsResultBox(c.name))
      form.SetText(c.name, std::string(c.name) + " 𠮷①髙 " + std::to_string(plan));
  }
  int turn = plan;
  for (const MainControl& c : kMainControls) {
    if (c.kind == ControlKind::Check) form.SetChecked(c.name, ++turn % 2 == 0);
  }
  form.SetChecked(plan == 1 ? "rbNoTreasury" : plan == 2 ? "rbAddTreasury" : "rbUseTreasury", true);
}

Fields PlanAsOpened(const CaseFile& file, int plan) {
  RecordingNotifier quiet;
  CaseForm form(quiet);
  CaseState state;
  file.ApplyPlan(plan, form, state);
  return FieldsOf(form, false);
}

CaseFile Read(const std::string& bytes, std::string_view name = "case.kanaru") {
  std::string error;
  auto file = CaseFile::FromBytes(bytes, name, error);
  if (!file) throw std::runtime_error(error);
  return *file;
}

TEST(CaseFileWrite, EveryFieldOfEveryPlanComesBackFromTheFile) {
  TempDir dir;
  RecordingNotifier quiet;
  CaseFile file = CaseFile::NewCase("ﾌﾟﾗﾝ1");
  std::vector<Fields> typed;
  for (int plan = 1; plan <= 3; ++plan) {
    if (plan > 1) {
      ASSERT_TRUE(file.AddPlan(plan - 1, "ﾌﾟﾗﾝ" + std::to_string(plan)));
    }
    CaseForm form(quiet);
    FillPlan(form, plan);
    typed.push_back(FieldsOf(form, false));
    ASSERT_TRUE(file.StorePlan(plan, form));
  }
  ASSERT_TRUE(file.SetPlanName(2, "年金優先 [35年] & ﾎﾞｰﾅｽ=なし"));
  file.SetSelectedPlan(3);
  std::string error;
  ASSERT_TRUE(file.SaveTo(dir / "case.kanaru", error)) << error;

  const auto loaded = CaseFile::Load(dir / "case.kanaru", error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->PlanCount(), 3);
  EXPECT_EQ(loaded->SelectedPlan(), 3);
  EXPECT_EQ(loaded->PlanName(1), "ﾌﾟﾗﾝ1");
  EXPECT_EQ(loaded->PlanName(2), "年金優先 [35年] & ﾎﾞｰﾅｽ=なし");
  for (int plan = 1; plan <= 3; ++plan) {
    const Fields opened = PlanAsOpened(*loaded, plan);
    EXPECT_EQ(opened, typed[plan - 1]) << "plan " << plan << ": " << Differences(typed[plan - 1], opened);
  }
  EXPECT_NE(typed[0], typed[1]);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST(CaseFileWrite, UnknownSectionsKeysAndCommentsAreKept) {
  CaseFile file = Read(
      "; 顧客のメモ\n"
      "[案件]\n顧客名=見本 花子\n独自キー=x\nプラン数=2\n選択プラン=1\n"
      "[プラン1]\n名前=公庫優先\n色=赤\n"
      "[プラン1/返済方法]\n返済期間=20\n未知の設定=1\n"
      "[プラン1/金利]\n提携ローン=2.5\n"
      "[プラン2/物件条件項目]\n住居価格=3000\n"
      "[外部ツール]\na=b\n");
  RecordingNotifier quiet;
  CaseForm form(quiet);
  CaseState state;
  file.ApplyPlan(1, form, state);
  form.SetText("edHousePrice", "4100");
  ASSERT_TRUE(file.StorePlan(1, form));
  file.SetSelectedPlan(2);
  const std::string bytes = file.Bytes();
  for (const char* line : {"; 顧客のメモ\n", "[案件]\n顧客名=見本 花子\n独自キー=x\nプラン数=2\n選択プラン=2\n",
                           "[プラン1]\n名前=公庫優先\n色=赤\n", "返済期間=20\n未知の設定=1\n",
                           "[プラン1/金利]\n提携ローン=2.5\n", "[プラン2/物件条件項目]\n住居価格=3000\n",
                           "[外部ツール]\na=b\n", "[プラン1/物件条件項目]\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line << "\nin\n" << bytes;
  }
  const CaseFile again = Read(bytes);
  EXPECT_EQ(again.Customer(), "見本 花子");
  EXPECT_EQ(again.Ini().ReadString("プラン1/物件条件項目", "住居価格", ""), "4100");
}

// The opened case as the window gets it: the plans, their names and fields, rates and what-if.
struct OpenedCase {
  int plans = 0;
  int selected = 0;
  std::string customer;
  std::vector<std::string> names;
  std::vector<Fields> fields;
  std::vector<std::map<std::string, std::string>> rates;
  std::vector<WhatIfRows> whatIfs;
  bool operator==(const OpenedCase&) const = default;
};

OpenedCase Opened(const CaseFile& file) {
  OpenedCase opened{file.PlanCount(), file.SelectedPlan(), file.Customer()};
  for (int plan = 1; plan <= file.PlanCount(); ++plan) {
    opened.names.push_back(file.PlanName(plan));
    opened.fields.push_back(PlanAsOpened(file, plan));
    MemoryForm options;
    file.ApplyRates(plan, options);
    std::map<std::string, std::string> rates;
    for (const TextKey& k : kRateKeys) rates[std::string(k.key)] = options.Text(k.field);
    opened.rates.push_back(rates);
    opened.whatIfs.push_back(file.WhatIfOf(plan));
  }
  return opened;
}

std::string SampleBytes() { return ReadBytes(fs::path(KANARU_SOURCE_DIR) / "resources" / "samples" / "sample.kanaru"); }

// Lines the case does not use, in their hundreds of thousands (empty sections, blank lines, unknown keys in a section
// every plan looks up) leave the case as it is.
TEST(CaseFileRead, LinesWithoutMeaningInAnyNumberChangeNothing) {
  const std::string sample = SampleBytes();
  const OpenedCase expected = Opened(Read(sample));
  ASSERT_EQ(expected.plans, 2);
  std::string unknownKeys = "[案件]\n";
  for (int k = 0; k < 50000; ++k) unknownKeys += "k" + std::to_string(k) + "=\n";
  const std::pair<const char*, std::string> cases[] = {
      {"empty sections before the plans", [&] {
         std::string bytes;
         for (int k = 0; k < 300000; ++k) bytes += "[]\n";
         return bytes + sample;
       }()},
      {"blank lines before the plans", std::string(500000, '\n') + sample},
      {"unknown keys in the case's section", unknownKeys + sample.substr(sample.find('\n') + 1)},
  };
  for (const auto& [name, bytes] : cases) {
    CaseFile file = Read(bytes);
    EXPECT_TRUE(Opened(file) == expected) << name;
    // A change is found again among them.
    RecordingNotifier quiet;
    CaseForm form(quiet);
    CaseState state;
    file.ApplyPlan(2, form, state);
    form.SetText("edHousePrice", "4321");
    ASSERT_TRUE(file.StorePlan(2, form)) << name;
    EXPECT_EQ(PlanAsOpened(Read(file.Bytes()), 2).at("edHousePrice"), "4321") << name;
  }
}

// What the program writes of a case it read: every plan stored from the window as the plan opened,
// its what-if, its name and the selected plan, as saving a case does.
std::string WrittenBack(CaseFile file) {
  RecordingNotifier quiet;
  for (int plan = 1; plan <= file.PlanCount(); ++plan) {
    CaseForm form(quiet);
    CaseState state;
    file.ApplyPlan(plan, form, state);
    EXPECT_TRUE(file.StorePlan(plan, form));
    EXPECT_TRUE(file.StoreWhatIf(plan, file.WhatIfOf(plan)));
    EXPECT_TRUE(file.SetPlanName(plan, file.PlanName(plan)));
  }
  file.SetSelectedPlan(file.SelectedPlan());
  return file.Bytes();
}

// Read, written back, read again: the same case, and the written bytes read back unchanged.
TEST(CaseFileRoundTrip, WhatIsWrittenReopensAsTheSameCase) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string plans = "[案件]\nプラン数=2\n選択プラン=2\n[プラン1]\n名前=一\n[プラン1/物件条件項目]\n住居価格=3000\n"
                            "[プラン2/物件条件項目]\n住居価格=4000\n";
  const std::pair<const char*, std::string> cases[] = {
      {"two byte-order marks before the plans", bom + bom + plans},
      {"three byte-order marks and one plan", bom + bom + bom + "[物件条件項目]\n住居価格=2800\n"},
      {"two byte-order marks before a plan's sections", bom + bom + "[物件条件項目]\n住居価格=2800\n" + plans},
      {"a byte-order mark and one plan", bom + "[物件条件項目]\n住居価格=2800\n[借入額]\n借入総額=2000\n"},
      {"CRLF line ends", "[物件条件項目]\r\n住居価格=2800\r\n[金利]\r\n年金=1.5\r\n"},
      {"a plan's section twice", plans + "[プラン1/物件条件項目]\n住居価格=9999\n"},
      {"the case's section twice", "[案件]\nプラン数=1\n" + plans},
      {"one plan with sections named as plan 1's",
       "[プラン1/物件条件項目]\n住居価格=1111\n[プラン1]\n名前=迷子\n[物件条件項目]\n住居価格=2800\n"},
      {"one plan with plan 1's sections after its own",
       "[物件条件項目]\n住居価格=2800\n[プラン1/物件条件項目]\n住居価格=1111\n[プラン1/金利]\n年金=9\n"},
      {"sections of a plan beyond the count", plans + "[プラン3/金利]\n年金=9\n"},
      {"keys holding '=' and ']'", "[物件条件項目]\n物件名=a=b]c\n住]居=1\n[借入額]\n借入総額=]\n"},
      {"a section header with text after it", "[物件条件項目] 注記 ]\n住居価格=2800\n"},
      {"blanks around everything", "  [ 物件条件項目 ]  \n\t住居価格 =  2800 \n"},
      {"what-if keys spelled two ways", plans + "[プラン1/繰上返済]\n01=3,公庫,50,期間短縮\n1=2,公庫,100,期間短縮\n+2=4,公庫,1,期間短縮\n"},
      {"no line end at the end", plans + "[プラン2]\n名前=二"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const CaseFile file = Read(bytes);
    const OpenedCase opened = Opened(file);
    EXPECT_TRUE(Opened(Read(file.Bytes())) == opened) << name << ": read back unchanged";
    const std::string written = WrittenBack(file);
    const CaseFile again = Read(written);
    EXPECT_TRUE(Opened(again) == opened) << name << ": written back\n" << written;
    EXPECT_EQ(WrittenBack(again), written) << name;
  }
}

// Files the program could not write back as it reads them are refused, naming the reason.
TEST(CaseFileRoundTrip, FilesThatCannotBeWrittenBackAreRefused) {
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"carriage returns alone as line ends", "[物件条件項目]\r住居価格=2800\r", "は改行に CR だけを使っているため"},
      {"a carriage return alone within a line", "[物件条件項目]\n物件名=a\rb\n", "は改行に CR だけを使っているため"},
      {"a zero byte", "[物件条件項目]\n物件名=a" + std::string(1, '\0') + "b\n", "はケースファイルではありません。"},
      {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 2 >>\nstream\n\x01\x02\nendstream\n",
       "はケースファイルではありません。"},
      {"an escape character", "[物件条件項目]\n物件名=\x1b[31m\n", "はケースファイルではありません。"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CaseFile::FromBytes(c.bytes, "x.kanaru", error)) << c.name;
    EXPECT_NE(error.find("\"x.kanaru\" " + std::string(c.reason)), std::string::npos) << c.name << ": " << error;
  }
}

// A file of one plan without "案件" takes the plans' form at its first change: its plan sections
// move under "プラン1/", the others stay.
TEST(CaseFileWrite, AFileOfOnePlanTakesThePlansForm) {
  CaseFile file = Read("[物件条件項目]\n住居価格=2800\n[借入額]\n借入総額=2000\n[金利]\n年金=1.5\n[控え]\nk=v\n");
  RecordingNotifier quiet;
  CaseForm form(quiet);
  CaseState state;
  file.ApplyPlan(1, form, state);
  ASSERT_TRUE(file.AddPlan(1, "ﾌﾟﾗﾝ2"));
  const CaseFile again = Read(file.Bytes());
  EXPECT_EQ(again.PlanCount(), 2);
  for (int plan : {1, 2}) {
    const Fields opened = PlanAsOpened(again, plan);
    EXPECT_EQ(opened.at("edHousePrice"), "2800") << plan;
    EXPECT_EQ(opened.at("edLoan"), "2000") << plan;
    const std::string prefix = "プラン" + std::to_string(plan) + "/";
    EXPECT_EQ(again.Ini().ReadString(prefix + "金利", "年金", ""), "1.5") << plan;
  }
  EXPECT_EQ(again.PlanName(2), "ﾌﾟﾗﾝ2");
  EXPECT_FALSE(again.Ini().HasSection("物件条件項目"));
  EXPECT_EQ(again.Ini().ReadString("控え", "k", ""), "v");
}

// Deleting a plan takes every section of it, known or not, and moves the later plans up with
// theirs; adding copies every section of the source.
TEST(CaseFilePlans, DeletingAndAddingMoveEverySectionOfAPlan) {
  std::string bytes = "[案件]\nプラン数=4\n";
  for (int plan = 1; plan <= 4; ++plan) {
    const std::string n = std::to_string(plan);
    bytes += "[プラン" + n + "]\n名前=案" + n + "\n[プラン" + n + "/物件条件項目]\n住居価格=" + n + "000\n[プラン" +
             n + "/メモ]\nm=" + n + "\n";
  }
  bytes += "[プラン10/物件条件項目]\n住居価格=10\n";
  CaseFile file = Read(bytes);
  ASSERT_TRUE(file.DeletePlan(2));
  ASSERT_TRUE(file.AddPlan(1, "案1の写し"));
  struct Expected {
    std::string name, price, memo;
  };
  const std::vector<Expected> expected = {
      {"案1", "1000", "1"}, {"案3", "3000", "3"}, {"案4", "4000", "4"}, {"案1の写し", "1000", "1"}};
  const CaseFile again = Read(file.Bytes());
  ASSERT_EQ(again.PlanCount(), 4);
  for (int plan = 1; plan <= 4; ++plan) {
    const std::string prefix = "プラン" + std::to_string(plan);
    EXPECT_EQ(again.PlanName(plan), expected[plan - 1].name) << plan;
    EXPECT_EQ(again.Ini().ReadString(prefix + "/物件条件項目", "住居価格", ""), expected[plan - 1].price) << plan;
    EXPECT_EQ(again.Ini().ReadString(prefix + "/メモ", "m", ""), expected[plan - 1].memo) << plan;
  }
  // A plan of another number whose name starts alike is not a plan of this one.
  EXPECT_EQ(again.Ini().ReadString("プラン10/物件条件項目", "住居価格", ""), "10");
  EXPECT_FALSE(again.Ini().HasSection("プラン5/メモ"));
}

TEST(CaseFilePlans, TheOnlyPlanStaysAndNoMoreThanNinePlans) {
  CaseFile file = CaseFile::NewCase("ﾌﾟﾗﾝ1");
  EXPECT_FALSE(file.DeletePlan(1));
  for (int plan = 2; plan <= kMaxPlans; ++plan) ASSERT_TRUE(file.AddPlan(1, "p"));
  const std::string nine = file.Bytes();
  EXPECT_FALSE(file.AddPlan(1, "p"));
  EXPECT_EQ(file.Bytes(), nine);
  EXPECT_EQ(Read(nine).PlanCount(), kMaxPlans);
}

// A save that cannot replace the file says why and names the file; what was there stays.
TEST(CaseFileSave, AFailedSaveNamesTheFileAndChangesNothing) {
  struct Case {
    const char* name;
    const char* target;  // inside the test's folder
    const char* reason;
  };
  const Case cases[] = {
      {"no such folder", "missing/case.kanaru", "保存先のフォルダーがありません。"},
      {"a folder of that name", "folder.kanaru", "同じ名前のフォルダーがあります。"},
      {"a file in place of the folder", "plain/case.kanaru", "保存先のフォルダーがありません。"},
      {"a pipe", "pipe.kanaru", "通常のファイルではありません (装置やパイプなど)。"},
      {"a link to a device", "null.kanaru", "通常のファイルではありません (装置やパイプなど)。"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "folder.kanaru");
    WriteBytes(dir / "plain", "old");
    ASSERT_EQ(::mkfifo((dir / "pipe.kanaru").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "null.kanaru");
    const fs::path target = dir.path() / c.target;
    std::string error;
    EXPECT_FALSE(CaseFile::NewCase("ﾌﾟﾗﾝ1").SaveTo(target, error)) << c.name;
    EXPECT_EQ(error, "ファイル \"" + target.string() + "\" を保存できませんでした。" + c.reason) << c.name;
    EXPECT_EQ(ReadBytes(dir / "plain"), "old") << c.name;
    EXPECT_TRUE(fs::is_directory(dir / "folder.kanaru")) << c.name;
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.kanaru")) << c.name;
    EXPECT_TRUE(fs::is_character_file(dir / "null.kanaru")) << c.name;
  }
}

// A link to a regular file stays a link: the file it names gets the case.
TEST(CaseFileSave, ALinkToAFileWritesTheFileItNames) {
  TempDir dir;
  WriteBytes(dir / "real.kanaru", "old");
  fs::create_symlink("real.kanaru", dir / "link.kanaru");
  std::string error;
  const CaseFile file = CaseFile::NewCase("ﾌﾟﾗﾝ1");
  ASSERT_TRUE(file.SaveTo(dir / "link.kanaru", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.kanaru"));
  EXPECT_EQ(ReadBytes(dir / "real.kanaru"), file.Bytes());
}

// A text the file cannot hold fails the save naming its field (or its what-if row).
TEST(CaseDocument, ASaveRefusedByATextNamesItsField) {
  TempDir dir;
  RecordingNotifier quiet;
  const struct {
    const char* name;
    const char* field;  // empty: the what-if's row
    const char* named;
  } cases[] = {
      {"a zero byte in the property's name", "edTatemoName", "「物件名」"},
      {"a line break in the loan", "edTreasury", "「公庫融資額」"},
      {"a line break in a prepayment", "", "「繰上返済の2行目」"},
  };
  for (const auto& c : cases) {
    CaseDocument document;
    CaseForm form(quiet);
    WhatIfRows whatIf;
    whatIf.prepayments = {{"2", "公庫", "100", "期間短縮"}, {"3", "公庫", "1\n0", "期間短縮"}};
    if (*c.field) {
      form.SetText(c.field, std::string("a\0b\nc", 5));
      whatIf.prepayments.resize(1);
    }
    std::string error;
    EXPECT_FALSE(document.Save(form, whatIf, dir / "case.kanaru", error)) << c.name;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(fs::exists(dir / "case.kanaru")) << c.name;
  }
}

// The case the window holds knows its unsaved changes by what it would save: a change undone is
// none, showing another plan is none, and a file whose plans lack keys is not changed by opening.
TEST(CaseDocument, UnsavedChangesAreWhatSavingWouldWrite) {
  TempDir dir;
  WriteBytes(dir / "case.kanaru",
             "[案件]\nプラン数=2\n選択プラン=2\n[プラン1/物件条件項目]\n住居価格=3000\n[プラン2/返済方法]\n返済期間=99\n");
  std::string error;
  auto loaded = CaseFile::Load(dir / "case.kanaru", error);
  ASSERT_TRUE(loaded) << error;
  CaseDocument document(*loaded, dir / "case.kanaru");
  EXPECT_EQ(document.CurrentPlan(), 2);
  RecordingNotifier quiet;
  CaseForm window(quiet);
  CaseState state;
  document.File().ApplyPlan(2, window, state);
  document.Shown(window, kNoWhatIf);
  EXPECT_FALSE(document.Modified(window, kNoWhatIf));

  window.SetText("edHousePrice", "3500");
  EXPECT_TRUE(document.Modified(window, kNoWhatIf));
  window.SetText("edHousePrice", "0");
  EXPECT_FALSE(document.Modified(window, kNoWhatIf));

  ASSERT_TRUE(document.Keep(window, kNoWhatIf));
  document.SetCurrent(1);
  ResetMainForm(window);
  document.File().ApplyPlan(1, window, state);
  EXPECT_EQ(window.Text("edHousePrice"), "3000");
  EXPECT_FALSE(document.Modified(window, kNoWhatIf));

  ASSERT_TRUE(document.AddPlan(window, kNoWhatIf));
  EXPECT_EQ(document.CurrentPlan(), 3);
  EXPECT_EQ(document.PlanName(3), "ﾌﾟﾗﾝ3");
  EXPECT_TRUE(document.Modified(window, kNoWhatIf));
  ASSERT_TRUE(document.Save(window, kNoWhatIf, dir / "saved.kanaru", error)) << error;
  EXPECT_FALSE(document.Modified(window, kNoWhatIf));
  EXPECT_EQ(document.Path(), dir / "saved.kanaru");
  const auto saved = CaseFile::Load(dir / "saved.kanaru", error);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->PlanCount(), 3);
  EXPECT_EQ(saved->SelectedPlan(), 3);

  ASSERT_TRUE(document.DeletePlan(1));
  EXPECT_EQ(document.CurrentPlan(), 2);
  EXPECT_TRUE(document.Modified(window, kNoWhatIf));
  // A failed save leaves the case unsaved and on its old file.
  EXPECT_FALSE(document.Save(window, kNoWhatIf, dir / "missing" / "x.kanaru", error));
  EXPECT_TRUE(document.Modified(window, kNoWhatIf));
  EXPECT_EQ(document.Path(), dir / "saved.kanaru");
}

TEST(CaseDocument, ANewCaseHasOnePlanAndNoFile) {
  CaseDocument document;
  EXPECT_FALSE(document.HasFile());
  EXPECT_EQ(document.PlanCount(), 1);
  EXPECT_EQ(document.PlanName(1), "ﾌﾟﾗﾝ1");
  RecordingNotifier quiet;
  CaseForm window(quiet);
  document.Shown(window, kNoWhatIf);
  EXPECT_FALSE(document.Modified(window, kNoWhatIf));
  window.SetIndex("coLoanPeriod", 25);
  EXPECT_TRUE(document.Modified(window, kNoWhatIf));
}

TEST(RecentFiles, AnyNameSurvivesTheList) {
  TempDir dir;
  const std::vector<std::string> names = {
      "/home/a/顧客 山田.kanaru", "/tmp/line\nbreak.kanaru", "/tmp/back\\slash\\n.kanaru", "/tmp/cr\r.kanaru",
      "relative.kanaru",        "/tmp/𠮷野家.kanaru",        "/tmp/ tabs\tand spaces .kanaru"};
  std::vector<std::string> list;
  for (auto it = names.rbegin(); it != names.rend(); ++it) list = WithRecentFile(list, *it);
  const fs::path file = dir / "data" / "kanaru" / "recent-files";
  ASSERT_TRUE(WriteRecentFiles(file, list));
  EXPECT_EQ(ReadRecentFiles(file), names);
}

TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
  std::vector<std::string> list;
  for (int i = 1; i <= 10; ++i) list = WithRecentFile(list, "f" + std::to_string(i));
  list = WithRecentFile(list, "f5");
  EXPECT_EQ(list, (std::vector<std::string>{"f5", "f10", "f9", "f8", "f7", "f6", "f4", "f3"}));
  EXPECT_EQ(WithoutRecentFile(list, "f9"), (std::vector<std::string>{"f5", "f10", "f8", "f7", "f6", "f4", "f3"}));
}

TEST(RecentFiles, DamagedListsGiveWhatCanBeRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"empty lines are skipped", "a\n\n\\r\n", {"a", "\r"}},
      {"an escape the list never writes", "a\\x\nb\n", {"b"}},
      {"a line that is not UTF-8", "\x83\x4a\nb", {"b"}},
      {"the same name twice", "a\na\nb\n", {"a", "b"}},
      {"more than eight names", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"binary", std::string("\0\0\xff", 3), {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteBytes(dir / "list", c.bytes);
    EXPECT_EQ(ReadRecentFiles(dir / "list"), c.names) << c.name;
  }
  TempDir dir;
  EXPECT_TRUE(ReadRecentFiles(dir / "none").empty());
  EXPECT_TRUE(ReadRecentFiles(dir.path()).empty());
}

}  // namespace
}  // namespace kanaru
