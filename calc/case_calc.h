// Computing a case file without a window: each plan is put into an in-memory main window as
// opening the file would put it, the commands chosen run on it in order exactly as on the window,
// and the window's fields, the payment grid and the schedule are given back as JSON.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declared only: the JSON library is read by the files that make or read entries, not by every
// window that computes a plan.
#include <nlohmann/json_fwd.hpp>

#include "engine/field_value.h"
#include "engine/form.h"
#include "engine/main_controls.h"
#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/memory_form.h"
#include "engine/memory_grid.h"
#include "engine/parameter_tables.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "settings/case_file.h"

namespace kanaru {

enum class CalcStep { Loan, Repayment };

struct CalcOptions {
  std::filesystem::path settings = kSettingsPath;
  bool settingsGiven = false;  // an explicit settings file must exist
  std::optional<std::vector<CalcStep>> steps;  // nullopt: each plan as it stands (PlanSteps)
  int plan = 0;  // 0: every plan
};

// The settings a plan is computed with: the parameter tables and the settings file's path, from
// which the options are loaded for each plan.
struct CalcSettings {
  ParameterTables tables;
  std::filesystem::path path;
};

// Reads the parameter tables; nullopt with one line in `error` when the file cannot be used.
std::optional<CalcSettings> LoadCalcSettings(const CalcOptions& options, std::string& error);

// A message box the window would have shown.
struct CalcMessage {
  enum class Icon { Warning, Error };
  Icon icon = Icon::Error;
  std::string text;
};

// The messages of one plan, in the order the window would show them.
class MessageLog : public Notifier {
 public:
  void Warning(std::string_view text) override { messages.push_back({CalcMessage::Icon::Warning, std::string(text)}); }
  void Error(std::string_view text) override { messages.push_back({CalcMessage::Icon::Error, std::string(text)}); }
  std::vector<CalcMessage> messages;
};

// A plan of a case file in an in-memory main window and options dialog, as opening the file puts
// it there: the options from the settings file, the plan's rates, then the plan's fields. A
// failure on the way is in `log`, and so is the message naming a rate of the plan's own that is no
// number, as the window shows it when it shows the plan.
struct PlanWindow {
  PlanWindow(const CaseFile& file, int plan, const CalcSettings& settings);
  MessageLog log;
  CaseForm main{log};
  MemoryForm options;
  MemoryGrid grid;
  CaseState state;
};

// What the main window shows of a plan: every field of kMainControls, the payment grid's cells and
// the plan behind the grid's results (nullptr while it holds none).
struct PlanView {
  std::array<FieldValue, kMainControls.size()> fields;  // in the order of kMainControls
  std::vector<std::vector<std::string>> grid;           // sgPayment: one row of cell texts per row
  std::shared_ptr<const RepaymentPlan> results;

  // The field of `control`; a name that is no control of the main window throws ProgrammingError.
  const FieldValue& Field(std::string_view control) const;
  const std::string& Text(std::string_view control) const { return Field(control).text; }
  int Index(std::string_view control) const { return Field(control).index; }
  bool Checked(std::string_view control) const { return Field(control).checked; }
  // A grid cell's text; empty outside the grid.
  std::string Cell(int col, int row) const;
};

// The main window's fields and grid as they stand: the window and the calculator read a plan's
// view through this one function.
PlanView ReadPlanView(const Form& main, const PaymentGrid& grid);

// One computed plan.
struct PlanResult {
  int plan = 1;
  std::string name;
  std::vector<CalcMessage> messages;  // in the order the window would show them
  std::optional<CalcStep> stopped;    // the step that showed a message
  PlanView view;
  std::array<int, kLoanSourceCount> bounds{};  // the bonus fields' upper bounds, 0 = not limited
  // After a repayment step that ran to its end, with results: the schedules without and with the
  // plan's what-if, nullopt when they could not be built (the message is the last of `messages`).
  bool hasSchedule = false;
  std::optional<ShownSchedules> schedules;
};

// The steps that compute a plan as it stands once it is in the main window, as the window computes
// it when the user switches to it and presses 返済額計算: that command alone when the plan holds
// loan amounts (its split and bonus shares as typed), 借入額計算 first when it holds none.
std::vector<CalcStep> PlanSteps(const Form& main);

// Computes plan n of the file: put into an in-memory main window as opening the file puts it,
// then the steps in order (nullopt: PlanSteps), stopping at the first step that shows a message.
PlanResult ComputePlanResult(const CaseFile& file, int plan, const CalcSettings& settings,
                             const std::optional<std::vector<CalcStep>>& steps = std::nullopt);

// One plan's entry of the output: "plan", "name", "messages", "stopped", "fields", "bounds",
// "grid" and, after a repayment step that ran to its end, "schedule": the plan's what-if applied
// (what_if.h), its totals, "base" (the totals without the what-if), "savedInterest",
// "payoffYear", the years with each source's and the total's figures ("payments", "principal",
// "interest", "prepayment", "balance"), and "whatIfMessage" when the plan's what-if does not fit
// it (the schedule is then the plan's own).
nlohmann::ordered_json PlanJson(const PlanResult& result);

// PlanJson of ComputePlanResult; `stopped` is set when a step showed a message.
nlohmann::ordered_json ComputePlan(const CaseFile& file, int plan, const CalcSettings& settings,
                                   const std::optional<std::vector<CalcStep>>& steps, bool& stopped);

struct HandoutDocument;

// Writes the hand-out to the file `path`; returns "" or the message saying why it could not.
using HandoutWriter = std::function<std::string(const std::string& path, const HandoutDocument& document)>;

// The whole run: parses the arguments, reads the files, computes; with "--pdf FILE", writes the
// hand-out of the plans computed through `writeHandout` (without one, "--pdf" is refused). Returns
// the exit status: 0 when every plan ran every step, 1 when a message stopped one, 2 when an
// argument or a file is wrong or the hand-out cannot be written (`out` is then empty and `err`
// holds one line).
int RunCalc(const std::vector<std::string>& args, std::string& out, std::string& err,
            const HandoutWriter& writeHandout = {});

}  // namespace kanaru
