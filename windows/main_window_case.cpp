// The main window's case files and plans: new, open, save, the recent files, the plan menu, the
// caption, the questions about unsaved changes and the plan comparison window.
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>


#include "calc/handout.h"
#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/main_controls.h"
#include "engine/payment_table.h"
#include "settings/case_document.h"
#include "settings/settings_file.h"
#include "settings/recent_files.h"
#include "settings/settings_keys.h"
#include "windows/case_dialogs.h"
#include "windows/compare_window.h"
#include "windows/find_plans_texts.h"
#include "windows/main_window.h"
#include "windows/qt_texts.h"
#include "windows/schedule_window.h"

using kanaru::FromQt;
using kanaru::ToQt;
namespace texts = kanaru::texts;

namespace {

// Edits reach the comparison window once typing has paused this long.
constexpr int kCompareDelayMs = 300;

// A text shown in a menu item as it is: "&" would mark an access key.
QString MenuText(const QString& text) {
  QString escaped = text;
  return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Takes the items named `prefix`n out of `menu`. The item chosen may be among them, still
// reporting its choice: each is deleted once control is back in the event loop.
void RemoveItems(QMenu* menu, QLatin1String prefix) {
  for (QAction* item : menu->actions()) {
    if (!item->objectName().startsWith(prefix)) continue;
    menu->removeAction(item);
    if (QActionGroup* group = item->actionGroup()) group->removeAction(item);
    item->setObjectName(QString());
    item->disconnect();
    item->deleteLater();
  }
}

std::filesystem::path FilePath(const QString& path) { return std::filesystem::path(FromQt(path)); }
QString QtPath(const std::filesystem::path& path) { return ToQt(path.string()); }

}  // namespace

QString TfmMain::RecentFilesPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/kanaru/recent-files");
}

void TfmMain::SetCaseDialogs(kanaru::CaseDialogs* dialogs) { dialogs_ = dialogs; }

kanaru::CaseDialogs& TfmMain::Dialogs() {
  if (dialogs_) return *dialogs_;
  if (!own_dialogs_) own_dialogs_ = std::make_unique<kanaru::QtCaseDialogs>();
  return *own_dialogs_;
}

void TfmMain::WatchCaseFields() {
  compare_timer_ = new QTimer(this);
  compare_timer_->setSingleShot(true);
  compare_timer_->setInterval(kCompareDelayMs);
  connect(compare_timer_, &QTimer::timeout, this, &TfmMain::RefreshCompare);
  // The summary boxes are results, not inputs of the results shown.
  const auto isResult = [](std::string_view name) {
    return name == "edYearlyPayment" || name == "edPaymentRate" || name == "edSumOtherPrice";
  };
  for (const kanaru::MainControl& c : kanaru::kMainControls) {
    QWidget* widget = form_.Control(c.name);
    const auto watch = [&](auto* sender, auto signal) {
      connect(sender, signal, this, &TfmMain::CaseFieldChanged);
      if (!isResult(c.name)) connect(sender, signal, this, &TfmMain::ResultsInputChanged);
    };
    switch (c.kind) {
      case kanaru::ControlKind::Text:
        watch(qobject_cast<QLineEdit*>(widget), &QLineEdit::textChanged);
        break;
      case kanaru::ControlKind::Spin:
        watch(qobject_cast<QSpinBox*>(widget), &QSpinBox::textChanged);
        break;
      case kanaru::ControlKind::List:
        watch(qobject_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged);
        break;
      case kanaru::ControlKind::Radios:
        watch(widget->findChild<QButtonGroup*>(), &QButtonGroup::idToggled);
        break;
      case kanaru::ControlKind::Check:
      case kanaru::ControlKind::Radio:
        watch(qobject_cast<QAbstractButton*>(widget), &QAbstractButton::toggled);
        break;
      case kanaru::ControlKind::Page:
      case kanaru::ControlKind::Button:
        break;
    }
  }
}

void TfmMain::WatchSharedFields() {
  std::vector<QWidget*> pages;
  for (const char* page : {"tsTatemo", "tsHouseTerm", "tsHouseTerm2", "tsPurchaser"}) pages.push_back(form_.Control(page));
  for (const kanaru::MainControl& c : kanaru::kMainControls) {
    QWidget* widget = form_.Control(c.name);
    if (std::none_of(pages.begin(), pages.end(), [&](QWidget* page) { return page->isAncestorOf(widget); })) continue;
    const std::string_view name = c.name;
    shared_fields_.push_back(name);
    // A typed text counts once the field is left with it; a field the exit check sent the focus
    // back to keeps its change for the next time it is left.
    const auto typed = [this, name](QLineEdit* edit) {
      shared_edits_.emplace_back(edit, name);
      connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
        if (!edit->isModified() || edit->hasFocus()) return;
        edit->setModified(false);
        SharedFieldChanged(name);
      });
    };
    const auto changed = [this, name] { SharedFieldChanged(name); };
    switch (c.kind) {
      case kanaru::ControlKind::Text:
        typed(qobject_cast<QLineEdit*>(widget));
        break;
      case kanaru::ControlKind::Spin:
        typed(qobject_cast<QSpinBox*>(widget)->findChild<QLineEdit*>());
        break;
      case kanaru::ControlKind::List:
        connect(qobject_cast<QComboBox*>(widget), &QComboBox::activated, this, changed);
        break;
      case kanaru::ControlKind::Radios:
        connect(widget->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this, changed);
        break;
      case kanaru::ControlKind::Check:
      case kanaru::ControlKind::Radio:
        connect(qobject_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, changed);
        break;
      case kanaru::ControlKind::Page:
      case kanaru::ControlKind::Button:
        break;
    }
  }
}

void TfmMain::CommitSharedField() {
  for (const auto& [edit, name] : shared_edits_) {
    if (edit->hasFocus() && edit->isModified()) {
      edit->setModified(false);
      SharedFieldChanged(name);
    }
  }
}

void TfmMain::SharedFieldChanged(std::string_view control) {
  QString label = ToQt(texts::MainText(control).caption);
  label.remove(QRegularExpression(QStringLiteral("[:：\\s]+$")));
  if (label.isEmpty()) label = ToQt(texts::kAnnuityLabel);
  SharedFieldsChanged(control, label, {control});
}

void TfmMain::SharedFieldsChanged(std::string_view key, const QString& label,
                                  const std::vector<std::string_view>& controls) {
  if (filling_ || case_->PlanCount() < 2 || controls.empty()) return;
  std::optional<bool> everyPlan = case_->EveryPlanAnswer(key);
  if (!everyPlan) {
    everyPlan = Dialogs().AskChangeForEveryPlan(this, label);
    case_->RememberEveryPlanAnswer(key, *everyPlan);
  }
  if (!*everyPlan) return;
  bool held = false;
  if (!RunCommand([&] { held = case_->ChangeInEveryPlan(form_, controls); })) return;
  if (!held) {
    notifier_->Warning(texts::kChangeNotHeld);
    return;
  }
  UpdateCaption();
  if (compare_) compare_timer_->start();
}

void TfmMain::CaseFieldChanged() {
  if (filling_ || !case_ || !compare_timer_) return;
  UpdateCaption();
  if (compare_) compare_timer_->start();
}

void TfmMain::PutPlanIntoWindow(int plan) {
  filling_ = true;
  RunCommand([this, plan] {
    // The bonus fields as built: 0 to 9999.
    for (std::string_view box : kanaru::kBonusBoxes) {
      auto* spin = qobject_cast<QSpinBox*>(form_.Control(box));
      spin->setRange(0, 9999);
    }
    kanaru::ResetMainForm(form_);
    state_ = kanaru::CaseState{};
    kanaru::ClearLoanAmounts(state_);
    UseRatesOf(plan);
    case_->File().ApplyPlan(plan, form_, state_);
    // The plan's what-if; the schedule window, following the cleared results, closes.
    what_if_ = case_->File().WhatIfOf(plan);
    grid_adapter_.SetColCount(kanaru::kNormalColCount);
    kanaru::SetNormalLayout(grid_adapter_);
    kanaru::ClearResults(form_, grid_adapter_);
  });
  filling_ = false;
}

void TfmMain::UseRatesOf(int plan) {
  kanaru::Form& options = OptionForm();
  if (settings_rates_) {
    for (std::size_t i = 0; i < kanaru::kRateKeys.size(); ++i) options.SetText(kanaru::kRateKeys[i].field, (*settings_rates_)[i]);
    settings_rates_.reset();
  }
  if (plan && case_->File().HasRates(plan)) {
    settings_rates_.emplace();
    for (const kanaru::TextKey& key : kanaru::kRateKeys) settings_rates_->push_back(options.Text(key.field));
    case_->File().ApplyRates(plan, options);
    if (const auto bad = case_->File().BadRate(plan)) notifier_->Error(*bad);
  }
}

void TfmMain::ShowOptions() {
  if (!option_dialog_) return;
  UseRatesOf(0);
  option_dialog_->exec();
  UseRatesOf(case_->CurrentPlan());
  RefreshCompare();
}

bool TfmMain::AsksToSave() const {
  return (case_->HasFile() || case_->PlanCount() > 1 || case_->File().Details() != kanaru::CaseDetails{}) &&
         case_->Modified(form_, what_if_);
}

bool TfmMain::MaybeSave() {
  if (!AsksToSave()) return true;
  switch (Dialogs().AskSaveChanges(this)) {
    case kanaru::SaveAnswer::Save:
      return SaveCase();
    case kanaru::SaveAnswer::Discard:
      return true;
    case kanaru::SaveAnswer::Cancel:
      break;
  }
  return false;
}

bool TfmMain::SaveCaseTo(const QString& path) {
  CommitSharedField();
  std::string error;
  bool saved = false;
  RunCommand([&] { saved = case_->Save(form_, what_if_, FilePath(path), error); });
  if (!saved) {
    if (!error.empty()) notifier_->Error(error);
    UpdateCaption();
    return false;
  }
  RememberRecent(path, true);
  UpdateCaption();
  return true;
}

bool TfmMain::SaveCase() {
  if (!case_->HasFile()) return SaveCaseAs();
  return SaveCaseTo(QtPath(case_->Path()));
}

bool TfmMain::SaveCaseAs() {
  QString suggested;
  if (case_->HasFile()) {
    suggested = QtPath(case_->Path());
  } else {
    suggested = QDir(kanaru::DocumentsFolder())
                    .filePath(ToQt(texts::kUntitled) + QLatin1Char('.') + ToQt(texts::kCaseFileSuffix));
  }
  const QString path = Dialogs().SaveFileName(this, suggested);
  if (path.isEmpty()) return false;
  return SaveCaseTo(QFileInfo(path).absoluteFilePath());
}

bool TfmMain::OpenCase(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  std::string error;
  std::optional<kanaru::CaseFile> file = kanaru::CaseFile::Load(FilePath(absolute), error);
  if (!file) {
    notifier_->Error(error);
    return false;
  }
  case_ = std::make_unique<kanaru::CaseDocument>(std::move(*file), FilePath(absolute));
  PutPlanIntoWindow(case_->CurrentPlan());
  case_->Shown(form_, what_if_);
  RememberRecent(absolute, true);
  UpdateCaseCommands();
  return true;
}

void TfmMain::OpenRecent(const QString& path) {
  if (!MaybeSave()) return;
  if (!OpenCase(path)) RememberRecent(path, false);
}

void TfmMain::RememberRecent(const QString& path, bool used) {
  const std::filesystem::path list = FilePath(RecentFilesPath());
  std::vector<std::string> names = kanaru::ReadRecentFiles(list);
  names = used ? kanaru::WithRecentFile(std::move(names), FromQt(path))
               : kanaru::WithoutRecentFile(std::move(names), FromQt(path));
  // The list is a convenience: a list that cannot be written leaves the case as it is.
  kanaru::WriteRecentFiles(list, names);
  UpdateRecentMenu();
}

void TfmMain::ChoosePlan(int plan) {
  if (plan < 1 || plan > case_->PlanCount()) return;
  CommitSharedField();
  if (plan != case_->CurrentPlan()) {
    if (!case_->Keep(form_, what_if_)) {
      notifier_->Error(texts::kFieldsNotHeld);
    } else {
      case_->SetCurrent(plan);
      PutPlanIntoWindow(plan);
      case_->Keep(form_, what_if_);
    }
  }
  UpdateCaseCommands();
}

void TfmMain::UpdateCaseCommands() {
  UpdatePlanMenu();
  UpdateCaption();
  RefreshCompare();
}

void TfmMain::UpdateCaption() {
  const kanaru::CaseDetails details = case_->File().Details();
  const std::string& customer = details.customer;
  if (!case_->HasFile() && case_->PlanCount() == 1 && details == kanaru::CaseDetails{}) {
    setWindowTitle(ToQt(texts::kMainCaption));
    return;
  }
  QString name = case_->HasFile() ? QFileInfo(QtPath(case_->Path())).fileName() : ToQt(texts::kUntitled);
  if (case_->Modified(form_, what_if_)) name.prepend(ToQt(texts::kModifiedMark));
  QString caption = name + QStringLiteral(" [") + ToQt(case_->PlanName(case_->CurrentPlan())) + QStringLiteral("]");
  if (!customer.empty()) caption += ToQt(texts::kCaptionSeparator) + ToQt(customer) + ToQt(kanaru::handout_text::kHonorific);
  caption += ToQt(texts::kCaptionSeparator) + ToQt(texts::kMainCaption);
  // "[*]" in a title marks where Qt shows its modified flag; written twice it shows once.
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption);
}

void TfmMain::UpdateRecentMenu() {
  if (!recent_menu_) return;
  RemoveItems(recent_menu_, QLatin1String("miRecent"));
  const std::vector<std::string> names = kanaru::ReadRecentFiles(FilePath(RecentFilesPath()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QString path = ToQt(names[i]);
    QAction* item = recent_menu_->addAction(QStringLiteral("&%1 ").arg(i + 1) + MenuText(QDir::toNativeSeparators(path)));
    item->setObjectName(QStringLiteral("miRecent%1").arg(i + 1));
    item->setStatusTip(path);
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recent_menu_->menuAction()->setEnabled(!names.empty());
}

void TfmMain::UpdatePlanMenu() {
  if (!plan_menu_ || !case_) return;
  RemoveItems(plan_menu_, QLatin1String("miPlan"));
  auto* group = plan_menu_->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
  if (!group) group = new QActionGroup(plan_menu_);
  for (int plan = 1; plan <= case_->PlanCount(); ++plan) {
    QAction* item = plan_menu_->addAction(QStringLiteral("&%1 ").arg(plan) + MenuText(ToQt(case_->PlanName(plan))));
    item->setObjectName(QStringLiteral("miPlan%1").arg(plan));
    item->setCheckable(true);
    item->setChecked(plan == case_->CurrentPlan());
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, plan] { ChoosePlan(plan); });
  }
  findChild<QAction*>(QStringLiteral("miAddPlan"))->setEnabled(case_->PlanCount() < kanaru::kMaxPlans);
  findChild<QAction*>(QStringLiteral("miDeletePlan"))->setEnabled(case_->PlanCount() > 1);
}

void TfmMain::RefreshCompare() {
  if (!compare_) return;
  compare_timer_->stop();
  RunCommand([this] {
    const kanaru::CalcSettings settings{tables_, kanaru::kSettingsPath};
    compare_->ShowPlans(case_->WithWindow(form_, what_if_), settings);
  });
}

// Commands.

void TfmMain::miNewClick() {
  if (!MaybeSave()) return;
  case_ = std::make_unique<kanaru::CaseDocument>();
  // A new case starts as the window does without a settings file, without the step options'
  // warnings: the two boxes end up cleared all the same.
  kanaru::QuietNotifier quiet;
  kanaru::Notifier* shown = notifier_;
  notifier_ = &quiet;
  PutPlanIntoWindow(1);
  notifier_ = shown;
  case_->Shown(form_, what_if_);
  UpdateCaseCommands();
}

void TfmMain::miOpenClick() {
  if (!MaybeSave()) return;
  const QString folder = case_->HasFile() ? QFileInfo(QtPath(case_->Path())).absolutePath()
                                          : kanaru::DocumentsFolder();
  const QString path = Dialogs().OpenFileName(this, folder);
  if (!path.isEmpty()) OpenCase(path);
}

void TfmMain::miSaveClick() { SaveCase(); }

void TfmMain::miSaveAsClick() { SaveCaseAs(); }

void TfmMain::miAddPlanClick() {
  CommitSharedField();
  if (!case_->AddPlan(form_, what_if_)) {
    if (case_->PlanCount() < kanaru::kMaxPlans) notifier_->Error(texts::kFieldsNotHeld);
    return;
  }
  UpdateCaseCommands();
}

void TfmMain::miRenamePlanClick() {
  const int plan = case_->CurrentPlan();
  const std::optional<QString> name = Dialogs().AskPlanName(this, ToQt(case_->PlanName(plan)));
  if (!name) return;
  const QString trimmed = name->trimmed();
  if (trimmed.isEmpty()) {
    notifier_->Warning(texts::kPlanNameRequired);
    return;
  }
  if (!case_->RenamePlan(plan, FromQt(trimmed))) {
    notifier_->Warning(texts::kPlanNameNotHeld);
    return;
  }
  UpdateCaseCommands();
}

void TfmMain::miCaseDetailsClick() {
  const std::optional<kanaru::CaseDetails> details = Dialogs().AskCaseDetails(this, case_->File().Details());
  if (!details || *details == case_->File().Details()) return;
  if (!case_->SetDetails(*details)) {
    notifier_->Warning(texts::kCaseDetailsNotHeld);
    return;
  }
  UpdateCaseCommands();
}

void TfmMain::miDeletePlanClick() {
  const int plan = case_->CurrentPlan();
  if (case_->PlanCount() <= 1 || !Dialogs().ConfirmDeletePlan(this, ToQt(case_->PlanName(plan)))) return;
  case_->DeletePlan(plan);
  PutPlanIntoWindow(case_->CurrentPlan());
  case_->Keep(form_, what_if_);
  UpdateCaseCommands();
}

void TfmMain::miComparePlansClick() {
  if (!compare_) {
    compare_ = new TfmCompare(this);
    connect(compare_, &TfmCompare::ShowPlanRequested, this, &TfmMain::ChoosePlan);
  }
  RefreshCompare();
  compare_->show();
  compare_->raise();
}

TfmCompare* TfmMain::CompareWindow() const { return compare_; }

bool TfmMain::AddFoundPlans(const std::vector<const kanaru::Form*>& plans) {
  if (case_->PlanCount() + static_cast<int>(plans.size()) > kanaru::kMaxPlans) {
    notifier_->Warning(texts::kTooManyPlans);
    return false;
  }
  for (const kanaru::Form* plan : plans) {
    int n = 1;
    const auto taken = [&](int k) {
      for (int p = 1; p <= case_->PlanCount(); ++p)
        if (case_->PlanName(p) == std::string(texts::kFoundPlanName) + std::to_string(k)) return true;
      return false;
    };
    while (taken(n)) ++n;
    if (!case_->AddPlanWith(form_, what_if_, *plan, std::string(texts::kFoundPlanName) + std::to_string(n))) {
      notifier_->Error(texts::kFoundPlansNotHeld);
      UpdateCaseCommands();
      return false;
    }
  }
  UpdateCaseCommands();
  return true;
}
