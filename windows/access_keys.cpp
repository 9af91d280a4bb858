#include "windows/access_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>

namespace kanaru {

namespace {

// Takes the access-key events of the menu bar and of the buttons and gives a key that belongs to a
// visible, enabled button of the window to that button.
class ButtonAccessKeys : public QObject {
 public:
  explicit ButtonAccessKeys(QMainWindow* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key) {
        button->animateClick();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QMainWindow* window_;
};

}  // namespace

void GiveButtonsTheirAccessKeys(QMainWindow* window) {
  auto* keys = new ButtonAccessKeys(window);
  QMenuBar* bar = window->menuBar();
  bar->installEventFilter(keys);
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) button->installEventFilter(keys);

  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
  QObject::connect(f10, &QShortcut::activated, bar, [bar] {
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
  });
}

}  // namespace kanaru
