#include "windows/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/allocation.h"
#include "engine/repayment_plan.h"
#include "engine/case_state.h"
#include "engine/clear.h"
#include "calc/handout.h"
#include "engine/errors.h"
#include "engine/forbidden_chars.h"
#include "engine/input_reactions.h"
#include "engine/input_rules.h"
#include "engine/parameter_tables.h"
#include "engine/payment_table.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "settings/tatemo_file.h"
#include "windows/txls_string_grid.h"
#include "handout/handout_painter.h"
#include "handout/handout_pdf.h"
#include "settings/case_document.h"
#include "settings/settings_file.h"
#include "windows/about.h"
#include "windows/case_dialogs.h"
#include "windows/compare_window.h"
#include "windows/exit_checks.h"
#include "windows/handout_print.h"
#include "windows/find_plans_window.h"
#include "windows/help_window.h"
#include "windows/schedule_window.h"
#include "windows/input_dialog.h"
#include "windows/qt_texts.h"
#include "windows/tatemo_dialog.h"

using kanaru::ToQt;

namespace kanaru {

QString HintHandler::HintOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (!w->statusTip().isEmpty()) return w->statusTip();
    if (!w->toolTip().isEmpty()) return w->toolTip();
  }
  return {};
}

bool HintHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Enter && event->type() != QEvent::Leave) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  QWidget* window = widget->window();
  auto* bar = window->findChild<QStatusBar*>();
  if (!bar) return false;
  // Entering a control shows its hint; leaving it shows the hint of the parent it returns to (a
  // sibling's Enter follows and replaces it), leaving the window clears the bar.
  const QWidget* under = event->type() == QEvent::Enter ? widget : (widget->isWindow() ? nullptr : widget->parentWidget());
  const QString hint = under ? HintOf(under) : QString();
  if (hint.isEmpty())
    bar->clearMessage();
  else
    bar->showMessage(hint);
  return false;
}

}  // namespace kanaru

TfmMain::TfmMain(kanaru::CaseState& state, kanaru::ParameterTables& tables, kanaru::Notifier* notifier,
                 QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      tables_(tables),
      form_(this, true),
      sgPayment_(CreatePaymentGrid()),
      grid_adapter_(sgPayment_),
      own_notifier_(this),
      notifier_(notifier ? notifier : &own_notifier_) {
  setObjectName(QStringLiteral("fmMain"));
  kanaru::InitWindowResources();
  case_ = std::make_unique<kanaru::CaseDocument>();
  BuildWindow();
  BuildMenus();
  InstallExitFilter();
  InstallInputRules();
  ConnectReactions();
#ifndef QT_NO_DEBUG
  // The tests check the window against the table of its controls; a debug build says it at once.
  for (const std::string& problem : kanaru::CheckMainControls(this)) qWarning("programming error: %s", problem.c_str());
#endif
  FormCreate();
  // The case the program starts with has no file: the conditions restored are its one plan.
  case_->Shown(form_, what_if_);
  WatchCaseFields();
  WatchSharedFields();
  UpdateCaption();
}

TfmMain::~TfmMain() {
  if (hint_handler_) qApp->removeEventFilter(hint_handler_);
  // Closing and hiding the fields while the window is taken down still reports changes (a spin
  // field losing the focus): the window's members are gone by then, so nothing may react.
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

void TfmMain::FormCreate() {
  kanaru::ClearLoanAmounts(state_);
  RunCommand([this] {
    kanaru::LoadParameterTables(tables_, *notifier_, [this](const kanaru::IniFile& file) {
      kanaru::RestoreCaseConditions(file, form_, state_);
    });
  });
  form_.ShowPage("tsHouseTerm");
  form_.ShowPage("tsLoanPlan");
  kanaru::SetNormalLayout(grid_adapter_);
  hint_handler_ = new kanaru::HintHandler(this);
  qApp->installEventFilter(hint_handler_);
}

void TfmMain::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TfmMain::FormClose() {
  RunCommand([this] { kanaru::SaveCaseConditions(form_, OptionForm(), *notifier_); });
}

void TfmMain::SetOptionDialog(QDialog* dialog) {
  option_dialog_ = dialog;
  option_form_ = dialog ? std::make_unique<kanaru::QtForm>(dialog) : nullptr;
}

kanaru::Form& TfmMain::OptionForm() {
  if (!option_form_) throw kanaru::ProgrammingError("the options dialog does not exist");
  return *option_form_;
}

void TfmMain::SetNotifier(kanaru::Notifier* notifier) { notifier_ = notifier ? notifier : &own_notifier_; }

void TfmMain::SetExitCheck(std::string_view control, std::function<bool()> check) {
  exit_checks_->Set(control, [this, check = std::move(check)] { return kanaru::RunCheck(*notifier_, check); });
}

bool TfmMain::RunCommand(const std::function<void()>& command) {
  const bool ran = kanaru::RunCommand(*notifier_, command);
  kanaru::RunCommand(*notifier_, [this] { FollowResults(); });
  return ran;
}

void TfmMain::FollowResults() {
  kanaru::FollowResults(grid_adapter_, findChild<QAction*>(QStringLiteral("miSchedule")), schedule_);
  if (grid_adapter_.Results() != followed_results_) {
    followed_results_ = grid_adapter_.Results();
    results_stale_ = false;
  }
  ShowResultsState();
}

void TfmMain::ResultsInputChanged() {
  if (filling_ || results_stale_ || !grid_adapter_.Results()) return;
  results_stale_ = true;
  ShowResultsState();
}

void TfmMain::ShowResultsState() {
  const bool usable = grid_adapter_.Results() && !results_stale_;
  for (const char* name : {"miSchedule", "miPrintHandout", "miSaveHandout"}) {
    if (auto* action = findChild<QAction*>(QLatin1String(name))) action->setEnabled(usable);
  }
  if (schedule_) schedule_->setEnabled(!results_stale_);
  if (laStaleResults_) laStaleResults_->setVisible(grid_adapter_.Results() && results_stale_);
}

void TfmMain::ConnectReactions() {
  // Check boxes and radio buttons react on toggled, so that a change made by the program (a clear
  // command, restored conditions) reacts like the user's click; the floor-space list reacts only
  // to the user's choice (activated).
  for (const char* name : {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"}) {
    connect(findChild<QRadioButton*>(QLatin1String(name)), &QRadioButton::toggled, this,
            [this] { RunCommand([this] { kanaru::AttachedTreasuryChanged(form_); }); });
  }
  connect(findChild<QCheckBox*>(QStringLiteral("cbOtherPriceAuto")), &QCheckBox::toggled, this, [this] {
    RunCommand([this] {
      kanaru::OtherPriceAutoChanged(form_);
      PaintOtherPrice();
    });
  });
  connect(findChild<QComboBox*>(QStringLiteral("coFloorSpace")), &QComboBox::activated, this,
          [this] { RunCommand([this] { kanaru::FloorSpaceChanged(OptionForm(), form_); }); });
  for (const char* name : {"cbTreasuryStep", "cbAnnuityStep"}) {
    connect(findChild<QCheckBox*>(QLatin1String(name)), &QCheckBox::toggled, this,
            [this, name] { RunCommand([this, name] { kanaru::StepOptionChanged(form_, name, *notifier_); }); });
  }
  connect(findChild<QWidget*>(QStringLiteral("rgAnnuity"))->findChild<QButtonGroup*>(), &QButtonGroup::buttonToggled,
          this, [this] { RunCommand([this] { kanaru::AnnuitySchemeChanged(form_); }); });
  for (int list = 0; list < static_cast<int>(kanaru::kPriorityLists.size()); ++list) {
    connect(findChild<QComboBox*>(kanaru::ToQt(kanaru::kPriorityLists[list])), &QComboBox::activated, this,
            [this, list] { RunCommand([this, list] { kanaru::PriorityChanged(form_, list, *notifier_); }); });
  }
  connect(findChild<QComboBox*>(QStringLiteral("coLoanPeriod")), &QComboBox::activated, this,
          [this] { RunCommand([this] { kanaru::LoanPeriodChanged(state_, form_, *notifier_); }); });
}

void TfmMain::InstallInputRules() {
  for (std::string_view field : kanaru::kAmountFields)
    SetExitCheck(field, [this, field] { return kanaru::AmountExit(state_, form_, field, *notifier_); });
  SetExitCheck("edAge", [this] { return kanaru::AgeExit(state_, form_, *notifier_); });
  SetExitCheck("edTatemoName", [this] { return kanaru::TatemoNameExit(form_, *notifier_); });
}

void TfmMain::PaintOtherPrice() {
  auto* edit = findChild<QLineEdit*>(QStringLiteral("edOtherPrice"));
  if (edit->isEnabled()) {
    edit->setPalette(QPalette());
    return;
  }
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(kanaru::kInactiveCaptionColour));
  edit->setPalette(palette);
}

void TfmMain::InstallExitFilter() {
  exit_checks_ = new kanaru::ExitChecks(this);
  for (QWidget* field : findChildren<QWidget*>()) {
    const QString name = field->objectName();
    if (!(name.startsWith(QLatin1String("ed")) || name.startsWith(QLatin1String("co")))) continue;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QSpinBox*>(field) || qobject_cast<QComboBox*>(field))
      exit_checks_->Watch(field);
  }
}

// Commands.

void TfmMain::btCalcLoanClick() {
  RunCommand([this] { kanaru::CalculateLoanAmounts(state_, tables_, form_, OptionForm(), grid_adapter_, *notifier_); });
}

void TfmMain::miLoanClick() { btCalcLoanClick(); }

void TfmMain::miRecalcLoanClick() {
  RunCommand([this] { kanaru::RecalculateLoanAmounts(state_, form_, OptionForm(), grid_adapter_, *notifier_); });
}

void TfmMain::btCalcClick() {
  RunCommand([this] { kanaru::RunRepaymentCommand(state_, form_, OptionForm(), grid_adapter_, *notifier_); });
}

void TfmMain::miPaymentClick() { btCalcClick(); }

void TfmMain::miScheduleClick() {
  RunCommand([this] {
    if (results_stale_) return;
    kanaru::OpenSchedule(this, grid_adapter_, schedule_, what_if_, [this]() -> kanaru::Notifier& { return *notifier_; });
    // An applied what-if is a change of the plan.
    if (schedule_) connect(schedule_, &TfmSchedule::WhatIfApplied, this, &TfmMain::CaseFieldChanged, Qt::UniqueConnection);
  });
}

void TfmMain::SetPlanWhatIf(kanaru::WhatIfRows whatIf) {
  what_if_ = std::move(whatIf);
  if (schedule_) RunCommand([this] { schedule_->WhatIfReplaced(); });
}

void TfmMain::miFindPlansClick() {
  RunCommand([this] {
    if (!find_plans_) {
      find_plans_ = new TfmFindPlans(form_, OptionForm(), tables_, *notifier_,
                                     [this](const std::vector<const kanaru::Form*>& plans) { return AddFoundPlans(plans); },
                                     this);
      find_plans_->setAttribute(Qt::WA_DeleteOnClose);
    }
    find_plans_->open();
  });
}

void TfmMain::btExcelClick() {
  RunCommand([this] {
    const auto& results = grid_adapter_.Results();
    const auto whatIf = results ? kanaru::FittingWhatIf(what_if_, *results) : std::nullopt;
    kanaru::RunExcelCommand(this, form_, OptionForm(), state_, *sgPayment_, *notifier_, true, results.get(),
                            whatIf ? &*whatIf : nullptr);
  });
}

void TfmMain::miExcelClick() {
  RunCommand([this] {
    const auto& results = grid_adapter_.Results();
    const auto whatIf = results ? kanaru::FittingWhatIf(what_if_, *results) : std::nullopt;
    kanaru::RunExcelCommand(this, form_, OptionForm(), state_, *sgPayment_, *notifier_, false, results.get(),
                            whatIf ? &*whatIf : nullptr);
  });
}

kanaru::HandoutDocument TfmMain::Handout() {
  kanaru::HandoutDocument document;
  document.date = kanaru::HandoutDate();
  document.settings = kanaru::ReadHandoutSettings(OptionForm());
  const kanaru::CaseFile file = case_->WithWindow(form_, what_if_);
  kanaru::TakeCaseDetails(document, file);
  // The other plans as the comparison computes them; the plan shown as the window shows it.
  if (file.PlanCount() > 1) {
    const kanaru::CalcSettings settings{tables_, kanaru::kSettingsPath};
    std::vector<kanaru::PlanResult> results;
    for (int plan = 1; plan <= file.PlanCount(); ++plan)
      results.push_back(kanaru::ComputePlanResult(file, plan, settings));
    kanaru::AddPlanPages(document, results);
  }
  const kanaru::PlanView view = kanaru::ReadPlanView(form_, grid_adapter_);
  std::optional<kanaru::ShownSchedules> schedule;
  if (view.results) schedule = kanaru::SchedulesToShow(*view.results, what_if_);
  const int current = case_->CurrentPlan();
  kanaru::HandoutPlan shown = kanaru::BuildHandoutPlan(file.PlanName(current), view, schedule ? &*schedule : nullptr);
  if (document.plans.empty())
    document.plans.push_back(std::move(shown));
  else
    document.plans[static_cast<std::size_t>(current - 1)] = std::move(shown);
  return document;
}

void TfmMain::miPrintHandoutClick() {
  RunCommand([this] {
    if (!grid_adapter_.Results() || results_stale_) return;
    const kanaru::HandoutDocument document = Handout();
    if (!kanaru::HandoutFontInstalled()) {
      notifier_->Error(kanaru::handout_text::kFontMissing);
      return;
    }
    const kanaru::PrintFunctions* printing = kanaru::HandoutPrinting();
    if (!printing) {
      notifier_->Error(kanaru::print_text::kNoPrinting);
      return;
    }
    const kanaru::PrintPages pages{
        [](const void* context, QPainter& painter, QPagedPaintDevice& device) {
          kanaru::PaintHandout(painter, device, *static_cast<const kanaru::HandoutDocument*>(context));
        },
        &document, kanaru::HandoutPageLayout(), ToQt(kanaru::HandoutTitle(document))};
    // The print dialog proposes its file for printing to a file in the current folder, which is
    // the program's hidden data folder: the documents folder while the preview is open.
    const QString own = QDir::currentPath();
    QDir::setCurrent(kanaru::DocumentsFolder());
    const QString failure = printing->preview(this, pages);
    QDir::setCurrent(own);
    if (!failure.isEmpty()) notifier_->Error(kanaru::FromQt(failure));
  });
}

void TfmMain::miSaveHandoutClick() {
  RunCommand([this] {
    if (!grid_adapter_.Results() || results_stale_) return;
    const kanaru::HandoutDocument document = Handout();
    if (handout_folder_.isEmpty()) handout_folder_ = kanaru::DocumentsFolder();
    QString path = QDir(handout_folder_).filePath(
        ToQt(kanaru::ProposedHandoutFileName(document.customer, form_.Text("edTatemoName"))));
    while (true) {
      path = OnChooseHandoutFile ? OnChooseHandoutFile(path)
                                 : QFileDialog::getSaveFileName(this, ToQt(kanaru::texts::kSaveHandoutCaption), path,
                                                                ToQt(kanaru::texts::kPdfFilter));
      if (path.isEmpty()) return;
      if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
      const std::string name = kanaru::FromQt(QFileInfo(path).fileName());
      const std::string_view forbidden = kanaru::FindForbiddenFileNameChar(name);
      if (forbidden.empty()) break;
      notifier_->Error(kanaru::ForbiddenFileNameMessage(forbidden));
    }
    handout_folder_ = QFileInfo(path).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string failure = kanaru::WriteHandoutPdf(kanaru::FromQt(path), document);
    QApplication::restoreOverrideCursor();
    if (!failure.empty()) notifier_->Error(failure);
  });
}

void TfmMain::miCopyClipboardClick() { RunCommand([this] { sgPayment_->CopyClipboard(*notifier_); }); }

void TfmMain::btExitClick() { close(); }

void TfmMain::miExitClick() { close(); }

void TfmMain::miOptionClick() { RunCommand([this] { ShowOptions(); }); }

void TfmMain::miContentClick() {
  RunCommand([this] { kanaru::ShowHelpContents(this, *notifier_); });
}

void TfmMain::miAboutClick() {
  RunCommand([this] {
    TfmAbout about(this);
    about.exec();
  });
}

void TfmMain::btSelectTatemoClick() {
  // The property chosen is the customer's: in a case of several plans, the fields it changed are
  // asked about once, as one change.
  const auto values = [this] {
    std::vector<kanaru::FieldValue> shown;
    for (std::string_view name : shared_fields_) shown.push_back(kanaru::ReadField(form_, name));
    return shown;
  };
  const std::vector<kanaru::FieldValue> before = values();
  RunCommand([this] { TfmTatemo(form_, OptionForm(), *notifier_, kanaru::ReadTatemoFile, this).exec(); });
  const std::vector<kanaru::FieldValue> after = values();
  std::vector<std::string_view> changed;
  for (std::size_t i = 0; i < shared_fields_.size(); ++i)
    if (!(after[i] == before[i])) changed.push_back(shared_fields_[i]);
  SharedFieldsChanged("btSelectTatemo", ToQt(kanaru::texts::kPropertySelection), changed);
}

void TfmMain::RunClear(std::string_view menuItem) {
  RunCommand([this, menuItem] {
    if (!kanaru::RunClearCommand(menuItem, form_, grid_adapter_))
      throw kanaru::ProgrammingError("no clear command " + std::string(menuItem));
  });
}

void TfmMain::miClearHouseTermClick() { RunClear("miClearHouseTerm"); }
void TfmMain::miClearPurchaserClick() { RunClear("miClearPurchaser"); }
void TfmMain::miClearLoanClick() { RunClear("miClearLoan"); }
void TfmMain::miClearLoanPlanClick() { RunClear("miClearLoanPlan"); }
void TfmMain::miClearBonusPlanClick() { RunClear("miClearBonusPlan"); }
void TfmMain::miClearOtherPriceClick() { RunClear("miClearOtherPrice"); }
void TfmMain::miClearResultClick() { RunClear("miClearResult"); }
