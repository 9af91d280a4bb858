// Drop-down lists that open below their field with at most a given number of items in view and
// scroll the rest, also in styles whose popup would otherwise list every item around the current
// one.
#pragma once

class QComboBox;

namespace kanaru {

// Marks the list; the application takes the style that answers for marked lists, when it has not
// yet.
void DropDownRows(QComboBox* list, int rows);

// The application takes that style now: taken before the widgets are made, it costs nothing;
// taken later, every widget made until then is polished again.
void UseDropDownStyle();

}  // namespace kanaru
