#include "engine/field_value.h"

#include "engine/errors.h"

namespace kanaru {

namespace {

const MainControl& ControlNamed(std::string_view control) {
  const MainControl* c = FindMainControl(control);
  if (!c) throw ProgrammingError("no control named " + std::string(control));
  return *c;
}

}  // namespace

FieldShape ShapeOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text:
    case ControlKind::Spin:
      return FieldShape::Text;
    case ControlKind::List:
    case ControlKind::Radios:
      return FieldShape::Index;
    case ControlKind::Check:
    case ControlKind::Radio:
      return FieldShape::Checked;
    case ControlKind::Page:
    case ControlKind::Button:
      break;
  }
  return FieldShape::None;
}

FieldValue ReadField(const Form& main, std::string_view control) {
  const MainControl& c = ControlNamed(control);
  FieldValue value;
  switch (ShapeOf(c.kind)) {
    case FieldShape::Text:
      value.text = main.Text(c.name);
      break;
    case FieldShape::Index:
      value.index = main.Index(c.name);
      break;
    case FieldShape::Checked:
      value.checked = main.Checked(c.name);
      break;
    case FieldShape::None:
      break;
  }
  return value;
}

void WriteField(Form& main, std::string_view control, const FieldValue& value) {
  const MainControl& c = ControlNamed(control);
  switch (ShapeOf(c.kind)) {
    case FieldShape::Text:
      main.SetText(c.name, value.text);
      break;
    case FieldShape::Index:
      main.SetIndex(c.name, value.index);
      break;
    case FieldShape::Checked:
      if (c.kind == ControlKind::Check || value.checked) main.SetChecked(c.name, value.checked);
      break;
    case FieldShape::None:
      throw ProgrammingError("no field named " + std::string(control));
  }
}

}  // namespace kanaru
