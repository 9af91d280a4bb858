// The characters a property name may not hold: they are refused in a spreadsheet sheet name, which
// the report makes of the property name. Texts are UTF-8.
#pragma once

#include <array>
#include <string_view>

#include "engine/form.h"

namespace kanaru {

// In the order that decides which one a message names: backslash (drawn as a yen sign by Japanese
// fonts), colon, asterisk, question mark, slash, then their full-width forms (yen sign for the
// backslash).
inline constexpr std::array<std::string_view, 10> ForbiddenChars = {"\\", ":", "*", "?", "/", "￥", "：", "＊", "？", "／"};

// The first entry of ForbiddenChars, in table order, that occurs in `text`; empty when none does.
// The search is by character: a byte of a multi-byte character never counts (in UTF-8 no byte
// of a multi-byte character is below 0x80, so ソ, whose Shift_JIS form ends in the backslash byte,
// is no backslash).
std::string_view FindForbiddenChar(std::string_view text);

// True when `text` holds a control character (codes 0 to 31, 127, and 128 to 159): none may stand in a
// sheet name, whose file would no program open.
bool HasControlCharacter(std::string_view text);

// The property-name check: with a forbidden character, shows the error box
// "物件名に" + the character + "は、指定できません。" and returns false; with none of them but a
// control character, the same box naming "制御文字" (msg::kControlCharacters).
bool CheckPropertyName(std::string_view name, Notifier& notifier);

}  // namespace kanaru
