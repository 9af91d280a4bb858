// The options dialog (objectName "fmOption"): the 25 interest rates, the figures of the purchase
// costs, the options of the loan-amount calculation, what is saved at close, the use of the
// property database, and the consultant's details and the note of the hand-out. It lives for the whole run and its fields are the live store of these
// settings: other code reads them by control name (a Form over this widget tree).
//
// The settings file is reached through hooks, so this class holds no file logic:
//   OnLoadSettings   fills the fields from the file; run by FormCreate and by Cancel (button or Esc)
//   OnSaveSettings   writes the fields to the file; run by OK (button or Enter)
// Both report their own failures; the dialog closes after OK whether the save succeeded or not.
// The program sets the hooks, the main window's form (SetMainForm) and, if it wants other message
// boxes than the default ones, a notifier (SetNotifier), and then calls FormCreate once.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/form.h"
#include "windows/qt_form.h"

class QLineEdit;
class QStatusBar;
class QTabWidget;
class QPushButton;

namespace kanaru {
class ExitChecks;
}

class TfmOption : public QDialog {
  Q_OBJECT

 public:
  explicit TfmOption(QWidget* parent = nullptr);
  ~TfmOption() override;

  std::function<void()> OnLoadSettings;
  std::function<void()> OnSaveSettings;
  // The folder dialog of bbSelectDir: gets the folder to start at, returns the chosen folder or ""
  // when the user cancels. Defaults to QFileDialog::getExistingDirectory.
  std::function<QString(const QString& start)> OnChooseDirectory;

  // The main window's fields, changed by OK; without one OK leaves the main window alone.
  void SetMainForm(kanaru::Form* main) { main_form_ = main; }
  // Where the rate check's warnings go; nullptr restores the default message boxes.
  void SetNotifier(kanaru::Notifier* notifier);

  // Creation: loads the settings and makes "公庫金利" the current page.
  void FormCreate();

  void setVisible(bool visible) override;

  // The dialog's fields by control name.
  kanaru::Form& Fields() { return form_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AddPages();
  QWidget* Page(int index) const;
  void BuildRatePages();
  void BuildCostPage();
  void BuildPropertyPage();
  void BuildHandoutPage();
  QLineEdit* FocusedRateBox() const;
  // Puts the focus back into a box after a failed rate check (CheckRateBox, run when the box is
  // left); the box's page becomes current first.
  void FocusBack(QWidget* box);

  void btOKClick();
  void btCancelClick();
  void bbSelectDirClick();

  QTabWidget* pcOption_ = nullptr;
  QPushButton* btOK_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QStatusBar* sbOption_ = nullptr;
  std::vector<QLineEdit*> rate_boxes_;
  kanaru::QtForm form_;
  kanaru::Form* main_form_ = nullptr;
  kanaru::Notifier* notifier_ = nullptr;
  std::unique_ptr<kanaru::Notifier> default_notifier_;
  kanaru::ExitChecks* exit_checks_ = nullptr;
};
