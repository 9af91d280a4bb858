#include "engine/memory_form.h"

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

}  // namespace kanaru
