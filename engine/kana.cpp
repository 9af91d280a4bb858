#include "engine/kana.h"

#include <array>
#include <cstdint>

namespace kanaru {

namespace {

// The full-width forms of U+FF61 to U+FF9F, in that order.
constexpr std::array<char32_t, 0x3F> kFullWidth = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ',
    U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ',
    U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ',
    U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ',
    U'ン', U'゛', U'゜'};
constexpr char32_t kVoicedMark = 0xFF9E;
constexpr char32_t kSemiVoicedMark = 0xFF9F;

// ハ, ヒ, フ, ヘ, ホ: each followed by its voiced and its semi-voiced form.
bool TakesSemiVoicedMark(char32_t c) { return c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0; }
// カ to チ: each followed by its voiced form; ツ, テ, ト as well (after ッ).
bool TakesVoicedMark(char32_t c) {
  return (c >= U'カ' && c <= U'チ' && (c - U'カ') % 2 == 0) || c == U'ツ' || c == U'テ' || c == U'ト' ||
         TakesSemiVoicedMark(c);
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The half-width katakana at `text[i]` (three bytes EF BD A1 to EF BE 9F), or 0.
char32_t HalfWidthAt(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xEF) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  if ((b2 & 0xC0) != 0x80) return 0;
  const char32_t c = 0xF000 | (static_cast<char32_t>(b1 & 0x3F) << 6) | (b2 & 0x3F);
  return (b1 == 0xBD || b1 == 0xBE) && c >= 0xFF61 && c <= 0xFF9F ? c : 0;
}

}  // namespace

std::string FullWidthKana(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t half = HalfWidthAt(utf8, i);
    if (!half) {
      out += utf8[i++];
      continue;
    }
    i += 3;
    char32_t full = kFullWidth[half - 0xFF61];
    const char32_t mark = HalfWidthAt(utf8, i);
    if (mark == kVoicedMark && (TakesVoicedMark(full) || full == U'ウ')) {
      full = full == U'ウ' ? U'ヴ' : full + 1;
      i += 3;
    } else if (mark == kSemiVoicedMark && TakesSemiVoicedMark(full)) {
      full += 2;
      i += 3;
    }
    Append(out, full);
  }
  return out;
}

}  // namespace kanaru
