// The plans of a case side by side: each plan computed without a window exactly as kanaru-calc
// computes it (both commands), and the figures the comparison shows for it, one cell per row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calc/case_calc.h"
#include "settings/case_file.h"

namespace kanaru {

// The rows, top to bottom, by their label in the first column.
inline constexpr std::array<std::string_view, 19> kComparisonRows = {
    "ﾌﾟﾗﾝ名",           "返済期間",          "借入総額",          "公庫",
    "公庫特別",         "年金",              "年金特別",          "提携ﾛｰﾝ",
    "毎月返済額(当初)", "毎月返済額(最大)",  "ﾎﾞｰﾅｽ返済額(当初)", "ﾎﾞｰﾅｽ返済額(最大)",
    "年間返済額",       "返済負担率",        "諸費用合計",        "総返済額",
    "利息総額",         "完済時年齢",        "注記"};
// The unit of each row's figures, as the hand-out prints them after the figure ("" for none: the
// name, the period and the age hold theirs, the note none).
inline constexpr std::array<std::string_view, kComparisonRows.size()> kComparisonUnits = {
    "",   "",   "万円", "万円", "万円", "万円", "万円", "万円", "円", "円",
    "円", "円", "円",   "％",   "円",   "円",   "円",   "",     ""};
inline constexpr int kComparisonNameRow = 0;
inline constexpr int kComparisonNoteRow = 18;
// The payment and cost rows, whose lowest figure stands out: 毎月返済額(当初) to 利息総額.
inline constexpr int kFirstLowestRow = 8;
inline constexpr int kLastLowestRow = 16;

// One plan's column.
struct ComparisonColumn {
  std::array<std::string, kComparisonRows.size()> cells;
  // The cell holds the lowest figure of its row among the plans (payment and cost rows only).
  std::array<bool, kComparisonRows.size()> lowest{};
};

// The column of one plan from its kanaru-calc entry (both steps). The name; the period as "35年";
// the six loan amounts as the window's fields show them; the first and the highest 合計 of the
// monthly and of the bonus columns of the grid as it shows them; the yearly repayment, the burden
// ratio and the purchase costs as the window's summary boxes show them; the schedule's total
// repayment and interest in whole yen with separators; the age at the last payment (age + period)
// as "73歳"; in 注記 the texts of every message shown. A plan whose calculation stopped keeps only
// its name, its period and its note.
ComparisonColumn PlanColumn(const nlohmann::ordered_json& entry);

// The columns of plans computed without a window (both steps), in the order given; the lowest
// figure of each payment and cost row marked (every plan holding it when several are equal).
std::vector<ComparisonColumn> ComparisonColumns(const std::vector<PlanResult>& plans);

// Every plan of `file`, computed from its own fields with `settings`, in plan order: the columns
// of ComparisonColumns.
std::vector<ComparisonColumn> ComparePlans(const CaseFile& file, const CalcSettings& settings);

}  // namespace kanaru
