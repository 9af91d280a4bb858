#include "calc/case_calc.h"

#include "calc/handout.h"

#include <charconv>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/allocation.h"
#include "engine/case_form.h"
#include "engine/case_state.h"
#include "engine/errors.h"
#include "engine/main_controls.h"
#include "engine/message_text.h"
#include "engine/memory_form.h"
#include "engine/memory_grid.h"
#include "engine/payment_table.h"
#include "engine/plan_search.h"
#include "engine/repayment.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"
#include "settings/whole_file.h"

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

Json Messages(const std::vector<CalcMessage>& messages) {
  Json out = Json::array();
  for (const CalcMessage& m : messages)
    out.push_back({{"icon", m.icon == CalcMessage::Icon::Warning ? "warning" : "error"}, {"text", m.text}});
  return out;
}

Json Fields(const PlanView& view) {
  Json fields = Json::object();
  for (std::size_t i = 0; i < kMainControls.size(); ++i) {
    const std::string name(kMainControls[i].name);
    const FieldValue& value = view.fields[i];
    const FieldShape shape = ShapeOf(kMainControls[i].kind);
    if (shape == FieldShape::Text) fields[name] = value.text;
    if (shape == FieldShape::Index) fields[name] = value.index;
    if (shape == FieldShape::Checked) fields[name] = value.checked;
  }
  return fields;
}

Json Grid(const std::vector<std::vector<std::string>>& grid) {
  Json rows = Json::array();
  for (const auto& row : grid) rows.push_back(row);
  return rows;
}

Json Figures(const YearFigures& f) {
  return {{"payments", RoundUnitsToYen(f.payments)},
          {"principal", RoundUnitsToYen(f.principal)},
          {"interest", RoundUnitsToYen(f.interest)},
          {"prepayment", RoundUnitsToYen(f.prepayment)},
          {"balance", RoundUnitsToYen(f.balance)}};
}

// The schedule of the plan with its what-if (the plan's own when it has none or when the what-if
// does not fit the plan: "whatIfMessage" then says why), and the plan's own totals as "base".
Json Schedule(const ShownSchedules& shown) {
  const WhatIfSchedules& schedules = shown.schedules;
  const RepaymentSchedule& schedule = schedules.whatIf;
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
  Json out = {{"totalRepayment", RoundUnitsToYen(schedule.totalRepayment)},
              {"totalInterest", RoundUnitsToYen(schedule.totalInterest)},
              {"base",
               {{"totalRepayment", RoundUnitsToYen(schedules.base.totalRepayment)},
                {"totalInterest", RoundUnitsToYen(schedules.base.totalInterest)}}},
              {"savedInterest", schedules.SavedInterest()},
              {"payoffYear", schedules.PayoffYear()}};
  if (!shown.notApplied.empty()) out["whatIfMessage"] = shown.notApplied;
  const std::vector<std::string> capped = CappedPrepaymentNotes(schedule);
  if (!capped.empty()) out["prepaymentNotes"] = capped;
  out["years"] = std::move(years);
  return out;
}

// An argument or a file name as the one-line messages quote it.
std::string Quoted(std::string_view text) { return "\"" + EscapedName(text) + "\""; }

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
    "使い方: kanaru-calc [--settings FILE] [--steps loan,repayment] [--plan N] [--pdf FILE] CASEFILE | "
    "kanaru-calc --best total|monthly [--max-monthly YEN] [--max-bonus YEN] [--max-ratio PCT|none] [--max-age N] "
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
          {"yearlyRepayment", plan.yearly},
          {"totalRepayment", plan.totalRepayment},
          {"totalInterest", plan.totalInterest}};
}

// The options of --best.
struct BestOptions {
  bool given = false;
  SearchRequest request;
  SearchLimitTexts limits;
  bool limitGiven = false;
  bool ratioGiven = false;  // else the default burden ratio
};

// --max-ratio none: no limit of the burden ratio.
constexpr std::string_view kNoRatioLimit = "none";

// A limit of the output: the number, or null when there is none.
Json LimitJson(const std::optional<std::int64_t>& limit) { return limit ? Json(*limit) : Json(nullptr); }
Json RatioJson(std::int32_t hundredths) { return std::stod(RatioLimitText(hundredths)); }

// The search over the case of plan `plan`: {"candidates", "plans", "front"} and, when no plan
// meets the limits or the case cannot be computed, "message" and the tightest limit's name.
int RunBest(const CaseFile& file, int plan, const CalcSettings& settings, const SearchRequest& request,
            std::string& out) {
  PlanWindow window(file, plan, settings);
  const SearchLimits& limits = request.limits;
  Json result = {{"candidates", 0},
                 {"plans", Json::array()},
                 {"front", Json::array()},
                 {"limits",
                  {{"maxMonthly", LimitJson(limits.monthly)},
                   {"maxBonus", LimitJson(limits.bonus)},
                   {"maxRatio", limits.ratio ? RatioJson(*limits.ratio) : Json(nullptr)},
                   {"maxAge", limits.age}}},
                 {"defaultMaxRatio", RatioJson(DefaultRatioLimit())}};
  std::optional<SearchMessage> message;
  if (!window.log.messages.empty()) {
    const CalcMessage& first = window.log.messages.front();
    message = SearchMessage{first.icon == CalcMessage::Icon::Error, first.text};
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
    // As the window shows a plan: a rate of the plan's own that is no number is named.
    if (const auto bad = file.BadRate(plan)) log.Error(*bad);
    file.ApplyPlan(plan, main, state);
  });
}

std::optional<CalcSettings> LoadCalcSettings(const CalcOptions& options, std::string& error) {
  CalcSettings settings;
  settings.path = options.settings;
  const std::string name = Quoted(options.settings.string());
  std::error_code ec;
  const auto status = std::filesystem::status(options.settings, ec);
  // Without its settings the calculator would compute every plan at 0 % with empty tables.
  if (!std::filesystem::exists(status)) {
    error = "設定ファイル " + name + " が見つかりません。" + (options.settingsGiven ? "" : "--settings で指定します。");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "設定ファイル " + name + " を読み込めません。";
    return std::nullopt;
  }
  IniFile file(options.settings);
  if (file.Load() != IniFile::LoadResult::Loaded) {
    error = "設定ファイル " + name + " を読み込めません。";
    return std::nullopt;
  }
  // The parameter tables and the rates: a file without one of their sections is no settings file
  // of this program (an empty or binary file, another program's).
  std::vector<std::string_view> sections;
  for (const TableKeys& table : kParameterTableKeys) sections.push_back(table.section);
  sections.push_back(kRateSection);
  for (std::string_view section : sections) {
    if (!file.HasSection(section)) {
      error = "設定ファイル " + name + " には「" + std::string(section) + "」の節がありません。カナルの設定ファイルを指定します。";
      return std::nullopt;
    }
  }
  MessageLog log;
  LoadParameterTables(settings.tables, log, nullptr, options.settings);
  if (!log.messages.empty()) {
    error = "設定ファイル " + name + " を読み込めません。";
    return std::nullopt;
  }
  return settings;
}

const FieldValue& PlanView::Field(std::string_view control) const {
  const MainControl* c = FindMainControl(control);
  if (!c) throw ProgrammingError("no control named " + std::string(control));
  return fields[static_cast<std::size_t>(c - kMainControls.data())];
}

std::string PlanView::Cell(int col, int row) const {
  if (row < 0 || row >= static_cast<int>(grid.size())) return {};
  const auto& cells = grid[static_cast<std::size_t>(row)];
  return col < 0 || col >= static_cast<int>(cells.size()) ? std::string() : cells[static_cast<std::size_t>(col)];
}

PlanView ReadPlanView(const Form& main, const PaymentGrid& grid) {
  PlanView view;
  for (std::size_t i = 0; i < kMainControls.size(); ++i) view.fields[i] = ReadField(main, kMainControls[i].name);
  view.grid.resize(static_cast<std::size_t>(grid.RowCount()));
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColCount(); ++col) view.grid[static_cast<std::size_t>(row)].push_back(grid.Cell(col, row));
  }
  view.results = grid.Results();
  return view;
}

std::vector<CalcStep> PlanSteps(const Form& main) {
  const bool holdsAmounts = std::any_of(kLoanBoxes.begin(), kLoanBoxes.end(), [&](std::string_view box) {
    const auto amount = TryParseAmount(main.Text(box));
    return !amount || *amount != 0;
  });
  if (holdsAmounts) return {CalcStep::Repayment};
  return {CalcStep::Loan, CalcStep::Repayment};
}

PlanResult ComputePlanResult(const CaseFile& file, int plan, const CalcSettings& settings,
                             const std::optional<std::vector<CalcStep>>& chosen) {
  PlanWindow window(file, plan, settings);
  MessageLog& log = window.log;
  CaseForm& main = window.main;
  MemoryForm& options = window.options;
  MemoryGrid& grid = window.grid;
  CaseState& state = window.state;

  PlanResult result;
  result.plan = plan;
  result.name = file.PlanName(plan);
  const std::vector<CalcStep> steps = chosen ? *chosen : PlanSteps(main);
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
      result.stopped = step;
      break;
    }
  }

  if (!result.stopped && !steps.empty() && steps.back() == CalcStep::Repayment && grid.Results()) {
    result.hasSchedule = true;
    Run(log, [&] { result.schedules = SchedulesToShow(*grid.Results(), file.WhatIfOf(plan)); });
  }
  result.messages = std::move(log.messages);
  result.view = ReadPlanView(main, grid);
  for (int s = 0; s < kLoanSourceCount; ++s) result.bounds[s] = main.Maximum(kBonusBoxes[s]);
  return result;
}

Json PlanJson(const PlanResult& result) {
  Json entry = {{"plan", result.plan}, {"name", result.name}};
  entry["messages"] = Messages(result.messages);
  entry["stopped"] = result.stopped ? Json(kStepNames[static_cast<int>(*result.stopped)]) : Json(nullptr);
  entry["fields"] = Fields(result.view);
  Json bounds = Json::object();
  for (int s = 0; s < kLoanSourceCount; ++s) bounds[std::string(kBonusBoxes[s])] = result.bounds[s];
  entry["bounds"] = std::move(bounds);
  entry["grid"] = Grid(result.view.grid);
  if (result.hasSchedule) entry["schedule"] = result.schedules ? Schedule(*result.schedules) : Json(nullptr);
  return entry;
}

Json ComputePlan(const CaseFile& file, int plan, const CalcSettings& settings,
                 const std::optional<std::vector<CalcStep>>& steps, bool& stopped) {
  const PlanResult result = ComputePlanResult(file, plan, settings, steps);
  if (result.stopped) stopped = true;
  return PlanJson(result);
}

int RunCalc(const std::vector<std::string>& args, std::string& out, std::string& err, const HandoutWriter& writeHandout) {
  CalcOptions options;
  BestOptions best;
  bool stepsGiven = false;
  std::optional<std::string> casePath;
  std::optional<std::string> pdfPath;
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
          return fail("--best " + Quoted(value) + " が正しくありません (total か monthly を指定します)。");
        }
        best.given = true;
      } else if (arg == "--top") {
        const auto top = ParsePositive(value);
        const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if ((top && *top > kMaxSearchTop) || (!top && digits && value.find_first_not_of('0') != std::string::npos))
          return fail("--top " + Quoted(value) + " が大きすぎます (" + std::to_string(kMaxSearchTop) + " 以下の整数)。");
        if (!top) return fail("--top " + Quoted(value) + " が正しくありません (1 以上の整数)。");
        best.request.top = *top;
        best.limitGiven = true;
      } else {
        (arg == "--max-monthly" ? best.limits.monthly
         : arg == "--max-bonus" ? best.limits.bonus
         : arg == "--max-ratio" ? best.limits.ratio
                                : best.limits.age) = arg == "--max-ratio" && value == kNoRatioLimit ? "" : value;
        if (arg == "--max-ratio") best.ratioGiven = true;
        best.limitGiven = true;
      }
    } else if (arg == "--settings" || arg == "--steps" || arg == "--plan" || arg == "--pdf") {
      if (!hasValue) return fail(arg + " に値がありません。" + std::string(kUsage));
      const std::string& value = args[++i];
      if (arg == "--pdf") {
        if (!writeHandout) return fail("--pdf はこの kanaru-calc では使えません。");
        if (value.empty()) return fail("--pdf のファイル名が空です。");
        pdfPath = value;
      } else if (arg == "--settings") {
        options.settings = value;
        options.settingsGiven = true;
      } else if (arg == "--steps") {
        const auto steps = ParseSteps(value);
        if (!steps)
          return fail("--steps " + Quoted(value) + " が正しくありません (loan と repayment をコンマで区切って指定します)。");
        options.steps = *steps;
        stepsGiven = true;
      } else {
        const auto plan = ParsePositive(value);
        if (!plan) return fail("--plan " + Quoted(value) + " が正しくありません (1 以上の整数)。");
        options.plan = *plan;
      }
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return fail("不明なオプション " + Quoted(arg) + " です。" + std::string(kUsage));
    } else if (casePath) {
      return fail("ケースファイルは 1 つだけ指定します。" + std::string(kUsage));
    } else {
      casePath = arg;
    }
  }
  if (!casePath) return fail("ケースファイルが指定されていません。" + std::string(kUsage));
  if (best.given && stepsGiven) return fail("--steps は --best と一緒には指定できません。");
  if (best.given && pdfPath) return fail("--pdf は --best と一緒には指定できません。");
  if (!best.given && best.limitGiven)
    return fail("--max-monthly, --max-bonus, --max-ratio, --max-age, --top は --best と一緒に指定します。");
  if (best.given) {
    // Each limit alone first, so that a refused one is named by its option.
    const std::pair<std::string_view, std::string SearchLimitTexts::*> limitOptions[] = {
        {"--max-monthly", &SearchLimitTexts::monthly},
        {"--max-bonus", &SearchLimitTexts::bonus},
        {"--max-ratio", &SearchLimitTexts::ratio},
        {"--max-age", &SearchLimitTexts::age}};
    std::string_view refused;
    for (const auto& [option, member] : limitOptions) {
      SearchLimitTexts alone;
      alone.*member = best.limits.*member;
      if (!ParseSearchLimits(alone, refused))
        return fail(std::string(option) + " " + Quoted(best.limits.*member) + ": " + std::string(refused));
    }
    const auto limits = ParseSearchLimits(best.limits, refused);
    if (!limits) return fail(std::string(refused));
    best.request.limits = *limits;
    // Without --max-ratio, the burden ratio the income rule allows, as the search window proposes it.
    if (!best.ratioGiven) best.request.limits.ratio = DefaultRatioLimit();
  }

  std::string error;
  const auto file = CaseFile::Load(*casePath, error);
  if (!file) return fail(error);
  if (options.plan > file->PlanCount())
    return fail("ファイル " + Quoted(*casePath) + " にはプラン " + std::to_string(options.plan) + " がありません。");
  const auto settings = LoadCalcSettings(options, error);
  if (!settings) return fail(error);

  if (best.given) return RunBest(*file, options.plan ? options.plan : file->SelectedPlan(), *settings, best.request, out);

  bool stopped = false;
  Json plans = Json::array();
  std::vector<PlanResult> results;
  for (int plan = 1; plan <= file->PlanCount(); ++plan) {
    if (options.plan && plan != options.plan) continue;
    results.push_back(ComputePlanResult(*file, plan, *settings, options.steps));
    stopped = stopped || results.back().stopped.has_value();
    plans.push_back(PlanJson(results.back()));
  }
  if (pdfPath) {
    // The hand-out never replaces a file this run reads, whatever name or link leads to it.
    for (const std::string& input : {*casePath, settings->path.string()}) {
      if (SameFile(*pdfPath, input))
        return fail("--pdf " + Quoted(*pdfPath) + " は読み込んだファイル " + Quoted(input) + " と同じファイルです。");
    }
    HandoutDocument handout;
    handout.date = HandoutDate();
    handout.settings = ReadHandoutSettings(settings->path);
    TakeCaseDetails(handout, *file);
    AddPlanPages(handout, results);
    const std::string failure = writeHandout(*pdfPath, handout);
    if (!failure.empty()) return fail(failure);
  }
  out = Json{{"plans", std::move(plans)}}.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  return stopped ? 1 : 0;
}

}  // namespace kanaru
