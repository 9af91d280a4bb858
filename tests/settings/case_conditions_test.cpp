// The saved case conditions: restored from the settings file into the main window at start-up and
// written from it at close.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "engine/cp932.h"
#include "engine/messages.h"
#include "settings/settings_file.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "tests/support/reacting_form.h"
#include "tests/support/temp_dir.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;
using test::Cp932;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Log = std::vector<std::string>;

// Fixture directory holding case_full.ini and case_hostile.ini. KANARU_TEST_DATA comes from the
// build, and every file a test writes goes into its own fresh TempDir instead.
const fs::path kData = fs::path(KANARU_TEST_DATA) / "settings";

// The main window as it starts before anything is restored: every box clear, rbUseTreasury
// selected, rgAnnuity on its first item, no list with a choice.
class StartingWindow : public ReactingForm {
 public:
  // The qualified MemoryForm:: calls skip any ReactingForm override, so this starting state is set
  // without reactions and never reaches the log; the default test's log therefore begins with the
  // first restored key.
  StartingWindow() {
    // rbUseTreasury starts on so a test can tell whether restoring touched the radios; the hostile
    // case expects it still on after an out-of-range code.
    MemoryForm::SetChecked("rbUseTreasury", true);
    MemoryForm::SetIndex("rgAnnuity", 0);
    // Both amounts start disabled: the full case expects restoring the attached loan to enable
    // them, and the default case expects edAddTreasury to stay disabled.
    for (auto box : {"edAddTreasury", "edAddSpecialTreasury"}) MemoryForm::SetEnabled(box, false);
  }
};

// Returns the loaded file by value; for a path that does not exist, as in the first test, every
// read falls back to its default.
IniFile Loaded(const fs::path& path) {
  IniFile file(path);
  file.Load();
  return file;
}

// LastLoanPeriodIndex is preset to 7 to show that restoring overwrites it with the default -1 even
// when the key is absent.
TEST(RestoreCaseConditions, WithoutAFileEveryKeyTakesItsDefaultInOrder) {
  TempDir dir;
  StartingWindow main;
  CaseState state;
  state.LastLoanPeriodIndex = 7;
  RestoreCaseConditions(Loaded(dir / "Kanaru.INI"), main, state);
  EXPECT_EQ(state.LastLoanPeriodIndex, -1);
  // The log keeps each write in call order, so this list fixes the defaults and the key order:
  // repayment, property, purchaser, then cost options. cbHousehold appears twice because two keys
  // feed it.
  EXPECT_EQ(main.log,
            (Log{"coLoanPeriod=-1", "cbAnnuityStep on", "cbTreasuryStep on", "cbAnnuity2Phase on", "coFirstUse=-1",
                 "coSecondUse=-1", "coThirdUse=-1", "coFourthUse=-1",
                 // property conditions
                 "edTatemoName=", "edRoomNo=", "edFloor=", "edType=", "edLayout=", "edRemark=", "edHousePrice=0",
                 "edOtherPrice=0", "cbOtherPriceAuto on", "coFloorSpace=-1", "coLocale=-1", "edParkPrice=0",
                 "edManagePrice=0", "edRepairPrice=0", "cbSixFloor on", "rbNoTreasury on", "edAddTreasury=0",
                 "edAddSpecialTreasury=0", "cbPremiumAnnuity off", "cbStandardRate off",
                 // purchaser conditions, then the purchase-cost options
                 "rgAnnuity=-1", "cbFirstLoan on", "cbHousehold on", "coLenOfService=-1", "edYearlyIncome=0",
                 "edSelfFund=0", "edOfficeFinance=0", "cbHousehold on", "edAge=", "cbTreasuryTogether on",
                 "cbTreasuryLifeInsurance on", "cbEarthquake on", "edFireInsurance=0", "edBasisRepairPrice=0"}));
  // With rbNoTreasury restored on, rbUseTreasury is off, so checking one radio clears the others,
  // and no attached loan means edAddTreasury stays disabled.
  EXPECT_TRUE(main.Checked("rbNoTreasury"));
  EXPECT_FALSE(main.Checked("rbUseTreasury"));
  EXPECT_FALSE(main.Enabled("edAddTreasury"));
}

TEST(RestoreCaseConditions, AWholeCaseComesBack) {
  StartingWindow main;
  CaseState state;
  RestoreCaseConditions(Loaded(kData / "case_full.ini"), main, state);
  // The restored period index goes both to coLoanPeriod and into CaseState.
  EXPECT_EQ(state.LastLoanPeriodIndex, 20);
  const std::map<std::string, int> indexes = {
      {"coLoanPeriod", 20}, {"coFirstUse", 1}, {"coSecondUse", 0}, {"coThirdUse", 3}, {"coFourthUse", 4},
      {"coFloorSpace", 3},  {"coLocale", 1},   {"rgAnnuity", 1},   {"coLenOfService", 2}};
  // Streaming the field name makes a failing entry identifiable, since the loop hides which one
  // failed.
  for (const auto& [list, index] : indexes) EXPECT_EQ(main.Index(list), index) << list;
  // These texts mix half-width katakana, kanji and ASCII, checking that the Shift_JIS bytes of the
  // file come back as the window's text.
  const std::map<std::string, std::string> texts = {
      {"edTatemoName", "ｶﾅﾙ第一ﾚｼﾞﾃﾞﾝｽ"}, {"edRoomNo", "305"},       {"edFloor", "3階"},
      {"edType", "Bタイプ"},              {"edLayout", "3LDK"},      {"edRemark", "南向き"},
      {"edHousePrice", "4980"},           {"edOtherPrice", "250"},   {"edParkPrice", "15000"},
      {"edManagePrice", "12000"},         {"edRepairPrice", "8000"}, {"edAddTreasury", "1500"},
      {"edAddSpecialTreasury", "300"},    {"edYearlyIncome", "650"}, {"edSelfFund", "500"},
      {"edOfficeFinance", "100"},         {"edAge", "42"},           {"edFireInsurance", "2200"},
      {"edBasisRepairPrice", "300000"}};
  for (const auto& [box, text] : texts) EXPECT_EQ(main.Text(box), text) << box;
  // Only rbAddTreasury is on: the stored code selects one button of the three.
  const std::map<std::string, bool> boxes = {
      {"cbAnnuityStep", true},     {"cbTreasuryStep", false},          {"cbAnnuity2Phase", false},
      {"cbOtherPriceAuto", false}, {"cbSixFloor", false},              {"rbAddTreasury", true},
      {"rbUseTreasury", false},    {"rbNoTreasury", false},            {"cbPremiumAnnuity", true},
      {"cbStandardRate", true},    {"cbFirstLoan", false},             {"cbTreasuryTogether", false},
      {"cbHousehold", false},      {"cbTreasuryLifeInsurance", false}, {"cbEarthquake", false}};
  for (const auto& [box, checked] : boxes) EXPECT_EQ(main.Checked(box), checked) << box;
  // The attached loan enables its two amounts.
  EXPECT_TRUE(main.Enabled("edAddTreasury"));
  EXPECT_TRUE(main.Enabled("edAddSpecialTreasury"));
}

// case_hostile.ini holds out-of-range, malformed or oversized values for each kind of key; each
// expectation below shows how one of them is read.
TEST(RestoreCaseConditions, HostileValuesGiveTheirRulesOutcome) {
  StartingWindow main;
  CaseState state;
  RestoreCaseConditions(Loaded(kData / "case_hostile.ini"), main, state);
  // The period goes to the list as stored (a real list beyond its items shows no choice) and to
  // LastLoanPeriodIndex unchanged.
  EXPECT_EQ(state.LastLoanPeriodIndex, 99);
  // The loan period is not clamped: 99 reaches the list and CaseState unchanged.
  EXPECT_EQ(main.Index("coLoanPeriod"), 99);
  EXPECT_EQ(main.Index("coFirstUse"), -1);   // -7 counts as -1
  EXPECT_EQ(main.Index("coSecondUse"), -1);  // "abc": the default
  // The number reader accepts a hexadecimal prefix, so "0x2" is read as 2.
  EXPECT_EQ(main.Index("coThirdUse"), 2);    // "0x2"
  EXPECT_EQ(main.Index("coFourthUse"), -1);  // beyond 32 bits: the default
  EXPECT_TRUE(main.Checked("cbAnnuityStep"));   // "yes": the default
  EXPECT_TRUE(main.Checked("cbTreasuryStep"));  // empty: the default
  EXPECT_FALSE(main.Checked("cbAnnuity2Phase"));
  // Long texts are cut to the value limit, never inside a character.
  EXPECT_EQ(main.Text("edTatemoName").size(), 2047 * 3u);  // 2047 half-width katakana
  std::string remark;
  // Each 住 is two Shift_JIS bytes: 1023 of them make 2046, and a 1024th would reach 2048, past the
  // 2047-byte limit, so the cut falls before it rather than inside it.
  for (int i = 0; i < 1023; ++i) remark += "住";  // 2046 bytes: the 1024th would cross the limit
  EXPECT_EQ(main.Text("edRemark"), remark);
  // A radio code other than 0, 1, 2 leaves the buttons as they were.
  EXPECT_TRUE(main.Checked("rbUseTreasury"));
  EXPECT_FALSE(main.Checked("rbNoTreasury"));
  EXPECT_EQ(main.Index("coFloorSpace"), -1);
  // Unlike coLoanPeriod, rgAnnuity clamps a large code to its last item, index 2.
  EXPECT_EQ(main.Index("rgAnnuity"), 2);  // above 2: the last item
  EXPECT_EQ(main.Index("coLenOfService"), -1);
  EXPECT_EQ(main.Text("edAge"), "abc");  // texts come back unchecked
  EXPECT_EQ(main.Text("edFireInsurance"), "0");  // a line that is not Shift_JIS matches nothing
}

// Both household keys write cbHousehold in turn; the file says 1 and then 0, so the second write
// wins and the box ends unchecked.
TEST(RestoreCaseConditions, TheLaterHouseholdKeyDecides) {
  TempDir dir;
  // Cp932 turns the literal into the file's encoding, so the section and key names match what the
  // reader looks up.
  WriteBytes(dir / "Kanaru.INI", Cp932("[購入者条件項目]\r\n同居予定者=1\r\n同居家族=0\r\n"));
  StartingWindow main;
  CaseState state;
  RestoreCaseConditions(Loaded(dir / "Kanaru.INI"), main, state);
  EXPECT_FALSE(main.Checked("cbHousehold"));
}

// ---- Saving ----

// A window holding the whole case of case_full.ini.
void FillCase(MemoryForm& main) {
  // The CaseState is thrown away: saving reads only the window.
  CaseState state;
  RestoreCaseConditions(Loaded(kData / "case_full.ini"), main, state);
}

// One old value per section, a leading comment and a [金利] section the save never writes; the save
// tests check which of these survive.
const char* kOldFile =
    "; kept\r\n[返済方法]\r\n返済期間=3\r\n[物件条件項目]\r\n物件名=前回\r\n[購入者条件項目]\r\n年齢=33\r\n"
    "[諸費用項目]\r\n修繕積立基金=1\r\n[金利]\r\n年金=3.1\r\n";

// One row of the options table: the two option boxes and the value each of four keys must hold
// after saving, with "-" marking an absent key.
struct SaveCase {
  const char* name;
  bool saveHouseTerm, savePurchaser;
  const char* period;   // 返済方法 / 返済期間 after
  const char* name_;    // 物件条件項目 / 物件名 after
  const char* age;      // 購入者条件項目 / 年齢 after
  const char* fund;     // 諸費用項目 / 修繕積立基金 after
};

// Each case saves case_full's window over kOldFile. 返済方法 is written every time, 物件条件項目 follows
// cbSaveHouseTerm, and 購入者条件項目 and 諸費用項目 both follow cbSavePurchaser.
TEST(SaveCaseConditions, TheOptionsDecideWhichSectionsAreWritten) {
  const SaveCase cases[] = {
      {"both on", true, true, "20", "ｶﾅﾙ第一ﾚｼﾞﾃﾞﾝｽ", "42", "300000"},
      {"property off", false, true, "20", "前回", "42", "300000"},
      {"purchaser off: costs too", true, false, "20", "ｶﾅﾙ第一ﾚｼﾞﾃﾞﾝｽ", "33", "1"},
      {"both off: the repayment method only", false, false, "20", "前回", "33", "1"},
  };
  for (const SaveCase& c : cases) {
    TempDir dir;
    WriteBytes(dir / "Kanaru.INI", Cp932(kOldFile));
    MemoryForm main, options;
    FillCase(main);
    options.SetChecked("cbSaveHouseTerm", c.saveHouseTerm);
    options.SetChecked("cbSavePurchaser", c.savePurchaser);
    RecordingNotifier notifier;
    SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
    EXPECT_TRUE(notifier.messages.empty()) << c.name;
    const IniFile file = Loaded(dir / "Kanaru.INI");
    EXPECT_EQ(file.ReadString("返済方法", "返済期間", "-"), c.period) << c.name;
    EXPECT_EQ(file.ReadString("物件条件項目", "物件名", "-"), c.name_) << c.name;
    EXPECT_EQ(file.ReadString("購入者条件項目", "年齢", "-"), c.age) << c.name;
    EXPECT_EQ(file.ReadString("諸費用項目", "修繕積立基金", "-"), c.fund) << c.name;
    // [金利] and the comment line survive every case: the save rewrites only its own keys and keeps
    // the rest of the file, down to its first line.
    EXPECT_EQ(file.ReadString("金利", "年金", "-"), "3.1") << c.name;
    EXPECT_TRUE(ReadBytes(dir / "Kanaru.INI").starts_with("; kept\r\n")) << c.name;
  }
}

TEST(SaveCaseConditions, EncodingsKeyOrderAndARoundTrip) {
  TempDir dir;
  MemoryForm main, options;
  FillCase(main);
  options.SetChecked("cbSaveHouseTerm", true);
  options.SetChecked("cbSavePurchaser", true);
  RecordingNotifier notifier;
  SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
  ASSERT_TRUE(notifier.messages.empty());
  // The whole file is decoded so the first section's exact text, key order and CRLF line ends can
  // be compared.
  const std::string text = *FromCp932(ReadBytes(dir / "Kanaru.INI"));
  // The repayment section comes first, its keys in this fixed order, with boxes written as 1 or 0.
  EXPECT_EQ(text.substr(0, text.find("[物件条件項目]")),
            "[返済方法]\r\n返済期間=20\r\n優先順位１=1\r\n優先順位２=0\r\n優先順位３=3\r\n優先順位４=4\r\n"
            "年金ステップ=1\r\n公庫ゆとり=0\r\n年金2段階金利=0\r\n");
  const IniFile file = Loaded(dir / "Kanaru.INI");
  // An attached loan (rbAddTreasury) is written as 2; the steps below show rbUseTreasury as 1 and
  // anything else as 0.
  EXPECT_EQ(file.ReadString("物件条件項目", "住宅金融公庫付", "-"), "2");
  EXPECT_EQ(file.ReadString("物件条件項目", "諸費用自動", "-"), "0");
  // cbHousehold is off, so both household keys get 0.
  EXPECT_EQ(file.ReadString("購入者条件項目", "同居予定者", "-"), "0");  // both keys carry the box
  EXPECT_EQ(file.ReadString("購入者条件項目", "同居家族", "-"), "0");

  // What was saved comes back as it was.
  MemoryForm again;
  CaseState state;
  RestoreCaseConditions(file, again, state);
  // Only the property texts are compared here; ExpectSameSavedFields compares every kind of key.
  for (const CaseKey& key : kHouseTermKeys) {
    if (key.kind == CaseKey::Kind::Text) {
      EXPECT_EQ(again.Text(key.field), main.Text(key.field)) << key.key;
    }
  }
  EXPECT_EQ(again.Index("coLoanPeriod"), 20);
  EXPECT_TRUE(again.Checked("rbAddTreasury"));

  // Unselected attached-loan buttons are written as 1 or 0.
  main.SetChecked("rbAddTreasury", false);
  main.SetChecked("rbUseTreasury", true);
  SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
  EXPECT_EQ(Loaded(dir / "Kanaru.INI").ReadString("物件条件項目", "住宅金融公庫付", "-"), "1");
  // Now no button at all is on, and the code written is still 0.
  main.SetChecked("rbUseTreasury", false);
  SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
  EXPECT_EQ(Loaded(dir / "Kanaru.INI").ReadString("物件条件項目", "住宅金融公庫付", "-"), "0");
}

// Every saved field of `restored` as `saved` has it: texts, list choices and boxes, `except` one
// field.
void ExpectSameSavedFields(const MemoryForm& restored, const MemoryForm& saved, std::string_view except) {
  // Together the four key tables list every saved field; a span over each lets one loop walk
  // arrays of different lengths.
  for (const auto& keys : {std::span<const CaseKey>(kRepaymentKeys), std::span<const CaseKey>(kHouseTermKeys),
                           std::span<const CaseKey>(kPurchaserKeys), std::span<const CaseKey>(kCostOptionKeys)}) {
    for (const CaseKey& key : keys) {
      // The excepted field is skipped because the file kept its old value, not the window's.
      if (key.field == except) continue;
      switch (key.kind) {
        case CaseKey::Kind::Text:
          EXPECT_EQ(restored.Text(key.field), saved.Text(key.field)) << key.key;
          break;
        case CaseKey::Kind::Switch:
          EXPECT_EQ(restored.Checked(key.field), saved.Checked(key.field)) << key.key;
          break;
        case CaseKey::Kind::Choice:
          EXPECT_EQ(restored.Index(key.field), saved.Index(key.field)) << key.key;
          break;
        // One TreasuryRadios key stands for three buttons, so all three are compared.
        case CaseKey::Kind::TreasuryRadios:
          for (const char* radio : {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"})
            EXPECT_EQ(restored.Checked(radio), saved.Checked(radio)) << radio;
          break;
      }
    }
  }
}

// Each case puts into one field a character Shift_JIS cannot hold, or a byte that would break the
// line format, while every other field keeps case_full's value.
TEST(SaveCaseConditions, AValueTheFileCannotHoldKeepsItsOldValueAndEveryOtherKeyIsWritten) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* field;
    std::string value;
  };
  const Case cases[] = {
      {"an emoji in the property's remark", "物件条件項目", "備考", "edRemark", "南向き\xF0\x9F\x98\x80"},
      {"an accented letter in the property name", "物件条件項目", "物件名", "edTatemoName", "Résidence"},
      {"a line break in the room number", "物件条件項目", "部屋番号", "edRoomNo", "30\r\n5"},
      {"a zero byte in the price", "物件条件項目", "住居価格", "edHousePrice", std::string("49\0" "80", 5)},
      {"an Arabic-Indic digit in the age", "購入者条件項目", "年齢", "edAge", "\xD9\xA3"},
      {"a lone carriage return in the fire insurance", "諸費用項目", "火災保険保険金額", "edFireInsurance", "22\r00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The old file holds 前の値 under the same key, so a kept value can be told apart from a written
    // one.
    const std::string old = std::string("[返済方法]\r\n返済期間=3\r\n[") + c.section + "]\r\n" + c.key + "=前の値\r\n";
    WriteBytes(dir / "Kanaru.INI", Cp932(old.c_str()));
    MemoryForm main, options;
    FillCase(main);
    main.SetText(c.field, c.value);
    options.SetChecked("cbSaveHouseTerm", true);
    options.SetChecked("cbSavePurchaser", true);
    RecordingNotifier notifier;
    SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");

    // One box, naming the key kept as it was.
    EXPECT_EQ(notifier.messages,
              (std::vector<Message>{{Message::Icon::Error, std::string(msg::kSettingsWriteError),
                                     std::string("「") + c.key +
                                         "」の値には設定ファイルに保存できない文字があるため、前回の値のままです。"}}));
    const IniFile file = Loaded(dir / "Kanaru.INI");
    EXPECT_EQ(file.ReadString(c.section, c.key, "-"), "前の値");
    // Every other key of the four sections holds the window's value.
    MemoryForm restored;
    CaseState state;
    RestoreCaseConditions(file, restored, state);
    // Restoring the saved file and comparing shows that every other key of the four sections was
    // still written.
    ExpectSameSavedFields(restored, main, c.field);
  }
}

// Reading drops a zero byte and a lone carriage return from values; saving the cleaned texts then
// leaves those two lines byte for byte as they were, with no message.
TEST(SaveCaseConditions, ADamagedValueComesBackWithoutTheBytesNoWriteCouldStoreAndIsKept) {
  // A zero byte and a lone carriage return inside values, as a damaged file may hold them.
  const std::string damaged = Cp932("[物件条件項目]\r\n物件名=ｶﾅﾙ") + std::string("\0", 1) + Cp932("第一\r\n") +
                              Cp932("部屋番号=30\r5\r\n");
  TempDir dir;
  WriteBytes(dir / "Kanaru.INI", damaged);
  MemoryForm main, options;
  CaseState state;
  RestoreCaseConditions(Loaded(dir / "Kanaru.INI"), main, state);
  EXPECT_EQ(main.Text("edTatemoName"), "ｶﾅﾙ第一");
  EXPECT_EQ(main.Text("edRoomNo"), "305");
  // Closing saves without a message; the two lines stay as the file had them.
  options.SetChecked("cbSaveHouseTerm", true);
  RecordingNotifier notifier;
  SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_TRUE(ReadBytes(dir / "Kanaru.INI").starts_with(damaged));
}

TEST(SaveCaseConditions, AFileThatCannotBeReadIsNeverReplaced) {
  TempDir dir;
  // A directory at the file's path makes reading it fail.
  fs::create_directory(dir / "Kanaru.INI");
  MemoryForm main, options;
  RecordingNotifier notifier;
  SaveCaseConditions(main, options, notifier, dir / "Kanaru.INI");
  // The failure gives a single error with no detail line, and the directory is left in place.
  EXPECT_EQ(notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(msg::kSettingsWriteError)}}));
  EXPECT_TRUE(fs::is_directory(dir / "Kanaru.INI"));
}

}  // namespace
}  // namespace kanaru
