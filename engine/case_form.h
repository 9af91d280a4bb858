// The main window's fields in memory: a Form over the controls of kMainControls, which starts as
// the window is built and reacts to the program's changes as the window does (the attached-loan
// buttons exclude each other and enable their amounts, cbOtherPriceAuto, the step options'
// period checks, the pension scheme). It is what a case is computed on without a window: a case
// file's plan is put into it and the commands run on it exactly as on the window.
//
// A name that is no control of the main window, or a use its kind does not allow, throws
// ProgrammingError.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/form.h"
#include "engine/main_controls.h"

namespace kanaru {

class CaseForm : public Form {
 public:
  // Messages of the reactions go to `notifier`, which outlives the form.
  explicit CaseForm(Notifier& notifier);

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

  // A spin field's upper bound; 0 while unlimited.
  int Maximum(std::string_view control) const;

  // Takes every field's value and enabled state from `from` as they stand, with no reaction: a
  // copy of the window's fields that can be worked on away from the window.
  void Assign(const Form& from);

 private:
  struct State {
    std::string text;
    int index = -1;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    int maximum = 0;
  };
  const State& At(std::string_view control, std::initializer_list<ControlKind> kinds) const;
  State& At(std::string_view control, std::initializer_list<ControlKind> kinds);
  // The control table's row of a state of this form.
  const MainControl& RowOf(const State& state) const { return kMainControls[&state - controls_.data()]; }

  Notifier& notifier_;
  // The state of kMainControls[i] at i: copying a form is copying one block.
  std::array<State, kMainControls.size()> controls_;
};

// Puts every field of the main window back to the state the window is built with (kMainControls):
// texts, list and group choices, boxes and buttons (through SetChecked, so that the reactions of a
// change follow), then every field's enabled state. Notebook pages, buttons and the spin fields'
// bounds stay as they are.
void ResetMainForm(Form& main);

}  // namespace kanaru
