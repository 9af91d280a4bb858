// A customer's case file (.kanaru): UTF-8 text in INI form holding one or more plans. One plan is
// the saved case conditions' four sections with their keys, "借入額" (edLoan, the five amounts and
// the five bonus fields, as texts), "諸費用明細" (the eight purchase-cost boxes, as texts) and,
// optionally, "金利" with the settings file's 25 rate keys, which then replace the settings' rates
// for this plan. A file with a section "案件" holds "プラン数" plans, each with its sections
// prefixed "プランn/" and a section "プランn" holding "名前"; a file without it is one plan with
// unprefixed sections. Missing keys take the saved case conditions' defaults, or the text the
// window starts with; unknown sections and keys are ignored on reading and kept on writing.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/what_if.h"
#include "settings/ini_file.h"

namespace kanaru {

inline constexpr std::string_view kCaseSection = "案件";
inline constexpr std::string_view kLoanPlanSection = "借入額";
inline constexpr std::string_view kCostDetailSection = "諸費用明細";
inline constexpr int kMaxPlans = 9;
// A plan's what-if: keys "1" ... "6" with "年目,金利" and keys "1" ... "10" with "年目,融資,金額,方法".
inline constexpr std::string_view kRateChangeSection = "金利変更";
inline constexpr std::string_view kPrepaymentSection = "繰上返済";

// The keys of "借入額" and "諸費用明細" and the fields they hold.
struct FieldKey {
  std::string_view key;
  std::string_view field;
};
extern const std::array<FieldKey, 11> kLoanPlanKeys;
extern const std::array<FieldKey, 8> kCostDetailKeys;

class CaseFile {
 public:
  // Reads a case file. On failure returns nullopt and sets `error` to one line naming the file and
  // what is wrong with it (it cannot be read, it is too large, it is not UTF-8 text, it holds no
  // case, its number of plans is wrong).
  static std::optional<CaseFile> Load(const std::filesystem::path& path, std::string& error);
  // The same from bytes in memory; `name` is the file's name in the message.
  static std::optional<CaseFile> FromBytes(std::string_view bytes, std::string_view name, std::string& error);

  int PlanCount() const { return plans_; }
  // The plan shown when the file was saved, 1-based, within 1 .. PlanCount().
  int SelectedPlan() const;
  // "名前" of plan n, or "プランn" where it has none.
  std::string PlanName(int plan) const;
  std::string Customer() const;

  // Puts plan n into the main window as the saved case conditions are restored (texts and lists
  // without checks, boxes with their reactions), then "借入額" and "諸費用明細".
  void ApplyPlan(int plan, Form& main, CaseState& state) const;
  // The rates of plan n's "金利" section into the options' rate boxes, key by key where present.
  void ApplyRates(int plan, Form& options) const;
  // Plan n's what-if as rows of texts for ReadWhatIf (what_if.h): row k from key "k" (keys are
  // whole numbers from 1; other keys are not rows). A rate change's value is split at its first
  // ","; a prepayment's at its first two and its last, so that its amount may hold ","; missing
  // values are empty. A key beyond the table's limit gives its row, which reading then refuses.
  WhatIfRows WhatIfOf(int plan) const;

  const IniFile& Ini() const { return file_; }

 private:
  explicit CaseFile(IniFile file) : file_(std::move(file)) {}
  std::string Prefix(int plan) const;

  IniFile file_;
  bool multi_ = false;
  int plans_ = 1;
};

}  // namespace kanaru
