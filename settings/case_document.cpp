#include "settings/case_document.h"

#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/field_value.h"
#include "engine/message_text.h"

namespace kanaru {

CaseDocument::CaseDocument() : file_(CaseFile::NewCase(NewPlanName(1))), normalized_(file_) {}

CaseDocument::CaseDocument(CaseFile file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), current_(file_.SelectedPlan()), normalized_(file_) {}

std::string CaseDocument::NewPlanName(int plan) { return "ﾌﾟﾗﾝ" + std::to_string(plan); }

void CaseDocument::Changed() {
  normalized_ = file_;
  for (int plan = 1; plan <= file_.PlanCount(); ++plan) {
    QuietNotifier quiet;  // the window shows a plan's messages when it shows the plan
    CaseForm form(quiet);
    CaseState state;
    file_.ApplyPlan(plan, form, state);
    normalized_.StorePlan(plan, form);
    normalized_.StoreWhatIf(plan, file_.WhatIfOf(plan));
  }
}

bool CaseDocument::Store(CaseFile& file, int plan, const Form& main, const WhatIfRows& whatIf, std::string* refused) {
  return file.StorePlan(plan, main, refused) && file.StoreWhatIf(plan, whatIf, refused);
}

void CaseDocument::Shown(const Form& main, const WhatIfRows& whatIf) {
  Store(file_, current_, main, whatIf);
  Changed();
  saved_ = normalized_.Bytes();
}

CaseFile CaseDocument::WithWindow(const Form& main, const WhatIfRows& whatIf) const {
  CaseFile file = file_;
  Store(file, current_, main, whatIf);
  return file;
}

bool CaseDocument::Modified(const Form& main, const WhatIfRows& whatIf) const {
  CaseFile file = normalized_;
  return !Store(file, current_, main, whatIf) || file.Bytes() != saved_;
}

bool CaseDocument::Keep(const Form& main, const WhatIfRows& whatIf) {
  const bool kept = Store(file_, current_, main, whatIf);
  Changed();
  return kept;
}

void CaseDocument::SetCurrent(int plan) {
  if (plan >= 1 && plan <= PlanCount()) current_ = plan;
}

bool CaseDocument::AddPlan(const Form& main, const WhatIfRows& whatIf) {
  if (PlanCount() >= kMaxPlans || !Store(file_, current_, main, whatIf)) return false;
  const int plan = PlanCount() + 1;
  if (!file_.AddPlan(current_, NewPlanName(plan))) return false;
  current_ = plan;
  Changed();
  return true;
}

bool CaseDocument::AddPlanWith(const Form& main, const WhatIfRows& whatIf, const Form& plan, std::string_view name) {
  if (PlanCount() >= kMaxPlans || !Store(file_, current_, main, whatIf)) return false;
  CaseFile file = file_;
  // The current plan's what-if was made for its own split: the new plan starts without one.
  if (!file.AddPlan(current_, name) || !Store(file, file.PlanCount(), plan, WhatIfRows{})) return false;
  file_ = std::move(file);
  Changed();
  return true;
}

bool CaseDocument::RenamePlan(int plan, std::string_view name) {
  if (!file_.SetPlanName(plan, name)) return false;
  Changed();
  return true;
}

bool CaseDocument::SetDetails(const CaseDetails& details) {
  CaseFile changed = file_;
  if (!changed.SetDetails(details)) return false;
  file_ = std::move(changed);
  Changed();
  return true;
}

bool CaseDocument::ChangeInEveryPlan(const Form& main, const std::vector<std::string_view>& controls) {
  CaseFile changed = file_;
  for (int plan = 1; plan <= changed.PlanCount(); ++plan) {
    if (plan == current_) continue;
    QuietNotifier quiet;
    CaseForm form(quiet);
    CaseState state;
    changed.ApplyPlan(plan, form, state);
    for (std::string_view control : controls) WriteField(form, control, ReadField(main, control));
    if (!changed.StorePlan(plan, form)) return false;
  }
  file_ = std::move(changed);
  Changed();
  return true;
}

std::optional<bool> CaseDocument::EveryPlanAnswer(std::string_view control) const {
  const auto it = every_plan_answers_.find(control);
  if (it == every_plan_answers_.end()) return std::nullopt;
  return it->second;
}

void CaseDocument::RememberEveryPlanAnswer(std::string_view control, bool everyPlan) {
  every_plan_answers_[std::string(control)] = everyPlan;
}

bool CaseDocument::DeletePlan(int plan) {
  if (!file_.DeletePlan(plan)) return false;
  if (current_ > plan || current_ > PlanCount()) --current_;
  Changed();
  return true;
}

bool CaseDocument::Save(const Form& main, const WhatIfRows& whatIf, const std::filesystem::path& path,
                        std::string& error) {
  CaseFile file = file_;
  std::string refused;
  if (!Store(file, current_, main, whatIf, &refused)) {
    error = "ファイル \"" + EscapedName(path.string()) + "\" を保存できませんでした。「" + refused +
            "」に改行などファイルに書けない文字があります。";
    return false;
  }
  file.SetSelectedPlan(current_);
  if (!file.SaveTo(path, error)) return false;
  file_ = std::move(file);
  path_ = path;
  Changed();
  saved_ = normalized_.Bytes();
  return true;
}

}  // namespace kanaru
