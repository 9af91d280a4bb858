#include "engine/forbidden_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/message_text.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

struct ForbiddenCase {
  const char* name;
  std::string text;
  std::string found;  // "" when the text is accepted
};

class FindForbiddenCharTest : public ::testing::TestWithParam<ForbiddenCase> {};

TEST_P(FindForbiddenCharTest, NamesTheFirstTableEntryThatOccurs) {
  EXPECT_EQ(FindForbiddenChar(GetParam().text), GetParam().found);
}

// Every table entry alone, then the order rule, then texts that must pass.
INSTANTIATE_TEST_SUITE_P(
    Table, FindForbiddenCharTest,
    ::testing::Values(
        ForbiddenCase{"Backslash", "a\\b", "\\"}, ForbiddenCase{"Colon", "a:b", ":"},
        ForbiddenCase{"Asterisk", "a*b", "*"}, ForbiddenCase{"Question", "a?b", "?"},
        ForbiddenCase{"Slash", "a/b", "/"}, ForbiddenCase{"FullWidthYen", "a￥b", "￥"},
        ForbiddenCase{"FullWidthColon", "本町：3", "："}, ForbiddenCase{"FullWidthAsterisk", "＊", "＊"},
        ForbiddenCase{"FullWidthQuestion", "何？", "？"}, ForbiddenCase{"FullWidthSlash", "1／2", "／"},
        // The table order decides, not the position in the text.
        ForbiddenCase{"AsteriskBeforeBackslashInText", "a*b\\c", "\\"},
        ForbiddenCase{"FullWidthSlashThenColon", "／:", ":"},
        ForbiddenCase{"FullWidthColonThenAsterisk", "：*", "*"},
        // ソ ends in the byte 5C in Shift_JIS; it is no backslash.
        ForbiddenCase{"Sony", "ソニー", ""}, ForbiddenCase{"Empty", "", ""},
        ForbiddenCase{"HalfWidthKana", "ｶﾅﾙ101", ""}, ForbiddenCase{"Brackets", "[A]", ""},
        // The half-width yen sign U+00A5 is not the backslash.
        ForbiddenCase{"HalfWidthYenSign", "¥", ""}),
    [](const auto& info) { return info.param.name; });

TEST(CheckPropertyNameTest, AControlCharacterIsRefusedAfterTheTable) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // nullptr when accepted
  };
  const Case cases[] = {
      {"U+0001", "本\x01町", "物件名に制御文字は、指定できません。"},
      {"zero byte", std::string("本\0町", 7), "物件名に制御文字は、指定できません。"},
      {"tab", "本\t町", "物件名に制御文字は、指定できません。"},
      {"delete", "本\x7f", "物件名に制御文字は、指定できません。"},
      {"U+0085 (C1)", "本\xC2\x85", "物件名に制御文字は、指定できません。"},
      // A table entry comes first.
      {"colon and a control character", "本:\x01", "物件名に:は、指定できません。"},
      // U+00A0 and U+00C5 share the lead byte of the C1 controls; they are no control.
      {"no-break space", "本\xC2\xA0町", nullptr},
      {"Å", "\xC3\x85", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingNotifier notifier;
    EXPECT_EQ(CheckPropertyName(c.text, notifier), c.message == nullptr);
    std::vector<Message> expected;
    if (c.message) expected.push_back({Message::Icon::Error, c.message});
    EXPECT_EQ(notifier.messages, expected);
  }
}

TEST(CheckPropertyNameTest, ForbiddenCharacterShowsTheErrorBoxNamingIt) {
  RecordingNotifier notifier;
  EXPECT_FALSE(CheckPropertyName("本町：3", notifier));
  EXPECT_FALSE(CheckPropertyName("a*b\\c", notifier));
  EXPECT_TRUE(CheckPropertyName("ソニー", notifier));
  EXPECT_TRUE(CheckPropertyName("", notifier));
  EXPECT_EQ(notifier.messages, (std::vector<Message>{{Message::Icon::Error, "物件名に：は、指定できません。"},
                                                     {Message::Icon::Error, "物件名に\\は、指定できません。"}}));
}

struct FileNameCase {
  const char* name;
  std::string fileName;
  std::string found;    // "" when the name is accepted
  std::string message;  // the refusal
  std::string proposal;  // the name with the forbidden characters replaced
};

class ForbiddenFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ForbiddenFileNameTest, RefusesAndReplacesWhatFileNamesCannotHold) {
  const FileNameCase& c = GetParam();
  const std::string_view found = FindForbiddenFileNameChar(c.fileName);
  EXPECT_EQ(found, c.found);
  if (!found.empty()) {
    EXPECT_EQ(ForbiddenFileNameMessage(found), c.message);
  }
  EXPECT_EQ(WithoutForbiddenFileNameChars(c.fileName), c.proposal);
  EXPECT_EQ(FindForbiddenFileNameChar(c.proposal), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForbiddenFileNameTest,
    ::testing::Values(
        FileNameCase{"Plain", "見本 太郎_資金計画書.pdf", "", "", "見本 太郎_資金計画書.pdf"},
        FileNameCase{"Slash", "A/B棟.pdf", "/", "ファイル名に/は、指定できません。", "A_B棟.pdf"},
        FileNameCase{"Backslash", "a\\b", "\\", "ファイル名に\\は、指定できません。", "a_b"},
        FileNameCase{"Colon", "本町:3", ":", "ファイル名に:は、指定できません。", "本町_3"},
        FileNameCase{"Quote", "\"x\"", "\"", "ファイル名に\"は、指定できません。", "_x_"},
        FileNameCase{"AngleAndBar", "a<b>c|d", "<", "ファイル名に<は、指定できません。", "a_b_c_d"},
        FileNameCase{"AsteriskAndQuestion", "?*", "*", "ファイル名に*は、指定できません。", "__"},
        FileNameCase{"Tab", "a\tb", "制御文字", "ファイル名に制御文字は、指定できません。", "a_b"},
        FileNameCase{"Delete", "a\x7f", "制御文字", "ファイル名に制御文字は、指定できません。", "a_"},
        FileNameCase{"NextLine", "a\xc2\x85" "b", "制御文字", "ファイル名に制御文字は、指定できません。", "a_b"},
        // A reserved character is named before a control character, wherever they stand.
        FileNameCase{"ControlThenColon", "\x01:", ":", "ファイル名に:は、指定できません。", "__"},
        // ¥ (C2 A5) is no control character, though it starts with the same byte.
        FileNameCase{"YenSign", "¥100", "", "", "¥100"},
        // Full-width forms are ordinary characters in a file name, and so is ソ (5C in Shift_JIS).
        FileNameCase{"FullWidthForms", "本町：3／4？", "", "", "本町：3／4？"},
        FileNameCase{"Sony", "ソニー", "", "", "ソニー"}),
    [](const auto& info) { return info.param.name; });

// A name quoted by a one-line message: control characters and bytes that are no UTF-8 escaped, so
// that the message stays one line and nothing reaches a terminal raw.
TEST(EscapedName, ControlCharactersAndStrayBytesAreEscaped) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain", "case.kanaru", "case.kanaru"},
      {"Japanese and a backslash stay", "顧客\\山田.kanaru", "顧客\\山田.kanaru"},
      {"line breaks and a tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"an escape sequence", "\x1b[2J", "\\x1b[2J"},
      {"a zero byte and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"a C1 control character (U+009B)", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
      {"a byte that is no UTF-8", "a\xff", "a\\xff"},
      {"a cut character", "\xe3\x81", "\\xe3\\x81"},
      {"an over-long form", "\xc0\xaf", "\\xc0\\xaf"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedName(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace kanaru
