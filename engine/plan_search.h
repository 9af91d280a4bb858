// The search for the best plans of a case: with the property, the purchaser, the self-funds, the
// options and the rates fixed, every plan the main window could be given by its repayment method
// and its bonus parts, exactly as 借入額計算 then 返済額計算 would compute it, ranked under the
// buyer's limits.
//
// The space. For the case as the window holds it:
// - the priority lists: every assignment of four different sources to coFirstUse .. coFourthUse
//   (120 orders; a list left empty adds nothing: its step either stops on a message or is never
//   reached, and then the split is that of an order that names a source there);
// - the periods the input rules accept for the buyer's age (the period rule and the age rule,
//   asked on a copy of the window's fields), within the age at the end (age + period) allowed;
// - for each period, 公庫ゆとり and 年金ｽﾃｯﾌﾟ off, and on where the step rule lets the box be
//   checked, and 年金段階金利型 off and on;
// - for each source, its bonus part from 0 to its bound (BonusBound) in the unit of its rule.
// A candidate is one choice of each; the counts of the space are of candidates.
//
// How it is enumerated. The loan split of an order depends on the period and 公庫ゆとり only
// through the income rule (the months it repays over), so the split is made once per order and
// number of months, by the allocation of the loan-amount calculation, and the orders that give the
// same split are one group: they are one plan, shown with the first of those orders. For each
// period, options and split, every part (a source's monthly or bonus part) is computed once with
// the repayment calculation's own routines and its share of the schedule's totals; a candidate's
// payment table totals, yearly repayment and schedule totals are sums of its parts. The bonus
// parts are then enumerated source by source, the source with most choices last, and a branch is
// left as soon as the least it can add breaks a limit, or can neither rank among the best nor
// reach the front. Evaluating a candidate allocates nothing.
//
// An option that has no loan to act on (公庫ゆとり without a corporation loan, 年金ｽﾃｯﾌﾟ or
// 年金段階金利型 without a pension loan) changes no figure of the plan: such a candidate is counted
// but is the same plan as with the option off, and only that one is listed.
//
// Ranking. By the objective (the schedule's total repayment or the highest monthly 合計), ties by
// the other one, then the shorter period; then, in turn: 公庫ゆとり, 年金ｽﾃｯﾌﾟ and 年金段階金利型
// off before on; the priority order (the four lists' items compared in order, 公庫 first); the
// bonus parts of 公庫, 公庫特別, 年金, 年金特別 and 提携ﾛｰﾝ in turn, smaller first. No two plans
// tie on all of these. The front holds every plan that no other plan matches or beats in both
// figures while beating it in one, ordered by total repayment, then by the ranking.
//
// Limits (each optional) compare the figures exactly: the highest monthly 合計 and the highest
// bonus 合計 in yen, the burden ratio as yearly repayment / yearly income (so 25.004% is over a
// limit of 25 although the window shows 25.00), and the age at the end (age + period, at most 80
// as the input rules have it). A candidate whose commands would stop on a message is not a plan.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/allocation.h"
#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"
#include "engine/repayment.h"

namespace kanaru {

enum class SearchObjective { TotalRepayment, MonthlyPayment };

// The buyer's limits. Money in yen, the ratio in hundredths of a percent.
struct SearchLimits {
  std::optional<std::int64_t> monthly;  // the highest monthly 合計
  std::optional<std::int64_t> bonus;    // the highest bonus 合計
  std::optional<std::int32_t> ratio;    // 返済負担率
  int age = 80;                         // 完済時年齢: age + period
};

enum class SearchLimit { Monthly, Bonus, Ratio, Age };
// "毎月返済額", "ﾎﾞｰﾅｽ返済額", "返済負担率", "完済時年齢".
std::string_view SearchLimitName(SearchLimit limit);

// The limits as typed: money as whole yen (digits, "," between groups allowed), the ratio as a
// number from 0 to 100 with at most two decimals, the age as a whole number from 1 to 80. An empty
// text is no limit (the age: 80). A text that is none of these gives its message and nullopt.
struct SearchLimitTexts {
  std::string monthly, bonus, ratio, age;
};
std::optional<SearchLimits> ParseSearchLimits(const SearchLimitTexts& texts, std::string_view& message);

// One plan found, with the fields it gives the main window and its figures as the window and the
// schedule show them.
struct FoundPlan {
  int periodIndex = 0;                    // coLoanPeriod
  std::array<int, 4> priorities{};        // coFirstUse .. coFourthUse
  bool treasuryStep = false;              // cbTreasuryStep
  bool annuityStep = false;               // cbAnnuityStep
  bool annuity2Phase = false;             // cbAnnuity2Phase
  std::array<std::int32_t, kLoanSourceCount> loan{};   // 万円, edTreasury .. edBankLoan
  std::array<std::int32_t, kLoanSourceCount> bonus{};  // 万円, edBonusTreasury .. edBonusBankLoan
  std::int64_t monthlyMax = 0;      // yen: the highest 合計 of the monthly columns
  std::int64_t bonusMax = 0;        // yen: the highest 合計 of the bonus columns
  std::int64_t yearly = 0;          // yen: edYearlyPayment
  std::string ratio;                // edPaymentRate as shown
  std::int64_t totalRepayment = 0;  // yen: the schedule's 総返済額
  std::int64_t totalInterest = 0;   // yen: the schedule's 利息総額
};

// Puts a found plan's fields into the main window's fields as the user would: the period and the
// options through their rules, the priority lists, then 借入額計算 (which must give the plan's
// amounts), then the bonus parts. The caller runs 返済額計算 to see the figures.
// Returns false, with the fields as far as they got, when a rule or the calculation refuses.
bool ApplyFoundPlan(const FoundPlan& plan, CaseState& state, const ParameterTables& tables, Form& main,
                    const Form& options, PaymentGrid& grid, Notifier& notifier);

// A message the window shows as a box: the icon and the text.
struct SearchMessage {
  bool error = false;  // error icon, else warning
  std::string text;
};

// The case as the search works on it, captured from the window's fields on the window's thread;
// the search itself reads nothing else, so it can run on another thread.
struct SearchCase {
  CaseState state;  // as 借入額計算 captures it; the amounts are each candidate's
  ParameterTables tables;
  LoanConditions conditions;   // the priorities are each candidate's
  RepaymentInput repayment;    // the period, options, amounts and bonus parts are each candidate's
  std::int64_t income = 0;     // 万円, for the burden ratio
  int age = 0;
  struct Period {
    int index;                  // coLoanPeriod
    bool treasuryStep, annuityStep;  // the step options the rules allow with it
  };
  std::vector<Period> periods;  // every period the input rules accept, shortest first
};

// Captures the case: the window's fields are copied, the input rules asked which periods and step
// options they accept, and 借入額計算 and 返済額計算 run once on the copy (the bank loan first, so
// that no limit is consulted). Returns nullopt with the message of the window when the case
// cannot be computed whatever the candidate (a bad amount, the 10万円 unit, a bad running cost,
// no period the rules accept, ...).
std::optional<SearchCase> CaptureSearchCase(const Form& main, const Form& options, const ParameterTables& tables,
                                            SearchMessage& message);

// The most plans a search lists, of the best and of each split's variants.
inline constexpr int kMaxSearchTop = 10000;

// The burden-ratio limit a search proposes when the user has typed none: the income rule's
// (engine/limits.h), in hundredths of a percent; and a ratio limit as it is typed ("20", "25.5").
std::int32_t DefaultRatioLimit();
std::string RatioLimitText(std::int32_t hundredths);

struct SearchRequest {
  SearchObjective objective = SearchObjective::TotalRepayment;
  SearchLimits limits;
  int top = 10;  // K, 0 to kMaxSearchTop (larger counts are taken as kMaxSearchTop)
  bool front = true;
  // The best splits: the best `groups` plans that differ in more than their bonus parts (the
  // period, the options or the split), each with its best `variants` bonus parts, best first.
  // 0 groups: none.
  int groups = 0;
  int variants = 1;
};

struct SearchResult {
  bool cancelled = false;
  std::int64_t candidates = 0;  // the candidates of the space, plans or not
  std::vector<FoundPlan> best;  // at most `top`, best first
  std::vector<FoundPlan> front;
  // At most `groups` splits ranked by their best plan, each at most `variants` plans of that
  // split that differ only in their bonus parts, best first.
  std::vector<std::vector<FoundPlan>> groups;
  std::int64_t evaluated = 0;  // the candidates whose figures were summed (the others were ruled out by branch)
  // Without a plan: the message (kNoPlanMeetsLimits, or what stopped every candidate) and, when
  // the limits excluded the plans, the tightest limit: the one that, loosened the least as a share
  // of itself with the others kept, lets a plan through (the least value of its figure over the
  // plans that meet the others, over the limit, is the lowest); when no single limit can, the one
  // whose figure's least value over all plans, over the limit, is the highest. The age at the end
  // counts as a limit at 80 when none is given.
  std::optional<SearchMessage> message;
  std::optional<SearchLimit> tightest;
};

// Progress: candidates covered so far and in all. Called from the searching thread now and then,
// within a split's bonus parts too.
using SearchProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// The search. `cancel`, when given and set, ends it early with `cancelled` and no plans: it is read
// every few thousand candidates, within a split's bonus parts as between splits.
SearchResult FindBestPlans(const SearchCase& searchCase, const SearchRequest& request,
                           const SearchProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

// Plans in their order, gathered by split: the plans that differ only in their bonus parts (the same
// period, options and loan amounts) one after the other, the splits in the order of their first plan.
std::vector<std::vector<FoundPlan>> GroupBySplit(const std::vector<FoundPlan>& plans);

// The 120 priority orders in the order they are ranked: the four lists' items compared in turn.
const std::array<std::array<int, 4>, 120>& PriorityOrders();

}  // namespace kanaru
