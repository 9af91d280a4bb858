#include "engine/input_rules.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/allocation.h"
#include "engine/forbidden_chars.h"
#include "engine/main_controls.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment_table.h"

namespace kanaru {

namespace {

constexpr int kNoPeriodYears = 9;
constexpr int kMaxAge = 70;
constexpr int kMaxAgeAtEnd = 80;
constexpr int kOldestWithoutPeriodCut = 45;
constexpr int kTreasuryStepYears = 25;
constexpr int kAnnuityStepYears = 20;

// A source amount, its bonus field, the bonus bound and the bonus rule: share numerator /
// denominator, unit and message.
struct BonusRule {
  std::string_view source;
  std::string_view bonus;
  LoanSource loan;
  std::string_view message;
};

constexpr std::array<BonusRule, kLoanSourceCount> kBonusRules = {{
    {"edTreasury", "edBonusTreasury", LoanSource::Treasury, msg::kTreasuryBonusRule},
    {"edSpecialTreasury", "edBonusSpecialTreasury", LoanSource::SpecialTreasury, msg::kTreasuryBonusRule},
    {"edAnnuity", "edBonusAnnuity", LoanSource::Annuity, msg::kAnnuityBonusRule},
    {"edSpecialAnnuity", "edBonusSpecialAnnuity", LoanSource::SpecialAnnuity, msg::kAnnuityBonusRule},
    {"edBankLoan", "edBonusBankLoan", LoanSource::BankLoan, msg::kBankLoanBonusRule},
}};

constexpr std::array<std::string_view, 9> kPlainAmounts = {"edHousePrice",   "edOtherPrice",   "edParkPrice",
                                                           "edManagePrice",  "edRepairPrice",  "edYearlyIncome",
                                                           "edSelfFund",     "edOfficeFinance", "edLoan"};
constexpr std::array<std::string_view, 2> kAttachedAmounts = {"edAddTreasury", "edAddSpecialTreasury"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& fields, std::string_view field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

bool Refuse(Form& main, std::string_view field, std::string_view message, Notifier& notifier) {
  notifier.Warning(message);
  main.Focus(field);
  return false;
}

// Rule 2: the loan plan read into the state must not exceed the total.
bool CheckLoanPlan(CaseState& state, Form& main, std::string_view field, Notifier& notifier) {
  if (ReadLoanAmounts(main, state, notifier) == ReadResult::Failed) return false;
  std::int64_t sum = 0;
  for (std::int32_t amount : state.Loan) sum += amount;
  if (sum > state.LoanTotal) return Refuse(main, field, msg::kLoanSumOverTotal, notifier);
  return true;
}

// Rule 3: the bonus field's bound from the source amount just left; a bonus above it becomes 0.
void SetBonusBound(Form& main, const BonusRule& rule) {
  const std::int32_t amount = ClampTo32(ParseWholeNumber(main.Text(rule.source)).value_or(0));
  const std::int32_t bound = BonusBound(rule.loan, amount);
  main.SetMaximum(rule.bonus, bound);
  const auto bonus = TryStrToInt(main.Text(rule.bonus));
  if (bonus && *bonus > bound) main.SetText(rule.bonus, "0");
}

// Rule 4.
bool CheckBonus(Form& main, const BonusRule& rule, Notifier& notifier) {
  if (main.Text(rule.bonus).empty()) main.SetText(rule.bonus, "0");
  const std::string sourceText = main.Text(rule.source);
  if (sourceText.empty()) {
    notifier.Warning(msg::kLoanFirst);
    main.SetText(rule.bonus, "0");
    return false;
  }
  const std::int64_t amount = StrToInt(sourceText);
  const std::int64_t bonus = TryStrToInt(main.Text(rule.bonus)).value_or(0);
  // bonus > amount x share, compared exactly: bonus x denominator > amount x numerator.
  const BonusShare& share = kBonusShares[static_cast<int>(rule.loan)];
  if (bonus * share.denominator > amount * share.numerator || bonus % share.unit != 0)
    return Refuse(main, rule.bonus, rule.message, notifier);
  return true;
}

}  // namespace

const std::array<std::string_view, 21> kAmountFields = {
    "edHousePrice",   "edOtherPrice",          "edParkPrice",      "edManagePrice",   "edRepairPrice",
    "edYearlyIncome", "edSelfFund",            "edOfficeFinance",  "edLoan",          "edAddTreasury",
    "edAddSpecialTreasury", "edTreasury",      "edSpecialTreasury", "edAnnuity",      "edSpecialAnnuity",
    "edBankLoan",     "edBonusTreasury",       "edBonusSpecialTreasury", "edBonusAnnuity", "edBonusSpecialAnnuity",
    "edBonusBankLoan"};

int LoanPeriodYears(const Form& main) {
  const int index = main.Index("coLoanPeriod");
  return index < 0 ? kNoPeriodYears : PeriodYears(index);
}

bool CheckAmount(Form& main, std::string_view field, bool inTens, Notifier& notifier) {
  const std::string text = main.Text(field);
  if (text.empty()) {
    main.SetText(field, "0");
    return true;
  }
  const auto value = ParseWholeNumber(text);
  if (!value) return Refuse(main, field, msg::kBadAmount, notifier);
  if (inTens && *value % 10 != 0) return Refuse(main, field, msg::kLoanUnit, notifier);
  return true;
}

bool AmountExit(CaseState& state, Form& main, std::string_view field, Notifier& notifier) {
  if (Holds(kPlainAmounts, field)) return CheckAmount(main, field, false, notifier);
  if (Holds(kAttachedAmounts, field)) return CheckAmount(main, field, true, notifier);
  for (const BonusRule& rule : kBonusRules) {
    if (field == rule.source) {
      if (!CheckAmount(main, field, true, notifier)) return false;
      const bool fits = CheckLoanPlan(state, main, field, notifier);
      SetBonusBound(main, rule);
      return fits;
    }
    if (field == rule.bonus) return CheckBonus(main, rule, notifier);
  }
  return true;
}

void PriorityChanged(Form& main, int list, Notifier& notifier) {
  static constexpr std::array<std::string_view, 3> kTaken = {msg::kAlreadyPriority1, msg::kAlreadyPriority2,
                                                             msg::kAlreadyPriority3};
  const int picked = main.Index(kPriorityLists[list]);
  for (int earlier = 0; earlier < list; ++earlier) {
    if (main.Index(kPriorityLists[earlier]) == picked) {
      notifier.Warning(kTaken[earlier]);
      main.SetIndex(kPriorityLists[list], -1);
    }
  }
  for (int later = list + 1; later < static_cast<int>(kPriorityLists.size()); ++later) {
    if (main.Index(kPriorityLists[later]) == picked) main.SetIndex(kPriorityLists[later], -1);
  }
}

void StepOptionChanged(Form& main, std::string_view box, Notifier& notifier) {
  if (!main.Checked(box)) return;
  const bool treasury = box == "cbTreasuryStep";
  if (LoanPeriodYears(main) >= (treasury ? kTreasuryStepYears : kAnnuityStepYears)) return;
  notifier.Warning(treasury ? msg::kTreasuryStepNeeds25 : msg::kAnnuityStepNeeds20);
  main.SetChecked(box, false);
}

void LoanPeriodChanged(CaseState& state, Form& main, Notifier& notifier) {
  const std::string ageText = main.Text("edAge");
  if (ageText.empty()) {
    notifier.Warning(msg::kAgeBeforePeriod);
    main.SetIndex("coLoanPeriod", -1);
    return;
  }
  const std::int64_t age = StrToInt(ageText);
  const int years = LoanPeriodYears(main);
  if (age > kOldestWithoutPeriodCut && age <= kMaxAge && age + years > kMaxAgeAtEnd) {
    notifier.Warning(msg::kAgePlusPeriodMax80);
    main.SetIndex("coLoanPeriod", static_cast<int>(kMaxAgeAtEnd - kFirstPeriodYears - age));
    return;
  }
  if (main.Checked("cbAnnuityStep") && years < kAnnuityStepYears) {
    notifier.Warning(msg::kStepPeriod20);
    main.SetIndex("coLoanPeriod", state.LastLoanPeriodIndex);
    return;
  }
  if (main.Checked("cbTreasuryStep") && years < kTreasuryStepYears) {
    notifier.Warning(msg::kTreasuryStepPeriod25);
    main.SetIndex("coLoanPeriod", state.LastLoanPeriodIndex);
    return;
  }
  state.LastLoanPeriodIndex = main.Index("coLoanPeriod");
}

bool AgeExit(CaseState& state, Form& main, Notifier& notifier) {
  const std::string text = main.Text("edAge");
  if (text.empty()) return true;
  const auto age = ParseWholeNumber(text);
  if (!age) return Refuse(main, "edAge", msg::kAgeNotNumber, notifier);
  state.Age = ClampTo32(*age);
  std::string_view message;
  if (*age > kMaxAge) {
    message = msg::kAgeOver70;
  } else if (main.Index("coLoanPeriod") + *age > kMaxAgeAtEnd - kFirstPeriodYears) {
    message = msg::kAgePlusPeriodOver80;
  } else {
    return true;
  }
  notifier.Warning(message);
  main.SetText("edAge", "");
  main.Focus("edAge");
  return false;
}

bool TatemoNameExit(Form& main, Notifier& notifier) {
  if (CheckPropertyName(main.Text("edTatemoName"), notifier)) return true;
  main.Focus("edTatemoName");
  return false;
}

}  // namespace kanaru
