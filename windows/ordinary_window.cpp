#include "windows/ordinary_window.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace kanaru {

namespace {

// Qt makes every top-level widget with a parent a transient of the parent's window when it creates
// the platform window; a show event comes after that creation and before the window is mapped,
// so the hint is taken back there, on every show.
class NoTransientParent : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle()) handle->setTransientParent(nullptr);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void MakeOrdinaryWindow(QWidget* window) {
  window->setWindowFlags(Qt::Window);
  window->installEventFilter(new NoTransientParent(window));
}

}  // namespace kanaru
