#include "windows/exit_checks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "windows/qt_text.h"

namespace kanaru {

// Keeps one mouse press, and the release that follows it, from reaching any widget: a click that
// left a field whose check failed is lost, as the check's message box took it. A press that comes
// instead of the release (the release went to the message box) ends the swallowing and passes.
class ClickSwallower : public QObject {
 public:
  explicit ClickSwallower(QObject* parent) : QObject(parent) {}
  void Start() {
    state_ = State::Press;
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (state_ == State::Press) {
          state_ = State::Release;
          return true;
        }
        Stop();
        return false;
      case QEvent::MouseButtonRelease:
        Stop();
        return true;
      default:
        return false;
    }
  }

 private:
  void Stop() {
    state_ = State::Off;
    qApp->removeEventFilter(this);
  }
  enum class State { Off, Press, Release } state_ = State::Off;
};

ExitChecks::ExitChecks(QObject* parent) : QObject(parent), swallower_(new ClickSwallower(this)) {}

void ExitChecks::Watch(QWidget* field) { field->installEventFilter(this); }

void ExitChecks::Set(std::string_view control, Check check) { checks_[ToQt(control)] = std::move(check); }

bool ExitChecks::Run(QWidget* field) {
  const auto check = checks_.find(field->objectName());
  if (check == checks_.end() || !check->second || checking_) return true;
  checking_ = true;
  const bool passed = check->second();
  checking_ = false;
  if (!passed && OnFailed) OnFailed(field);
  return passed;
}

bool ExitChecks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusOut || checking_) return false;
  auto* field = qobject_cast<QWidget*>(watched);
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  if (!field || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
  if (Run(field)) return false;
  if (reason == Qt::MouseFocusReason) swallower_->Start();
  // With the focus already back in the field, the field must not see the stale focus-out.
  return field->hasFocus();
}

}  // namespace kanaru
