#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/case_state.h"
#include "engine/cp932.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "settings/settings_file.h"
#include "tests/support/temp_dir.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KANARU_TEST_DATA) / "settings";
const fs::path kDelivered = fs::path(KANARU_SOURCE_DIR) / "resources" / "Kanaru.INI";

using test::Cp932;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `action` with the file-size limit lowered to `bytes`: a longer write fails, for any user.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = bytes;
  auto* old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  action();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
}

// Runs `action` so that file permissions apply: as it is for an ordinary user; as root, with the
// effective user and group "nobody", to whom `folder` and its files are handed first.
void AsOrdinaryUser(const fs::path& folder, const std::function<void()>& action) {
  if (::geteuid() != 0) {
    action();
    return;
  }
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::setegid(kNobody), 0);
  ASSERT_EQ(::seteuid(kNobody), 0);
  action();
  ASSERT_EQ(::seteuid(0), 0);
  ASSERT_EQ(::setegid(0), 0);
}

// Replaces the one occurrence of `from` in `bytes`.
std::string ReplaceOnce(std::string bytes, const std::string& from, const std::string& to) {
  const auto at = bytes.find(from);
  if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos) throw std::runtime_error("not unique");
  return bytes.replace(at, from.size(), to);
}

template <std::size_t N>
std::array<std::int32_t, N> Counting(std::int32_t first) {
  std::array<std::int32_t, N> values{};
  std::iota(values.begin(), values.end(), first);
  return values;
}

void ExpectTables(const ParameterTables& actual, const ParameterTables& expected) {
  EXPECT_EQ(actual.FirstHomeAddition, expected.FirstHomeAddition);
  EXPECT_EQ(actual.TreasuryLoanFee, expected.TreasuryLoanFee);
  EXPECT_EQ(actual.BankLoanFee, expected.BankLoanFee);
  EXPECT_EQ(actual.TreasuryLifeInsuranceRate, expected.TreasuryLifeInsuranceRate);
  EXPECT_EQ(actual.TreasuryLimitTable, expected.TreasuryLimitTable);
  EXPECT_EQ(actual.SpecialTreasuryTable, expected.SpecialTreasuryTable);
  EXPECT_EQ(actual.EmployeeAnnuityTable, expected.EmployeeAnnuityTable);
  EXPECT_EQ(actual.NationalAnnuityTable, expected.NationalAnnuityTable);
  EXPECT_EQ(actual.SpecialAnnuityTable, expected.SpecialAnnuityTable);
  EXPECT_EQ(actual.StampDutyTable, expected.StampDutyTable);
  EXPECT_EQ(actual.AnnuityLoanFeeTable, expected.AnnuityLoanFeeTable);
  EXPECT_EQ(actual.MortgageFeeTable, expected.MortgageFeeTable);
  EXPECT_EQ(actual.TreasuryGuaranteeBase, expected.TreasuryGuaranteeBase);
  EXPECT_EQ(actual.TreasuryGuaranteeRate, expected.TreasuryGuaranteeRate);
  EXPECT_EQ(actual.AnnuityGuaranteeTable, expected.AnnuityGuaranteeTable);
  EXPECT_EQ(actual.AnnuityStepGuaranteeTable, expected.AnnuityStepGuaranteeTable);
  EXPECT_EQ(actual.BankGuaranteeTable, expected.BankGuaranteeTable);
}

// The figures of all_tables.ini: every integer key holds its place in the reading order (1 to 99),
// the guarantee rates 0.25 % to 1.75 % in steps of 0.25.
ParameterTables AllTablesFixture() {
  ParameterTables t;
  t.FirstHomeAddition = 1;
  t.TreasuryLimitTable = {Counting<8>(2), Counting<8>(10), Counting<8>(18), Counting<8>(26)};
  t.SpecialTreasuryTable = {{{34, 35}, {36, 37}, {38, 39}, {40, 41}}};
  t.EmployeeAnnuityTable = Counting<7>(42);
  t.NationalAnnuityTable = Counting<7>(49);
  t.SpecialAnnuityTable = Counting<4>(56);
  t.StampDutyTable = Counting<4>(60);
  t.TreasuryLoanFee = 64;
  t.AnnuityLoanFeeTable = Counting<4>(65);
  t.BankLoanFee = 69;
  t.MortgageFeeTable = Counting<4>(70);
  t.TreasuryGuaranteeBase = Counting<7>(74);
  t.TreasuryGuaranteeRate = {0.25L / 100, 0.5L / 100, 0.75L / 100, 1.0L / 100, 1.25L / 100, 1.5L / 100, 1.75L / 100};
  t.AnnuityGuaranteeTable = Counting<7>(81);
  t.AnnuityStepGuaranteeTable = {0, 0, 0, 88, 89, 90, 91};
  t.BankGuaranteeTable = Counting<7>(92);
  t.TreasuryLifeInsuranceRate = 99;
  return t;
}

const std::vector<Message> kReadError = {{Message::Icon::Error, std::string(msg::kSettingsReadError)}};
const std::vector<Message> kWriteError = {{Message::Icon::Error, std::string(msg::kSettingsWriteError)}};

TEST(ParseIniInteger, ReadsDecimalAndBothHexadecimalForms) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"1200", 1200},
      {"+7", 7},
      {"-15", -15},
      {"007", 7},
      {"0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0x4B0", 1200},
      {"0X4b0", 1200},
      {"$4B0", 1200},
      {"-$10", -16},
      {"0xFFFFFFFF", -1},
      {"0x7FFFFFFF", INT32_MAX},
      {"1,200", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},
      {"0x-5", std::nullopt},
      {"0x0x5", std::nullopt},
      {"-0x10", std::nullopt},
      {"$", std::nullopt},
      {"12 34", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

struct ReadCase {
  const char* name;
  std::string file;  // UTF-8 text, stored as CP932
  const char* section;
  const char* key;
  const char* expected;  // with the fallback "default"
};

// The file with 40 more keys after every section header that ends its line, so that each section
// is looked up through the index of a section of many keys. With `headersOf`, only the headers that
// begin a line of it are padded (a written file's sections that were there before the write).
std::string PaddedSections(std::string_view file, std::optional<std::string_view> headersOf = std::nullopt) {
  std::string padded;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t newline = file.find('\n', start);
    const std::string_view line = file.substr(start, newline == std::string_view::npos ? std::string_view::npos
                                                                                        : newline + 1 - start);
    padded += line;
    if (newline != std::string_view::npos && line.find_first_not_of(" \t") != std::string_view::npos &&
        line[line.find_first_not_of(" \t")] == '[' &&
        (!headersOf || ("\n" + std::string(*headersOf)).find("\n" + std::string(line)) != std::string::npos)) {
      const std::string eol = line.size() > 1 && line[line.size() - 2] == '\r' ? "\r\n" : "\n";
      for (int k = 0; k < 40; ++k) padded += "f" + std::to_string(k) + "=" + std::to_string(k) + eol;
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return padded;
}

TEST(IniFileRead, FollowsThePrivateProfileRules) {
  const ReadCase cases[] = {
      {"section and key ignore ASCII case", "[Kanaru]\r\nRate=2\r\n", "KANARU", "rATE", "2"},
      {"ASCII letters inside Japanese names ignore case", "[金利表]\r\n年金A=3.00\r\n", "金利表", "年金a", "3.00"},
      {"full-width letters are not folded", "[表]\r\nＭ=1\r\n", "表", "ｍ", "default"},
      {"a second byte in the ASCII letter range is no letter", "[表]\r\nア=1\r\n", "表", "ャ", "default"},
      {"second bytes that look like brackets", "[ソース‐]\r\nー=表\r\n", "ソース‐", "ー", "表"},
      {"blanks around names and values are dropped", "[ s ]\r\n\t k \t=  v w \t\r\n", "s", "k", "v w"},
      {"an empty value reads as empty", "[s]\r\nk=\r\n", "s", "k", ""},
      {"a value of blanks reads as empty", "[s]\r\nk=   \r\n", "s", "k", ""},
      {"missing key", "[s]\r\nj=1\r\n", "s", "k", "default"},
      {"missing section", "[t]\r\nk=1\r\n", "s", "k", "default"},
      {"a key of another section", "[t]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "k", "default"},
      {"keys before any section belong to none", "k=1\r\n[s]\r\n", "s", "k", "default"},
      {"the first of repeated keys counts", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
      {"the first of repeated sections counts", "[s]\r\nk=1\r\n[t]\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
      {"keys of a repeated section are not seen", "[s]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "j", "default"},
      {"comment lines are no keys", "[s]\r\n;k=1\r\n  ; k=3\r\nk=2\r\n", "s", "k", "2"},
      {"lines without an equals sign are no keys", "[s]\r\nk\r\nk=1\r\n", "s", "k", "1"},
      {"the value runs past a second equals sign", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"text after the closing bracket is ignored", "[s] ; note\r\nk=1\r\n", "s", "k", "1"},
      {"LF line ends", "[s]\nk=1\nj=2\n", "s", "j", "2"},
      {"last line without a line end", "[s]\r\nk=1", "s", "k", "1"},
      {"empty file", "", "s", "k", "default"},
  };
  TempDir dir;
  for (const bool padded : {false, true}) {
    for (const ReadCase& c : cases) {
      WriteBytes(dir / "t.ini", Cp932(padded ? PaddedSections(c.file) : std::string(c.file)));
      IniFile file(dir / "t.ini");
      ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded) << c.name;
      EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.expected) << c.name << (padded ? " (padded)" : "");
    }
  }
}

TEST(IniFileRead, MissingFileGivesDefaults) {
  TempDir dir;
  IniFile file(dir / "none.ini");
  EXPECT_EQ(file.Load(), IniFile::LoadResult::Missing);
  EXPECT_EQ(file.ReadString("s", "k", "d"), "d");
  EXPECT_EQ(file.ReadInteger("s", "k", -1), -1);
  EXPECT_TRUE(file.ReadBool("s", "k", true));

  IniFile in_missing_folder(dir / "no-folder" / "none.ini");
  EXPECT_EQ(in_missing_folder.Load(), IniFile::LoadResult::Missing);
}

TEST(IniFileRead, AFolderInPlaceOfTheFileIsUnreadable) {
  TempDir dir;
  fs::create_directory(dir / "Kanaru.INI");
  IniFile file(dir / "Kanaru.INI");
  EXPECT_EQ(file.Load(), IniFile::LoadResult::Unreadable);
  EXPECT_EQ(file.ReadString("s", "k", "d"), "d");
}

TEST(IniFileRead, IntegersAndBooleans) {
  struct Case {
    const char* value;
    std::int32_t integer;  // fallback 99
    bool on;               // fallback true
    bool off;              // fallback false
  };
  const Case cases[] = {
      {"1", 1, true, true},       {"0", 0, false, false},          {"2", 2, true, true},
      {"-1", -1, true, true},     {"0x1", 1, true, true},          {"0x4B0", 1200, true, true},
      {"1,200", 99, true, false}, {"2147483648", 99, true, false}, {"yes", 99, true, false},
      {"", 99, true, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir / "t.ini", std::string("[s]\r\nk=") + c.value + "\r\n");
    IniFile file(dir / "t.ini");
    file.Load();
    EXPECT_EQ(file.ReadInteger("s", "k", 99), c.integer) << c.value;
    EXPECT_EQ(file.ReadBool("s", "k", true), c.on) << c.value;
    EXPECT_EQ(file.ReadBool("s", "k", false), c.off) << c.value;
  }
}

TEST(IniFileRead, LongValuesAreCutToTheLimitWithoutSplittingACharacter) {
  struct Case {
    const char* name;
    std::string value;  // UTF-8
    std::string expected;
  };
  const Case cases[] = {
      {"exactly the limit", std::string(2047, 'a'), std::string(2047, 'a')},
      {"ASCII over the limit", std::string(3000, 'a'), std::string(2047, 'a')},
      {"a double-byte character across the limit is dropped", Repeat("あ", 1024), Repeat("あ", 1023)},
      {"double-byte characters ending at the limit", "a" + Repeat("あ", 1100), "a" + Repeat("あ", 1023)},
      {"half-width katakana count one byte", Repeat("ｶ", 2100), Repeat("ｶ", 2047)},
      {"blanks are dropped before the cut", "   " + std::string(2047, 'b') + "c  ", std::string(2047, 'b')},
      {"a value of 100,000 bytes", std::string(100000, '9'), std::string(2047, '9')},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir / "t.ini", Cp932("[s]\r\nk=" + c.value + "\r\nj=after\r\n"));
    IniFile file(dir / "t.ini");
    file.Load();
    EXPECT_EQ(file.ReadString("s", "k", "d"), c.expected) << c.name;
    EXPECT_EQ(file.ReadString("s", "j", "d"), "after") << c.name;
  }
}

TEST(IniFileRead, BytesThatAreNotCp932MatchNothing) {
  TempDir dir;
  WriteBytes(dir / "t.ini",
             "[s]\r\n"
             "k=\x82\r\n"  // a lead byte without its second byte
             "k=2\r\n"
             "\xff\xfe=1\r\n"
             "j=3\r\n"
             "[\x80s]\r\n"  // ends [s]
             "m=4\r\n"
             "[t]\r\n"
             "n=5\r\n");
  IniFile file(dir / "t.ini");
  ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
  EXPECT_EQ(file.ReadString("s", "k", "d"), "2");
  EXPECT_EQ(file.ReadString("s", "j", "d"), "3");
  EXPECT_EQ(file.ReadString("s", "m", "d"), "d");
  EXPECT_EQ(file.ReadString("t", "n", "d"), "5");
}

TEST(IniFileRead, BinaryFileReadsAsDefaults) {
  TempDir dir;
  std::string bytes;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  bytes += "\r\n[s]\r\nk=\x81\r\n[\x00]=\xff\n";
  WriteBytes(dir / "t.ini", bytes);
  IniFile file(dir / "t.ini");
  ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
  EXPECT_EQ(file.ReadString("s", "k", "d"), "d");
  EXPECT_EQ(file.Bytes(), bytes);
}

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // UTF-8; nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST(IniFileWrite, ReplacesInPlaceAppendsAndCreates) {
  const WriteCase cases[] = {
      {"replace in place", "[s]\r\nk=1\r\nj=2\r\n", "s", "k", "5", "[s]\r\nk=5\r\nj=2\r\n"},
      {"replace keeps the file's spelling and line end", "[S]\r\n K =1\n", "s", "k", "五", "[S]\r\n K =五\n"},
      {"an unchanged value leaves its line", "[s]\r\nk = 1 \r\n", "s", "k", "1", "[s]\r\nk = 1 \r\n"},
      {"replace an empty value", "[s]\r\nk=\r\n", "s", "k", "0", "[s]\r\nk=0\r\n"},
      {"replace in the first of repeated sections", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "3",
       "[s]\r\nk=3\r\n[s]\r\nk=2\r\n"},
      {"replace the first of repeated keys", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "3", "[s]\r\nk=3\r\nk=2\r\n"},
      {"append at the end of its section", "[s]\r\nk=1\r\n\r\n[t]\r\nx=1\r\n", "s", "j", "2",
       "[s]\r\nk=1\r\nj=2\r\n\r\n[t]\r\nx=1\r\n"},
      {"append after comments of the section", "[s]\r\nk=1\r\n; note\r\n[t]\r\n", "s", "j", "2",
       "[s]\r\nk=1\r\n; note\r\nj=2\r\n[t]\r\n"},
      {"append to a section that is only a header", "[s]", "s", "j", "2", "[s]\r\nj=2\r\n"},
      {"append to the last section", "[t]\r\nx=1\r\n[s]\r\nk=1\r\n", "s", "j", "2",
       "[t]\r\nx=1\r\n[s]\r\nk=1\r\nj=2\r\n"},
      {"append a missing section at the end", "; c\r\n[s]\r\nk=1", "t", "x", "1",
       "; c\r\n[s]\r\nk=1\r\n[t]\r\nx=1\r\n"},
      {"create the file", std::nullopt, "金利表", "年金", "2.77", "[金利表]\r\n年金=2.77\r\n"},
      {"write into an empty file", "", "s", "k", "", "[s]\r\nk=\r\n"},
      {"LF lines stay as they are", "[s]\nk=1\nj=2\n", "s", "j", "3", "[s]\nk=1\nj=3\n"},
  };
  TempDir dir;
  for (const bool padded : {false, true}) {
    for (const WriteCase& c : cases) {
      const auto pad = [&](std::string_view text) { return padded ? PaddedSections(text) : std::string(text); };
      const std::string name = c.name + std::string(padded ? " (padded)" : "");
      const fs::path path = dir / "t.ini";
      fs::remove(path);
      if (c.before) WriteBytes(path, Cp932(pad(*c.before)));
      IniFile file(path);
      file.Load();
      ASSERT_TRUE(file.WriteString(c.section, c.key, c.value)) << name;
      EXPECT_EQ(file.ReadString(c.section, c.key, "d"), c.value) << name;
      // A second key after the first: both found, in the order written.
      ASSERT_TRUE(file.WriteString(c.section, "後", "2")) << name;
      EXPECT_EQ(file.ReadString(c.section, c.key, "d"), c.value) << name;
      EXPECT_EQ(file.ReadString(c.section, "後", "d"), "2") << name;
      file.RemoveKey(c.section, "後");
      EXPECT_EQ(file.ReadString(c.section, "後", "d"), "d") << name;
      EXPECT_EQ(file.ReadString(c.section, c.key, "d"), c.value) << name;
      ASSERT_TRUE(file.Save()) << name;
      const std::string after = padded ? PaddedSections(c.after, c.before.value_or("")) : std::string(c.after);
      EXPECT_EQ(ReadBytes(path), Cp932(after)) << name;
    }
  }
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"t.ini"});
}

TEST(IniFileWrite, KeepsBytesThatAreNotCp932) {
  TempDir dir;
  const std::string before = "[s]\r\nk=\x82\r\n\xff\xfe\r\n[\x80]\r\nk=9\r\n";
  WriteBytes(dir / "t.ini", before);
  IniFile file(dir / "t.ini");
  file.Load();
  ASSERT_TRUE(file.WriteString("s", "k", "1"));
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(dir / "t.ini"), "[s]\r\nk=\x82\r\n\xff\xfe\r\nk=1\r\n[\x80]\r\nk=9\r\n");
}

TEST(IniFileWrite, RefusesTextsTheFileCannotHold) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"CR LF in the value", "s", "k", "a\r\nb"},
      {"LF in the value", "s", "k", "a\nb"},
      {"no CP932 form", "s", "k", "\xF0\x9F\x98\x80"},
      {"not UTF-8", "s", "k", "\xff"},
      {"equals sign in the key", "s", "k=j", "1"},
      {"bracket in the section", "s]t", "k", "1"},
      {"empty key", "s", "", "1"},
      {"empty section", "", "k", "1"},
  };
  TempDir dir;
  const std::string before = "[s]\r\nk=1\r\n";
  for (const Case& c : cases) {
    WriteBytes(dir / "t.ini", before);
    IniFile file(dir / "t.ini");
    file.Load();
    EXPECT_FALSE(file.WriteString(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(file.Bytes(), before) << c.name;
  }
}

TEST(IniFileSave, KeepsTheFileModeAndWritesThroughALink) {
  TempDir dir;
  WriteBytes(dir / "real.ini", "[s]\r\nk=1\r\n");
  fs::permissions(dir / "real.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.ini", dir / "link.ini");
  IniFile file(dir / "link.ini");
  file.Load();
  file.WriteString("s", "k", "2");
  ASSERT_TRUE(file.Save());
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadBytes(dir / "real.ini"), "[s]\r\nk=2\r\n");
  EXPECT_EQ(fs::status(dir / "real.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(IniFileSave, FailsWhenTheFolderCannotTakeTheFile) {
  TempDir dir;
  {
    IniFile file(dir / "missing-folder" / "Kanaru.INI");
    file.Load();
    file.WriteString("s", "k", "1");
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
  }
  {
    WriteBytes(dir / "plain-file", "not a folder");
    IniFile file(dir / "plain-file" / "Kanaru.INI");
    file.Load();
    file.WriteString("s", "k", "1");
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(ReadBytes(dir / "plain-file"), "not a folder");
  }
  {
    fs::create_directory(dir / "Kanaru.INI");
    IniFile file(dir / "Kanaru.INI");
    file.WriteString("s", "k", "1");
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(fs::is_directory(dir / "Kanaru.INI"));
  }
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"Kanaru.INI", "plain-file"}));
}

TEST(IniFileSave, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string before = "[s]\r\nk=1\r\n";
  WriteBytes(dir / "t.ini", before);
  IniFile file(dir / "t.ini");
  file.Load();
  file.WriteString("s", "k", std::string(500, 'x'));
  bool saved = true;
  WithFileSizeLimit(100, [&] { saved = file.Save(); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(dir / "t.ini"), before);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"t.ini"});
}

TEST(IniFileSave, AReadOnlyFolderLeavesTheOldFile) {
  TempDir dir;
  const std::string before = "[s]\r\nk=1\r\n";
  WriteBytes(dir / "t.ini", before);
  IniFile file(dir / "t.ini");
  file.Load();
  file.WriteString("s", "k", "2");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  bool saved = true;
  AsOrdinaryUser(dir.path(), [&] { saved = file.Save(); });
  EXPECT_FALSE(saved);
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir / "t.ini"), before);
}

TEST(IniFileSave, ALinkIsFollowedWhetherOrNotItsTargetExists) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name in the folder, its target
    std::string target;                                       // the file the save must write, in the folder
  } cases[] = {
      {"relative target not there yet", {{"Kanaru.INI", "real/Kanaru.INI"}}, "real/Kanaru.INI"},
      {"absolute target not there yet", {{"Kanaru.INI", "@/real/abs.ini"}}, "real/abs.ini"},
      {"chain of links ending nowhere", {{"Kanaru.INI", "second"}, {"second", "real/../real/chained.ini"}},
       "real/chained.ini"},
      {"relative target counts from the link's folder", {{"real/Kanaru.INI", "../other.ini"}}, "other.ini"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "real");
    for (const auto& [link, target] : c.links) {
      const std::string resolved = target[0] == '@' ? (dir.path() / target.substr(2)).string() : target;
      fs::create_symlink(resolved, dir.path() / link);
    }
    const fs::path entry = dir.path() / c.links.front().first;
    IniFile file(entry);
    ASSERT_EQ(file.Load(), IniFile::LoadResult::Missing) << c.name;
    file.WriteString("s", "k", "1");
    ASSERT_TRUE(file.Save()) << c.name;
    EXPECT_TRUE(fs::is_symlink(entry)) << c.name;
    EXPECT_EQ(ReadBytes(dir.path() / c.target), "[s]\r\nk=1\r\n") << c.name;
    IniFile again(entry);
    EXPECT_EQ(again.Load(), IniFile::LoadResult::Loaded) << c.name;
    EXPECT_EQ(again.ReadString("s", "k", ""), "1") << c.name;
  }
}

TEST(IniFileSave, ALinkThatLeadsNowhereUsableFailsAndStays) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
  } cases[] = {
      {"target in a missing folder", {{"Kanaru.INI", "missing/Kanaru.INI"}}},
      {"loop of links", {{"Kanaru.INI", "second"}, {"second", "Kanaru.INI"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.path() / link);
    IniFile file(dir / "Kanaru.INI");
    file.WriteString("s", "k", "1");
    EXPECT_FALSE(file.Save()) << c.name;
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << c.name << " " << link;
      std::error_code error;
      EXPECT_EQ(fs::read_symlink(dir.path() / link, error), target) << c.name << " " << link;
    }
    EXPECT_EQ(FolderEntries(dir.path()).size(), c.links.size()) << c.name;
  }
}

// Sets a folder entry's modification time `age` into the past, without following a link.
void Age(const fs::path& path, std::chrono::seconds age) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= age.count();
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(IniFileSave, RemovesOnlyItsOwnAbandonedTemporaries) {
  using namespace std::chrono_literals;
  TempDir dir;
  WriteBytes(dir / "real.ini", "[s]\r\nk=1\r\n");
  fs::create_symlink("real.ini", dir / "Kanaru.INI");
  struct Entry {
    const char* name;
    enum { File, Folder, Link } kind;
    std::chrono::seconds age;
    bool removed;
  } entries[] = {
      {".real.ini.a1B2c3", Entry::File, 3600s, true},  // beside the file the link leads to
      {".real.ini.ZZZZZZ", Entry::File, 400s, true},
      {".real.ini.x9y8z7", Entry::File, 30s, false},  // a save running now in another instance
      {".real.ini.abc12", Entry::File, 3600s, false},
      {".real.ini.abcdefg", Entry::File, 3600s, false},
      {".real.ini.ab-cd1", Entry::File, 3600s, false},
      {"real.ini.a1B2c3", Entry::File, 3600s, false},
      {".Kanaru.INI.a1B2c3", Entry::File, 3600s, false},  // the link's own name is not the file's
      {".other.ini.a1B2c3", Entry::File, 3600s, false},
      {".real.ini.DIR123", Entry::Folder, 3600s, false},
      {".real.ini.LNK123", Entry::Link, 3600s, false},
  };
  for (const Entry& e : entries) {
    const fs::path path = dir.path() / e.name;
    if (e.kind == Entry::File) WriteBytes(path, "leftover");
    if (e.kind == Entry::Folder) fs::create_directory(path);
    if (e.kind == Entry::Link) fs::create_symlink("real.ini", path);
    Age(path, e.age);
  }
  IniFile file(dir / "Kanaru.INI");
  file.Load();
  file.WriteString("s", "k", "2");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(dir / "real.ini"), "[s]\r\nk=2\r\n");
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(fs::symlink_status(dir.path() / e.name)), !e.removed) << e.name;
}

// Saves killed with SIGKILL at moments spread over a whole save: the settings file is always the
// old one or the new one, whole, and the temporary files the kills leave behind are removed by a
// later save once they are old enough to be abandoned.
TEST(IniFileSave, KilledSavesLeaveTheOldOrTheNewFile) {
  using namespace std::chrono;
  // A kill tests what the process leaves behind, not what the disk keeps: a memory-backed folder,
  // where a save does not wait for the disk, takes a few hundred kills in the time allowed.
  std::error_code error;
  const fs::path memory = "/dev/shm";
  TempDir dir(fs::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0 ? memory
                                                                                      : fs::temp_directory_path());
  const fs::path path = dir / "Kanaru.INI";
  // Two versions of some hundred kilobytes, so that a kill can land in every step of a save.
  std::array<IniFile, 2> versions{IniFile(path), IniFile(path)};
  for (int v = 0; v < 2; ++v) {
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(versions[v].WriteString("s" + std::to_string(i % 7), "k" + std::to_string(i),
                                          std::string(1000, static_cast<char>('a' + v))));
    }
  }
  const std::array<std::string, 2> bytes{versions[0].Bytes(), versions[1].Bytes()};
  ASSERT_TRUE(versions[0].Save());

  // Runs one save of `version` in a child and kills it `delay` after the save has begun (never when
  // none is given). Returns the time from the beginning of the save to the child's end.
  const auto killedSave = [&](int version, std::optional<microseconds> delay) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      ::_exit(versions[version].Save() ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    if (::read(ready[0], &go, 1) != 1) throw std::runtime_error("child did not start");
    ::close(ready[0]);
    const auto begun = steady_clock::now();
    if (delay) {
      std::this_thread::sleep_for(*delay);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return duration_cast<microseconds>(steady_clock::now() - begun);
  };
  const microseconds oneSave = killedSave(1, std::nullopt);
  ASSERT_EQ(ReadBytes(path), bytes[1]);

  int current = 1, runs = 0, kept = 0, replaced = 0, leftovers = 0;
  // A fixed number of runs, however slow the machine: the delays spread over 0 to 1.24 saves.
  for (; runs < 40; ++runs) {
    const int next = 1 - current;
    killedSave(next, oneSave * ((runs * 37) % 125) / 100);  // 0 to 1.24 saves
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == bytes[current] || now == bytes[next]) << "run " << runs << ": " << now.size() << " bytes";
    if (now == bytes[next]) {
      current = next;
      ++replaced;
    } else {
      ++kept;
    }
    leftovers = static_cast<int>(FolderEntries(dir.path()).size()) - 1;
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
  std::cout << "one save " << oneSave.count() << " us; " << runs << " saves killed or finished: " << kept << " kept the old file, " << replaced
            << " had replaced it, " << leftovers << " temporary files left\n";

  for (const std::string& name : FolderEntries(dir.path())) {
    if (name != "Kanaru.INI") Age(dir.path() / name, minutes(10));
  }
  ASSERT_TRUE(versions[1 - current].Save());
  EXPECT_EQ(ReadBytes(path), bytes[1 - current]);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Kanaru.INI"});
}

TEST(ParseGuaranteeRate, PercentTextToFraction) {
  struct Case {
    const char* text;
    std::optional<long double> value;
  };
  const Case cases[] = {
      {"0.25", 0.25L / 100}, {"2.06", 2.06L / 100}, {"0", 0.0L},           {"-1.5", -1.5L / 100},
      {"1e1", 10.0L / 100},  {"", std::nullopt},    {"abc", std::nullopt}, {"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseGuaranteeRate(c.text), c.value) << c.text;
}

TEST(LoadParameterTables, ReadsEveryKeyIntoItsEntryThenRestores) {
  ParameterTables tables;
  RecordingNotifier notifier;
  int restored = 0;
  LoadParameterTables(
      tables, notifier,
      [&](const IniFile&) {
        ++restored;
        EXPECT_EQ(tables.TreasuryLifeInsuranceRate, 99);  // the tables are complete by then
      },
      kFixtures / "all_tables.ini");
  ExpectTables(tables, AllTablesFixture());
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(LoadParameterTables, WithoutAFileEverythingIsZeroAndTheConditionsAreRestored) {
  TempDir dir;
  ParameterTables tables = AllTablesFixture();
  RecordingNotifier notifier;
  int restored = 0;
  LoadParameterTables(
      tables, notifier, [&](const IniFile&) { ++restored; }, dir / "Kanaru.INI");
  ExpectTables(tables, ParameterTables{});
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(LoadParameterTables, AnEmptyRateStopsThePassThere) {
  ParameterTables tables;
  RecordingNotifier notifier;
  int restored = 0;
  LoadParameterTables(
      tables, notifier, [&](const IniFile&) { ++restored; }, kFixtures / "rate_20_years_empty.ini");

  ParameterTables expected = AllTablesFixture();
  for (int band = 3; band < 7; ++band) expected.TreasuryGuaranteeRate[band] = 0;
  expected.AnnuityGuaranteeTable = {};
  expected.AnnuityStepGuaranteeTable = {};
  expected.BankGuaranteeTable = {};
  expected.TreasuryLifeInsuranceRate = 0;
  ExpectTables(tables, expected);
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(notifier.messages, kReadError);
}

TEST(LoadParameterTables, AFailureWhileRestoringShowsTheReadError) {
  ParameterTables tables;
  RecordingNotifier notifier;
  LoadParameterTables(
      tables, notifier, [](const IniFile&) { throw std::runtime_error("restore"); }, kFixtures / "all_tables.ini");
  ExpectTables(tables, AllTablesFixture());
  EXPECT_EQ(notifier.messages, kReadError);

  RecordingNotifier other;
  LoadParameterTables(
      tables, other, [](const IniFile&) { throw 42; }, kFixtures / "all_tables.ini");
  EXPECT_EQ(other.messages, kReadError);
}

TEST(LoadParameterTables, AnUnreadableFileShowsTheReadError) {
  TempDir dir;
  fs::create_directory(dir / "Kanaru.INI");
  ParameterTables tables;
  RecordingNotifier notifier;
  int restored = 0;
  LoadParameterTables(
      tables, notifier, [&](const IniFile&) { ++restored; }, dir / "Kanaru.INI");
  ExpectTables(tables, ParameterTables{});
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(notifier.messages, kReadError);
}

TEST(LoadParameterTables, BadFilesNeverFailTheIntegerTables) {
  struct Case {
    const char* fixture;
    std::array<std::int32_t, 8> tokyo;  // 公庫東京圏
    std::int32_t osaka_first;
    std::int32_t first_home;
  };
  const Case cases[] = {
      {"empty.ini", {}, 0, 0},
      {"binary.ini", {}, 0, 0},
      // The undecodable header hides its keys; the first, undecodable line of a repeated key is skipped.
      {"not_cp932.ini", {}, 950, 0},
      {"integers.ini", {0, 1200, 0, INT32_MIN, 1200, 1200, 0, 0}, 0, 0},
      {"repeated.ini", {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    ParameterTables tables;
    RecordingNotifier notifier;
    int restored = 0;
    LoadParameterTables(
        tables, notifier, [&](const IniFile&) { ++restored; }, kFixtures / c.fixture);
    EXPECT_EQ(tables.TreasuryLimitTable[0], c.tokyo) << c.fixture;
    EXPECT_EQ(tables.TreasuryLimitTable[1][0], c.osaka_first) << c.fixture;
    EXPECT_EQ(tables.FirstHomeAddition, c.first_home) << c.fixture;
    EXPECT_EQ(restored, 1) << c.fixture;
    EXPECT_TRUE(notifier.messages.empty()) << c.fixture;
  }
}

TEST(LoadParameterTables, HugeValues) {
  const TableKeys& tokyo = kParameterTableKeys[1];
  const TableKeys& rates = kParameterTableKeys[18];
  ASSERT_NE(rates.rates, nullptr);
  TempDir dir;
  const std::string huge(100000, '9');
  WriteBytes(dir / "Kanaru.INI", Cp932("[" + std::string(tokyo.section) + "]\r\n" + std::string(tokyo.keys[0]) + "=" +
                                       huge + "\r\n" + std::string(tokyo.keys[1]) + "=7\r\n"));
  ParameterTables tables;
  RecordingNotifier notifier;
  LoadParameterTables(tables, notifier, nullptr, dir / "Kanaru.INI");
  EXPECT_EQ(tables.TreasuryLimitTable[0][0], 0);
  EXPECT_EQ(tables.TreasuryLimitTable[0][1], 7);
  EXPECT_TRUE(notifier.messages.empty());

  WriteBytes(dir / "Kanaru.INI", Cp932("[" + std::string(rates.section) + "]\r\n" + std::string(rates.keys[0]) + "=" +
                                       std::string(100000, 'x') + "\r\n"));
  RecordingNotifier rate_notifier;
  LoadParameterTables(tables, rate_notifier, nullptr, dir / "Kanaru.INI");
  EXPECT_EQ(rate_notifier.messages, kReadError);
}

TEST(SettingsKeys, EveryRunOfKeysFillsAsManyEntries) {
  for (const TableKeys& run : kParameterTableKeys) {
    ParameterTables tables;
    const std::size_t entries = run.ints ? run.ints(tables).size() : run.rates(tables).size();
    EXPECT_EQ(entries, run.keys.size()) << run.section;
    EXPECT_NE(run.ints == nullptr, run.rates == nullptr) << run.section;
  }
}

// Every section and key name of the settings file, with the section it belongs to.
std::vector<std::pair<std::string_view, std::string_view>> AllNames() {
  std::vector<std::pair<std::string_view, std::string_view>> names;
  for (const TableKeys& run : kParameterTableKeys) {
    for (std::string_view key : run.keys) names.emplace_back(run.section, key);
  }
  for (const TextKey& entry : kRateKeys) names.emplace_back(kRateSection, entry.key);
  for (const SwitchKey& entry : kOptionSwitches) names.emplace_back(kOptionSection, entry.key);
  names.emplace_back(kOptionSection, kTatemoDirKey.key);
  for (const TextKey& entry : kRegistrationKeys) names.emplace_back(kRegistrationSection, entry.key);
  for (const TextKey& entry : kInsuranceKeys) names.emplace_back(kInsuranceSection, entry.key);
  for (const TextKey& entry : kHandoutKeys) names.emplace_back(kHandoutSection, entry.key);
  for (const CaseKey& entry : kRepaymentKeys) names.emplace_back(kRepaymentSection, entry.key);
  return names;
}

// AllNames and the saved case conditions that the delivered file leaves to the first close.
std::vector<std::pair<std::string_view, std::string_view>> AllNamesAndCaseConditions() {
  auto names = AllNames();
  for (const CaseKey& entry : kHouseTermKeys) names.emplace_back(kHouseTermSection, entry.key);
  for (const CaseKey& entry : kPurchaserKeys) names.emplace_back(kPurchaserSection, entry.key);
  for (const CaseKey& entry : kCostOptionKeys) names.emplace_back(kCostOptionSection, entry.key);
  return names;
}

TEST(SettingsKeys, EveryNameSurvivesACp932RoundTrip) {
  TempDir dir;
  const auto names = AllNamesAndCaseConditions();
  {
    IniFile file(dir / "Kanaru.INI");
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(file.WriteString(names[i].first, names[i].second, "値" + std::to_string(i)))
          << names[i].first << " " << names[i].second;
    }
    ASSERT_TRUE(file.Save());
  }
  const std::string bytes = ReadBytes(dir / "Kanaru.INI");
  const auto text = FromCp932(bytes);
  ASSERT_TRUE(text);
  IniFile file(dir / "Kanaru.INI");
  ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [section, key] = names[i];
    EXPECT_NE(text->find("\r\n" + std::string(key) + "=値" + std::to_string(i) + "\r\n"), std::string::npos) << key;
    EXPECT_NE(text->find("[" + std::string(section) + "]\r\n"), std::string::npos) << section;
    EXPECT_EQ(file.ReadString(section, key, "d"), "値" + std::to_string(i)) << section << " " << key;
  }
}

TEST(DeliveredSettings, HoldsEveryKeyAndOnlyKnownKeys) {
  const std::string bytes = ReadBytes(kDelivered);
  ASSERT_FALSE(bytes.empty());
  const auto text = FromCp932(bytes);
  ASSERT_TRUE(text);
  // CRLF throughout, nothing after the last line end.
  for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && (*text)[at - 1] == '\r') << at;
  }
  ASSERT_TRUE(text->ends_with("\r\n"));

  IniFile file(kDelivered);
  ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
  const auto names = AllNames();
  for (const auto& [section, key] : names) EXPECT_TRUE(file.Find(section, key)) << section << " " << key;

  // Each key line of the file is one of the names, under its section.
  std::string section;
  std::size_t keys = 0;
  std::size_t start = 0;
  while (start < text->size()) {
    const std::size_t end = text->find("\r\n", start);
    const std::string line = text->substr(start, end - start);
    start = end + 2;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const std::string key = line.substr(0, line.find('='));
    ++keys;
    EXPECT_NE(std::find(names.begin(), names.end(), std::pair<std::string_view, std::string_view>(section, key)),
              names.end())
        << section << " " << key;
  }
  EXPECT_EQ(keys, names.size());
}

TEST(DeliveredSettings, LoadsWithoutAMessage) {
  ParameterTables tables;
  MemoryForm options, main;
  main.SetPageVisible("tsTatemo", false);
  RecordingNotifier notifier;
  LoadParameterTables(tables, notifier, nullptr, kDelivered);
  LoadOptionSettings(options, main, notifier, kDelivered);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(tables.FirstHomeAddition, 500);
  EXPECT_EQ(tables.TreasuryGuaranteeRate[6], 2.06L / 100);
  EXPECT_EQ(tables.AnnuityStepGuaranteeTable, (std::array<std::int32_t, 7>{0, 0, 0, 16300, 19000, 21000, 22700}));
  EXPECT_EQ(tables.TreasuryLifeInsuranceRate, 2810);
  EXPECT_EQ(options.Text("edTreasuryRate"), "2.40");
  EXPECT_EQ(options.Text("edBankLoanRate"), "2.38");
  EXPECT_EQ(options.Text("edEarthquakeLongTermCoefficient"), "1.0");
  EXPECT_TRUE(options.Checked("cbSaveHouseTerm"));
  // The sample property database is in use from the start, in the folder "tatemo" beside the file.
  EXPECT_TRUE(options.Checked("cbUseTatemo"));
  EXPECT_FALSE(options.Checked("cbUseOnlyNew"));
  EXPECT_EQ(options.Text("edTatemoDir"), "tatemo");
  EXPECT_TRUE(main.PageVisible("tsTatemo"));
  EXPECT_EQ(main.Page(), "tsTatemo");
}

// The hand-out's four fields.
std::vector<std::string> ReadHandoutFields(const MemoryForm& options) {
  std::vector<std::string> texts;
  for (const TextKey& entry : kHandoutKeys) texts.push_back(options.Text(entry.field));
  return texts;
}

// Every field of the options dialog the settings fill, with a text that no load gives.
void FillOptionFields(MemoryForm& options, bool checked) {
  for (const TextKey& entry : kRateKeys) options.SetText(entry.field, "x");
  for (const SwitchKey& entry : kOptionSwitches) options.SetChecked(entry.field, checked);
  options.SetText(kTatemoDirKey.field, "x");
  for (const TextKey& entry : kRegistrationKeys) options.SetText(entry.field, "x");
  for (const TextKey& entry : kInsuranceKeys) options.SetText(entry.field, "x");
}

constexpr const char* kCostFields[] = {"edOwnRegistration",
                                       "edDispRegistration",
                                       "edFireInsuranceRate",
                                       "edFireLongTermCoefficient",
                                       "edInsuranceUnitPrice",
                                       "edEarthquakeInsuranceRate",
                                       "edEarthquakeLongTermCoefficient"};

TEST(LoadOptionSettings, WithoutAFileTheDefaultsApply) {
  TempDir dir;
  MemoryForm options, main;
  main.SetPageVisible("tsTatemo", false);
  FillOptionFields(options, false);
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  for (const RateBox& box : kRateBoxes) EXPECT_EQ(options.Text(box.box), "0") << box.box;
  for (const char* field : kCostFields) EXPECT_EQ(options.Text(field), "0") << field;
  EXPECT_EQ(options.Text("edTatemoDir"), "");
  EXPECT_TRUE(options.Checked("cbSaveHouseTerm"));
  EXPECT_TRUE(options.Checked("cbSavePurchaser"));

  MemoryForm checked;
  FillOptionFields(checked, true);
  LoadOptionSettings(checked, main, notifier, dir / "Kanaru.INI");
  for (const char* field : {"cb80Check", "cbCheckIncome", "cbUseTatemo", "cbUseOnlyNew"}) {
    EXPECT_FALSE(checked.Checked(field)) << field;
  }
  EXPECT_FALSE(main.PageVisible("tsTatemo"));
  EXPECT_EQ(main.Page(), "");
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_FALSE(fs::exists(dir / "Kanaru.INI"));
}

TEST(LoadOptionSettings, TakesTextsAsStoredAndReadsBooleansAsIntegers) {
  MemoryForm options, main;
  main.SetPageVisible("tsTatemo", false);
  FillOptionFields(options, true);
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, kFixtures / "options_partial.ini");
  EXPECT_EQ(options.Text("edTreasuryRate"), "2.40");
  EXPECT_EQ(options.Text("edAnnuityRate"), "");            // present and empty
  EXPECT_EQ(options.Text("edSpecialAnnuityRate"), "abc");  // letters load without complaint
  EXPECT_EQ(options.Text("edTreasuryRate2"), "0");         // missing
  EXPECT_FALSE(options.Checked("cbSaveHouseTerm"));        // 0
  EXPECT_TRUE(options.Checked("cbSavePurchaser"));         // missing: on
  EXPECT_TRUE(options.Checked("cb80Check"));               // 2
  EXPECT_FALSE(options.Checked("cbCheckIncome"));          // missing: off
  EXPECT_TRUE(options.Checked("cbUseTatemo"));             // 0x1
  EXPECT_FALSE(options.Checked("cbUseOnlyNew"));           // a word: off
  EXPECT_EQ(options.Text("edTatemoDir"), "C:\\Tatemo");
  for (const char* field : kCostFields) EXPECT_EQ(options.Text(field), "0") << field;
  EXPECT_TRUE(main.PageVisible("tsTatemo"));
  EXPECT_EQ(main.Page(), "tsTatemo");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(LoadOptionSettings, BooleanValues) {
  struct Case {
    const char* value;
    bool default_on;   // a key whose default is on
    bool default_off;  // a key whose default is off
  };
  const Case cases[] = {{"1", true, true},    {"2", true, true},          {"-1", true, true},  {"0x1", true, true},
                        {"0", false, false},  {"0x0", false, false},      {"on", true, false}, {"", true, false},
                        {"1,0", true, false}, {"2147483648", true, false}};
  ASSERT_TRUE(kOptionSwitches[0].fallback);
  ASSERT_FALSE(kOptionSwitches[2].fallback);
  TempDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir / "Kanaru.INI",
               Cp932("[" + std::string(kOptionSection) + "]\r\n" + std::string(kOptionSwitches[0].key) + "=" + c.value +
                     "\r\n" + std::string(kOptionSwitches[2].key) + "=" + c.value + "\r\n"));
    MemoryForm options, main;
    RecordingNotifier notifier;
    LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
    EXPECT_EQ(options.Checked(kOptionSwitches[0].field), c.default_on) << c.value;
    EXPECT_EQ(options.Checked(kOptionSwitches[2].field), c.default_off) << c.value;
    EXPECT_TRUE(notifier.messages.empty());
  }
}

TEST(LoadOptionSettings, NeverHidesThePropertyPage) {
  TempDir dir;
  MemoryForm options, main;
  main.SetPageVisible("tsTatemo", true);
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  EXPECT_FALSE(options.Checked("cbUseTatemo"));
  EXPECT_TRUE(main.PageVisible("tsTatemo"));
  EXPECT_EQ(main.Page(), "");
}

TEST(LoadOptionSettings, BadFiles) {
  struct Case {
    const char* fixture;
    const char* treasury_rate;
    const char* annuity_rate;
  };
  const Case cases[] = {
      {"empty.ini", "0", "0"},
      {"binary.ini", "0", "0"},
      {"not_cp932.ini", "0", "2.77"},
  };
  for (const Case& c : cases) {
    MemoryForm options, main;
    RecordingNotifier notifier;
    LoadOptionSettings(options, main, notifier, kFixtures / c.fixture);
    EXPECT_EQ(options.Text("edTreasuryRate"), c.treasury_rate) << c.fixture;
    EXPECT_EQ(options.Text("edAnnuityRate"), c.annuity_rate) << c.fixture;
    EXPECT_TRUE(options.Checked("cbSaveHouseTerm")) << c.fixture;
    EXPECT_TRUE(notifier.messages.empty()) << c.fixture;
  }

  TempDir dir;
  WriteBytes(dir / "Kanaru.INI", Cp932("[" + std::string(kRateSection) + "]\r\n" + std::string(kRateKeys[0].key) + "=" +
                                       std::string(100000, '7') + "\r\n"));
  MemoryForm options, main;
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  EXPECT_EQ(options.Text(kRateKeys[0].field), std::string(2047, '7'));
  EXPECT_TRUE(notifier.messages.empty());
}

// A file that cannot be opened loads as a missing one: every field gets its default, silently (the
// start-up's one read error comes from the parameter tables' load).
TEST(LoadOptionSettings, AnUnreadableFileGivesTheDefaults) {
  TempDir dir;
  fs::create_directory(dir / "Kanaru.INI");
  MemoryForm options, main;
  FillOptionFields(options, false);
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  EXPECT_TRUE(notifier.messages.empty());
  for (const TextKey& entry : kRateKeys) EXPECT_EQ(options.Text(entry.field), "0") << entry.field;
  for (const SwitchKey& entry : kOptionSwitches) EXPECT_EQ(options.Checked(entry.field), entry.fallback) << entry.field;
  EXPECT_EQ(options.Text(kTatemoDirKey.field), "");
  for (const TextKey& entry : kRegistrationKeys) EXPECT_EQ(options.Text(entry.field), "0") << entry.field;
  for (const TextKey& entry : kInsuranceKeys) EXPECT_EQ(options.Text(entry.field), "0") << entry.field;
  EXPECT_EQ(main.Page(), "");  // the property page is not made current

  // Saving then refuses to replace what it never read.
  SaveOptionSettings(options, notifier, dir / "Kanaru.INI");
  EXPECT_EQ(notifier.messages, kWriteError);
  EXPECT_TRUE(fs::is_directory(dir / "Kanaru.INI"));
}

TEST(SaveOptionSettings, RightAfterLoadingWritesTheLoadedTextsBack) {
  TempDir dir;
  fs::copy_file(kFixtures / "options_partial.ini", dir / "Kanaru.INI");
  MemoryForm options, main;
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  SaveOptionSettings(options, notifier, dir / "Kanaru.INI");
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(ReadBytes(dir / "Kanaru.INI"), ReadBytes(kFixtures / "options_partial_saved.ini"));

  // A second round changes nothing.
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  SaveOptionSettings(options, notifier, dir / "Kanaru.INI");
  EXPECT_EQ(ReadBytes(dir / "Kanaru.INI"), ReadBytes(kFixtures / "options_partial_saved.ini"));
}

TEST(SaveOptionSettings, WithoutAFileCreatesItWithEveryKey) {
  TempDir dir;
  MemoryForm options, main;
  RecordingNotifier notifier;
  LoadOptionSettings(options, main, notifier, dir / "Kanaru.INI");
  SaveOptionSettings(options, notifier, dir / "Kanaru.INI");
  EXPECT_TRUE(notifier.messages.empty());
  IniFile file(dir / "Kanaru.INI");
  ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
  for (const TextKey& entry : kRateKeys) EXPECT_EQ(file.Find(kRateSection, entry.key), "0");
  for (const SwitchKey& entry : kOptionSwitches) {
    EXPECT_EQ(file.Find(kOptionSection, entry.key), entry.fallback ? "1" : "0");
  }
  EXPECT_EQ(file.Find(kOptionSection, kTatemoDirKey.key), "");
}

// The delivered settings file with a section of other settings after it, in a folder of its own,
// loaded into the options dialog.
struct LoadedSettings {
  TempDir dir;
  fs::path path = dir / "Kanaru.INI";
  std::string before = ReadBytes(kDelivered) + "[Other]\r\nkey=value\r\n";
  MemoryForm options, main;
  RecordingNotifier notifier;

  LoadedSettings() {
    WriteBytes(path, before);
    LoadOptionSettings(options, main, notifier, path);
  }
  void Save() { SaveOptionSettings(options, notifier, path); }
};

// The note of the hand-out is a text of several lines on one line of the file.
TEST(HandoutNote, LinesOnOneLineAndBack) {
  const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
      {"empty", "", "", ""},
      {"one line", "試算です。", "試算です。", "試算です。"},
      {"two lines", "1行目\n2行目", "1行目\\n2行目", "1行目\n2行目"},
      {"Windows line ends", "a\r\nb\rc", "a\\nb\\nc", "a\nb\nc"},
      {"an empty line kept", "a\n\nb\n", "a\\n\\nb\\n", "a\n\nb\n"},
      {"a backslash and n typed", "C:\\new", "C:\\\\new", "C:\\new"},
      {"a backslash at the end", "a\\", "a\\\\", "a\\"},
  };
  for (const auto& [name, text, stored, back] : cases) {
    EXPECT_EQ(EncodeLines(text), stored) << name;
    EXPECT_EQ(DecodeLines(stored), back) << name;
    EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos) << name;
  }
  // Written by hand: a backslash before anything else stands for itself.
  EXPECT_EQ(DecodeLines("\\t\\"), "\\t\\");
}

TEST(HandoutSettings, DeliveredFileAndMissingSectionGiveTheDeliveredNote) {
  TempDir dir;
  WriteBytes(dir / "old.ini", Cp932("[設定]\r\nタテモの使用=0\r\n"));
  for (const fs::path& path : {kDelivered, dir / "old.ini", dir / "missing.ini"}) {
    MemoryForm options, main;
    RecordingNotifier notifier;
    options.SetText("edCompanyName", "x");
    LoadOptionSettings(options, main, notifier, path);
    EXPECT_TRUE(notifier.messages.empty()) << path;
    EXPECT_EQ(options.Text("edCompanyName"), "") << path;
    EXPECT_EQ(options.Text("edConsultant"), "") << path;
    EXPECT_EQ(options.Text("edContact"), "") << path;
    EXPECT_EQ(options.Text("meNote"), kDefaultHandoutNote) << path;
  }
}

TEST(HandoutSettings, SavedAndLoadedBack) {
  const std::pair<const char*, const char*> notes[] = {
      {"several lines", "金額は試算です。\n金利は変わることがあります。"},
      {"empty: no note on the pages", ""},
      {"a backslash", "C:\\temp\\new"},
  };
  for (const auto& [name, note] : notes) {
    LoadedSettings s;
    s.options.SetText("edCompanyName", "カナル不動産株式会社");
    s.options.SetText("edConsultant", "山田 花子");
    s.options.SetText("edContact", "TEL 03-1234-5678");
    s.options.SetText("meNote", note);
    s.Save();
    EXPECT_TRUE(s.notifier.messages.empty()) << name;
    IniFile file(s.path);
    ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded);
    EXPECT_EQ(file.Find(kHandoutSection, "会社名"), "カナル不動産株式会社");
    EXPECT_EQ(file.Find(kHandoutSection, "注記"), EncodeLines(note)) << name;
    // The other sections as they were: only the hand-out's lines changed.
    EXPECT_NE(ReadBytes(s.path).find(Cp932("[Other]\r\nkey=value\r\n")), std::string::npos);
    MemoryForm again, main;
    LoadOptionSettings(again, main, s.notifier, s.path);
    EXPECT_EQ(ReadHandoutFields(again), ReadHandoutFields(s.options)) << name;
  }
}

TEST(HandoutSettings, ANoteTheFileCannotHoldIsRefused) {
  LoadedSettings s;
  s.options.SetText("meNote", "絵文字😀は保存できません");
  s.Save();
  EXPECT_EQ(s.notifier.messages,
            (std::vector<Message>{{Message::Icon::Error, std::string(msg::kSettingsWriteError)}}));
}

TEST(SaveOptionSettings, ChangesOnlyTheChangedValues) {
  LoadedSettings s;
  s.options.SetText("edTreasuryRate", "2.50");
  s.options.SetChecked("cbUseTatemo", false);
  s.options.SetText("edTatemoDir", "/srv/物件");
  s.options.SetText("edInsuranceUnitPrice", "");
  s.Save();
  EXPECT_TRUE(s.notifier.messages.empty());

  auto line = [](std::string_view key, std::string_view value) {
    return Cp932("\r\n" + std::string(key) + "=" + std::string(value) + "\r\n");
  };
  std::string expected = s.before;
  expected = ReplaceOnce(expected, line(kRateKeys[0].key, "2.40"), line(kRateKeys[0].key, "2.50"));
  expected = ReplaceOnce(expected, line(kOptionSwitches[4].key, "1"), line(kOptionSwitches[4].key, "0"));
  expected = ReplaceOnce(expected, line(kTatemoDirKey.key, "tatemo"), line(kTatemoDirKey.key, "/srv/物件"));
  expected = ReplaceOnce(expected, line(kInsuranceKeys[2].key, "18"), line(kInsuranceKeys[2].key, ""));
  EXPECT_EQ(ReadBytes(s.path), expected);
  EXPECT_EQ(s.options.Text("edTreasuryRate"), "2.50");
}

TEST(SaveOptionSettings, ATextTheFileCannotHoldStopsTheSave) {
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {{"no CP932 form", "/srv/\xF0\x9F\x98\x80"}, {"a line break", "/srv/a\nb"}};
  for (const Case& c : cases) {
    LoadedSettings s;
    s.options.SetText("edTreasuryRate", "2.50");
    s.options.SetChecked("cbUseOnlyNew", true);
    s.options.SetText("edTatemoDir", c.folder);
    s.options.SetText("edOwnRegistration", "1");
    s.Save();
    EXPECT_EQ(s.notifier.messages, kWriteError) << c.name;

    // The keys before the folder are saved, the folder and the keys after it are not.
    IniFile file(s.path);
    file.Load();
    EXPECT_EQ(file.Find(kRateSection, kRateKeys[0].key), "2.50") << c.name;
    EXPECT_EQ(file.Find(kOptionSection, kOptionSwitches[5].key), "1") << c.name;
    EXPECT_EQ(file.Find(kOptionSection, kTatemoDirKey.key), "tatemo") << c.name;
    EXPECT_EQ(file.Find(kRegistrationSection, kRegistrationKeys[0].key), "30000") << c.name;
    EXPECT_EQ(s.options.Text("edTatemoDir"), c.folder) << c.name;
    EXPECT_TRUE(ReadBytes(s.path).ends_with("[Other]\r\nkey=value\r\n")) << c.name;
  }
}

TEST(SaveOptionSettings, AFolderThatCannotTakeTheFile) {
  TempDir dir;
  WriteBytes(dir / "plain-file", "x");
  fs::create_directory(dir / "Kanaru.INI");
  const fs::path paths[] = {dir / "missing-folder" / "Kanaru.INI", dir / "plain-file" / "Kanaru.INI",
                            dir / "Kanaru.INI"};
  for (const fs::path& path : paths) {
    MemoryForm options;
    RecordingNotifier notifier;
    SaveOptionSettings(options, notifier, path);
    EXPECT_EQ(notifier.messages, kWriteError) << path;
  }
  EXPECT_FALSE(fs::exists(dir / "missing-folder"));
  EXPECT_EQ(ReadBytes(dir / "plain-file"), "x");
  EXPECT_TRUE(fs::is_directory(dir / "Kanaru.INI"));
}

TEST(SaveOptionSettings, AFailedWriteLeavesTheOldFile) {
  LoadedSettings s;
  s.options.SetText("edTreasuryRate", "2.50");
  WithFileSizeLimit(1000, [&] { s.Save(); });
  EXPECT_EQ(s.notifier.messages, kWriteError);
  EXPECT_EQ(ReadBytes(s.path), s.before);
  EXPECT_EQ(FolderEntries(s.dir.path()), std::vector<std::string>{"Kanaru.INI"});
}

TEST(SaveOptionSettings, AReadOnlyFileIsNotReplaced) {
  LoadedSettings s;
  s.options.SetText("edTreasuryRate", "2.50");
  fs::permissions(s.path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  AsOrdinaryUser(s.dir.path(), [&] { s.Save(); });
  EXPECT_EQ(s.notifier.messages, kWriteError);
  EXPECT_EQ(ReadBytes(s.path), s.before);
  EXPECT_EQ(FolderEntries(s.dir.path()), std::vector<std::string>{"Kanaru.INI"});
  EXPECT_EQ(fs::status(s.path).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(SaveOptionSettings, AReadOnlyFolderLeavesTheOldFile) {
  LoadedSettings s;
  s.options.SetText("edTreasuryRate", "2.50");
  fs::permissions(s.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  AsOrdinaryUser(s.dir.path(), [&] { s.Save(); });
  fs::permissions(s.dir.path(), fs::perms::owner_all);
  EXPECT_EQ(s.notifier.messages, kWriteError);
  EXPECT_EQ(ReadBytes(s.path), s.before);
}

}  // namespace
}  // namespace kanaru
