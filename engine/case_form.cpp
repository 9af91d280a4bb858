/*
 * Keeps one State per row of kMainControls and implements the Form calls on it. Every access goes
 * through At, which finds the row by name, checks its kind against those the call allows and
 * returns the state at the row's index. Setters write the state, then run the reaction of the few
 * controls that have one. Assign copies a whole form without any reaction.
 */
#include "engine/case_form.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/errors.h"
#include "engine/input_reactions.h"
#include "engine/input_rules.h"

namespace kanaru {

namespace {

// The attached-loan radio buttons, which SetChecked keeps mutually exclusive.
constexpr std::array<std::string_view, 3> kAttachedLoanButtons = {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"};

// The range of a spin field: 0 to its bound, or -999 to 9999 (what four characters make) while
// unlimited; a bonus field is built with 0 to 9999.
struct SpinRange {
  int minimum, maximum;
};
// A stored maximum below 0 is the built state, 0 means unlimited and a positive value is the
// bound: 120 gives 0 to 120, 0 gives -999 to 9999.
SpinRange RangeOf(int maximum, bool built) {
  if (built) return {0, 9999};
  return maximum == 0 ? SpinRange{-999, 9999} : SpinRange{0, maximum};
}

// A whole number as the spin field takes it (optional sign, digits, blanks around it).
bool SpinNumber(std::string_view text, int& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // The whole trimmed text must be consumed and fit an int, so "12x" or a value beyond int range
  // fails.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

CaseForm::CaseForm(Notifier& notifier) : notifier_(notifier) {
  for (std::size_t i = 0; i < kMainControls.size(); ++i) {
    const MainControl& c = kMainControls[i];
    controls_[i] = {.text = std::string(c.text), .index = c.index, .checked = c.checked, .enabled = c.enabled,
                    .visible = c.visible, .maximum = -1};  // a spin field as built: 0 to 9999
  }
}

const CaseForm::State& CaseForm::At(std::string_view control, std::initializer_list<ControlKind> kinds) const {
  const MainControl* row = FindMainControl(control);
  if (!row) throw ProgrammingError("no control named " + std::string(control));
  if (kinds.size() && std::find(kinds.begin(), kinds.end(), row->kind) == kinds.end())
    throw ProgrammingError("control " + std::string(control) + " is not of the kind used");
  // An empty kinds list accepts any kind. The slot is the row's distance from the start of
  // kMainControls, so the row found must lie in that table.
  return controls_[row - kMainControls.data()];
}

CaseForm::State& CaseForm::At(std::string_view control, std::initializer_list<ControlKind> kinds) {
  return const_cast<State&>(static_cast<const CaseForm&>(*this).At(control, kinds));
}

std::string CaseForm::Text(std::string_view control) const {
  return At(control, {ControlKind::Text, ControlKind::Spin}).text;
}

void CaseForm::SetText(std::string_view control, std::string_view text) {
  State& s = At(control, {ControlKind::Text, ControlKind::Spin});
  int value = 0;
  // A spin field's text that is a whole number within its range is stored in normal form, so " +50
  // " becomes "50". Any other text, including a number out of range, is stored as given.
  if (RowOf(s).kind == ControlKind::Spin && SpinNumber(text, value)) {
    const SpinRange range = RangeOf(s.maximum, s.maximum < 0);
    if (value >= range.minimum && value <= range.maximum) {
      s.text = std::to_string(value);
      return;
    }
  }
  s.text = std::string(text);
}

int CaseForm::Index(std::string_view control) const { return At(control, {ControlKind::List, ControlKind::Radios}).index; }

void CaseForm::SetIndex(std::string_view control, int index) {
  State& s = At(control, {ControlKind::List, ControlKind::Radios});
  // A choice outside 0 to items - 1 becomes -1 (none); with 3 items, 5 is stored as -1.
  const int next = index >= 0 && index < RowOf(s).items ? index : -1;
  const bool changed = next != s.index;
  s.index = next;
  if (changed && control == "rgAnnuity") AnnuitySchemeChanged(*this);
}

bool CaseForm::Checked(std::string_view control) const {
  return At(control, {ControlKind::Check, ControlKind::Radio}).checked;
}

void CaseForm::SetChecked(std::string_view control, bool checked) {
  State& s = At(control, {ControlKind::Check, ControlKind::Radio});
  // Setting a box to the state it already has returns here, so no reaction runs.
  if (s.checked == checked) return;
  s.checked = checked;
  if (std::find(kAttachedLoanButtons.begin(), kAttachedLoanButtons.end(), control) != kAttachedLoanButtons.end()) {
    if (checked) {
      // The other buttons are cleared directly in their states, not through SetChecked, so their
      // unchecking triggers no further reaction and AttachedTreasuryChanged runs once.
      for (std::string_view other : kAttachedLoanButtons)
        if (other != control) At(other, {}).checked = false;
    }
    AttachedTreasuryChanged(*this);
  } else if (control == "cbOtherPriceAuto") {
    OtherPriceAutoChanged(*this);
  } else if (control == "cbTreasuryStep" || control == "cbAnnuityStep") {
    StepOptionChanged(*this, control, notifier_);
  }
}

void CaseForm::SetMaximum(std::string_view control, int maximum) { At(control, {ControlKind::Spin}).maximum = maximum; }

// The built state, stored as -1, reads as 0, the same as unlimited.
int CaseForm::Maximum(std::string_view control) const { return std::max(At(control, {ControlKind::Spin}).maximum, 0); }

void CaseForm::Assign(const Form& from) {
  for (std::size_t i = 0; i < kMainControls.size(); ++i) {
    const MainControl& c = kMainControls[i];
    State& s = controls_[i];
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::Spin:
        s.text = from.Text(c.name);
        break;
      case ControlKind::List:
      case ControlKind::Radios:
        s.index = from.Index(c.name);
        break;
      case ControlKind::Check:
      case ControlKind::Radio:
        s.checked = from.Checked(c.name);
        break;
      case ControlKind::Page:
        s.visible = from.PageVisible(c.name);
        // A page copies only its visibility and skips the enabled state below; a button copies
        // nothing.
        continue;
      case ControlKind::Button:
        continue;
    }
    s.enabled = from.Enabled(c.name);
  }
}

bool CaseForm::Enabled(std::string_view control) const { return At(control, {}).enabled; }

void CaseForm::SetEnabled(std::string_view control, bool enabled) { At(control, {}).enabled = enabled; }

// The in-memory form keeps no focus or current page, so Focus and ShowPage only check the name
// and, for ShowPage, the kind.
void CaseForm::Focus(std::string_view control) { At(control, {}); }

void CaseForm::ShowPage(std::string_view page) { At(page, {ControlKind::Page}); }

void CaseForm::SetPageVisible(std::string_view page, bool visible) { At(page, {ControlKind::Page}).visible = visible; }

bool CaseForm::PageVisible(std::string_view page) const { return At(page, {ControlKind::Page}).visible; }

void ResetMainForm(Form& main) {
  for (const MainControl& c : kMainControls) {
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::Spin:
        main.SetText(c.name, c.text);
        break;
      case ControlKind::List:
      case ControlKind::Radios:
        main.SetIndex(c.name, c.index);
        break;
      case ControlKind::Check:
      case ControlKind::Radio:
        main.SetChecked(c.name, c.checked);
        break;
      case ControlKind::Page:
      case ControlKind::Button:
        break;
    }
  }
  // Enabled states are set after all values, so the table's states stand over whatever the
  // reactions of the first pass enabled or disabled.
  for (const MainControl& c : kMainControls) {
    if (c.kind != ControlKind::Page && c.kind != ControlKind::Button) main.SetEnabled(c.name, c.enabled);
  }
}

}  // namespace kanaru
