#include "settings/case_document.h"

#include "engine/case_form.h"
#include "engine/case_state.h"

namespace kanaru {

namespace {

// Messages of a plan put into a form in memory: the window shows them when it shows the plan.
class Quiet : public Notifier {
 public:
  void Warning(std::string_view) override {}
  void Error(std::string_view) override {}
};

}  // namespace

CaseDocument::CaseDocument() : file_(CaseFile::NewCase(NewPlanName(1))) { saved_ = file_.Bytes(); }

CaseDocument::CaseDocument(CaseFile file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), current_(file_.SelectedPlan()) {
  for (int plan = 1; plan <= file_.PlanCount(); ++plan) {
    if (plan == current_) continue;
    Quiet quiet;
    CaseForm form(quiet);
    CaseState state;
    file_.ApplyPlan(plan, form, state);
    file_.StorePlan(plan, form);
  }
  saved_ = file_.Bytes();
}

std::string CaseDocument::NewPlanName(int plan) { return "ﾌﾟﾗﾝ" + std::to_string(plan); }

void CaseDocument::Shown(const Form& main) {
  file_.StorePlan(current_, main);
  saved_ = file_.Bytes();
}

CaseFile CaseDocument::WithWindow(const Form& main) const {
  CaseFile file = file_;
  file.StorePlan(current_, main);
  return file;
}

bool CaseDocument::Modified(const Form& main) const {
  CaseFile file = file_;
  return !file.StorePlan(current_, main) || file.Bytes() != saved_;
}

bool CaseDocument::Keep(const Form& main) { return file_.StorePlan(current_, main); }

void CaseDocument::SetCurrent(int plan) {
  if (plan >= 1 && plan <= PlanCount()) current_ = plan;
}

bool CaseDocument::AddPlan(const Form& main) {
  if (PlanCount() >= kMaxPlans || !Keep(main)) return false;
  const int plan = PlanCount() + 1;
  if (!file_.AddPlan(current_, NewPlanName(plan))) return false;
  current_ = plan;
  return true;
}

bool CaseDocument::DeletePlan(int plan) {
  if (!file_.DeletePlan(plan)) return false;
  if (current_ > plan || current_ > PlanCount()) --current_;
  return true;
}

bool CaseDocument::Save(const Form& main, const std::filesystem::path& path, std::string& error) {
  CaseFile file = file_;
  if (!file.StorePlan(current_, main)) {
    error = "ファイル \"" + path.string() + "\" を保存できませんでした。改行などファイルに書けない文字を含む入力があります。";
    return false;
  }
  file.SetSelectedPlan(current_);
  if (!file.SaveTo(path, error)) return false;
  file_ = std::move(file);
  path_ = path;
  saved_ = file_.Bytes();
  return true;
}

}  // namespace kanaru
