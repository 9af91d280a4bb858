#include "engine/message_text.h"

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
