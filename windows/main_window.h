// The main window: the case's fields, the payment grid, the summary boxes, the buttons and the
// menus. Every field's objectName is its control name, and the commands reach the fields through
// MainForm() by those names. Handlers are named after their control and event; a handler runs its
// command and shows an uncaught failure (ConversionError or any other exception) in the general
// error box.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

#include "engine/what_if.h"
#include "windows/qt_form.h"

class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class TXlsStringGrid;
class TfmCompare;
class TfmOption;
class TfmSchedule;
class TfmFindPlans;

namespace kanaru {
class CaseDialogs;
class CaseDocument;
class ExitChecks;
}

namespace kanaru {

struct CaseState;
struct HandoutDocument;
struct RepaymentPlan;
struct ParameterTables;

// Writes the hint under the pointer into the status bar of the window it belongs to: the status
// tip or else the tooltip of the control, or of its nearest parent that has one, or nothing (the
// bar is cleared). A window
// without a status bar shows nothing. Menu items reach the status bar through their status tips.
class HintHandler : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The hint shown for `widget`.
  static QString HintOf(const QWidget* widget);
};

// The main window's font: IPAGothic of 12 pixels. The started program makes it the application's
// font too, before its first window.
QFont MainWindowFont();

}  // namespace kanaru

class TfmMain : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window (FormCreate): the case's loan amounts become 0, the parameter tables are read
  // from the settings file in the current directory (a read failure shows its error box through
  // `notifier`, or a message box when it is nullptr, and the window opens all the same), the
  // notebooks open on "物件" and "借入額", the grid gets the normal layout, and the hint handler is
  // installed for the whole application. `state`, `tables` and `notifier` outlive the window.
  TfmMain(kanaru::CaseState& state, kanaru::ParameterTables& tables, kanaru::Notifier* notifier = nullptr,
          QWidget* parent = nullptr);
  ~TfmMain() override;

  // The options dialog, created after this window and living as long; the options command shows
  // it and the calculations read its fields by name.
  void SetOptionDialog(QDialog* dialog);
  QDialog* OptionDialog() const { return option_dialog_; }

  kanaru::Form& MainForm() { return form_; }
  kanaru::Form& OptionForm();
  kanaru::PaymentGrid& Grid() { return grid_adapter_; }
  TXlsStringGrid* PaymentGridWidget() const { return sgPayment_; }
  // Every message of the window's commands goes through this notifier; nullptr restores the
  // message boxes.
  void SetNotifier(kanaru::Notifier* notifier);
  kanaru::Notifier& Messages() { return *notifier_; }

  // The what-if of the plan in the window (rate changes and prepayments, as the schedule window
  // edits them). Setting it shows it in an open schedule window.
  const kanaru::WhatIfRows& PlanWhatIf() const { return what_if_; }
  void SetPlanWhatIf(kanaru::WhatIfRows whatIf);

  // The case the window holds: its plans, the plan shown, its file.
  const kanaru::CaseDocument& Case() const { return *case_; }
  // Opens the case file `path` on its selected plan, without asking about unsaved changes: the
  // plan goes into the window as the saved case conditions are restored, then its loan amounts
  // and purchase costs; the results are cleared. A file that cannot be read or is not a case file
  // shows an error box naming it and changes nothing. True when opened.
  bool OpenCase(const QString& path);
  // Shows plan n (1-based) of the case, keeping the window's fields in the current plan first, as
  // choosing miPlanN does.
  void ChoosePlan(int plan);
  // The questions of the case-file commands go through `dialogs`; nullptr restores the program's.
  void SetCaseDialogs(kanaru::CaseDialogs* dialogs);
  // The file of recently used case files: "kanaru/recent-files" in the user's data folder
  // ($XDG_DATA_HOME, normally ~/.local/share).
  static QString RecentFilesPath();
  // The plan comparison window while it is open.
  TfmCompare* CompareWindow() const;

  // Registers the check run when the user leaves the field `control` (a text, spin or list field)
  // for another control of the program. Opening the field's own list and switching to another
  // program do not count as leaving it.
  // The check returns true when the field passed; after a failure it has put the focus back, and a
  // mouse click that left the field is lost.
  void SetExitCheck(std::string_view control, std::function<bool()> check);

  // The file dialog of miSaveHandout: gets the proposed path, returns the path chosen or "" when
  // the user cancels. Defaults to QFileDialog::getSaveFileName.
  std::function<QString(const QString& proposed)> OnChooseHandoutFile;

  // The hand-out of the case: the customer's name, today's date, the options' consultant details
  // and note; the page of the plan shown as the window shows it (its fields, the payment grid and
  // the schedule of the grid's results); with several plans, the comparison page first and the
  // page of each other plan as the comparison computes it. A schedule beyond the range of money
  // throws ConversionError.
  kanaru::HandoutDocument Handout();

 public slots:
  void btCalcLoanClick();
  void miLoanClick();
  void miRecalcLoanClick();
  void btCalcClick();
  void miPaymentClick();
  void miScheduleClick();
  void miFindPlansClick();
  void btExcelClick();
  void miExcelClick();
  // The hand-out's print preview, with the printer choice.
  void miPrintHandoutClick();
  // The hand-out as a PDF file: asks for the file's name (proposed from the customer's or the
  // property's name), refuses a name with a character file names may not hold (and asks again),
  // and writes the file; a failure is shown with the file's name.
  void miSaveHandoutClick();
  void miCopyClipboardClick();
  void btExitClick();
  void miExitClick();
  void miOptionClick();
  void miContentClick();
  void miAboutClick();
  void btSelectTatemoClick();
  void miClearHouseTermClick();
  void miClearPurchaserClick();
  void miClearLoanClick();
  void miClearLoanPlanClick();
  void miClearBonusPlanClick();
  void miClearOtherPriceClick();
  void miClearResultClick();
  void miNewClick();
  void miOpenClick();
  void miSaveClick();
  void miSaveAsClick();
  void miAddPlanClick();
  void miRenamePlanClick();
  // The case's customer, consultant and note ("ｹｰｽ情報"): shown in the caption and on the hand-out.
  void miCaseDetailsClick();
  void miDeletePlanClick();
  void miComparePlansClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  // Sets the window font, then makes the payment grid: every widget is made after the window font,
  // so that no other font face is loaded for it.
  TXlsStringGrid* CreatePaymentGrid();
  void BuildWindow();
  void BuildMenus();
  void InstallExitFilter();
  // The exit checks of the amount and bonus fields, edAge and edTatemoName.
  void InstallInputRules();
  // Connects the reactions of the check boxes, radio buttons and lists: the attached-loan buttons,
  // cbOtherPriceAuto, the step options, rgAnnuity (toggled), coFloorSpace, the priority lists and
  // coLoanPeriod (activated).
  void ConnectReactions();
  // Draws edOtherPrice as its enabled state asks: the inactive-caption colour while disabled.
  void PaintOtherPrice();
  void RunClear(std::string_view menuItem);
  // The schedule item and window and the hand-out items follow the grid's results: enabled exactly
  // while it holds those of a successful calculation and no input has changed since.
  void FollowResults();
  // An input of the results shown changed: until the next calculation the results are marked as
  // from before the change, and the schedule and the hand-out are disabled.
  void ResultsInputChanged();
  void ShowResultsState();
  // Runs a command under the general error handling (kanaru::RunCommand); true when it ran to its end.
  bool RunCommand(const std::function<void()>& command);

  // Case files and plans (main_window_case.cpp).
  // Every change of a field of the case: the caption and the comparison follow.
  void WatchCaseFields();
  void CaseFieldChanged();
  // The property's and the purchaser's fields are the customer's, not a plan's: when the user
  // changes one in a case of several plans, the window asks once per field, for as long as the case
  // is open, whether the change is for every plan, and puts it into them when it is.
  void WatchSharedFields();
  void SharedFieldChanged(std::string_view control);
  // The changes of `controls` as one: asked once under `key` (a control's name), with `label`.
  void SharedFieldsChanged(std::string_view key, const QString& label, const std::vector<std::string_view>& controls);
  // The change typed into the shared field that has the focus, as leaving it would count it: the
  // case's commands take it before they keep or switch plans.
  void CommitSharedField();
  // Puts plan n of the case into the window: every field back to the window's built state, the
  // options' rates from the settings file and the plan's own, the plan as the saved case conditions
  // are restored, its loan amounts and purchase costs; the grid in its normal layout, no results.
  void PutPlanIntoWindow(int plan);
  // The options' rate boxes: the settings' own rates (as the boxes held them before a plan's own
  // rates replaced them), then, with `plan` and where it has a "金利" section, that plan's rates.
  void UseRatesOf(int plan);
  // The options dialog shows and saves the settings' own rates; the shown plan's own rates come
  // back when it closes, and the comparison follows what it changed.
  void ShowOptions();
  // The case has unsaved changes the user is asked about: a case with a file or several plans.
  bool AsksToSave() const;
  // Asks about unsaved changes when there are any; true when the command may go on.
  bool MaybeSave();
  // Saves to the case's file, or asks for one when it has none. True when saved.
  bool SaveCase();
  bool SaveCaseAs();
  bool SaveCaseTo(const QString& path);
  void OpenRecent(const QString& path);
  void RememberRecent(const QString& path, bool used);
  void UpdateCaseCommands();
  void UpdateCaption();
  void UpdateRecentMenu();
  void UpdatePlanMenu();
  void RefreshCompare();
  // Adds the plans the search window found, each named "最適n", after the case's plans; the shown
  // plan stays shown. Refuses them all with a message when the case cannot hold them.
  bool AddFoundPlans(const std::vector<const kanaru::Form*>& plans);
  kanaru::CaseDialogs& Dialogs();

  kanaru::CaseState& state_;
  kanaru::ParameterTables& tables_;
  kanaru::QtForm form_;
  std::unique_ptr<kanaru::QtForm> option_form_;
  TXlsStringGrid* sgPayment_ = nullptr;
  kanaru::QtPaymentGrid grid_adapter_;
  kanaru::QtNotifier own_notifier_;
  kanaru::Notifier* notifier_;
  QPointer<QDialog> option_dialog_;
  kanaru::HintHandler* hint_handler_ = nullptr;
  kanaru::ExitChecks* exit_checks_ = nullptr;
  // The schedule window while it is open; it follows the grid's results after every command.
  QPointer<TfmSchedule> schedule_;
  kanaru::WhatIfRows what_if_;

  // The folder the last hand-out was saved in; empty until then.
  QString handout_folder_;
  // The search window while it is open.
  QPointer<TfmFindPlans> find_plans_;

  std::unique_ptr<kanaru::CaseDocument> case_;
  std::unique_ptr<kanaru::CaseDialogs> own_dialogs_;
  kanaru::CaseDialogs* dialogs_ = nullptr;
  // True while the program puts a plan into the window: its field changes are no edits.
  bool filling_ = false;
  // The results the window last followed, and whether an input has changed since they were computed.
  std::shared_ptr<const kanaru::RepaymentPlan> followed_results_;
  bool results_stale_ = false;
  QLabel* laStaleResults_ = nullptr;
  // The text fields of the property and the purchaser, with their control names.
  std::vector<std::pair<QLineEdit*, std::string_view>> shared_edits_;
  // Every field of the property and the purchaser, in the control table's order.
  std::vector<std::string_view> shared_fields_;
  // The rate boxes' texts while the shown plan's own rates stand in them.
  std::optional<std::vector<std::string>> settings_rates_;
  QMenu* recent_menu_ = nullptr;
  QMenu* plan_menu_ = nullptr;
  QPointer<TfmCompare> compare_;
  // Edits reach an open comparison window once typing pauses.
  QTimer* compare_timer_ = nullptr;
};

namespace kanaru {

// Background of a text field disabled by a reaction: the Windows system colour of inactive
// window captions.
inline constexpr QRgb kInactiveCaptionColour = qRgb(191, 205, 219);

}  // namespace kanaru
