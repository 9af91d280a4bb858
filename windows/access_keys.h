// Access keys of a window with a menu bar and buttons. When a button's access key is also a menu
// title's ("返済額計算(&C)" and "計算(&C)"), Qt treats Alt+letter as ambiguous and only moves the
// focus. Here the button wins: its Alt+letter clicks it, whichever of the two Qt hands the key to.
// The menus stay reachable with the mouse, with Alt and the arrow keys, and with F10, which opens
// the first menu. Captions keep their text and their underlined letter.
#pragma once

class QMainWindow;

namespace kanaru {

// Installs the rule on `window`: its buttons as they exist now, its menu bar, and F10.
void GiveButtonsTheirAccessKeys(QMainWindow* window);

}  // namespace kanaru
