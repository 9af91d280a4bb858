#include "windows/input_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "engine/forbidden_chars.h"
#include "export/core/report.h"
#include "windows/desktop_spreadsheet.h"
#include "windows/qt_text.h"
#include "windows/txls_string_grid.h"
#include "windows/edit_limit.h"
#include "windows/qt_form.h"

using kanaru::ToQt;

namespace {

// The hourglass while it lives.
class HourGlass {
 public:
  HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourGlass() { QApplication::restoreOverrideCursor(); }
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace

TfmInput::TfmInput(QWidget* parent, TXlsStringGrid& grid, kanaru::Notifier& notifier,
                   std::function<void(const std::string& name)> report)
    : QDialog(parent), grid_(grid), notifier_(notifier), report_(std::move(report)) {
  setObjectName(QStringLiteral("fmInput"));
  setWindowTitle(ToQt(kanaru::texts::kInputCaption));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(300, 100);
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
  font.setPixelSize(12);
  setFont(font);

  auto* label = new QLabel(ToQt(kanaru::texts::kInputLabel), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(12, 10, 276, 16);

  // The name is to open in the hiragana mode of the input method, but Qt can neither open an input
  // method in a given mode nor start it open: the field leaves the input method as the desktop
  // has it (enabled, in whatever mode the user left it).
  edHouseName_ = new QLineEdit(this);
  edHouseName_->setObjectName(QStringLiteral("edHouseName"));
  edHouseName_->setGeometry(12, 32, 276, 21);
  kanaru::LimitTyping(edHouseName_, kanaru::texts::kHouseNameLimit);

  auto* ok = new QPushButton(ToQt(kanaru::texts::kInputOk), this);
  ok->setObjectName(QStringLiteral("btOK"));
  ok->setDefault(true);
  ok->setGeometry(66, 66, 75, 25);
  connect(ok, &QPushButton::clicked, this, &TfmInput::btOKClick);
  auto* cancel = new QPushButton(ToQt(kanaru::texts::kInputCancel), this);
  cancel->setObjectName(QStringLiteral("btCancel"));
  cancel->setGeometry(159, 66, 75, 25);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  edHouseName_->setFocus();
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TfmInput::btOKClick() {
  const std::string name = kanaru::FromQt(edHouseName_->text());
  if (!kanaru::CheckPropertyName(name, notifier_)) return;
  grid_.SetSheetName(edHouseName_->text());
  {
    HourGlass hourglass;
    kanaru::RunCommand(notifier_, [&] { report_(name); });
  }
  accept();
}

namespace kanaru {

void RunExcelCommand(QWidget* parent, const Form& main, const Form& options, const CaseState& state,
                     TXlsStringGrid& grid, Notifier& notifier, bool from_button, const RepaymentPlan* results,
                     const WhatIf* whatIf) {
  TfmInput prompt(parent, grid, notifier, [&](const std::string& name) {
    const CellFontSpec font = grid.CellFontSpec();
    BuildReport({main, options, state, grid.Cells(), grid.Settings(), font, results, whatIf}, name, notifier,
                DesktopSpreadsheet());
  });
  prompt.HouseName()->setText(ToQt(InitialHouseName(main, options, from_button)));
  prompt.exec();
}

}  // namespace kanaru
