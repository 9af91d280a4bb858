// What-if events on a calculated plan: changes of the tie-up bank loan's rate from a given year on,
// and prepayments of a source. They are entered as rows of texts (the schedule window's two input
// grids, a case file's sections), read and checked against the plan they are applied to, and then
// applied by BuildSchedule (schedule.h), which gives their rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/repayment_plan.h"

namespace kanaru {

inline constexpr int kMaxRateChanges = 6;
inline constexpr int kMaxPrepayments = 10;
// The highest prepayment a row may hold, 万円.
inline constexpr std::int64_t kMaxPrepaymentManYen = 99999;

enum class PrepaymentMethod {
  ShortenTerm,    // 期間短縮: the instalments stay, the part ends earlier
  ReducePayment,  // 返済額軽減: the instalments are recomputed over the rest of the term
};

// From the first instalment of `year` (2 .. the period) the bank loan runs at `percent` a year.
struct RateChange {
  int year = 0;
  long double percent = 0;
};

// After the source's last instalment of `year` (1 .. the period), `amount` 万円 are paid back.
struct Prepayment {
  int year = 0;
  LoanSource source = LoanSource::BankLoan;
  std::int64_t amount = 0;  // 万円
  PrepaymentMethod method = PrepaymentMethod::ShortenTerm;
};

struct WhatIf {
  std::vector<RateChange> rateChanges;  // in row order
  std::vector<Prepayment> prepayments;  // in row order
  bool Empty() const { return rateChanges.empty() && prepayments.empty(); }
};

// The rows as typed, cell by cell.
struct WhatIfRows {
  std::vector<std::array<std::string, 2>> rateChanges;  // 年目, 金利[%]
  std::vector<std::array<std::string, 4>> prepayments;  // 年目, 融資, 金額[万円], 方法
  // No row holds anything but blanks.
  bool Empty() const;
  bool operator==(const WhatIfRows&) const = default;
};

// Texts of the what-if, in the schedule window, the report and the case file.
namespace what_if_text {
inline constexpr std::string_view kRateChanges = "金利変更";
inline constexpr std::string_view kPrepayments = "繰上返済";
inline constexpr std::array<std::string_view, 2> kRateChangeColumns = {"年目", "金利[%]"};
inline constexpr std::array<std::string_view, 4> kPrepaymentColumns = {"年目", "融資", "金額[万円]", "方法"};
// The sources as the 融資 column names them, in LoanSource order.
inline constexpr std::array<std::string_view, kLoanSourceCount> kSources = {"公庫", "公庫特別", "年金", "年金特別",
                                                                            "提携ﾛｰﾝ"};
inline constexpr std::array<std::string_view, 2> kMethods = {"期間短縮", "返済額軽減"};
inline constexpr std::string_view kApply = "再計算(&R)";
inline constexpr std::string_view kSavedInterest = "利息軽減額";
// In place of 利息軽減額 when the what-if costs more interest than the plan's own schedule.
inline constexpr std::string_view kAddedInterest = "利息増加額";
inline constexpr std::string_view kPayoff = "完済";
inline constexpr std::string_view kPanel = "金利変更・繰上返済";
// Before the reason why a plan's what-if is not applied to it.
inline constexpr std::string_view kNotApplied = "金利変更・繰上返済はこのプランに合わないため適用していません: ";
}  // namespace what_if_text

std::string_view MethodText(PrepaymentMethod method);

// The rows read and checked against `plan`. Rows that hold only blanks are skipped. The first
// fault gives `error`, one message naming the table, the row (1-based) and the column, and no
// what-if:
// - a row beyond the table's limit (kMaxRateChanges, kMaxPrepayments) that holds anything;
// - 年目 not a whole number from 2 (rate changes) or 1 (prepayments) to the plan's period;
// - 金利[%] not a number from 0 to 100;
// - a rate change while the plan has no bank loan;
// - 融資 not one of the five source names, or a source the plan borrows nothing from;
// - 金額[万円] not a whole number from 1 to kMaxPrepaymentManYen ("," between digits allowed);
// - 方法 neither "期間短縮" nor "返済額軽減".
// `rows` then holds the rows read, blank ones left out, each cell in its plain form (numbers
// without blanks and ",", the rate as typed without blanks).
struct WhatIfReading {
  std::optional<WhatIf> whatIf;
  std::string error;
  WhatIfRows rows;
  // Where the fault is: the table (false: rate changes), the row's index from 0 and the column's
  // (-1 for a row beyond the limit).
  bool faultInPrepayments = false;
  int faultRow = -1;
  int faultColumn = -1;
};
WhatIfReading ReadWhatIf(const WhatIfRows& rows, const RepaymentPlan& plan);

// The message for a row of `table` (what_if_text::kRateChanges or kPrepayments) with a fault in
// `column`: "<table>の<row>行目の「<column>」<detail>".
std::string WhatIfRowMessage(std::string_view table, int row, std::string_view column, std::string_view detail);

}  // namespace kanaru
