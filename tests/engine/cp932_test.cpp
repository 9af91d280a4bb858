#include "engine/cp932.h"

#include <gtest/gtest.h>

namespace kanaru {
namespace {

TEST(Cp932, RoundTripsJapaneseAndRefusesWhatItCannotHold) {
  const std::string text = "ｶﾅﾙ 公庫特別 ～280㎡以下 ６階建未満1";
  auto bytes = ToCp932(text);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->substr(0, 3), "\xB6\xC5\xD9");  // half-width katakana are single bytes
  EXPECT_EQ(FromCp932(*bytes), text);
  EXPECT_EQ(ToCp932("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji has no CP932 form
  EXPECT_EQ(FromCp932("\x81"), std::nullopt);            // a lone lead byte
}

}  // namespace
}  // namespace kanaru
