// Windows that live beside the main window rather than above it (the schedule, the plan
// comparison, the help): an ordinary top-level window of the desktop, with its own minimise and
// maximise buttons, that the main window can cover and that the window manager stacks like any
// other. The widget keeps its parent, which owns it and closes it with the program, but the
// platform window is no transient of the parent's, so that no window manager keeps it on top.
#pragma once

class QWidget;

namespace kanaru {

// Makes `window` such a window; call before it is first shown.
void MakeOrdinaryWindow(QWidget* window);

}  // namespace kanaru
