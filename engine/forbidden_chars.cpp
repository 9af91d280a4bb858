#include "engine/forbidden_chars.h"

#include <string>

#include "engine/messages.h"

namespace kanaru {

std::string_view FindForbiddenChar(std::string_view text) {
  for (std::string_view c : ForbiddenChars)
    if (text.find(c) != std::string_view::npos) return c;
  return {};
}

bool CheckPropertyName(std::string_view name, Notifier& notifier) {
  const std::string_view c = FindForbiddenChar(name);
  if (c.empty()) return true;
  notifier.Error(std::string(msg::kForbiddenNameBefore) + std::string(c) + std::string(msg::kForbiddenNameAfter));
  return false;
}

}  // namespace kanaru
