// One field of the main window as a value: what a field of its kind holds, read from a form and
// set into one by the control table's kinds.
#pragma once

#include <string>
#include <string_view>

#include "engine/form.h"
#include "engine/main_controls.h"

namespace kanaru {

// What a field of each kind holds: a text, an item index, a check, or nothing (pages, buttons).
enum class FieldShape { Text, Index, Checked, None };
FieldShape ShapeOf(ControlKind kind);

// One field of the main window: its text (text and spin fields), its item index (lists and radio
// groups, -1 for none) or whether it is checked (check boxes and radio buttons).
struct FieldValue {
  std::string text;
  int index = -1;
  bool checked = false;
  bool operator==(const FieldValue&) const = default;
};

// The field `control` of `main` as it stands; a name that is no control of kMainControls throws
// ProgrammingError.
FieldValue ReadField(const Form& main, std::string_view control);

// Sets the field `control` of `main` to `value` as the user would, its reactions included; a radio
// button of its own only when it is chosen (the form unchecks the others of its group). A name that
// is no field of kMainControls throws ProgrammingError.
void WriteField(Form& main, std::string_view control, const FieldValue& value);

}  // namespace kanaru
