// Drop-down lists that open below their field with at most a given number of items in view and
// scroll the rest, also in styles whose popup would otherwise list every item around the current
// one.
#pragma once

class QComboBox;

namespace kanaru {

void DropDownRows(QComboBox* list, int rows);

}  // namespace kanaru
