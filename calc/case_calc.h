// Computing a case file without a window: each plan is put into an in-memory main window as
// opening the file would put it, the commands chosen run on it in order exactly as on the window,
// and the window's fields, the payment grid and the schedule are given back as JSON.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/memory_form.h"
#include "engine/memory_grid.h"
#include "engine/parameter_tables.h"
#include "settings/case_file.h"

namespace kanaru {

enum class CalcStep { Loan, Repayment };

struct CalcOptions {
  std::filesystem::path settings = kSettingsPath;
  bool settingsGiven = false;  // an explicit settings file must exist
  std::vector<CalcStep> steps{CalcStep::Loan, CalcStep::Repayment};
  int plan = 0;  // 0: every plan
};

// The settings a plan is computed with: the parameter tables and the settings file's path, from
// which the options are loaded for each plan.
struct CalcSettings {
  ParameterTables tables;
  std::filesystem::path path;
};

// The messages of one plan, in the order the window would show them, as the output's "messages".
class MessageLog : public Notifier {
 public:
  void Warning(std::string_view text) override { Add("warning", text); }
  void Error(std::string_view text) override { Add("error", text); }
  void Add(std::string_view icon, std::string_view text) { messages.push_back({{"icon", icon}, {"text", text}}); }
  nlohmann::ordered_json messages = nlohmann::ordered_json::array();
};

// A plan of a case file in an in-memory main window and options dialog, as opening the file puts
// it there: the options from the settings file, the plan's rates, then the plan's fields. A
// failure on the way is in `log`.
struct PlanWindow {
  PlanWindow(const CaseFile& file, int plan, const CalcSettings& settings);
  MessageLog log;
  CaseForm main{log};
  MemoryForm options;
  MemoryGrid grid;
  CaseState state;
};

// Reads the parameter tables; nullopt with one line in `error` when the file cannot be used.
std::optional<CalcSettings> LoadCalcSettings(const CalcOptions& options, std::string& error);

// One plan's entry of the output: "plan", "name", "messages", "stopped", "fields", "bounds",
// "grid" and, after a repayment step that ran to its end, "schedule". `stopped` is set when a
// step showed a message.
nlohmann::ordered_json ComputePlan(const CaseFile& file, int plan, const CalcSettings& settings,
                                   const std::vector<CalcStep>& steps, bool& stopped);

// The whole run: parses the arguments, reads the files, computes. Returns the exit status: 0 when
// every plan ran every step, 1 when a message stopped one, 2 when an argument or a file is wrong
// (`out` is then empty and `err` holds one line).
int RunCalc(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace kanaru
