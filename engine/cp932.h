// Shift_JIS (code page 932) conversion through iconv "CP932". Texts inside the program are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanaru {

// UTF-8 -> CP932 bytes; nullopt when a character has no CP932 form or the text is not UTF-8.
std::optional<std::string> ToCp932(std::string_view utf8);
// CP932 bytes -> UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> FromCp932(std::string_view cp932);

// Valid UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace kanaru
