#include "engine/forbidden_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace kanaru
