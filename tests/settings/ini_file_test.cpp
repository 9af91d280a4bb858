#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/cp932.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kanaru-ini-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string Cp932(std::string_view utf8) {
  auto bytes = ToCp932(utf8);
  if (!bytes) throw std::runtime_error("no CP932 form");
  return *bytes;
}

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
  for (const ReadCase& c : cases) {
    WriteBytes(dir / "t.ini", Cp932(c.file));
    IniFile file(dir / "t.ini");
    ASSERT_EQ(file.Load(), IniFile::LoadResult::Loaded) << c.name;
    EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.expected) << c.name;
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
  for (const WriteCase& c : cases) {
    const fs::path path = dir / "t.ini";
    fs::remove(path);
    if (c.before) WriteBytes(path, Cp932(*c.before));
    IniFile file(path);
    file.Load();
    ASSERT_TRUE(file.WriteString(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(file.ReadString(c.section, c.key, "d"), c.value) << c.name;
    ASSERT_TRUE(file.Save()) << c.name;
    EXPECT_EQ(ReadBytes(path), Cp932(c.after)) << c.name;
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

  // The file-size limit makes the write of the temporary file fail, for any user.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 100;
  auto* old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = file.Save();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(dir / "t.ini"), before);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"t.ini"});
}

TEST(IniFileSave, AReadOnlyFolderLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  const std::string before = "[s]\r\nk=1\r\n";
  WriteBytes(dir / "t.ini", before);
  IniFile file(dir / "t.ini");
  file.Load();
  file.WriteString("s", "k", "2");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(file.Save());
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir / "t.ini"), before);
}

}  // namespace
}  // namespace kanaru
