// A form in memory whose fields spring into existence on first use: an unknown text is "", an
// unknown index -1, an unknown check box unchecked, an unknown control enabled. It holds the
// options dialog's fields where a case is computed without a window, and any form in tests.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/form.h"

namespace kanaru {

class MemoryForm : public Form {
 public:
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  int Index(std::string_view control) const override;
  void SetIndex(std::string_view control, int index) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  void SetMaximum(std::string_view control, int maximum) override;
  bool Enabled(std::string_view control) const override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void Focus(std::string_view control) override;
  void ShowPage(std::string_view page) override;
  void SetPageVisible(std::string_view page, bool visible) override;
  bool PageVisible(std::string_view page) const override;

  int Maximum(std::string_view control) const;  // 0 when never set
  const std::string& Focused() const { return focused_; }
  const std::string& Page() const { return page_; }  // last page shown, "" when none

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, int, std::less<>> indexes_;
  std::map<std::string, bool, std::less<>> checks_;
  std::map<std::string, int, std::less<>> maximums_;
  std::map<std::string, bool, std::less<>> enabled_;
  std::map<std::string, bool, std::less<>> pages_visible_;
  std::string focused_;
  std::string page_;
};

}  // namespace kanaru
