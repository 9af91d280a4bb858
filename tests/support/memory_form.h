// In-memory implementations of the form interfaces, for tests and for driving commands without a
// window. Fields spring into existence on first use: an unknown text is "", an unknown index -1,
// an unknown check box unchecked, an unknown control enabled.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/form.h"
#include "engine/memory_form.h"
#include "engine/memory_grid.h"

namespace kanaru {

struct Message {
  enum class Icon { Warning, Error } icon;
  std::string text;
  std::string detail = {};  // the error box's detailed text, "" for none
  bool operator==(const Message&) const = default;
};

// How a failed comparison prints a message.
inline void PrintTo(const Message& message, std::ostream* out) {
  *out << (message.icon == Message::Icon::Warning ? "[warning] " : "[error] ") << message.text;
  if (!message.detail.empty()) *out << " (" << message.detail << ")";
}

class RecordingNotifier : public Notifier {
 public:
  void Warning(std::string_view text) override { messages.push_back({Message::Icon::Warning, std::string(text)}); }
  void Error(std::string_view text) override { messages.push_back({Message::Icon::Error, std::string(text)}); }
  void ErrorWithDetail(std::string_view text, std::string_view detail) override {
    messages.push_back({Message::Icon::Error, std::string(text), std::string(detail)});
  }
  std::vector<Message> messages;
};

// The messages a test expects the notifier to have recorded.
inline Message Warn(std::string_view text) { return {Message::Icon::Warning, std::string(text)}; }
inline Message ErrorBox(std::string_view text, std::string_view detail = {}) {
  return {Message::Icon::Error, std::string(text), std::string(detail)};
}

}  // namespace kanaru
