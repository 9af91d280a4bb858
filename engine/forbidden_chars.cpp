#include "engine/forbidden_chars.h"

#include <algorithm>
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

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::string_view FindForbiddenFileNameChar(std::string_view name) {
  for (std::string_view c : ForbiddenFileNameChars)
    if (name.find(c) != std::string_view::npos) return c;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (IsControl(name[i])) return name.substr(i, 1);
  return {};
}

std::string ForbiddenFileNameMessage(std::string_view c) {
  const bool control = c.size() == 1 && IsControl(c[0]);
  return std::string(msg::kForbiddenFileNameBefore) + std::string(control ? msg::kControlCharacter : c) +
         std::string(msg::kForbiddenNameAfter);
}

std::string WithoutForbiddenFileNameChars(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    const bool forbidden = IsControl(c) || std::any_of(ForbiddenFileNameChars.begin(), ForbiddenFileNameChars.end(),
                                                       [c](std::string_view f) { return f.size() == 1 && f[0] == c; });
    out += forbidden ? '_' : c;
  }
  return out;
}

}  // namespace kanaru
