#include "engine/tstring_list_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kanaru {
namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> fields;
};

TEST(SetCSVText, SplitsFieldsAcrossCommasAndLines) {
  const SplitCase cases[] = {
      {"worked example", "a, b,\r\n\"c\"\"d\"\r\n", {"a", " b", "", "c\"d"}},
      {"empty text", "", {}},
      {"only blanks and line breaks", "  \r\n\t \r\n", {}},
      {"leading blanks skipped, inner and trailing kept", "  a b ,c", {"a b ", "c"}},
      {"empty line between two lines vanishes", "a,b\r\n\r\nc,d\r\n", {"a", "b", "c", "d"}},
      {"bare LF lines", "a\nb\n", {"a", "b"}},
      {"comma at end of line gives an empty last field", "a,\r\nb", {"a", "", "b"}},
      {"every line feed after a comma gives an empty field", "a,\r\n\r\nb", {"a", "", "", "b"}},
      {"comma at end of text without line break", "a,", {"a"}},
      {"two commas give an empty field", "a,,b", {"a", "", "b"}},
      {"leading comma gives an empty field", ",a", {"", "a"}},
      {"blank before a comma stays", "a ,\r\n,b", {"a ", "", "", "b"}},
      {"tab separates like a comma", "a\tb", {"a", "b"}},
      {"quoted comma", "\"a,b\",c", {"a,b", "c"}},
      {"quoted line break", "\"a\r\nb\",c", {"a\r\nb", "c"}},
      {"empty quoted field", "\"\",x", {"", "x"}},
      {"doubled quotes", "\"\"\"\"\"\"", {"\"\""}},
      {"text after closing quote starts a new field", "\"a\"b,c", {"a", "b", "c"}},
      {"blank after closing quote is a field", "\"a\" ,b", {"a", " ", "b"}},
      {"missing closing quote runs to the end", "x,\"abc", {"x", "abc"}},
      {"missing closing quote keeps the last character", "\"abc\r\n", {"abc\r\n"}},
      {"missing closing quote after a doubled quote", "\"ab\"\"", {"ab\""}},
      {"lone quote", "\"", {""}},
      {"quote inside an unquoted field stays", "a\"b,c", {"a\"b", "c"}},
      {"Japanese fields", "公庫,\"東京都,港区\",ﾏﾝｼｮﾝ\r\n年金,　全角　\r\n",
       {"公庫", "東京都,港区", "ﾏﾝｼｮﾝ", "年金", "　全角　"}},
      {"Shift_JIS bytes with a 0x5C second byte", "\x83\x5c,\"\x95\x5c\"\r\n", {"\x83\x5c", "\x95\x5c"}},
      {"NUL ends the text", std::string("a,b\0c,d", 7), {"a", "b"}},
      {"NUL right after a comma", std::string("a,\0\r\nb", 6), {"a"}},
      {"NUL among stray bytes (once an endless loop)",
       std::string("\"1,\"\xe6\x9d" "a\xe4" "b\xb1\xba\xac\xff\xff\xff\xff\xff\xff\xff\0\",\"1,2,", 27),
       {"1,", "\xe6\x9d" "a\xe4" "b\xb1\xba\xac\xff\xff\xff\xff\xff\xff\xff"}},
  };
  for (const SplitCase& c : cases) {
    TStringListEx list;
    list.Add("old");
    list.SetCSVText(c.text);
    EXPECT_EQ(list.Strings(), c.fields) << c.name;
  }
}

}  // namespace
}  // namespace kanaru
