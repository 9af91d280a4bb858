#include "calc/case_calc.h"

#include <charconv>
#include <exception>
#include <memory>

#include "engine/allocation.h"
#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/main_controls.h"
#include "engine/memory_form.h"
#include "engine/memory_grid.h"
#include "engine/payment_table.h"
#include "engine/plan_search.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "settings/file_io.h"

namespace kanaru {

namespace {

using Json = nlohmann::ordered_json;

// A command under the window's general error handling: a failure it did not handle is shown in
// the general error box with its text.
void Run(MessageLog& log, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    log.Error(error.what());
  }
}

constexpr std::string_view kStepNames[] = {"loan", "repayment"};

Json Fields(const CaseForm& main) {
  Json fields = Json::object();
  for (const MainControl& c : kMainControls) {
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::Spin:
        fields[std::string(c.name)] = main.Text(c.name);
        break;
      case ControlKind::List:
      case ControlKind::Radios:
        fields[std::string(c.name)] = main.Index(c.name);
        break;
      case ControlKind::Check:
      case ControlKind::Radio:
        fields[std::string(c.name)] = main.Checked(c.name);
        break;
      case ControlKind::Page:
      case ControlKind::Button:
        break;
    }
  }
  return fields;
}

Json Grid(const PaymentGrid& grid) {
  Json rows = Json::array();
  for (int row = 0; row < grid.RowCount(); ++row) {
    Json cells = Json::array();
    for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
    rows.push_back(std::move(cells));
  }
  return rows;
}

Json Figures(const YearFigures& f) {
  return {{"payments", RoundUnitsToYen(f.payments)},
          {"principal", RoundUnitsToYen(f.principal)},
          {"interest", RoundUnitsToYen(f.interest)},
          {"balance", RoundUnitsToYen(f.balance)}};
}

Json Schedule(const RepaymentSchedule& schedule) {
  Json years = Json::array();
  for (int year = 0; year < schedule.lastYear; ++year) {
    Json entry = {{"year", year + 1}};
    Json sources = Json::object();
    for (int s = 0; s < kLoanSourceCount; ++s) {
      const SourceSchedule& source = schedule.sources[s];
      if (source.present) sources[std::string(ScheduleSourceLabel(s))] = Figures(source.years[year]);
    }
    entry["sources"] = std::move(sources);
    entry["total"] = Figures(schedule.total[year]);
    years.push_back(std::move(entry));
  }
  return {{"totalRepayment", RoundUnitsToYen(schedule.totalRepayment)},
          {"totalInterest", RoundUnitsToYen(schedule.totalInterest)},
          {"years", std::move(years)}};
}

std::optional<int> ParsePositive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<std::vector<CalcStep>> ParseSteps(std::string_view text) {
  std::vector<CalcStep> steps;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    if (name == kStepNames[0]) {
      steps.push_back(CalcStep::Loan);
    } else if (name == kStepNames[1]) {
      steps.push_back(CalcStep::Repayment);
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return steps;
}

constexpr std::string_view kUsage =
    "使い方: kanaru-calc [--settings FILE] [--steps loan,repayment] [--plan N] CASEFILE | "
    "kanaru-calc --best total|monthly [--max-monthly YEN] [--max-bonus YEN] [--max-ratio PCT] [--max-age N] "
    "[--top K] [--settings FILE] [--plan N] CASEFILE";

// A found plan: the fields it gives the main window, as "fields" of a computed plan shows them,
// and its figures.
Json FoundPlanJson(const FoundPlan& plan) {
  Json fields = Json::object();
  fields["coLoanPeriod"] = plan.periodIndex;
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) fields[std::string(kPriorityLists[i])] = plan.priorities[i];
  fields["cbTreasuryStep"] = plan.treasuryStep;
  fields["cbAnnuityStep"] = plan.annuityStep;
  fields["cbAnnuity2Phase"] = plan.annuity2Phase;
  for (int s = 0; s < kLoanSourceCount; ++s) fields[std::string(kLoanBoxes[s])] = std::to_string(plan.loan[s]);
  for (int s = 0; s < kLoanSourceCount; ++s) fields[std::string(kBonusBoxes[s])] = std::to_string(plan.bonus[s]);
  return {{"fields", std::move(fields)},
          {"monthlyMax", plan.monthlyMax},
          {"bonusMax", plan.bonusMax},
          {"ratio", std::stod(plan.ratio)},
          {"totalRepayment", plan.totalRepayment},
          {"totalInterest", plan.totalInterest}};
}

// The options of --best.
struct BestOptions {
  bool given = false;
  SearchRequest request;
  SearchLimitTexts limits;
  bool limitGiven = false;
};

// The search over the case of plan `plan`: {"candidates", "plans", "front"} and, when no plan
// meets the limits or the case cannot be computed, "message" and the tightest limit's name.
int RunBest(const CaseFile& file, int plan, const CalcSettings& settings, const SearchRequest& request,
            std::string& out) {
  PlanWindow window(file, plan, settings);
  Json result = {{"candidates", 0}, {"plans", Json::array()}, {"front", Json::array()}};
  std::optional<SearchMessage> message;
  if (!window.log.messages.empty()) {
    const Json& first = window.log.messages.front();
    message = SearchMessage{first["icon"] == "error", first["text"].get<std::string>()};
  }
  std::optional<SearchCase> searchCase;
  if (!message) {
    SearchMessage refused;
    searchCase = CaptureSearchCase(window.main, window.options, settings.tables, refused);
    if (!searchCase) message = refused;
  }
  std::optional<SearchLimit> tightest;
  if (searchCase) {
    const SearchResult found = FindBestPlans(*searchCase, request);
    result["candidates"] = found.candidates;
    for (const FoundPlan& p : found.best) result["plans"].push_back(FoundPlanJson(p));
    for (const FoundPlan& p : found.front) result["front"].push_back(FoundPlanJson(p));
    message = found.message;
    tightest = found.tightest;
  }
  if (message) {
    result["message"] = {{"icon", message->error ? "error" : "warning"}, {"text", message->text}};
    if (tightest) result["tightestLimit"] = SearchLimitName(*tightest);
  }
  out = result.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  return message ? 1 : 0;
}

}  // namespace

PlanWindow::PlanWindow(const CaseFile& file, int plan, const CalcSettings& settings) {
  ClearLoanAmounts(state);
  SetNormalLayout(grid);
  Run(log, [&] {
    LoadOptionSettings(options, main, log, settings.path);
    file.ApplyRates(plan, options);
    file.ApplyPlan(plan, main, state);
  });
}

std::optional<CalcSettings> LoadCalcSettings(const CalcOptions& options, std::string& error) {
  CalcSettings settings;
  settings.path = options.settings;
  const std::string name = options.settings.string();
  std::error_code ec;
  const auto status = std::filesystem::status(options.settings, ec);
  if (options.settingsGiven && !std::filesystem::exists(status)) {
    error = "設定ファイル \"" + name + "\" が見つかりません。";
    return std::nullopt;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "設定ファイル \"" + name + "\" を読み込めません。";
    return std::nullopt;
  }
  MessageLog log;
  LoadParameterTables(settings.tables, log, nullptr, options.settings);
  if (!log.messages.empty()) {
    error = "設定ファイル \"" + name + "\" を読み込めません。";
    return std::nullopt;
  }
  return settings;
}

Json ComputePlan(const CaseFile& file, int plan, const CalcSettings& settings, const std::vector<CalcStep>& steps,
                 bool& stopped) {
  PlanWindow window(file, plan, settings);
  MessageLog& log = window.log;
  CaseForm& main = window.main;
  MemoryForm& options = window.options;
  MemoryGrid& grid = window.grid;
  CaseState& state = window.state;

  Json stoppedAt = nullptr;
  for (CalcStep step : steps) {
    const std::size_t before = log.messages.size();
    Run(log, [&] {
      if (step == CalcStep::Loan) {
        CalculateLoanAmounts(state, settings.tables, main, options, grid, log);
      } else {
        RunRepaymentCommand(state, main, options, grid, log);
      }
    });
    if (log.messages.size() != before) {
      stoppedAt = kStepNames[static_cast<int>(step)];
      stopped = true;
      break;
    }
  }

  Json entry = {{"plan", plan}, {"name", file.PlanName(plan)}};
  Json schedule = nullptr;
  bool hasSchedule = false;
  if (stoppedAt.is_null() && !steps.empty() && steps.back() == CalcStep::Repayment && grid.Results()) {
    hasSchedule = true;
    Run(log, [&] { schedule = Schedule(BuildSchedule(*grid.Results())); });
  }
  entry["messages"] = log.messages;
  entry["stopped"] = stoppedAt;
  entry["fields"] = Fields(main);
  Json bounds = Json::object();
  for (std::string_view box : kBonusBoxes) bounds[std::string(box)] = main.Maximum(box);
  entry["bounds"] = std::move(bounds);
  entry["grid"] = Grid(grid);
  if (hasSchedule) entry["schedule"] = std::move(schedule);
  return entry;
}

int RunCalc(const std::vector<std::string>& args, std::string& out, std::string& err) {
  CalcOptions options;
  BestOptions best;
  bool stepsGiven = false;
  std::optional<std::string> casePath;
  const auto fail = [&](const std::string& line) {
    out.clear();
    err = "kanaru-calc: " + line + "\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--best" || arg == "--max-monthly" || arg == "--max-bonus" || arg == "--max-ratio" ||
        arg == "--max-age" || arg == "--top") {
      if (!hasValue) return fail(arg + " に値がありません。" + std::string(kUsage));
      const std::string& value = args[++i];
      if (arg == "--best") {
        if (value == "total") {
          best.request.objective = SearchObjective::TotalRepayment;
        } else if (value == "monthly") {
          best.request.objective = SearchObjective::MonthlyPayment;
        } else {
          return fail("--best \"" + value + "\" が正しくありません (total か monthly を指定します)。");
        }
        best.given = true;
      } else if (arg == "--top") {
        const auto top = ParsePositive(value);
        if (!top) return fail("--top \"" + value + "\" が正しくありません (1 以上の整数)。");
        best.request.top = *top;
        best.limitGiven = true;
      } else {
        (arg == "--max-monthly" ? best.limits.monthly
         : arg == "--max-bonus" ? best.limits.bonus
         : arg == "--max-ratio" ? best.limits.ratio
                                : best.limits.age) = value;
        best.limitGiven = true;
      }
    } else if (arg == "--settings" || arg == "--steps" || arg == "--plan") {
      if (!hasValue) return fail(arg + " に値がありません。" + std::string(kUsage));
      const std::string& value = args[++i];
      if (arg == "--settings") {
        options.settings = value;
        options.settingsGiven = true;
      } else if (arg == "--steps") {
        const auto steps = ParseSteps(value);
        if (!steps) return fail("--steps \"" + value + "\" が正しくありません (loan と repayment をコンマで区切って指定します)。");
        options.steps = *steps;
        stepsGiven = true;
      } else {
        const auto plan = ParsePositive(value);
        if (!plan) return fail("--plan \"" + value + "\" が正しくありません (1 以上の整数)。");
        options.plan = *plan;
      }
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return fail("不明なオプション \"" + arg + "\" です。" + std::string(kUsage));
    } else if (casePath) {
      return fail("ケースファイルは 1 つだけ指定します。" + std::string(kUsage));
    } else {
      casePath = arg;
    }
  }
  if (!casePath) return fail("ケースファイルが指定されていません。" + std::string(kUsage));
  if (best.given && stepsGiven) return fail("--steps は --best と一緒には指定できません。");
  if (!best.given && best.limitGiven)
    return fail("--max-monthly, --max-bonus, --max-ratio, --max-age, --top は --best と一緒に指定します。");
  if (best.given) {
    std::string_view refused;
    const auto limits = ParseSearchLimits(best.limits, refused);
    if (!limits) return fail(std::string(refused));
    best.request.limits = *limits;
  }

  std::string error;
  const auto file = CaseFile::Load(*casePath, error);
  if (!file) return fail(error);
  if (options.plan > file->PlanCount())
    return fail("ファイル \"" + *casePath + "\" にはプラン " + std::to_string(options.plan) + " がありません。");
  const auto settings = LoadCalcSettings(options, error);
  if (!settings) return fail(error);

  if (best.given) return RunBest(*file, options.plan ? options.plan : file->SelectedPlan(), *settings, best.request, out);

  bool stopped = false;
  Json plans = Json::array();
  for (int plan = 1; plan <= file->PlanCount(); ++plan) {
    if (options.plan && plan != options.plan) continue;
    plans.push_back(ComputePlan(*file, plan, *settings, options.steps, stopped));
  }
  out = Json{{"plans", std::move(plans)}}.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  return stopped ? 1 : 0;
}

}  // namespace kanaru
