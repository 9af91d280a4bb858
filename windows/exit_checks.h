// The checks run when the user leaves a field: one event filter per window, shared by the main
// window and the options dialog. "Leaving" is a focus move to another control of the program;
// opening the field's own list or switching to another program does not count, nor does a focus
// move caused by a check's own message box.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string_view>

class QWidget;

namespace kanaru {

class ClickSwallower;

class ExitChecks : public QObject {
  Q_OBJECT

 public:
  // A check returns true when the field passed.
  using Check = std::function<bool()>;

  explicit ExitChecks(QObject* parent);

  // Watches `field` (its objectName names its check).
  void Watch(QWidget* field);
  // Registers the check of the field named `control`, replacing any earlier one.
  void Set(std::string_view control, Check check);

  // Runs the check of `field` now, as leaving it would; true when it passed or has no check.
  bool Run(QWidget* field);

  // Run after a failed check, with the field: puts the focus back where the window wants it. When
  // unset, the check itself is expected to have moved the focus.
  std::function<void(QWidget* field)> OnFailed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<QString, Check> checks_;
  bool checking_ = false;
  ClickSwallower* swallower_;
};

}  // namespace kanaru
