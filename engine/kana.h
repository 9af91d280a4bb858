// Half-width katakana, as the window's texts use them, in the full-width forms a printed page for a
// customer uses.
#pragma once

#include <string>
#include <string_view>

namespace kanaru {

// `utf8` with every half-width katakana (U+FF61 to U+FF9F) in its full-width form; a voiced or
// semi-voiced mark after a kana that takes it becomes one character with it (ﾊﾞ → バ, ﾌﾟ → プ,
// ｳﾞ → ヴ), elsewhere its own full-width mark. Every other character stays as it is.
std::string FullWidthKana(std::string_view utf8);

}  // namespace kanaru
