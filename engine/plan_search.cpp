#include "engine/plan_search.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <limits>
#include <unordered_map>

#include "engine/case_form.h"
#include "engine/errors.h"
#include "engine/input_rules.h"
#include "engine/limits.h"
#include "engine/main_controls.h"
#include "engine/memory_grid.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/schedule.h"

namespace kanaru {

namespace {

using Split = std::array<std::int32_t, kLoanSourceCount>;

constexpr int kMaxColumns = 3;
constexpr int kBank = static_cast<int>(LoanSource::BankLoan);
constexpr int kMaxAgeAtEnd = 80;
constexpr std::int64_t kYenPerManYen = 10000;
constexpr std::int32_t kFullRatio = 10000;  // 100% in hundredths

// Remembers the first message shown and how many there were.
class MessageProbe : public Notifier {
 public:
  void Warning(std::string_view text) override { Add(false, text); }
  void Error(std::string_view text) override { Add(true, text); }
  void Add(bool error, std::string_view text) {
    if (count++ == 0) first = {error, std::string(text)};
  }
  int count = 0;
  SearchMessage first;
};

bool Uses(const Split& split, LoanSource a, LoanSource b) {
  return split[static_cast<int>(a)] != 0 || split[static_cast<int>(b)] != 0;
}
bool UsesCorporation(const Split& s) { return Uses(s, LoanSource::Treasury, LoanSource::SpecialTreasury); }
bool UsesPension(const Split& s) { return Uses(s, LoanSource::Annuity, LoanSource::SpecialAnnuity); }

// The bonus parts a source amount allows: 0, unit, ... up to the bound.
int ChoiceCount(int source, std::int32_t amount) {
  const std::int32_t bound = BonusBound(static_cast<LoanSource>(source), amount);
  return bound <= 0 ? 1 : bound / kBonusShares[source].unit + 1;
}

// Whether the burden ratio of `yearly` (yen) against `income` (万円) is within `limit` hundredths
// of a percent: yearly / (income x 100) <= limit / 100, compared exactly; no income shows 100%.
bool RatioWithin(std::int64_t yearly, std::int64_t income, std::int32_t limit) {
  if (income == 0) return limit >= kFullRatio;
  const __int128 left = yearly;
  const __int128 right = static_cast<__int128>(limit) * income;
  return income > 0 ? left <= right : left >= right;
}

// ---------------------------------------------------------------------------------------------
// Parts and choices.

// A part's cells in either layout and its share of the schedule's totals.
struct PartFigures {
  bool ok = false;
  PartCellValues step{}, normal{};
  Yen4Total repayment = 0, interest = 0;
};

// One bonus part of one source in a group: what its two parts add to the candidate's figures.
struct Choice {
  std::int32_t bonus = 0;
  std::int64_t monthly[kMaxColumns] = {};
  std::int64_t bonusCells[kMaxColumns] = {};
  std::int64_t yearly = 0;
  Yen4Total repayment = 0, interest = 0;
};

// The figures of a whole candidate, or of a branch's least possible ones.
struct Sums {
  std::int64_t monthly[kMaxColumns] = {};
  std::int64_t bonusCells[kMaxColumns] = {};
  std::int64_t yearly = 0;
  Yen4Total repayment = 0, interest = 0;

  void Add(const Choice& c) {
    for (int i = 0; i < kMaxColumns; ++i) {
      monthly[i] += c.monthly[i];
      bonusCells[i] += c.bonusCells[i];
    }
    yearly += c.yearly;
    repayment += c.repayment;
    interest += c.interest;
  }
  void AddLeast(const Sums& least) {
    for (int i = 0; i < kMaxColumns; ++i) {
      monthly[i] += least.monthly[i];
      bonusCells[i] += least.bonusCells[i];
    }
    yearly += least.yearly;
    repayment += least.repayment;
    interest += least.interest;
  }
};

// The parts computed so far: by source, kind, period, the options that act on the source, and
// amount (万円).
class PartCache {
 public:
  PartCache(const SearchCase& c) : base_(c.repayment), applied_(AppliedRates(c.repayment)) {}

  const PartFigures& Get(int source, PartKind kind, int years, bool treasuryStep, bool annuityStep,
                         bool annuity2Phase, std::int32_t amount) {
    const bool corporation = source <= static_cast<int>(LoanSource::SpecialTreasury);
    const bool pension = !corporation && source != kBank;
    const unsigned options = corporation ? (treasuryStep ? 1u : 0u)
                             : pension   ? (annuityStep ? 1u : 0u) | (annuity2Phase ? 2u : 0u)
                                         : 0u;
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(amount)) << 32) |
                              (static_cast<std::uint64_t>(years) << 8) | (options << 4) |
                              (static_cast<unsigned>(kind) << 3) | static_cast<unsigned>(source);
    auto [it, inserted] = parts_.try_emplace(key);
    if (!inserted) return it->second;
    RepaymentInput in = base_;
    in.years = years;
    in.treasuryStep = corporation && treasuryStep;
    in.annuityStep = pension && annuityStep;
    in.annuity2Phase = pension && annuity2Phase;
    PartFigures& f = it->second;
    try {
      const PartPlan plan =
          ComputePart(in, applied_, static_cast<LoanSource>(source), kind, static_cast<std::int64_t>(amount) * kYenPerManYen);
      f.step = PartCells(plan, true);
      f.normal = PartCells(plan, false);
      const PartTotals totals = SchedulePartTotals(plan);
      f.repayment = totals.repayment;
      f.interest = totals.interest;
      f.ok = true;
    } catch (const std::exception&) {
      f.ok = false;  // the table or the schedule cannot be computed with this part
    }
    return f;
  }

 private:
  RepaymentInput base_;
  Rates applied_;
  std::unordered_map<std::uint64_t, PartFigures> parts_;
};

// ---------------------------------------------------------------------------------------------
// Groups: a period, its options and a split, with the first priority order that gives it.

struct Group {
  int period = 0;  // index into SearchCase::periods
  bool treasuryStep = false, annuityStep = false, annuity2Phase = false;
  Split split{};
  int order = 0;  // index into PriorityOrders()
  std::int64_t candidates = 0;
};

// The splits of the 120 orders for one number of months of the income rule.
struct SplitTable {
  int months = 0;
  std::array<std::optional<Split>, 120> splits;
  std::optional<SearchMessage> firstFailure;
};

class Splits {
 public:
  explicit Splits(const SearchCase& c) : case_(c) {}

  // The table for a period and 公庫ゆとり: with the income rule off every period gives the same.
  const SplitTable& For(int periodIndex, bool treasuryStep) {
    const int months = !case_.state.CheckIncome ? 0 : treasuryStep ? 600 : PeriodYears(periodIndex) * 12;
    for (const SplitTable& t : tables_)
      if (t.months == months) return t;
    SplitTable& t = tables_.emplace_back();
    t.months = months;
    const auto& orders = PriorityOrders();
    for (std::size_t i = 0; i < orders.size(); ++i) {
      CaseState state = case_.state;
      state.TreasuryStep = treasuryStep;
      state.LastLoanPeriodIndex = periodIndex;
      LoanConditions conditions = case_.conditions;
      conditions.priorities = orders[i];
      MessageProbe messages;
      if (AllocateLoan(state, case_.tables, conditions, messages) == AllocationResult::Allocated) {
        t.splits[i] = state.Loan;
      } else if (!t.firstFailure) {
        t.firstFailure = messages.count ? messages.first : SearchMessage{false, std::string(msg::kPriorityUnset)};
      }
    }
    return t;
  }

 private:
  const SearchCase& case_;
  std::deque<SplitTable> tables_;  // references to its tables stay valid
};

// ---------------------------------------------------------------------------------------------
// The ranking.

struct Entry {
  // Ranking key, compared in this order.
  std::int64_t first = 0, second = 0;
  int years = 0;
  int options = 0;  // 公庫ゆとり x 4 + 年金ｽﾃｯﾌﾟ x 2 + 年金段階金利型
  int order = 0;
  std::array<std::int32_t, kLoanSourceCount> bonus{};
  // The rest of the plan.
  int group = 0;
  std::int64_t monthlyMax = 0, bonusMax = 0, yearly = 0, total = 0;
  Yen4Total interest = 0;
};

bool RanksBefore(const Entry& a, const Entry& b) {
  if (a.first != b.first) return a.first < b.first;
  if (a.second != b.second) return a.second < b.second;
  if (a.years != b.years) return a.years < b.years;
  if (a.options != b.options) return a.options < b.options;
  if (a.order != b.order) return a.order < b.order;
  return a.bonus < b.bonus;
}

// At most kMaxSearchTop, and room made as plans come: a search finds no more plans than it has
// candidates, and many fewer than a large count asked.
std::size_t Capped(int k) { return static_cast<std::size_t>(std::clamp(k, 0, kMaxSearchTop)); }
constexpr std::size_t kReservedPlans = 64;

// The best K of T by `Before`, as a heap with the worst on top. With K = 0 it is full and keeps
// nothing.
template <class T, bool (*Before)(const T&, const T&)>
class TopK {
 public:
  explicit TopK(int k) : k_(Capped(k)) { heap_.reserve(std::min(k_, kReservedPlans) + 1); }
  bool Full() const { return heap_.size() >= k_; }
  bool Empty() const { return heap_.empty(); }
  void Clear() { heap_.clear(); }
  const T& Worst() const { return heap_.front(); }
  void Offer(T item) {
    if (k_ == 0) return;
    if (Full()) {
      if (!Before(item, heap_.front())) return;
      std::pop_heap(heap_.begin(), heap_.end(), Before);
      heap_.back() = std::move(item);
    } else {
      heap_.push_back(std::move(item));
    }
    std::push_heap(heap_.begin(), heap_.end(), Before);
  }
  std::vector<T> Sorted() const {
    std::vector<T> out = heap_;
    std::sort(out.begin(), out.end(), Before);
    return out;
  }

 private:
  std::size_t k_;
  std::vector<T> heap_;
};

// The best K plans.
using Best = TopK<Entry, RanksBefore>;

// The plans no other plan matches or beats in both total repayment and highest monthly 合計 while
// beating it in one: by total ascending, so the monthly figures fall along it.
class Front {
 public:
  Front() { entries_.reserve(256); }
  // True when a plan with these figures would be beaten: some plan is as good in both and better
  // in one.
  bool Beaten(std::int64_t total, std::int64_t monthly) const {
    // The last entry with a total not above `total` has the lowest monthly figure of those.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), total,
                               [](std::int64_t t, const Entry& e) { return t < e.total; });
    if (it == entries_.begin()) return false;
    const Entry& e = *std::prev(it);
    return e.monthlyMax <= monthly && (e.total < total || e.monthlyMax < monthly);
  }
  void Offer(const Entry& e) {
    if (Beaten(e.total, e.monthlyMax)) return;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e.total,
                               [](const Entry& x, std::int64_t t) { return x.total < t; });
    if (it != entries_.end() && it->total == e.total && it->monthlyMax == e.monthlyMax) {
      // The same figures: side by side, in ranking order.
      while (it != entries_.end() && it->total == e.total && it->monthlyMax == e.monthlyMax && RanksBefore(*it, e))
        ++it;
      entries_.insert(it, e);
      return;
    }
    // The entries it beats follow it while their monthly figures are not below its own.
    auto last = it;
    while (last != entries_.end() && last->monthlyMax >= e.monthlyMax) ++last;
    entries_.insert(entries_.erase(it, last), e);
  }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// ---------------------------------------------------------------------------------------------
// The enumeration of one group's bonus parts.

struct Level {
  std::size_t begin = 0, end = 0;  // its choices
  int source = 0;
};

// What the enumeration of a group knows.
struct GroupSpace {
  const Group* group = nullptr;
  int columns = 2;
  std::int64_t otherCosts[kMaxColumns] = {};
  std::vector<Level> levels;       // sources with more than one choice, fewest choices first
  std::vector<Sums> least;         // least[i]: the least the levels from i on can add
  Sums fixed;                      // the sources with one choice
  std::array<std::int32_t, kLoanSourceCount> fixedBonus{};
};

// A candidate's figures from its sums; false when the table cannot hold them.
struct Figures {
  std::int64_t monthlyMax = 0, bonusMax = 0, yearly = 0;
};

bool FiguresOf(const GroupSpace& g, const Sums& s, Figures& f) {
  f.monthlyMax = std::numeric_limits<std::int64_t>::min();
  f.bonusMax = std::numeric_limits<std::int64_t>::min();
  for (int c = 0; c < g.columns; ++c) {
    const std::int64_t monthly = g.otherCosts[c] + s.monthly[c];
    const std::int64_t bonus = s.bonusCells[c];
    if (monthly != ClampTo32(monthly) || bonus != ClampTo32(bonus)) return false;
    f.monthlyMax = std::max(f.monthlyMax, monthly);
    f.bonusMax = std::max(f.bonusMax, bonus);
  }
  f.yearly = s.yearly;
  return true;
}

// A split's best plans, best first (never none), ranked by the first.
bool SplitRanksBefore(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  return RanksBefore(a.front(), b.front());
}

// The best K splits, each with its best plans.
using SplitBest = TopK<std::vector<Entry>, SplitRanksBefore>;

// The cancel flag, and the progress of a long enumeration, looked at every kWatchInterval steps of it
// so that a cancel takes effect within a split's bonus parts without slowing the steps.
class Watch {
 public:
  static constexpr unsigned kWatchInterval = 1u << 8;
  explicit Watch(const std::atomic<bool>* cancel) : cancel_(cancel) {}
  // True when the enumeration is to stop; `report` is called at each look, before the flag is read.
  template <class Report>
  bool Stop(const Report& report) {
    if (stopped_) return true;
    if (++steps_ < kWatchInterval) return false;
    steps_ = 0;
    report();
    stopped_ = cancel_ && cancel_->load(std::memory_order_relaxed);
    return stopped_;
  }
  bool Stopped() const { return stopped_; }

 private:
  const std::atomic<bool>* cancel_;
  unsigned steps_ = 0;
  bool stopped_ = false;
};

// The ranking search over the groups: limits, the best K, the best splits and the front.
class RankingSearch {
 public:
  RankingSearch(const SearchCase& c, const SearchRequest& r, Watch& watch)
      : case_(c),
        request_(r),
        best_(r.top),
        splits_(r.groups),
        variants_(r.groups > 0 ? std::max(r.variants, 1) : 0),
        watch_(watch) {}

  // Enumerates a group; `report(covered)` is told now and then how many of its candidates are
  // covered so far.
  void Enumerate(const GroupSpace& g, const std::vector<Choice>& choices, int groupIndex,
                 const std::function<void(std::int64_t covered)>& report) {
    space_ = &g;
    choices_ = &choices;
    groupIndex_ = groupIndex;
    bonus_ = g.fixedBonus;
    report_ = &report;
    covered_ = 0;
    // The candidates under a branch at each level, and what one enumerated candidate stands for
    // (orders and inactive options that give the same group).
    below_.assign(g.levels.size() + 1, 1);
    for (std::size_t i = g.levels.size(); i-- > 0;)
      below_[i] = below_[i + 1] * static_cast<std::int64_t>(g.levels[i].end - g.levels[i].begin);
    weight_ = below_[0] > 0 ? static_cast<long double>(g.group->candidates) / static_cast<long double>(below_[0]) : 0;
    variants_.Clear();
    hasSplitBest_ = false;
    Visit(0, g.fixed);
    if (!watch_.Stopped() && !variants_.Empty()) splits_.Offer(variants_.Sorted());
  }
  const Best& BestPlans() const { return best_; }
  const Front& FrontPlans() const { return front_; }
  const SplitBest& BestSplits() const { return splits_; }
  std::int64_t Evaluated() const { return evaluated_; }

 private:
  // Whether the branch with these sums can still give a plan worth keeping.
  bool Hopeful(const Sums& partial, std::size_t level) const {
    const GroupSpace& g = *space_;
    Sums least = partial;
    least.AddLeast(g.least[level]);
    std::int64_t monthlyMax = std::numeric_limits<std::int64_t>::min();
    for (int c = 0; c < g.columns; ++c) {
      const std::int64_t monthly = g.otherCosts[c] + least.monthly[c];
      if (request_.limits.monthly && monthly > *request_.limits.monthly) return false;
      if (request_.limits.bonus && least.bonusCells[c] > *request_.limits.bonus) return false;
      monthlyMax = std::max(monthlyMax, monthly);
    }
    if (request_.limits.ratio && case_.income > 0 &&
        static_cast<__int128>(least.yearly) > static_cast<__int128>(*request_.limits.ratio) * case_.income)
      return false;
    const std::int64_t total = RoundUnitsToYen(least.repayment);
    const std::int64_t first = request_.objective == SearchObjective::TotalRepayment ? total : monthlyMax;
    const bool mayRank = !best_.Full() || (!best_.Empty() && first <= best_.Worst().first);
    const bool mayFront = request_.front && !front_.Beaten(total, monthlyMax);
    return mayRank || mayFront || MayJoinSplits(first);
  }

  // Whether a plan of the group whose first ranking figure is at least `first` could be one of the
  // group's variants kept: among its best and in a split that ranks among the best splits.
  bool MayJoinSplits(std::int64_t first) const {
    if (request_.groups <= 0) return false;
    if (variants_.Full() && first > variants_.Worst().first) return false;
    if (!splits_.Full()) return true;
    const Entry& worst = splits_.Worst().front();
    return first <= worst.first || (hasSplitBest_ && RanksBefore(splitBest_, worst));
  }

  void Visit(std::size_t level, const Sums& partial) {
    const GroupSpace& g = *space_;
    if (watch_.Stop([this] { (*report_)(static_cast<std::int64_t>(static_cast<long double>(covered_) * weight_)); }))
      return;
    if (level == g.levels.size()) {
      ++covered_;
      Leaf(partial);
      return;
    }
    if (!Hopeful(partial, level)) {
      covered_ += below_[level];
      return;
    }
    const Level& l = g.levels[level];
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Choice& c = (*choices_)[i];
      Sums next = partial;
      next.Add(c);
      bonus_[l.source] = c.bonus;
      Visit(level + 1, next);
    }
  }

  void Leaf(const Sums& s) {
    ++evaluated_;
    Figures f;
    if (!FiguresOf(*space_, s, f)) return;
    const SearchLimits& limits = request_.limits;
    if (limits.monthly && f.monthlyMax > *limits.monthly) return;
    if (limits.bonus && f.bonusMax > *limits.bonus) return;
    if (limits.ratio && !RatioWithin(f.yearly, case_.income, *limits.ratio)) return;
    const std::int64_t total = RoundUnitsToYen(s.repayment);
    const bool byTotal = request_.objective == SearchObjective::TotalRepayment;
    Entry e;
    e.first = byTotal ? total : f.monthlyMax;
    e.second = byTotal ? f.monthlyMax : total;
    const Group& group = *space_->group;
    e.years = PeriodYears(case_.periods[group.period].index);
    e.options = (group.treasuryStep ? 4 : 0) + (group.annuityStep ? 2 : 0) + (group.annuity2Phase ? 1 : 0);
    e.order = group.order;
    e.bonus = bonus_;
    e.group = groupIndex_;
    e.monthlyMax = f.monthlyMax;
    e.bonusMax = f.bonusMax;
    e.yearly = f.yearly;
    e.total = total;
    e.interest = s.interest;
    best_.Offer(e);
    if (request_.front) front_.Offer(e);
    if (request_.groups > 0) {
      variants_.Offer(e);
      if (!hasSplitBest_ || RanksBefore(e, splitBest_)) splitBest_ = e, hasSplitBest_ = true;
    }
  }

  const SearchCase& case_;
  const SearchRequest& request_;
  Best best_;
  Front front_;
  SplitBest splits_;
  Best variants_;  // the group's own best plans
  Entry splitBest_;
  bool hasSplitBest_ = false;
  Watch& watch_;
  const std::function<void(std::int64_t)>* report_ = nullptr;
  std::vector<std::int64_t> below_;
  long double weight_ = 0;
  std::int64_t covered_ = 0, evaluated_ = 0;
  const GroupSpace* space_ = nullptr;
  const std::vector<Choice>* choices_ = nullptr;
  int groupIndex_ = 0;
  std::array<std::int32_t, kLoanSourceCount> bonus_{};
};

// What tells the tightest limit when no plan meets them all: for each limit, the least value of its
// figure over the plans that meet every other limit, and over all plans. The figures: the highest
// monthly and bonus 合計 (yen), the burden ratio (percent) and the age at the end.
class LimitDiagnosis {
 public:
  static constexpr int kLimits = 4;

  LimitDiagnosis(const SearchCase& c, const SearchLimits& limits, Watch& watch) : case_(c), watch_(watch) {
    if (limits.monthly) bound_[0] = static_cast<long double>(*limits.monthly);
    if (limits.bonus) bound_[1] = static_cast<long double>(*limits.bonus);
    if (limits.ratio) bound_[2] = *limits.ratio / 100.0L;
    ratio_ = limits.ratio;
    bound_[3] = limits.age;
  }

  void Enumerate(const GroupSpace& g, const std::vector<Choice>& choices) {
    space_ = &g;
    choices_ = &choices;
    ageAtEnd_ = case_.age + PeriodYears(case_.periods[g.group->period].index);
    Visit(0, g.fixed);
  }

  std::array<std::optional<long double>, kLimits> others, alone;
  bool Given(int limit) const { return bound_[limit].has_value(); }
  long double Bound(int limit) const { return *bound_[limit]; }

 private:
  long double Ratio(std::int64_t yearly) const {
    if (case_.income == 0) return 100.0L;
    return static_cast<long double>(yearly) * 100.0L / (static_cast<long double>(case_.income) * kYenPerManYen);
  }
  // The figures of a candidate, or the least a branch can give (the ratio only falls with the
  // yearly repayment against a positive income).
  std::array<long double, kLimits> FiguresOf(const Sums& s, bool least) const {
    const GroupSpace& g = *space_;
    long double monthly = -std::numeric_limits<long double>::infinity(), bonus = monthly;
    for (int c = 0; c < g.columns; ++c) {
      monthly = std::max(monthly, static_cast<long double>(g.otherCosts[c] + s.monthly[c]));
      bonus = std::max(bonus, static_cast<long double>(s.bonusCells[c]));
    }
    const long double ratio =
        least && case_.income < 0 ? -std::numeric_limits<long double>::infinity() : Ratio(s.yearly);
    return {monthly, bonus, ratio, static_cast<long double>(ageAtEnd_)};
  }
  bool Within(int limit, long double figure, std::int64_t yearly, bool least) const {
    if (!bound_[limit]) return true;
    // The ratio compared exactly, as the search does.
    if (limit == 2 && !least) return RatioWithin(yearly, case_.income, *ratio_);
    return figure <= *bound_[limit];
  }
  // Whether the figures (a candidate's, or a branch's least) could lower one of the values kept.
  bool Improves(const std::array<long double, kLimits>& f, std::int64_t yearly, bool least) const {
    for (int l = 0; l < kLimits; ++l) {
      if (!alone[l] || f[l] < *alone[l]) return true;
      bool othersMet = true;
      for (int o = 0; o < kLimits; ++o)
        if (o != l && !Within(o, f[o], yearly, least)) othersMet = false;
      if (othersMet && (!others[l] || f[l] < *others[l])) return true;
    }
    return false;
  }
  void Visit(std::size_t level, const Sums& partial) {
    const GroupSpace& g = *space_;
    if (watch_.Stop([] {})) return;
    if (level == g.levels.size()) {
      Figures checked;
      if (!kanaru::FiguresOf(g, partial, checked)) return;
      const auto f = FiguresOf(partial, false);
      for (int l = 0; l < kLimits; ++l) {
        if (!alone[l] || f[l] < *alone[l]) alone[l] = f[l];
        bool othersMet = true;
        for (int o = 0; o < kLimits; ++o)
          if (o != l && !Within(o, f[o], partial.yearly, false)) othersMet = false;
        if (othersMet && (!others[l] || f[l] < *others[l])) others[l] = f[l];
      }
      return;
    }
    Sums least = partial;
    least.AddLeast(g.least[level]);
    if (!Improves(FiguresOf(least, true), least.yearly, true)) return;
    const Level& l = g.levels[level];
    for (std::size_t i = l.begin; i < l.end; ++i) {
      Sums next = partial;
      next.Add((*choices_)[i]);
      Visit(level + 1, next);
    }
  }

  const SearchCase& case_;
  Watch& watch_;
  std::array<std::optional<long double>, kLimits> bound_;
  std::optional<std::int32_t> ratio_;  // hundredths of a percent
  const GroupSpace* space_ = nullptr;
  const std::vector<Choice>* choices_ = nullptr;
  int ageAtEnd_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The space.

// Every group of the space with the age limit applied, and the count of candidates.
struct Space {
  std::vector<Group> groups;
  std::int64_t candidates = 0;
  std::optional<SearchMessage> firstFailure;
};

Space BuildSpace(const SearchCase& c, int maxAge) {
  Space space;
  Splits splits(c);
  for (std::size_t p = 0; p < c.periods.size(); ++p) {
    const SearchCase::Period& period = c.periods[p];
    if (c.age + PeriodYears(period.index) > maxAge) continue;
    const SplitTable& off = splits.For(period.index, false);
    const std::size_t firstGroup = space.groups.size();
    for (int ts = 0; ts <= (period.treasuryStep ? 1 : 0); ++ts) {
      const SplitTable& table = ts ? splits.For(period.index, true) : off;
      if (table.firstFailure && !space.firstFailure) space.firstFailure = table.firstFailure;
      for (int as = 0; as <= (period.annuityStep ? 1 : 0); ++as) {
        for (int phase = 0; phase <= 1; ++phase) {
          for (std::size_t i = 0; i < table.splits.size(); ++i) {
            if (!table.splits[i]) {
              ++space.candidates;
              continue;
            }
            const Split& split = *table.splits[i];
            std::int64_t count = 1;
            for (int s = 0; s < kLoanSourceCount; ++s) count *= ChoiceCount(s, split[s]);
            space.candidates += count;
            // An option with no loan to act on is the plan without it (for 公庫ゆとり only when the
            // order gives the same split without it).
            Group g;
            g.period = static_cast<int>(p);
            g.treasuryStep = ts && (UsesCorporation(split) || off.splits[i] != split);
            g.annuityStep = as && UsesPension(split);
            g.annuity2Phase = phase && UsesPension(split);
            g.split = split;
            g.order = static_cast<int>(i);
            const auto same = std::find_if(space.groups.begin() + firstGroup, space.groups.end(), [&](const Group& o) {
              return o.treasuryStep == g.treasuryStep && o.annuityStep == g.annuityStep &&
                     o.annuity2Phase == g.annuity2Phase && o.split == g.split;
            });
            if (same == space.groups.end()) {
              g.candidates = count;
              space.groups.push_back(g);
            } else {
              same->order = std::min(same->order, g.order);
              same->candidates += count;
            }
          }
        }
      }
    }
  }
  return space;
}

// Fills `g` and `choices` for one group. False when no candidate of it can be computed.
// A set `cancel` ends it early too (the parts of a split of large amounts take a while).
bool Prepare(const SearchCase& c, const Group& group, PartCache& parts, GroupSpace& g, std::vector<Choice>& choices,
             const std::atomic<bool>* cancel) {
  const int years = PeriodYears(c.periods[group.period].index);
  const bool step = group.treasuryStep || group.annuityStep;
  g.group = &group;
  g.columns = step ? 3 : 2;
  const std::int64_t other = c.repayment.otherCosts;
  g.otherCosts[0] = other;
  g.otherCosts[1] = step || years != 10 ? other : 0;
  g.otherCosts[2] = step ? other : 0;
  g.levels.clear();
  g.least.clear();
  g.fixed = Sums{};
  g.fixedBonus = {};
  choices.clear();

  for (int s = 0; s < kLoanSourceCount; ++s) {
    const std::int32_t amount = group.split[s];
    const std::int32_t bound = std::max(BonusBound(static_cast<LoanSource>(s), amount), 0);
    const std::int32_t unit = kBonusShares[s].unit;
    Level level;
    level.source = s;
    level.begin = choices.size();
    for (std::int32_t b = 0; b <= bound; b += unit) {
      if (cancel && cancel->load(std::memory_order_relaxed)) return false;
      const PartFigures& m = parts.Get(s, PartKind::Monthly, years, group.treasuryStep, group.annuityStep,
                                       group.annuity2Phase, amount - b);
      const PartFigures& q = parts.Get(s, PartKind::Bonus, years, group.treasuryStep, group.annuityStep,
                                       group.annuity2Phase, b);
      if (!m.ok || !q.ok) continue;
      Choice ch;
      ch.bonus = b;
      const PartCellValues& mc = step ? m.step : m.normal;
      const PartCellValues& qc = step ? q.step : q.normal;
      for (int col = 0; col < kMaxColumns; ++col) {
        ch.monthly[col] = mc[col].value_or(0);
        ch.bonusCells[col] = qc[col].value_or(0);
      }
      ch.yearly = ch.monthly[0] * 12 + ch.bonusCells[0] * 2;
      ch.repayment = m.repayment + q.repayment;
      ch.interest = m.interest + q.interest;
      choices.push_back(ch);
    }
    level.end = choices.size();
    if (level.end == level.begin) return false;
    if (level.end - level.begin == 1) {
      g.fixed.Add(choices[level.begin]);
      g.fixedBonus[s] = choices[level.begin].bonus;
    } else {
      g.levels.push_back(level);
    }
  }
  std::stable_sort(g.levels.begin(), g.levels.end(),
                   [](const Level& a, const Level& b) { return a.end - a.begin < b.end - b.begin; });
  // The least each level on can add, column by column and figure by figure.
  g.least.assign(g.levels.size() + 1, Sums{});
  for (std::size_t i = g.levels.size(); i-- > 0;) {
    const Level& l = g.levels[i];
    Sums m;
    bool firstChoice = true;
    for (std::size_t k = l.begin; k < l.end; ++k) {
      const Choice& ch = choices[k];
      if (firstChoice) {
        for (int col = 0; col < kMaxColumns; ++col) {
          m.monthly[col] = ch.monthly[col];
          m.bonusCells[col] = ch.bonusCells[col];
        }
        m.yearly = ch.yearly;
        m.repayment = ch.repayment;
        m.interest = ch.interest;
        firstChoice = false;
        continue;
      }
      for (int col = 0; col < kMaxColumns; ++col) {
        m.monthly[col] = std::min(m.monthly[col], ch.monthly[col]);
        m.bonusCells[col] = std::min(m.bonusCells[col], ch.bonusCells[col]);
      }
      m.yearly = std::min(m.yearly, ch.yearly);
      m.repayment = std::min(m.repayment, ch.repayment);
      m.interest = std::min(m.interest, ch.interest);
    }
    g.least[i] = g.least[i + 1];
    g.least[i].AddLeast(m);
  }
  return true;
}

FoundPlan PlanOf(const SearchCase& c, const std::vector<Group>& groups, const Entry& e) {
  const Group& g = groups[e.group];
  FoundPlan plan;
  plan.periodIndex = c.periods[g.period].index;
  plan.priorities = PriorityOrders()[g.order];
  plan.treasuryStep = g.treasuryStep;
  plan.annuityStep = g.annuityStep;
  plan.annuity2Phase = g.annuity2Phase;
  plan.loan = g.split;
  plan.bonus = e.bonus;
  plan.monthlyMax = e.monthlyMax;
  plan.bonusMax = e.bonusMax;
  plan.yearly = e.yearly;
  plan.ratio = PaymentRatioText(e.yearly, c.income);
  plan.totalRepayment = e.total;
  plan.totalInterest = RoundUnitsToYen(e.interest);
  return plan;
}

// The figure of a limit over the limit, for naming the tightest; a limit of 0 that a figure above
// 0 breaks is infinitely tight.
long double Tightness(long double least, long double limit) {
  if (limit <= 0) return least > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  return least / limit;
}

}  // namespace

const std::array<std::array<int, 4>, 120>& PriorityOrders() {
  static const std::array<std::array<int, 4>, 120> orders = [] {
    std::array<std::array<int, 4>, 120> out{};
    std::size_t n = 0;
    for (int a = 0; a < kLoanSourceCount; ++a)
      for (int b = 0; b < kLoanSourceCount; ++b)
        for (int c = 0; c < kLoanSourceCount; ++c)
          for (int d = 0; d < kLoanSourceCount; ++d)
            if (a != b && a != c && a != d && b != c && b != d && c != d) out[n++] = {a, b, c, d};
    return out;
  }();
  return orders;
}

std::int32_t DefaultRatioLimit() { return kIncomeRuleRatio; }

std::string RatioLimitText(std::int32_t hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const int decimals = hundredths % 100;
  if (decimals != 0) {
    text += '.';
    text += static_cast<char>('0' + decimals / 10);
    if (decimals % 10 != 0) text += static_cast<char>('0' + decimals % 10);
  }
  return text;
}

std::vector<std::vector<FoundPlan>> GroupBySplit(const std::vector<FoundPlan>& plans) {
  std::vector<std::vector<FoundPlan>> groups;
  const auto sameSplit = [](const FoundPlan& a, const FoundPlan& b) {
    return a.periodIndex == b.periodIndex && a.treasuryStep == b.treasuryStep && a.annuityStep == b.annuityStep &&
           a.annuity2Phase == b.annuity2Phase && a.loan == b.loan;
  };
  for (const FoundPlan& plan : plans) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const std::vector<FoundPlan>& g) { return sameSplit(g.front(), plan); });
    if (it == groups.end()) {
      groups.push_back({plan});
    } else {
      it->push_back(plan);
    }
  }
  return groups;
}

std::string_view SearchLimitName(SearchLimit limit) {
  switch (limit) {
    case SearchLimit::Monthly:
      return "毎月返済額";
    case SearchLimit::Bonus:
      return "ﾎﾞｰﾅｽ返済額";
    case SearchLimit::Ratio:
      return "返済負担率";
    case SearchLimit::Age:
      break;
  }
  return "完済時年齢";
}

namespace {

// Whole yen, "," between groups allowed; nullopt for anything else or beyond 32-bit money.
std::optional<std::int64_t> ParseYenLimit(std::string_view text) {
  std::string digits;
  for (char ch : TrimBlanks(text))
    if (ch != ',') digits.push_back(ch);
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  const auto value = ParseWholeNumber(digits);
  if (!value || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return *value;
}

// A percentage from 0 to 100 with at most two decimals, in hundredths.
std::optional<std::int32_t> ParseRatioLimit(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view decimals = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (whole.empty() || whole.size() > 3 || decimals.size() > 2 || (dot != std::string_view::npos && decimals.empty()))
    return std::nullopt;
  std::int32_t value = 0;
  for (char ch : whole) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const char ch = i < decimals.size() ? decimals[i] : '0';
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value > kFullRatio) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SearchLimits> ParseSearchLimits(const SearchLimitTexts& texts, std::string_view& message) {
  SearchLimits limits;
  if (!TrimBlanks(texts.monthly).empty()) {
    limits.monthly = ParseYenLimit(texts.monthly);
    if (!limits.monthly) return message = msg::kBadMaxMonthly, std::nullopt;
  }
  if (!TrimBlanks(texts.bonus).empty()) {
    limits.bonus = ParseYenLimit(texts.bonus);
    if (!limits.bonus) return message = msg::kBadMaxBonus, std::nullopt;
  }
  if (!TrimBlanks(texts.ratio).empty()) {
    limits.ratio = ParseRatioLimit(texts.ratio);
    if (!limits.ratio) return message = msg::kBadMaxRatio, std::nullopt;
  }
  if (!TrimBlanks(texts.age).empty()) {
    const auto age = ParseWholeNumber(TrimBlanks(texts.age));
    if (!age || *age < 1 || *age > kMaxAgeAtEnd) return message = msg::kBadMaxAge, std::nullopt;
    limits.age = static_cast<int>(*age);
  }
  return limits;
}

std::optional<SearchCase> CaptureSearchCase(const Form& main, const Form& options, const ParameterTables& tables,
                                            SearchMessage& message) {
  MessageProbe reactions;  // messages of the copy's own reactions are the probes' business
  CaseForm fields(reactions);
  fields.Assign(main);
  fields.SetChecked("cbTreasuryStep", false);
  fields.SetChecked("cbAnnuityStep", false);

  SearchCase c;
  c.tables = tables;

  // The periods and step options the input rules accept, asked as the user would ask them.
  std::optional<SearchMessage> refusal;
  CaseState rules;
  for (int index = 0; index <= kLastPeriodIndex; ++index) {
    CaseForm probe(fields);
    MessageProbe messages;
    probe.SetIndex("coLoanPeriod", index);
    try {
      LoanPeriodChanged(rules, probe, messages);
      if (messages.count == 0 && probe.Index("coLoanPeriod") == index) AgeExit(rules, probe, messages);
    } catch (const std::exception& error) {
      messages.Add(true, error.what());
    }
    if (messages.count != 0 || probe.Index("coLoanPeriod") != index) {
      if (!refusal) refusal = messages.count ? messages.first : SearchMessage{false, std::string(msg::kAgeBeforePeriod)};
      continue;
    }
    c.age = rules.Age;
    SearchCase::Period period{index, false, false};
    probe.SetChecked("cbTreasuryStep", true);
    period.treasuryStep = probe.Checked("cbTreasuryStep");
    probe.SetChecked("cbTreasuryStep", false);
    probe.SetChecked("cbAnnuityStep", true);
    period.annuityStep = probe.Checked("cbAnnuityStep");
    c.periods.push_back(period);
  }
  if (c.periods.empty()) {
    message = *refusal;
    return std::nullopt;
  }

  // One run of both commands with the bank loan first: what fails here fails for every candidate.
  fields.SetChecked("cbAnnuity2Phase", false);
  fields.SetIndex("coLoanPeriod", c.periods.front().index);
  const std::array<int, 4> bankFirst = {kBank, 0, 1, 2};
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) fields.SetIndex(kPriorityLists[i], bankFirst[i]);
  CaseState state;
  ClearLoanAmounts(state);
  state.LastLoanPeriodIndex = c.periods.front().index;
  MemoryGrid grid;
  MessageProbe messages;
  try {
    CalculateLoanAmounts(state, tables, fields, options, grid, messages);
  } catch (const std::exception& error) {
    messages.Add(true, error.what());
  }
  if (messages.count) {
    message = messages.first;
    return std::nullopt;
  }
  c.state = state;
  try {
    CaseState repaid = state;
    RunRepaymentCommand(repaid, fields, options, grid, messages);
  } catch (const ConversionError& error) {
    // An incomputable instalment depends on the amounts: it is each candidate's matter.
    if (std::string_view(error.what()) != msg::kPaymentNotComputable) messages.Add(true, error.what());
  } catch (const std::exception& error) {
    messages.Add(true, error.what());
  }
  if (messages.count) {
    message = messages.first;
    return std::nullopt;
  }
  std::int32_t parking = 0, management = 0, repair = 0;
  ReadMonthlyCosts(fields, parking, management, repair, messages);
  const std::int64_t otherCosts = static_cast<std::int64_t>(parking) + management + repair;
  c.repayment = ReadRepaymentInput(state, fields, c.periods.front().index, otherCosts);
  c.conditions = ReadLoanConditions(fields);
  c.income = state.YearlyIncome;
  return c;
}

SearchResult FindBestPlans(const SearchCase& c, const SearchRequest& request, const SearchProgress& progress,
                           const std::atomic<bool>* cancel) {
  SearchResult result;
  const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
  const Space space = BuildSpace(c, request.limits.age);
  result.candidates = space.candidates;

  PartCache parts(c);
  Watch watch(cancel);
  RankingSearch ranking(c, request, watch);
  GroupSpace g;
  std::vector<Choice> choices;
  choices.reserve(1024);
  std::int64_t done = 0;
  const std::function<void(std::int64_t)> within = [&](std::int64_t covered) {
    if (progress) progress(done + covered, space.candidates);
  };
  const auto stop = [&] {
    result = SearchResult{};
    result.candidates = space.candidates;
    result.cancelled = true;
    result.evaluated = ranking.Evaluated();
    return result;
  };
  for (std::size_t i = 0; i < space.groups.size(); ++i) {
    if (cancelled()) return stop();
    if (Prepare(c, space.groups[i], parts, g, choices, cancel)) {
      ranking.Enumerate(g, choices, static_cast<int>(i), within);
      if (watch.Stopped()) return stop();
    }
    done += space.groups[i].candidates;
    if (progress) progress(done, space.candidates);
  }
  if (progress) progress(space.candidates, space.candidates);
  if (cancelled()) return stop();
  result.evaluated = ranking.Evaluated();

  for (const Entry& e : ranking.BestPlans().Sorted()) result.best.push_back(PlanOf(c, space.groups, e));
  for (const Entry& e : ranking.FrontPlans().Entries()) result.front.push_back(PlanOf(c, space.groups, e));
  for (const auto& split : ranking.BestSplits().Sorted()) {
    auto& plans = result.groups.emplace_back();
    for (const Entry& e : split) plans.push_back(PlanOf(c, space.groups, e));
  }
  if (!result.best.empty() || !result.groups.empty() || !result.front.empty()) return result;

  // No plan. When no candidate of the whole space can be computed, say what stops them.
  const Space all = BuildSpace(c, kMaxAgeAtEnd);
  LimitDiagnosis diagnosis(c, request.limits, watch);
  for (const Group& group : all.groups) {
    if (cancelled()) return stop();
    if (Prepare(c, group, parts, g, choices, cancel)) diagnosis.Enumerate(g, choices);
    if (watch.Stopped()) return stop();
  }
  if (!diagnosis.alone[0]) {
    result.message = all.firstFailure.value_or(SearchMessage{true, std::string(msg::kPaymentNotComputable)});
    return result;
  }
  result.message = SearchMessage{false, std::string(msg::kNoPlanMeetsLimits)};
  // The limit that, loosened the least with the others kept, lets a plan through; when no single
  // limit can, the one furthest from being met on its own.
  constexpr SearchLimit kOrder[] = {SearchLimit::Monthly, SearchLimit::Bonus, SearchLimit::Ratio, SearchLimit::Age};
  long double nearest = std::numeric_limits<long double>::infinity(), furthest = -1;
  std::optional<SearchLimit> byOthers, byItself;
  for (int l = 0; l < LimitDiagnosis::kLimits; ++l) {
    if (!diagnosis.Given(l)) continue;
    if (diagnosis.others[l]) {
      const long double t = Tightness(*diagnosis.others[l], diagnosis.Bound(l));
      if (t < nearest) nearest = t, byOthers = kOrder[l];
    }
    const long double t = Tightness(*diagnosis.alone[l], diagnosis.Bound(l));
    if (t > furthest) furthest = t, byItself = kOrder[l];
  }
  result.tightest = byOthers ? byOthers : byItself;
  return result;
}

bool ApplyFoundPlan(const FoundPlan& plan, CaseState& state, const ParameterTables& tables, Form& main,
                    const Form& options, PaymentGrid& grid, Notifier& notifier) {
  MessageProbe shown;
  // Notifies the caller too.
  struct Both : Notifier {
    Notifier& a;
    MessageProbe& b;
    Both(Notifier& x, MessageProbe& y) : a(x), b(y) {}
    void Warning(std::string_view t) override { a.Warning(t), b.Warning(t); }
    void Error(std::string_view t) override { a.Error(t), b.Error(t); }
  } both(notifier, shown);

  main.SetChecked("cbTreasuryStep", false);
  main.SetChecked("cbAnnuityStep", false);
  main.SetIndex("coLoanPeriod", plan.periodIndex);
  LoanPeriodChanged(state, main, both);
  if (shown.count || main.Index("coLoanPeriod") != plan.periodIndex) return false;
  main.SetChecked("cbTreasuryStep", plan.treasuryStep);
  StepOptionChanged(main, "cbTreasuryStep", both);
  main.SetChecked("cbAnnuityStep", plan.annuityStep);
  StepOptionChanged(main, "cbAnnuityStep", both);
  main.SetChecked("cbAnnuity2Phase", plan.annuity2Phase);
  if (shown.count) return false;
  for (std::size_t i = 0; i < kPriorityLists.size(); ++i) {
    main.SetIndex(kPriorityLists[i], plan.priorities[i]);
    PriorityChanged(main, static_cast<int>(i), both);
  }
  CalculateLoanAmounts(state, tables, main, options, grid, both);
  if (shown.count) return false;
  for (int s = 0; s < kLoanSourceCount; ++s)
    if (main.Text(kLoanBoxes[s]) != std::to_string(plan.loan[s])) return false;
  for (int s = 0; s < kLoanSourceCount; ++s) {
    main.SetText(kBonusBoxes[s], std::to_string(plan.bonus[s]));
    if (!AmountExit(state, main, kBonusBoxes[s], both)) return false;
  }
  return true;
}

}  // namespace kanaru
