// Every field of the main window as the user sees it, by control name, for tests that compare a
// whole window or a whole plan: texts as they stand, list and group choices as "#index", boxes and
// buttons as "on" or "off".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/form.h"
#include "engine/main_controls.h"

namespace kanaru::test {

using MainFields = std::map<std::string, std::string>;

// The result boxes, which a case file does not hold.
inline bool IsResultBox(std::string_view name) {
  return name == "edYearlyPayment" || name == "edPaymentRate" || name == "edSumOtherPrice";
}

inline MainFields FieldsOf(const Form& form, bool withResults = true) {
  MainFields fields;
  for (const MainControl& c : kMainControls) {
    if (!withResults && IsResultBox(c.name)) continue;
    const std::string name(c.name);
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::Spin:
        fields[name] = form.Text(c.name);
        break;
      case ControlKind::List:
      case ControlKind::Radios:
        fields[name] = "#" + std::to_string(form.Index(c.name));
        break;
      case ControlKind::Check:
      case ControlKind::Radio:
        fields[name] = form.Checked(c.name) ? "on" : "off";
        break;
      case ControlKind::Page:
      case ControlKind::Button:
        break;
    }
  }
  return fields;
}

// The fields whose values differ, as "name=expected / actual; ...".
inline std::string Differences(const MainFields& expected, const MainFields& actual) {
  std::string out;
  for (const auto& [name, value] : expected) {
    const auto it = actual.find(name);
    if (it != actual.end() && it->second == value) continue;
    out += name + "=" + value + " / " + (it == actual.end() ? "<none>" : it->second) + "; ";
  }
  return out;
}

}  // namespace kanaru::test
