// The form interfaces over real widgets. QtForm finds a window's controls by objectName among the
// root widget's descendants that belong to its window (not inside a dialog it holds): text fields
// (QLineEdit, and QPlainTextEdit for texts of several lines), spin fields (QSpinBox), drop-down lists
// (QComboBox), radio groups (a widget holding a QButtonGroup of its radio buttons), check boxes and
// radio buttons (QAbstractButton), and notebook pages (the pages of a QTabWidget). A name that no
// control of the right kind carries is a programming error and throws ProgrammingError. Spin fields
// take four characters, so a maximum of 0 ("unlimited") lets them hold -999 to 9999.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form.h"
#include "windows/qt_text.h"

class QTabWidget;
class TXlsStringGrid;

namespace kanaru {

// Registers the windows' pictures (":/kanaru/..."); safe to call more than once.
void InitWindowResources();

class QtForm : public Form {
 public:
  // The main window's form knows only the controls of kMainControls, each used as its kind allows.
  explicit QtForm(QWidget* root, bool mainWindow = false) : root_(root), main_window_(mainWindow) {}

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  int Index(std::string_view control) const override;
  void SetIndex(std::string_view control, int index) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  void SetMaximum(std::string_view control, int maximum) override;
  bool Enabled(std::string_view control) const override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void Focus(std::string_view control) override;
  void ShowPage(std::string_view page) override;
  void SetPageVisible(std::string_view page, bool visible) override;
  bool PageVisible(std::string_view page) const override;

  // The control named `control`, of any kind.
  QWidget* Control(std::string_view control) const;

 private:
  template <class T>
  T* Find(std::string_view control) const;
  // The notebook holding `page` as one of its pages.
  static QTabWidget* NotebookOf(QWidget* page);

  QWidget* root_;
  bool main_window_;
  // The window's controls by name, indexed in one walk: they are looked up by name over and over
  // (the start alone sets some hundred), and a search of its own would walk the window each time.
  mutable QHash<QString, QPointer<QWidget>> controls_;
};

// Differences between the main window as built and kMainControls: a control of the table that the
// window lacks or holds as another kind (or with another number of items), and a field of the
// window that the table lacks. Empty when they agree.
std::vector<std::string> CheckMainControls(const QWidget* window);

// Runs a command under the program's general error handling. The general error box, through
// `notifier`, shows the program's own messages only: a ConversionError's text; for exhausted
// memory (std::bad_alloc) msg::kOutOfMemory; for any other failure msg::kUnexpectedFailure, its
// own text logged as "unexpected failure: ..." and never shown. A programming error
// (std::logic_error, ProgrammingError among them, such as a control name the window does not
// know) is logged as "programming error: ..." and shown as msg::kProgramFault, so that the user
// knows the command did not run. True when the command ran to its end.
bool RunCommand(Notifier& notifier, const std::function<void()>& command);
// A field check under the same handling: true when it ran to its end and passed.
bool RunCheck(Notifier& notifier, const std::function<bool()>& check);

// Modal message boxes with a single OK button, captioned with the application title, over
// `parent`.
class QtNotifier : public MessageBoxNotifier {
 public:
  explicit QtNotifier(QWidget* parent = nullptr);
};

// The payment grid interface over the export grid; cell numbering is the grid's own.
class QtPaymentGrid : public PaymentGrid {
 public:
  explicit QtPaymentGrid(TXlsStringGrid* grid) : grid_(grid) {}
  int ColCount() const override;
  void SetColCount(int count) override;
  int RowCount() const override;
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  void SetColWidth(int col, int width) override;
  void SetRowHeight(int row, int height) override;
  int Width() const override;
  int Height() const override;

 private:
  TXlsStringGrid* grid_;
};

}  // namespace kanaru
