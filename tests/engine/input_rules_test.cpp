#include "engine/input_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/allocation.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "tests/support/memory_form.h"
#include "tests/support/reacting_form.h"

namespace kanaru {
namespace {

using Messages = std::vector<Message>;
using Texts = std::map<std::string, std::string>;

Messages WarnIf(const char* text) { return text ? Messages{Warn(text)} : Messages{}; }

// ---- Rule 1: amounts ----

struct AmountCase {
  const char* name;
  const char* field;
  const char* text;
  bool passes;
  const char* warning;  // nullptr: none
  const char* after;    // the field's text after leaving it
};

TEST(AmountExit, AmountFormats) {
  const AmountCase cases[] = {
      {"empty price becomes 0", "edHousePrice", "", true, nullptr, "0"},
      {"price", "edHousePrice", "4980", true, nullptr, "4980"},
      {"negative whole number", "edSelfFund", "-5", true, nullptr, "-5"},
      {"plus sign", "edOfficeFinance", "+12", true, nullptr, "+12"},
      {"letters", "edYearlyIncome", "abc", false, msg::kBadAmount.data(), "abc"},
      {"decimal point", "edParkPrice", "12.5", false, msg::kBadAmount.data(), "12.5"},
      {"blank inside", "edManagePrice", "1 2", false, msg::kBadAmount.data(), "1 2"},
      {"sign alone", "edRepairPrice", "-", false, msg::kBadAmount.data(), "-"},
      {"full-width digits", "edOtherPrice", "１２", false, msg::kBadAmount.data(), "１２"},
      {"hexadecimal is no whole number", "edLoan", "$10", false, msg::kBadAmount.data(), "$10"},
      {"total needs no tens", "edLoan", "3005", true, nullptr, "3005"},
      {"attached amount in tens", "edAddTreasury", "1235", false, msg::kLoanUnit.data(), "1235"},
      {"attached amount", "edAddSpecialTreasury", "450", true, nullptr, "450"},
      {"empty attached amount becomes 0", "edAddTreasury", "", true, nullptr, "0"},
      {"source amount in tens", "edTreasury", "1235", false, msg::kLoanUnit.data(), "1235"},
      {"bank loan letters", "edBankLoan", "x", false, msg::kBadAmount.data(), "x"},
      {"a field with no rule", "edAge", "abc", true, nullptr, "abc"},
  };
  for (const AmountCase& c : cases) {
    CaseState state;
    MemoryForm main;
    RecordingNotifier notifier;
    main.SetText("edLoan", "9990");
    main.SetText(c.field, c.text);
    EXPECT_EQ(AmountExit(state, main, c.field, notifier), c.passes) << c.name;
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.name;
    EXPECT_EQ(main.Focused(), c.passes ? "" : c.field) << c.name;
    EXPECT_EQ(main.Text(c.field), c.after) << c.name;
  }
}

// ---- Rules 2 and 3: the loan plan and the bonus bounds ----

struct PlanCase {
  const char* name;
  Texts boxes;          // loan boxes and bonus fields before
  const char* field;    // the source amount left
  const char* warning;  // nullptr: none
  const char* bonus;    // its bonus field
  int bound;            // the bonus field's bound after
  const char* bonusAfter;
};

TEST(AmountExit, LoanPlanAndBonusBound) {
  const PlanCase cases[] = {
      {"1230 bounds the bonus at 450 and resets 500", {{"edLoan", "3000"}, {"edTreasury", "1230"}, {"edBonusTreasury", "500"}},
       "edTreasury", nullptr, "edBonusTreasury", 450, "0"},
      {"a bonus within the bound stays", {{"edLoan", "3000"}, {"edTreasury", "1230"}, {"edBonusTreasury", "450"}},
       "edTreasury", nullptr, "edBonusTreasury", 450, "450"},
      {"pension fund: half in 50s", {{"edLoan", "3000"}, {"edSpecialAnnuity", "130"}, {"edBonusSpecialAnnuity", "60"}},
       "edSpecialAnnuity", nullptr, "edBonusSpecialAnnuity", 50, "0"},
      {"bank loan: half in 10s", {{"edLoan", "3000"}, {"edBankLoan", "250"}, {"edBonusBankLoan", "120"}},
       "edBankLoan", nullptr, "edBonusBankLoan", 120, "120"},
      {"plan over the total warns and still sets the bound",
       {{"edLoan", "3000"}, {"edTreasury", "1000"}, {"edSpecialTreasury", "1000"}, {"edAnnuity", "500"},
        {"edSpecialAnnuity", "500"}, {"edBankLoan", "10"}, {"edBonusBankLoan", "9"}},
       "edBankLoan", msg::kLoanSumOverTotal.data(), "edBonusBankLoan", 0, "0"},
      {"empty boxes count as 0", {{"edLoan", ""}, {"edSpecialTreasury", "0"}},
       "edSpecialTreasury", nullptr, "edBonusSpecialTreasury", 0, ""},
  };
  for (const PlanCase& c : cases) {
    CaseState state;
    MemoryForm main;
    RecordingNotifier notifier;
    for (const auto& [box, text] : c.boxes) main.SetText(box, text);
    const bool passed = AmountExit(state, main, c.field, notifier);
    EXPECT_EQ(passed, c.warning == nullptr) << c.name;
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.name;
    EXPECT_EQ(main.Focused(), c.warning ? c.field : "") << c.name;
    EXPECT_EQ(main.Maximum(c.bonus), c.bound) << c.name;
    EXPECT_EQ(main.Text(c.bonus), c.bonusAfter) << c.name;
  }
}

TEST(AmountExit, LoanPlanIsReadIntoTheCaseState) {
  CaseState state;
  MemoryForm main;
  RecordingNotifier notifier;
  for (auto [box, text] : {std::pair{"edLoan", "3000"}, {"edTreasury", "2000"}, {"edBankLoan", "1010"}})
    main.SetText(box, text);
  EXPECT_FALSE(AmountExit(state, main, "edTreasury", notifier));
  EXPECT_EQ(state.LoanTotal, 3000);
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{2000, 0, 0, 0, 1010}));

  // A box that holds no integer ends the rule with the loan boxes' own error; the bound still follows.
  RecordingNotifier other;
  main.SetText("edAnnuity", "x");
  main.SetText("edTreasury", "1230");
  EXPECT_FALSE(AmountExit(state, main, "edTreasury", other));
  EXPECT_EQ(other.messages, (Messages{{Message::Icon::Error, std::string(msg::kBadLoanAmount)}}));
  EXPECT_EQ(main.Maximum("edBonusTreasury"), 450);
}

// ---- Rule 4: bonus shares ----

struct BonusCase {
  const char* name;
  const char* field;
  const char* source;
  const char* sourceText;
  const char* bonusText;
  const char* warning;
  const char* bonusAfter;
  bool focusBack;
};

TEST(AmountExit, BonusShares) {
  const char* treasury = msg::kTreasuryBonusRule.data();
  const char* annuity = msg::kAnnuityBonusRule.data();
  const char* bank = msg::kBankLoanBonusRule.data();
  const BonusCase cases[] = {
      {"pension 50 of 125 (62.5)", "edBonusAnnuity", "edAnnuity", "125", "50", nullptr, "50", false},
      {"pension 100 of 125", "edBonusAnnuity", "edAnnuity", "125", "100", annuity, "100", true},
      {"special pension not in 50s", "edBonusSpecialAnnuity", "edSpecialAnnuity", "400", "60", annuity, "60", true},
      {"corporation 40% exactly", "edBonusTreasury", "edTreasury", "1250", "500", nullptr, "500", false},
      {"corporation over 40%", "edBonusSpecialTreasury", "edSpecialTreasury", "1240", "500", treasury, "500", true},
      {"bank 15 of 100: not in 10s", "edBonusBankLoan", "edBankLoan", "100", "15", bank, "15", true},
      {"bank 50 of 100", "edBonusBankLoan", "edBankLoan", "100", "50", nullptr, "50", false},
      {"empty bonus becomes 0", "edBonusTreasury", "edTreasury", "1000", "", nullptr, "0", false},
      {"a bonus that is no number counts as 0", "edBonusTreasury", "edTreasury", "1000", "4x", nullptr, "4x", false},
      {"no loan amount yet", "edBonusAnnuity", "edAnnuity", "", "100", msg::kLoanFirst.data(), "0", false},
  };
  for (const BonusCase& c : cases) {
    CaseState state;
    MemoryForm main;
    RecordingNotifier notifier;
    main.SetText(c.source, c.sourceText);
    main.SetText(c.field, c.bonusText);
    EXPECT_EQ(AmountExit(state, main, c.field, notifier), c.warning == nullptr) << c.name;
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.name;
    EXPECT_EQ(main.Focused(), c.focusBack ? c.field : "") << c.name;
    EXPECT_EQ(main.Text(c.field), c.bonusAfter) << c.name;
  }
}

TEST(AmountExit, ASourceAmountThatIsNoIntegerFailsTheBonusRuleUnguarded) {
  CaseState state;
  MemoryForm main;
  RecordingNotifier notifier;
  main.SetText("edBankLoan", "1x");
  main.SetText("edBonusBankLoan", "10");
  EXPECT_THROW(AmountExit(state, main, "edBonusBankLoan", notifier), ConversionError);
  EXPECT_TRUE(notifier.messages.empty());
}

// ---- Rule 5: priority lists ----

struct PriorityCase {
  const char* name;
  std::array<int, 4> before;  // the lists' choices, the picked list already holding its new value
  int list;
  Messages messages;
  std::array<int, 4> after;
};

TEST(PriorityChanged, ListsNameFourDifferentSources) {
  const Message first = Warn(msg::kAlreadyPriority1), second = Warn(msg::kAlreadyPriority2),
                third = Warn(msg::kAlreadyPriority3);
  const PriorityCase cases[] = {
      {"first takes 公庫 from the third silently", {0, 2, 0, 3}, 0, {}, {0, 2, -1, 3}},
      {"first clears every later holder", {1, 1, 1, 1}, 0, {}, {1, -1, -1, -1}},
      {"second: 年金 already first", {2, 2, -1, -1}, 1, {first}, {2, -1, -1, -1}},
      {"second: later lists lose the value silently", {0, 3, 3, 3}, 1, {}, {0, 3, -1, -1}},
      {"second refused still clears later holders", {2, 2, 2, 2}, 1, {first}, {2, -1, -1, -1}},
      {"third: held by first and second, both named", {1, 1, 1, -1}, 2, {first, second}, {1, 1, -1, -1}},
      {"third: held by second", {0, 1, 1, 1}, 2, {second}, {0, 1, -1, -1}},
      {"fourth: held by second, third keeps its choice", {0, 4, 2, 4}, 3, {second}, {0, 4, 2, -1}},
      {"fourth: held by third", {0, 1, 2, 2}, 3, {third}, {0, 1, 2, -1}},
      {"fourth: a free source", {0, 1, 2, 3}, 3, {}, {0, 1, 2, 3}},
  };
  for (const PriorityCase& c : cases) {
    MemoryForm main;
    RecordingNotifier notifier;
    for (int i = 0; i < 4; ++i) main.SetIndex(kPriorityLists[i], c.before[i]);
    PriorityChanged(main, c.list, notifier);
    EXPECT_EQ(notifier.messages, c.messages) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(main.Index(kPriorityLists[i]), c.after[i]) << c.name << " list " << i;
  }
}

// ---- Rule 6: step options ----

TEST(StepOptionChanged, NeedsTheLongerPeriods) {
  struct Case {
    const char* box;
    int period;  // coLoanPeriod index
    bool checked;
    const char* warning;
  };
  const Case cases[] = {
      {"cbTreasuryStep", -1, true, msg::kTreasuryStepNeeds25.data()},
      {"cbTreasuryStep", 14, true, msg::kTreasuryStepNeeds25.data()},
      {"cbTreasuryStep", 15, true, nullptr},
      {"cbAnnuityStep", 9, true, msg::kAnnuityStepNeeds20.data()},
      {"cbAnnuityStep", 10, true, nullptr},
      {"cbAnnuityStep", -1, false, nullptr},
  };
  for (const Case& c : cases) {
    MemoryForm main;
    RecordingNotifier notifier;
    main.SetIndex("coLoanPeriod", c.period);
    main.SetChecked(c.box, c.checked);
    StepOptionChanged(main, c.box, notifier);
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.box << " " << c.period;
    EXPECT_EQ(main.Checked(c.box), c.checked && !c.warning) << c.box << " " << c.period;
  }
}

// ---- Rule 7: loan period ----

struct PeriodCase {
  const char* name;
  const char* age;
  bool annuityStep, treasuryStep;
  int last;    // LastLoanPeriodIndex before
  int picked;  // the index chosen
  const char* warning;
  int index;  // the list's index after
  int lastAfter;
};

TEST(LoanPeriodChanged, StepsInOrder) {
  const PeriodCase cases[] = {
      {"no age", "", false, false, 5, 10, msg::kAgeBeforePeriod.data(), -1, 5},
      {"age 60 and 25 years: cut to 20 and not recorded", "60", false, false, 3, 15,
       msg::kAgePlusPeriodMax80.data(), 10, 3},
      {"age 60 and 20 years: exactly 80", "60", false, false, 3, 10, nullptr, 10, 10},
      {"age 45 never cut", "45", false, false, 3, 25, nullptr, 25, 25},
      {"age 70 and 11 years", "70", false, false, 0, 1, msg::kAgePlusPeriodMax80.data(), 0, 0},
      {"age 71 is not cut here", "71", false, false, 0, 25, nullptr, 25, 25},
      {"cut period skips the step checks", "60", true, true, 25, 25, msg::kAgePlusPeriodMax80.data(), 10, 25},
      {"pension step needs 20 years", "30", true, false, 20, 9, msg::kStepPeriod20.data(), 20, 20},
      {"pension step checked before corporation step", "30", true, true, 20, 5, msg::kStepPeriod20.data(), 20, 20},
      {"corporation step needs 25 years", "30", false, true, 25, 14, msg::kTreasuryStepPeriod25.data(), 25, 25},
      {"back to no choice", "30", false, true, -1, 14, msg::kTreasuryStepPeriod25.data(), -1, -1},
      {"steps allowed", "30", true, true, 20, 15, nullptr, 15, 15},
      {"age with blanks converts", " 40", false, false, 0, 25, nullptr, 25, 25},
  };
  for (const PeriodCase& c : cases) {
    CaseState state;
    MemoryForm main;
    RecordingNotifier notifier;
    state.LastLoanPeriodIndex = c.last;
    main.SetText("edAge", c.age);
    main.SetChecked("cbAnnuityStep", c.annuityStep);
    main.SetChecked("cbTreasuryStep", c.treasuryStep);
    main.SetIndex("coLoanPeriod", c.picked);
    LoanPeriodChanged(state, main, notifier);
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.name;
    EXPECT_EQ(main.Index("coLoanPeriod"), c.index) << c.name;
    EXPECT_EQ(state.LastLoanPeriodIndex, c.lastAfter) << c.name;
  }
}

TEST(LoanPeriodChanged, AnAgeThatIsNoIntegerFailsUnguarded) {
  CaseState state;
  MemoryForm main;
  RecordingNotifier notifier;
  state.LastLoanPeriodIndex = 4;
  main.SetText("edAge", "abc");
  main.SetIndex("coLoanPeriod", 12);
  EXPECT_THROW(LoanPeriodChanged(state, main, notifier), ConversionError);
  EXPECT_EQ(main.Index("coLoanPeriod"), 12);
  EXPECT_EQ(state.LastLoanPeriodIndex, 4);
  EXPECT_TRUE(notifier.messages.empty());
}

// ---- Rule 8: age ----

struct AgeCase {
  const char* name;
  const char* text;
  int period;  // coLoanPeriod index
  const char* warning;
  const char* after;
  int age;  // state.Age after (starts at -1)
};

TEST(AgeExit, AgeAgainstSeventyAndEighty) {
  const AgeCase cases[] = {
      {"empty: nothing happens", "", 25, nullptr, "", -1},
      {"letters keep the text", "3a", 0, msg::kAgeNotNumber.data(), "3a", -1},
      {"70 with 10 years", "70", 0, nullptr, "70", 70},
      {"71 is emptied", "71", -1, msg::kAgeOver70.data(), "", 71},
      {"70 with 11 years", "70", 1, msg::kAgePlusPeriodOver80.data(), "", 70},
      {"60 with 20 years", "60", 10, nullptr, "60", 60},
      {"60 with 21 years", "60", 11, msg::kAgePlusPeriodOver80.data(), "", 60},
      {"no period", "70", -1, nullptr, "70", 70},
      {"negative age passes", "-3", 25, nullptr, "-3", -3},
  };
  for (const AgeCase& c : cases) {
    CaseState state;
    state.Age = -1;
    MemoryForm main;
    RecordingNotifier notifier;
    main.SetText("edAge", c.text);
    main.SetIndex("coLoanPeriod", c.period);
    EXPECT_EQ(AgeExit(state, main, notifier), c.warning == nullptr) << c.name;
    EXPECT_EQ(notifier.messages, WarnIf(c.warning)) << c.name;
    EXPECT_EQ(main.Text("edAge"), c.after) << c.name;
    EXPECT_EQ(main.Focused(), c.warning ? "edAge" : "") << c.name;
    EXPECT_EQ(state.Age, c.age) << c.name;
  }
}

// ---- Rule 9: property name ----

TEST(TatemoNameExit, NamesTheFirstForbiddenCharacterOfTheTable) {
  MemoryForm main;
  RecordingNotifier notifier;
  main.SetText("edTatemoName", "ｶﾅﾙ/第一:");
  EXPECT_FALSE(TatemoNameExit(main, notifier));
  EXPECT_EQ(notifier.messages, (Messages{{Message::Icon::Error, "物件名に:は、指定できません。"}}));
  EXPECT_EQ(main.Focused(), "edTatemoName");

  RecordingNotifier none;
  MemoryForm plain;
  plain.SetText("edTatemoName", "ｶﾅﾙ第一ソ");
  EXPECT_TRUE(TatemoNameExit(plain, none));
  EXPECT_TRUE(none.messages.empty());
}

}  // namespace
}  // namespace kanaru
