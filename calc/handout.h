// The hand-out (資金計画書): what its pages say, as texts. One page per plan, and before them, when
// the case has more than one plan, a page with the plan comparison table. Every figure of a plan's
// page is the text the main window shows for that plan (its fields, the payment grid, and the
// schedule window's totals); the page only arranges them. Drawing the pages is the painter's work
// (handout/handout_painter.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calc/case_calc.h"
#include "calc/plan_comparison.h"
#include "engine/form.h"
#include "engine/schedule.h"

namespace kanaru {

// Texts of the hand-out, as the buyer reads them. UTF-8.
namespace handout_text {
inline constexpr std::string_view kTitle = "資金計画書";
inline constexpr std::string_view kHonorific = " 様";
inline constexpr std::string_view kConsultant = "担当: ";
inline constexpr std::string_view kPlan = "ﾌﾟﾗﾝ: ";
inline constexpr std::string_view kComparison = "ﾌﾟﾗﾝ比較";
inline constexpr std::string_view kProperty = "物件";
inline constexpr std::string_view kPurchaser = "購入者";
inline constexpr std::string_view kLoans = "借入内容と返済額";
inline constexpr std::string_view kInstalmentUnit = "返済額の単位: 円";
inline constexpr std::string_view kRepayment = "返済の目安";
inline constexpr std::string_view kRunningCosts = "毎月の費用";
inline constexpr std::string_view kPurchaseCosts = "購入諸費用";
inline constexpr std::string_view kBalanceChart = "年末残高の推移";
inline constexpr std::string_view kChartUnit = "万円";
inline constexpr std::string_view kChartUnit100M = "億円";
inline constexpr std::string_view kChartUnit1T = "兆円";
inline constexpr std::string_view kYearAxis = "年目";
// A plan without the results of a repayment calculation.
inline constexpr std::string_view kNotComputed = "このﾌﾟﾗﾝは返済額が計算されていません。";

inline constexpr std::string_view kPropertyName = "物件名";
inline constexpr std::string_view kRoomNo = "部屋番号";
inline constexpr std::string_view kPrice = "価格";
inline constexpr std::string_view kFloorSpace = "専有面積";
inline constexpr std::string_view kLocale = "地域";
inline constexpr std::string_view kIncome = "年収";
inline constexpr std::string_view kSelfFund = "自己資金";
inline constexpr std::string_view kAge = "年齢";
inline constexpr std::string_view kPeriod = "返済期間";
inline constexpr std::string_view kLoanAmount = "借入額(万円)";
inline constexpr std::string_view kBonusPart = "ﾎﾞｰﾅｽ返済分(万円)";
// Rate columns: one per phase of the payment table's layout.
inline constexpr std::array<std::string_view, 2> kNormalRateHeadings = {"金利(当初10年)", "金利(11年以降)"};
inline constexpr std::array<std::string_view, 3> kStepRateHeadings = {"金利(当初5年)", "金利(6～10年)", "金利(11年以降)"};
inline constexpr std::string_view kPercent = "%";
inline constexpr std::string_view kYearlyPayment = "年間返済額";
inline constexpr std::string_view kPaymentRate = "返済負担率";
inline constexpr std::string_view kParking = "駐車料金";
inline constexpr std::string_view kManagement = "管理費";
inline constexpr std::string_view kRepair = "修繕積立金";
inline constexpr std::string_view kCostTotal = "諸費用合計";
inline constexpr std::string_view kManYen = "万円";
inline constexpr std::string_view kYen = "円";
inline constexpr std::string_view kAgeUnit = "歳";
inline constexpr std::string_view kRatio = "％";
// "n / m" page numbers.
inline constexpr std::string_view kPageOf = " / ";
// Between a what-if's title and its events, and between two events.
inline constexpr std::string_view kEventsAfterTitle = ": ";
inline constexpr std::string_view kEventSeparator = "、";
}  // namespace handout_text

// The consultant's details and the note, as the options dialog holds them.
struct HandoutSettings {
  std::string company, consultant, contact;
  std::string note;  // may hold line breaks
};

// edCompanyName, edConsultant, edContact and meNote of the options.
HandoutSettings ReadHandoutSettings(const Form& options);
// The same as the options dialog loads them from the settings file `path` (missing: the defaults).
HandoutSettings ReadHandoutSettings(const std::filesystem::path& path);

// A label, the figure as the window shows it, and its unit ("" for none).
struct HandoutItem {
  std::string label, value, unit;
};

// A table: column headings, then rows of cells; the first column holds the rows' labels.
struct HandoutTable {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  // Cells in bold, row by row like `rows` (none where a row has no entry).
  std::vector<std::vector<bool>> bold;
  // Rows whose texts may run to several lines (the comparison's notes).
  std::vector<std::size_t> wrapRows;
};

// One source's balance at the end of each year, whole yen.
struct BalanceSeries {
  std::string label;
  std::vector<std::int64_t> yen;
};

struct HandoutPlan {
  std::string name;
  std::vector<HandoutItem> property;   // 物件名, 部屋番号, 価格, 専有面積, 地域
  std::vector<HandoutItem> purchaser;  // 年収, 自己資金, 年齢, 返済期間
  // Each source with an amount, then その他 and 合計: amount, bonus part, the rate of each phase
  // and the payment grid's cells of that row. No rows without results.
  HandoutTable loans;
  std::vector<HandoutItem> repayment;  // 年間返済額, 返済負担率, 総返済額, 利息総額 (of the what-if)
  // The what-if applied to the plan (none: both empty): 利息軽減額 and 完済, and one line for its
  // rate changes and one for its prepayments, as "金利変更: 6年目 2.5%、…".
  std::vector<HandoutItem> whatIf;
  std::vector<std::string> whatIfEvents;
  std::vector<HandoutItem> running;    // the monthly running costs
  std::vector<HandoutItem> costs;      // the purchase costs item by item, then 諸費用合計
  int years = 0;                        // years of the balance chart
  std::vector<BalanceSeries> balances;  // the sources present, in the grid's order
  // Why the page lacks its figures: the messages that stopped the plan's calculation, or
  // kNotComputed. Empty for a computed plan.
  std::vector<std::string> notices;
};

struct HandoutDocument {
  std::string customer;  // "" when the case names none
  std::string date;
  HandoutSettings settings;
  HandoutTable comparison;  // no rows: no comparison page
  std::vector<HandoutPlan> plans;

  int PageCount() const { return static_cast<int>(plans.size()) + (comparison.rows.empty() ? 0 : 1); }
};

// The page of one plan from what the window shows of it. `shown` holds the schedules of the view's
// results as the schedule window shows them, the plan's what-if applied (nullptr when there are no
// results or they could not be built); `messages` are the messages that stopped the plan's
// calculation.
HandoutPlan BuildHandoutPlan(std::string name, const PlanView& view, const ShownSchedules* shown,
                             const std::vector<CalcMessage>& messages = {});

// The page of a plan computed without a window.
HandoutPlan BuildHandoutPlan(const PlanResult& result);

// The comparison page's table: the plan comparison window's rows, the plans' names as headings,
// each payment and cost row's lowest figure in bold.
HandoutTable ComparisonTable(const std::vector<ComparisonColumn>& columns);

// The pages of plans computed without a window: one per plan, and before them, when there are
// several, the comparison of all of them.
void AddPlanPages(HandoutDocument& document, const std::vector<PlanResult>& results);

// The date printed on the hand-out, "2025年1月15日": today's in the local time zone, or, when the
// environment sets SOURCE_DATE_EPOCH (seconds since 1970), that moment's date in UTC, so that a
// document can be made again exactly.
std::string HandoutDate();

// The case's details on the hand-out: its customer, and its consultant in place of the options'
// one where the case names one. The options' details are read first.
void TakeCaseDetails(HandoutDocument& document, const CaseFile& file);

// The file name proposed for the PDF: the customer's name, or else the property's, followed by
// "_資金計画書.pdf" ("資金計画書.pdf" when both are empty), each character a file name may not hold
// replaced by "_".
std::string ProposedHandoutFileName(std::string_view customer, std::string_view property);

}  // namespace kanaru
