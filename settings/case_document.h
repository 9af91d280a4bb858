// The case the main window holds: a case file with its plans, the plan shown in the window, the
// file the case belongs to, and what the case held when it was last opened or saved, so that
// unsaved changes are known. While a plan is shown its fields and its what-if (the rate changes and
// prepayments the schedule window edits) live in the window; the case file takes them when another
// plan is shown, a plan is added and when the case is saved.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "engine/form.h"
#include "engine/what_if.h"
#include "settings/case_file.h"

namespace kanaru {

class CaseDocument {
 public:
  // A new case: one plan named NewPlanName(1), no file.
  CaseDocument();
  // The case read from `path`, on its selected plan; the window shows that plan next (Shown).
  // Plans keep their sections as the file holds them until they are shown.
  CaseDocument(CaseFile file, std::filesystem::path path);

  // The name the program gives the plan numbered n: "ﾌﾟﾗﾝn".
  static std::string NewPlanName(int plan);

  bool HasFile() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  int PlanCount() const { return file_.PlanCount(); }
  int CurrentPlan() const { return current_; }
  std::string PlanName(int plan) const { return file_.PlanName(plan); }
  const CaseFile& File() const { return file_; }

  // The window shows the current plan as opening put it there: its fields become the plan's, and
  // the case as it is now counts as saved.
  void Shown(const Form& main, const WhatIfRows& whatIf);
  // The case with the window's fields in the current plan.
  CaseFile WithWindow(const Form& main, const WhatIfRows& whatIf) const;
  // True when the case with the window's fields differs from the case last opened or saved. Both
  // are taken as the window gives them: each plan put into a form in memory as opening puts it into
  // the window, and taken back. So a file whose plans lack keys, hold indexes beyond their lists
  // or step options their periods do not allow is not changed by opening it or showing its plans.
  bool Modified(const Form& main, const WhatIfRows& whatIf) const;

  // Keeps the window's fields in the current plan. False when a text cannot be held (a line
  // break, a zero byte).
  bool Keep(const Form& main, const WhatIfRows& whatIf);
  // Makes plan n current; the caller then shows it in the window and keeps it.
  void SetCurrent(int plan);
  // Keeps the window's fields, then adds a copy of the current plan as the last one, named
  // NewPlanName(its number), and makes it current. False at kMaxPlans plans or when the fields
  // cannot be kept.
  bool AddPlan(const Form& main, const WhatIfRows& whatIf);
  // Keeps the window's fields, then adds a copy of the current plan (its rates among them) as the
  // last one, named `name`, with the fields `plan` holds (a form of the main window's fields) and
  // no what-if. The current plan stays current. False at kMaxPlans plans or when the fields cannot
  // be held.
  bool AddPlanWith(const Form& main, const WhatIfRows& whatIf, const Form& plan, std::string_view name);
  // False when the name cannot be held.
  bool RenamePlan(int plan, std::string_view name);
  // The case's customer, consultant and note; false, and nothing changes, when they cannot be held.
  bool SetDetails(const CaseDetails& details);

  // Puts the window's values of the fields `controls` into every plan but the current one, in that
  // order, as if they were set there in the window (each plan in a form in memory, its reactions
  // included). False, and nothing changes, when a plan cannot hold them.
  bool ChangeInEveryPlan(const Form& main, const std::vector<std::string_view>& controls);
  // The user's answer, for as long as this case is open, to whether a change of `control` is for
  // every plan; nullopt until asked.
  std::optional<bool> EveryPlanAnswer(std::string_view control) const;
  void RememberEveryPlanAnswer(std::string_view control, bool everyPlan);
  // Removes plan n. The current plan stays current, or, when it was plan n, the plan that takes
  // its place, or else the one before it. False for the only plan.
  bool DeletePlan(int plan);

  // Saves the case with the window's fields and the current plan as "選択プラン" to `path`, which
  // becomes the case's file. On failure nothing changes and `error` is one line naming the file.
  bool Save(const Form& main, const WhatIfRows& whatIf, const std::filesystem::path& path, std::string& error);

 private:
  // file_ with every plan as the window gives it; kept up with every change of file_.
  void Changed();
  // The window's fields and what-if into plan n of `file`; false when a text cannot be held.
  // `refused`, when given, names the field or what-if row that could not be held.
  static bool Store(CaseFile& file, int plan, const Form& main, const WhatIfRows& whatIf,
                    std::string* refused = nullptr);

  CaseFile file_;
  std::filesystem::path path_;
  std::map<std::string, bool, std::less<>> every_plan_answers_;
  int current_ = 1;
  CaseFile normalized_;
  std::string saved_;
};

}  // namespace kanaru
