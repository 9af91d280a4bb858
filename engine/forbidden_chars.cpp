#include "engine/forbidden_chars.h"

#include <string>

#include "engine/messages.h"

namespace kanaru {

std::string_view FindForbiddenChar(std::string_view text) {
  for (std::string_view c : ForbiddenChars)
    if (text.find(c) != std::string_view::npos) return c;
  return {};
}

bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 32 || byte == 127) return true;
    // U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      return true;
  }
  return false;
}

bool CheckPropertyName(std::string_view name, Notifier& notifier) {
  std::string_view c = FindForbiddenChar(name);
  if (c.empty() && HasControlCharacter(name)) c = msg::kControlCharacters;
  if (c.empty()) return true;
  notifier.Error(std::string(msg::kForbiddenNameBefore) + std::string(c) + std::string(msg::kForbiddenNameAfter));
  return false;
}

}  // namespace kanaru
