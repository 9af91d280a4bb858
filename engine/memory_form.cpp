#include "engine/memory_form.h"

#include <type_traits>

namespace kanaru {

namespace {
template <typename Map, typename Key, typename Value>
Value Lookup(const Map& map, const Key& key, Value fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

std::string MemoryForm::Text(std::string_view control) const { return Lookup(texts_, control, std::string()); }
void MemoryForm::SetText(std::string_view control, std::string_view text) { texts_[std::string(control)] = text; }
int MemoryForm::Index(std::string_view control) const { return Lookup(indexes_, control, -1); }
void MemoryForm::SetIndex(std::string_view control, int index) { indexes_[std::string(control)] = index; }
bool MemoryForm::Checked(std::string_view control) const { return Lookup(checks_, control, false); }
void MemoryForm::SetChecked(std::string_view control, bool checked) { checks_[std::string(control)] = checked; }
void MemoryForm::SetMaximum(std::string_view control, int maximum) { maximums_[std::string(control)] = maximum; }
int MemoryForm::Maximum(std::string_view control) const { return Lookup(maximums_, control, 0); }
bool MemoryForm::Enabled(std::string_view control) const { return Lookup(enabled_, control, true); }
void MemoryForm::SetEnabled(std::string_view control, bool enabled) { enabled_[std::string(control)] = enabled; }
void MemoryForm::Focus(std::string_view control) { focused_ = control; }
void MemoryForm::ShowPage(std::string_view page) { page_ = page; }
void MemoryForm::SetPageVisible(std::string_view page, bool visible) { pages_visible_[std::string(page)] = visible; }
bool MemoryForm::PageVisible(std::string_view page) const { return Lookup(pages_visible_, page, true); }

namespace {

// The change `set` of `control` to `value`, to be made on any form; a text is kept as a copy.
template <typename Value>
std::function<void(Form&)> Change(void (Form::*set)(std::string_view, Value), std::string_view control,
                                  Value value) {
  using Kept = std::conditional_t<std::is_same_v<Value, std::string_view>, std::string, Value>;
  return [set, control = std::string(control), kept = Kept(value)](Form& form) { (form.*set)(control, kept); };
}

}  // namespace

void RecordingForm::SetText(std::string_view control, std::string_view text) {
  MemoryForm::SetText(control, text);
  changes_.push_back(Change(&Form::SetText, control, text));
}
void RecordingForm::SetIndex(std::string_view control, int index) {
  MemoryForm::SetIndex(control, index);
  changes_.push_back(Change(&Form::SetIndex, control, index));
}
void RecordingForm::SetChecked(std::string_view control, bool checked) {
  MemoryForm::SetChecked(control, checked);
  changes_.push_back(Change(&Form::SetChecked, control, checked));
}
void RecordingForm::SetMaximum(std::string_view control, int maximum) {
  MemoryForm::SetMaximum(control, maximum);
  changes_.push_back(Change(&Form::SetMaximum, control, maximum));
}
void RecordingForm::SetEnabled(std::string_view control, bool enabled) {
  MemoryForm::SetEnabled(control, enabled);
  changes_.push_back(Change(&Form::SetEnabled, control, enabled));
}
void RecordingForm::SetPageVisible(std::string_view page, bool visible) {
  MemoryForm::SetPageVisible(page, visible);
  changes_.push_back(Change(&Form::SetPageVisible, page, visible));
}

void RecordingForm::Replay(Form& form) const {
  for (const auto& change : changes_) change(form);
}

}  // namespace kanaru
