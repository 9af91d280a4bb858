// Building the texts of messages that quote something: a field's text, a file's path.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kanaru {

// The pattern with each "%s" replaced by the next of `args`, in order.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

// Characters of a quoted text a message shows at most.
inline constexpr std::size_t kQuotedCharacters = 40;

// A UTF-8 text as a message shows it: every control character (codes 0 to 31 and 127) as "?", so
// that a zero byte, a line break or an escape cannot cut or break the message.
std::string ShownText(std::string_view text);

// A name (a file's path, a command-line argument) as a one-line message quotes it: every control
// character as an escape ("\n", "\r", "\t", otherwise "\x" and two hexadecimal digits, as "\x1b"),
// and every byte that is not part of valid UTF-8 as "\x" and its two digits, so that a line break
// cannot cut the message and an escape sequence never reaches the terminal. Other characters,
// Japanese among them, stay as they are.
std::string EscapedName(std::string_view name);

// A field's text as a message quotes it: ShownText of its first kQuotedCharacters characters,
// followed by "…" when the text is longer, so that a huge field makes no huge message.
std::string QuotedField(std::string_view text);

}  // namespace kanaru
