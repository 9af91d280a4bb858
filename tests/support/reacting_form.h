// A memory form that reacts to check boxes and radio buttons as the main window does, and logs every
// change the program makes to it.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/input_reactions.h"
#include "tests/support/memory_form.h"

namespace kanaru {

// A form that reacts as the main window does: the three attached-loan radio buttons exclude each
// other and run the attached-loan reaction when their state changes. It logs every change.
class ReactingForm : public MemoryForm {
 public:
  void SetText(std::string_view control, std::string_view text) override {
    log.push_back(std::string(control) + "=" + std::string(text));
    MemoryForm::SetText(control, text);
  }
  void SetIndex(std::string_view control, int index) override {
    log.push_back(std::string(control) + "=" + std::to_string(index));
    MemoryForm::SetIndex(control, index);
  }
  void SetMaximum(std::string_view control, int maximum) override {
    log.push_back(std::string(control) + " max " + std::to_string(maximum));
    MemoryForm::SetMaximum(control, maximum);
  }
  void SetChecked(std::string_view control, bool checked) override {
    log.push_back(std::string(control) + (checked ? " on" : " off"));
    const bool changed = Checked(control) != checked;
    MemoryForm::SetChecked(control, checked);
    if (!changed || !IsAttachedLoanButton(control)) return;
    if (checked) {
      for (auto other : kAttachedLoanButtons)
        if (other != control) MemoryForm::SetChecked(other, false);
    }
    AttachedTreasuryChanged(*this);
  }
  std::vector<std::string> log;

 private:
  static constexpr std::array<std::string_view, 3> kAttachedLoanButtons = {"rbUseTreasury", "rbAddTreasury",
                                                                          "rbNoTreasury"};
  static bool IsAttachedLoanButton(std::string_view control) {
    return std::find(kAttachedLoanButtons.begin(), kAttachedLoanButtons.end(), control) != kAttachedLoanButtons.end();
  }
};

}  // namespace kanaru
