// The property-selection dialog's lists in memory, for tests and benchmarks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/tatemo.h"

namespace kanaru {

class MemoryTatemoForm : public TatemoForm {
 public:
  int Index(std::string_view list) const override {
    auto it = index_.find(list);
    return it == index_.end() ? -1 : it->second;
  }
  std::string Text(std::string_view list) const override {
    const int i = Index(list);
    return i < 0 ? std::string() : Items(list)[static_cast<std::size_t>(i)];
  }
  void AddItem(std::string_view list, std::string_view item) override { items_[std::string(list)].emplace_back(item); }
  void Clear(std::string_view list) override {
    items_[std::string(list)].clear();
    index_[std::string(list)] = -1;
  }

  std::vector<std::string> Items(std::string_view list) const {
    auto it = items_.find(list);
    return it == items_.end() ? std::vector<std::string>() : it->second;
  }
  // The user's choice of an item (-1: none).
  void Choose(std::string_view list, int index) { index_[std::string(list)] = index; }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> items_;
  std::map<std::string, int, std::less<>> index_;
};

}  // namespace kanaru
