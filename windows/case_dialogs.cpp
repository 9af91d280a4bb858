#include "windows/case_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "export/qt_text.h"
#include "windows/qt_texts.h"

namespace kanaru {

namespace {

QString Filters() { return ToQt(texts::kCaseFileFilter) + QStringLiteral(";;") + ToQt(texts::kAllFilesFilter); }

QString Title() { return ToQt(texts::kMainCaption); }

}  // namespace

QString QtCaseDialogs::OpenFileName(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, ToQt(texts::kOpenCaption), folder, Filters());
}

QString QtCaseDialogs::SaveFileName(QWidget* parent, const QString& suggested) {
  QString name = QFileDialog::getSaveFileName(parent, ToQt(texts::kSaveAsCaption), suggested, Filters());
  // A name typed without an extension gets the case files' one.
  if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
    name += QLatin1Char('.') + ToQt(texts::kCaseFileSuffix);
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
  QMessageBox box(QMessageBox::Question, Title(), ToQt(texts::kDeletePlanQuestion).arg(plan), QMessageBox::NoButton,
                  parent);
  box.setObjectName(QStringLiteral("mbDeletePlan"));
  QPushButton* yes = box.addButton(ToQt(texts::kYes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(ToQt(texts::kNo), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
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

}  // namespace kanaru
