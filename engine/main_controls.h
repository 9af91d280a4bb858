// The main window's controls: one row per control with its name (the widget's objectName), its
// kind, the number of items of a list or radio group and the state the window is built with. The
// window builder is checked against it, the Qt form and the in-memory case form refuse a name it
// does not hold or a use its kind does not allow, and a case's fields are listed by it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kanaru {

enum class ControlKind {
  Text,     // a text field (read-only summary boxes included)
  Spin,     // a spin field: its text as typed
  List,     // a drop-down list: item index, -1 for none
  Radios,   // a radio group: item index, -1 for none
  Check,    // a check box
  Radio,    // a radio button of its own
  Page,     // a notebook page
  Button,   // a push button
};

struct MainControl {
  std::string_view name{};
  ControlKind kind{};
  int items = 0;            // List and Radios: the number of items
  std::string_view text{};  // Text and Spin: the text the window is built with
  int index = -1;           // List and Radios: the item chosen when built
  bool checked = false;     // Check and Radio
  bool enabled = true;      // fields a reaction disables start disabled
  bool visible = true;      // Page: the tab is shown
};

extern const std::array<MainControl, 78> kMainControls;

// The row of `name`; nullptr when the window has no such control.
const MainControl* FindMainControl(std::string_view name);

// The periods of coLoanPeriod: item i is i + 10 years.
inline constexpr int kFirstPeriodYears = 10;
inline constexpr int kLastPeriodIndex = 25;
constexpr int PeriodYears(int periodIndex) { return periodIndex + kFirstPeriodYears; }

}  // namespace kanaru
