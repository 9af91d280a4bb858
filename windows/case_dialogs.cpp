#include "windows/case_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>

#include "windows/qt_text.h"
#include "windows/qt_texts.h"

namespace kanaru {

namespace {

QString Filters() { return ToQt(texts::kCaseFileFilter) + QStringLiteral(";;") + ToQt(texts::kAllFilesFilter); }

// Captioned as the program's message boxes are.
QString Title() { return ToQt(texts::kApplicationTitle); }

// はい / いいえ, いいえ by default.
bool AskYesNo(QWidget* parent, const char* name, const QString& question) {
  QMessageBox box(QMessageBox::Question, Title(), question, QMessageBox::NoButton, parent);
  box.setObjectName(QLatin1String(name));
  QPushButton* yes = box.addButton(ToQt(texts::kYes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(ToQt(texts::kNo), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString QtCaseDialogs::OpenFileName(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, ToQt(texts::kOpenCaption), folder, Filters());
}

QString QtCaseDialogs::SaveFileName(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, ToQt(texts::kSaveAsCaption), QFileInfo(suggested).absolutePath(), Filters());
  dialog.setObjectName(QStringLiteral("fmSaveCase"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets the case files' one before the dialog asks whether
  // to replace a file of that name.
  dialog.setDefaultSuffix(ToQt(texts::kCaseFileSuffix));
  dialog.selectFile(QFileInfo(suggested).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  QString name = dialog.selectedFiles().first();
  // A dialog of the desktop may give the name without the extension: it is added here, and a
  // file of that name is replaced only when the user says so.
  if (QFileInfo(name).suffix().isEmpty()) {
    name += QLatin1Char('.') + ToQt(texts::kCaseFileSuffix);
    if (QFileInfo::exists(name) && !AskYesNo(parent, "mbReplaceFile", ToQt(texts::kReplaceFile).arg(name)))
      return {};
  }
  return name;
}

SaveAnswer QtCaseDialogs::AskSaveChanges(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, Title(), ToQt(texts::kSaveChanges), QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("mbSaveChanges"));
  QPushButton* yes = box.addButton(ToQt(texts::kYes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(ToQt(texts::kNo), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(ToQt(texts::kCancel), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return SaveAnswer::Save;
  if (box.clickedButton() == no) return SaveAnswer::Discard;
  return SaveAnswer::Cancel;
}

bool QtCaseDialogs::ConfirmDeletePlan(QWidget* parent, const QString& plan) {
  return AskYesNo(parent, "mbDeletePlan", ToQt(texts::kDeletePlanQuestion).arg(plan));
}

std::optional<QString> QtCaseDialogs::AskPlanName(QWidget* parent, const QString& current) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("fmPlanName"));
  dialog.setWindowTitle(ToQt(texts::kRenamePlanCaption));
  dialog.setLabelText(ToQt(texts::kPlanNameLabel));
  dialog.setTextValue(current);
  dialog.setOkButtonText(ToQt(texts::kOk));
  dialog.setCancelButtonText(ToQt(texts::kCancel));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<CaseDetails> QtCaseDialogs::AskCaseDetails(QWidget* parent, const CaseDetails& current) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("fmCaseDetails"));
  dialog.setWindowTitle(ToQt(texts::kCaseDetailsCaption));
  auto* layout = new QFormLayout(&dialog);
  auto* customer = new QLineEdit(ToQt(current.customer), &dialog);
  customer->setObjectName(QStringLiteral("edCaseCustomer"));
  auto* consultant = new QLineEdit(ToQt(current.consultant), &dialog);
  consultant->setObjectName(QStringLiteral("edCaseConsultant"));
  auto* memo = new QPlainTextEdit(ToQt(current.memo), &dialog);
  memo->setObjectName(QStringLiteral("meCaseMemo"));
  memo->setTabChangesFocus(true);
  layout->addRow(ToQt(texts::kCustomerLabel), customer);
  layout->addRow(ToQt(texts::kConsultantLabel), consultant);
  layout->addRow(ToQt(texts::kMemoLabel), memo);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(ToQt(texts::kOk), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btOk"));
  buttons->addButton(ToQt(texts::kCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  dialog.resize(420, dialog.sizeHint().height());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return CaseDetails{FromQt(customer->text().trimmed()), FromQt(consultant->text().trimmed()),
                     FromQt(memo->toPlainText())};
}

bool QtCaseDialogs::AskChangeForEveryPlan(QWidget* parent, const QString& field) {
  return AskYesNo(parent, "mbChangeForEveryPlan", ToQt(texts::kChangeForEveryPlan).arg(field));
}

}  // namespace kanaru
