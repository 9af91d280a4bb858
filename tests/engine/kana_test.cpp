// Half-width katakana in their full-width forms, voiced and semi-voiced marks joined to the kana
// that take them.
#include <gtest/gtest.h>

#include <string>

#include "engine/kana.h"

namespace {

struct KanaCase {
  const char* name;
  const char* half;
  const char* full;
};

TEST(FullWidthKana, Table) {
  const KanaCase cases[] = {
      {"the window's headings", "ﾎﾞｰﾅｽ(当初10年)", "ボーナス(当初10年)"},
      {"a semi-voiced mark", "ﾌﾟﾗﾝ比較", "プラン比較"},
      {"every voiced kana", "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ",
       "ガギグゲゴザジズゼゾダヂヅデドバビブベボ"},
      {"every semi-voiced kana", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
      {"ヴ", "ｳﾞｨｰﾗ", "ヴィーラ"},
      {"marks after kana that do not take them", "ｱﾞｯﾞﾏﾟ", "ア゛ッ゛マ゜"},
      {"marks alone", "ﾞﾟ", "゛゜"},
      {"the small kana and signs", "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰ", "。「」、・ヲァィゥェォャュョッー"},
      {"the last plain kana", "ﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ", "ヤユヨラリルレロワン"},
      {"other text untouched", "提携ローン 2,800万円 ABC ～", "提携ローン 2,800万円 ABC ～"},
      {"a cut-off sequence untouched", "a\xEF\xBD", "a\xEF\xBD"},
      {"empty", "", ""},
  };
  for (const KanaCase& c : cases) EXPECT_EQ(kanaru::FullWidthKana(c.half), std::string(c.full)) << c.name;
}

}  // namespace
