#include "engine/message_text.h"

#include <cstdint>

namespace kanaru {

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string ShownText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return out;
}

namespace {

// The length of the valid UTF-8 character at the start of `text`, 0 when it is none.
std::size_t Utf8CharLength(std::string_view text) {
  const auto b = static_cast<unsigned char>(text[0]);
  std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  std::uint32_t code = length == 1 ? b : b & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // C1 control characters (U+0080 to U+009F) are escaped as controls are.
  if (code >= 0x80 && code <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string EscapedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    const std::size_t length = Utf8CharLength(name.substr(i));
    if (length > 0 && b >= 0x20 && b != 0x7F) {
      out += name.substr(i, length);
      i += length;
      continue;
    }
    const std::size_t bytes = length > 0 ? length : 1;
    for (std::size_t k = 0; k < bytes; ++k) {
      const auto c = static_cast<unsigned char>(name[i + k]);
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    i += bytes;
  }
  return out;
}

std::string QuotedField(std::string_view text) {
  // Characters are counted by their first bytes: every byte that is not a UTF-8 continuation byte.
  std::size_t characters = 0, end = 0;
  for (; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    if (characters == kQuotedCharacters) break;
    ++characters;
  }
  std::string out = ShownText(text.substr(0, end));
  if (end < text.size()) out += "…";
  return out;
}

}  // namespace kanaru
