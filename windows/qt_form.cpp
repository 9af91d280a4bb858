#include "windows/qt_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <new>

#include "engine/errors.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "windows/txls_string_grid.h"
#include "windows/qt_texts.h"

static void InitKanaruQrc() { Q_INIT_RESOURCE(kanaru); }

namespace kanaru {

void InitWindowResources() {
  static const bool done = (InitKanaruQrc(), true);
  (void)done;
}

namespace {

QButtonGroup* RadioGroup(QWidget* widget) {
  return widget ? widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// An unlimited spin field holds whatever four characters make: nothing typed is brought inside a
// range when the field is left.
constexpr int kUnlimitedSpin = 9999;
constexpr int kUnlimitedSpinMinimum = -999;

// The line edit inside a spin field, which holds whatever the user typed.
QLineEdit* SpinText(QSpinBox* spin) { return spin->findChild<QLineEdit*>(); }

// Every named widget among the descendants of `root` that belong to root's window (other windows
// held by it, dialogs created with it as parent, and their controls are left out), each name with
// the first widget carrying it: a level's widgets before those inside them.
void IndexWindow(const QWidget* root, QHash<QString, QPointer<QWidget>>& index) {
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow() || widget->objectName().isEmpty()) continue;
    if (!index.contains(widget->objectName())) index.insert(widget->objectName(), widget);
  }
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isWindow()) IndexWindow(widget, index);
  }
}

}  // namespace

QWidget* QtForm::Control(std::string_view control) const {
  if (main_window_ && !FindMainControl(control)) throw ProgrammingError("no control named " + std::string(control));
  const QString name = ToQt(control);
  // The window's controls are indexed once and again whenever a name is not found as it was: a
  // control deleted, renamed or moved to another window, or one made since.
  const auto valid = [&](const QWidget* widget) {
    return widget && widget->objectName() == name && widget->window() == root_->window();
  };
  QWidget* widget = controls_.value(name);
  if (!valid(widget)) {
    controls_.clear();
    IndexWindow(root_, controls_);
    widget = controls_.value(name);
    if (!valid(widget)) throw ProgrammingError("no control named " + std::string(control));
  }
  return widget;
}

template <class T>
T* QtForm::Find(std::string_view control) const {
  T* widget = qobject_cast<T*>(Control(control));
  if (!widget) throw ProgrammingError("control " + std::string(control) + " is not of the kind used");
  return widget;
}

std::string QtForm::Text(std::string_view control) const {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return FromQt(edit->text());
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) return FromQt(SpinText(spin)->text());
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return FromQt(memo->toPlainText());
  throw ProgrammingError("control " + std::string(control) + " has no text");
}

void QtForm::SetText(std::string_view control, std::string_view text) {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(ToQt(text));
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    bool ok = false;
    const int value = ToQt(text).toInt(&ok);
    if (ok && value >= spin->minimum() && value <= spin->maximum())
      spin->setValue(value);
    else
      SpinText(spin)->setText(ToQt(text));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->setPlainText(ToQt(text));
  } else {
    throw ProgrammingError("control " + std::string(control) + " has no text");
  }
}

int QtForm::Index(std::string_view control) const {
  QWidget* widget = Control(control);
  if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentIndex();
  if (QButtonGroup* group = RadioGroup(widget)) {
    const auto buttons = group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) return i;
    return -1;
  }
  throw ProgrammingError("control " + std::string(control) + " has no item index");
}

void QtForm::SetIndex(std::string_view control, int index) {
  QWidget* widget = Control(control);
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    list->setCurrentIndex(index < list->count() ? index : -1);
    return;
  }
  QButtonGroup* group = RadioGroup(widget);
  if (!group) throw ProgrammingError("control " + std::string(control) + " has no item index");
  const auto buttons = group->buttons();
  if (index >= 0 && index < buttons.size()) {
    buttons[index]->setChecked(true);
  } else if (QAbstractButton* checked = group->checkedButton()) {
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
  }
}

bool QtForm::Checked(std::string_view control) const { return Find<QAbstractButton>(control)->isChecked(); }

void QtForm::SetChecked(std::string_view control, bool checked) {
  QAbstractButton* button = Find<QAbstractButton>(control);
  if (!checked && button->autoExclusive() && button->isChecked()) {
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  } else {
    button->setChecked(checked);
  }
}

void QtForm::SetMaximum(std::string_view control, int maximum) {
  QSpinBox* spin = Find<QSpinBox>(control);
  // A new bound leaves the field's text alone, even above the bound: the value is brought inside
  // it only when the user leaves the field. Unlimited spin buttons stop where the field's four
  // digits end.
  const QString text = SpinText(spin)->text();
  if (maximum == 0)
    spin->setRange(kUnlimitedSpinMinimum, kUnlimitedSpin);
  else
    spin->setRange(0, maximum);
  if (SpinText(spin)->text() != text) SpinText(spin)->setText(text);
}

bool QtForm::Enabled(std::string_view control) const { return Control(control)->isEnabledTo(root_); }

void QtForm::SetEnabled(std::string_view control, bool enabled) { Control(control)->setEnabled(enabled); }

QTabWidget* QtForm::NotebookOf(QWidget* page) {
  for (QWidget* up = page ? page->parentWidget() : nullptr; up; up = up->parentWidget()) {
    if (auto* notebook = qobject_cast<QTabWidget*>(up)) return notebook->indexOf(page) >= 0 ? notebook : nullptr;
  }
  return nullptr;
}

void QtForm::Focus(std::string_view control) {
  QWidget* widget = Control(control);
  for (QWidget* child = widget; child && child != root_; child = child->parentWidget()) {
    if (QTabWidget* notebook = NotebookOf(child)) notebook->setCurrentWidget(child);
  }
  widget->setFocus(Qt::OtherFocusReason);
}

void QtForm::ShowPage(std::string_view page) {
  QWidget* widget = Control(page);
  QTabWidget* notebook = NotebookOf(widget);
  if (!notebook) throw ProgrammingError(std::string(page) + " is not a notebook page");
  notebook->setCurrentWidget(widget);
}

void QtForm::SetPageVisible(std::string_view page, bool visible) {
  QWidget* widget = Control(page);
  QTabWidget* notebook = NotebookOf(widget);
  if (!notebook) throw ProgrammingError(std::string(page) + " is not a notebook page");
  notebook->setTabVisible(notebook->indexOf(widget), visible);
}

bool QtForm::PageVisible(std::string_view page) const {
  QWidget* widget = Control(page);
  QTabWidget* notebook = NotebookOf(widget);
  if (!notebook) throw ProgrammingError(std::string(page) + " is not a notebook page");
  return notebook->isTabVisible(notebook->indexOf(widget));
}

std::vector<std::string> CheckMainControls(const QWidget* window) {
  std::vector<std::string> problems;
  QHash<QString, QPointer<QWidget>> controls;
  IndexWindow(window, controls);
  for (const MainControl& c : kMainControls) {
    const std::string name(c.name);
    QWidget* widget = controls.value(ToQt(c.name));
    if (!widget) {
      problems.push_back("no control named " + name);
      continue;
    }
    bool kind = false;
    int items = 0;
    switch (c.kind) {
      case ControlKind::Text:
        kind = qobject_cast<QLineEdit*>(widget);
        break;
      case ControlKind::Spin:
        kind = qobject_cast<QSpinBox*>(widget);
        break;
      case ControlKind::List:
        if (auto* list = qobject_cast<QComboBox*>(widget)) kind = true, items = list->count();
        break;
      case ControlKind::Radios:
        if (QButtonGroup* group = RadioGroup(widget)) kind = true, items = static_cast<int>(group->buttons().size());
        break;
      case ControlKind::Check:
        kind = qobject_cast<QCheckBox*>(widget);
        break;
      case ControlKind::Radio:
        kind = qobject_cast<QRadioButton*>(widget);
        break;
      case ControlKind::Button:
        kind = qobject_cast<QPushButton*>(widget);
        break;
      case ControlKind::Page:
        kind = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr);
        break;
    }
    if (!kind) problems.push_back("control " + name + " is not of the kind of the table");
    if (kind && items != c.items) problems.push_back("control " + name + " has another number of items");
  }
  for (auto it = controls.begin(); it != controls.end(); ++it) {
    QWidget* widget = it.value();
    if (it.key().startsWith(QLatin1String("qt_"))) continue;  // the parts Qt's own widgets are made of
    const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                       qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
                       qobject_cast<QSpinBox*>(widget) || RadioGroup(widget);
    if (field && !FindMainControl(FromQt(it.key()))) problems.push_back("field " + FromQt(it.key()) + " is not in the table");
  }
  return problems;
}

bool RunCommand(Notifier& notifier, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const ConversionError& error) {
    notifier.Error(error.what());
  } catch (const std::logic_error& error) {
    qWarning("programming error: %s", error.what());
    notifier.Error(msg::kProgramFault);
  } catch (const std::bad_alloc&) {
    notifier.Error(msg::kOutOfMemory);
  } catch (const std::exception& error) {
    qWarning("unexpected failure: %s", error.what());
    notifier.Error(msg::kUnexpectedFailure);
  }
  return false;
}

bool RunCheck(Notifier& notifier, const std::function<bool()>& check) {
  bool passed = false;
  return RunCommand(notifier, [&] { passed = check(); }) && passed;
}

QtNotifier::QtNotifier(QWidget* parent) : MessageBoxNotifier(parent, ToQt(texts::kApplicationTitle)) {}

int QtPaymentGrid::ColCount() const { return grid_->ColCount(); }
void QtPaymentGrid::SetColCount(int count) { grid_->SetColCount(count); }
int QtPaymentGrid::RowCount() const { return grid_->RowCount(); }
std::string QtPaymentGrid::Cell(int col, int row) const { return FromQt(grid_->Cell(col, row)); }
void QtPaymentGrid::SetCell(int col, int row, std::string_view text) { grid_->SetCell(col, row, ToQt(text)); }
void QtPaymentGrid::SetColWidth(int col, int width) { grid_->SetColWidth(col, width); }
void QtPaymentGrid::SetRowHeight(int row, int height) { grid_->SetRowHeight(row, height); }
int QtPaymentGrid::Width() const { return grid_->width(); }
int QtPaymentGrid::Height() const { return grid_->height(); }

}  // namespace kanaru
