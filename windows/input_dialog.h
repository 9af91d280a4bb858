// The property-name prompt of the spreadsheet report (TfmInput) and the report command that shows it.
// The prompt is created for each command, shown modally and destroyed afterwards.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/what_if.h"

class QLineEdit;
class TXlsStringGrid;

namespace kanaru::texts {

inline constexpr std::string_view kInputCaption = "物件名入力";
inline constexpr std::string_view kInputLabel = "Excelｼｰﾄに表示する物件名を入力してください。";
inline constexpr std::string_view kInputOk = "OK";
inline constexpr std::string_view kInputCancel = "ｷｬﾝｾﾙ";
// edHouseName takes at most this many typed characters.
inline constexpr int kHouseNameLimit = 30;

}  // namespace kanaru::texts

class TfmInput : public QDialog {
  Q_OBJECT

 public:
  // `report` writes the report for the name given; `notifier` shows the name check's error box
  // and, as the general error box (RunCommand), any failure that escapes the report.
  TfmInput(QWidget* parent, TXlsStringGrid& grid, kanaru::Notifier& notifier,
           std::function<void(const std::string& name)> report);

  QLineEdit* HouseName() const { return edHouseName_; }

 public slots:
  // A name with a forbidden or a control character shows the error box and keeps the dialog open,
  // the text unchanged. Otherwise the name becomes the grid's SheetName (also when empty), the report runs
  // under the hourglass cursor, and the dialog closes with OK.
  void btOKClick();

 private:
  TXlsStringGrid& grid_;
  kanaru::Notifier& notifier_;
  std::function<void(const std::string&)> report_;
  QLineEdit* edHouseName_;
};

namespace kanaru {

// The command "Excelにｺﾋﾟｰ": the prompt over `parent`, its name filled with InitialHouseName
// (edTatemoName from the button when the options' cbUseTatemo is checked), and on OK the report
// of the case (BuildReport), opened with the program's spreadsheet program (DesktopSpreadsheet), with
// the schedule sheet of `results` (the payment grid's Results(); nullptr for none) under the plan's
// what-if `whatIf` (nullptr for none).
void RunExcelCommand(QWidget* parent, const Form& main, const Form& options, const CaseState& state,
                     TXlsStringGrid& grid, Notifier& notifier, bool from_button,
                     const RepaymentPlan* results = nullptr, const WhatIf* whatIf = nullptr);

}  // namespace kanaru
