// The property-selection dialog 物件選択: a property of the property database and one of its rooms
// are picked and copied into the main window's property conditions. Created for each use, shown
// modally and destroyed. Its rules are TatemoSelection's; this is the widget side.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/form.h"
#include "engine/tatemo.h"

class QComboBox;

namespace kanaru {

// The dialog's lists over its QComboBox children, by objectName.
class QtTatemoForm : public TatemoForm {
 public:
  explicit QtTatemoForm(QWidget* root) : root_(root) {}
  int Index(std::string_view list) const override;
  std::string Text(std::string_view list) const override;
  void AddItem(std::string_view list, std::string_view item) override;
  void Clear(std::string_view list) override;

 private:
  QComboBox* List(std::string_view list) const;
  QWidget* root_;
};

}  // namespace kanaru

class TfmTatemo : public QDialog {
  Q_OBJECT

 public:
  // Creates the dialog and fills the property list (FormCreate) from the folder of the options'
  // edTatemoDir. `main` receives the chosen property and room; `notifier` shows the dialog's own
  // message and, as the general error box, the failures of its handlers (after a failure while
  // filling the list the dialog still opens with the properties listed before it). `read` reads the
  // database's files. All outlive the dialog.
  TfmTatemo(kanaru::Form& main, const kanaru::Form& options, kanaru::Notifier& notifier,
            kanaru::TatemoFileReader read, QWidget* parent = nullptr);

  const std::vector<std::string>& PropertyKeys() const { return selection_.PropertyKeys(); }

 public slots:
  void coTatemoChange();
  void btOKClick();

 private:
  void FormCreate();

  kanaru::Form& main_;
  kanaru::Notifier& notifier_;
  kanaru::QtTatemoForm lists_;
  kanaru::TatemoSelection selection_;
};
