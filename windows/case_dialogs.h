// The questions the case-file commands ask the user: which file to open, where to save, whether to
// save unsaved changes, whether to delete a plan, a plan's new name. The main window asks through
// this interface, so that tests can answer in place of the user.
#pragma once

#include <QString>
#include <optional>

#include "settings/case_file.h"

class QWidget;

namespace kanaru {

enum class SaveAnswer { Save, Discard, Cancel };

// The folder the file dialogs start in when there is no file yet: the user's documents folder
// where it exists, else the home folder.
QString DocumentsFolder();

class CaseDialogs {
 public:
  virtual ~CaseDialogs() = default;
  // The case file to open, starting in `folder`; empty when the user cancels.
  virtual QString OpenFileName(QWidget* parent, const QString& folder) = 0;
  // The file to save to, starting from `suggested`; empty when the user cancels. The file
  // dialog itself asks before an existing file is replaced.
  virtual QString SaveFileName(QWidget* parent, const QString& suggested) = 0;
  // "変更を保存しますか？" with はい / いいえ / ｷｬﾝｾﾙ.
  virtual SaveAnswer AskSaveChanges(QWidget* parent) = 0;
  // Whether to delete the plan named `plan`.
  virtual bool ConfirmDeletePlan(QWidget* parent, const QString& plan) = 0;
  // The plan's new name, starting from `current`; nullopt when the user cancels.
  virtual std::optional<QString> AskPlanName(QWidget* parent, const QString& current) = 0;
  // The case's customer, consultant and note, starting from `current`; nullopt when the user cancels.
  virtual std::optional<CaseDetails> AskCaseDetails(QWidget* parent, const CaseDetails& current) = 0;
  // Whether the change of the field labelled `field` is for every plan of the case (はい) or for
  // the plan shown only (いいえ).
  virtual bool AskChangeForEveryPlan(QWidget* parent, const QString& field) = 0;
};

// The program's own dialogs: Qt's file dialogs filtered on case files, message boxes and an
// input dialog captioned as the window's texts give them.
class QtCaseDialogs : public CaseDialogs {
 public:
  QString OpenFileName(QWidget* parent, const QString& folder) override;
  QString SaveFileName(QWidget* parent, const QString& suggested) override;
  SaveAnswer AskSaveChanges(QWidget* parent) override;
  bool ConfirmDeletePlan(QWidget* parent, const QString& plan) override;
  std::optional<QString> AskPlanName(QWidget* parent, const QString& current) override;
  // The dialog "ｹｰｽ情報": edCaseCustomer, edCaseConsultant, meCaseMemo, OK and ｷｬﾝｾﾙ.
  std::optional<CaseDetails> AskCaseDetails(QWidget* parent, const CaseDetails& current) override;
  bool AskChangeForEveryPlan(QWidget* parent, const QString& field) override;
};

}  // namespace kanaru
