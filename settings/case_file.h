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
#include <vector>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/what_if.h"
#include "settings/ini_file.h"

namespace kanaru {

// The case's details: whom it is for, who looks after it, and a note. The note may hold line
// breaks (stored as "\n", a backslash as "\\"); the others are one line.
struct CaseDetails {
  std::string customer, consultant, memo;
  bool operator==(const CaseDetails&) const = default;
};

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
  // what is wrong with it (it cannot be read, it is too large, it is binary, it is not UTF-8 text,
  // its lines end in carriage returns alone, it holds no case, its number of plans is wrong). What
  // is read is what the program writes back: a file it could not write back as it reads it is refused.
  static std::optional<CaseFile> Load(const std::filesystem::path& path, std::string& error);
  // The same from bytes in memory; `name` is the file's name in the message.
  static std::optional<CaseFile> FromBytes(std::string_view bytes, std::string_view name, std::string& error);

  int PlanCount() const { return plans_; }
  // The plan shown when the file was saved, 1-based, within 1 .. PlanCount().
  int SelectedPlan() const;
  // "名前" of plan n, or "プランn" where it has none or an empty one.
  std::string PlanName(int plan) const;
  std::string Customer() const { return Details().customer; }
  // "顧客名", "担当者" and "メモ" of "案件"; empty in a file of one plan without "案件".
  CaseDetails Details() const;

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
  // The message for the first key of plan n's "金利" whose value is no number (naming the plan, the
  // key and the value), nullopt when every rate given is one.
  std::optional<std::string> BadRate(int plan) const;
  // Plan n has a "金利" section.
  bool HasRates(int plan) const;

  // A new case of one plan named `planName`: "案件" with empty "顧客名", "担当者" and "メモ", and the
  // plan's name section. Its plan sections are written by StorePlan.
  static CaseFile NewCase(std::string_view planName);

  // The changes below keep every line they do not change. The first of them turns a file of one
  // plan without "案件" into the form with plans: its plan sections become "プラン1/...", and "案件"
  // is added with "プラン数" 1; sections of other names stay as they are.

  // Writes the main window's fields into plan n: the four sections of the saved case conditions
  // with every key (whatever the options say), "借入額" and "諸費用明細". The plan's other keys and
  // sections ("金利" among them) stay. False at the first text the file cannot hold (a line break,
  // a zero byte); the keys before it are written, and the key's name is put in `refusedKey` when given.
  bool StorePlan(int plan, const Form& main, std::string* refusedKey = nullptr);
  // Writes the what-if `rows` into plan n's "金利変更" and "繰上返済": row k as key "k" with its
  // cells joined by "," (a key whose value is already that stays as it is), the keys of blank rows
  // and of rows beyond the last removed; other keys of the sections stay. A section left without
  // keys is removed. False when a text cannot be held (a line break, a zero byte); `refusedKey`,
  // when given, then names its table and row ("繰上返済の2行目").
  bool StoreWhatIf(int plan, const WhatIfRows& rows, std::string* refusedKey = nullptr);
  // Sets the case's details. False at the first text the file cannot hold (a line break in the
  // customer or the consultant, a zero byte); the keys before it are written.
  bool SetDetails(const CaseDetails& details);
  // Sets "名前" of plan n. False when the name cannot be held.
  bool SetPlanName(int plan, std::string_view name);
  // Adds a copy of plan `from`, every section of it, as the last plan, named `name`. False, and
  // nothing changes, when the case holds kMaxPlans plans already.
  bool AddPlan(int from, std::string_view name);
  // Removes plan n with every section of it; the plans after it move up one place with their
  // sections. False, and nothing changes, for the only plan.
  bool DeletePlan(int plan);
  // Records "選択プラン".
  void SetSelectedPlan(int plan);

  // The file's contents as they would be saved.
  std::string Bytes() const { return bom_ + file_.Bytes(); }
  // Replaces the file `path` with Bytes() by the safe write (a temporary file beside it, flushed
  // and renamed over it; a symbolic link is followed). On failure the file is as it was and
  // `error` is one line naming the file and the reason.
  bool SaveTo(const std::filesystem::path& path, std::string& error) const;

  const IniFile& Ini() const { return file_; }

 private:
  explicit CaseFile(IniFile file) : file_(std::move(file)) {}
  std::string Prefix(int plan) const;
  void MakePlans();
  // The sections of plan n ("プランn" and "プランn/..."), in file order.
  std::vector<std::string> PlanSections(int plan) const;

  IniFile file_;
  std::string bom_;  // the byte-order mark the file began with, if any
  bool multi_ = false;
  int plans_ = 1;
};

}  // namespace kanaru
