// Computing a case file's plans without a window: what a plan's own file content does to its run.
#include <gtest/gtest.h>

#include <string>

#include "calc/case_calc.h"
#include "engine/messages.h"

namespace kanaru {
namespace case_calc_test {

const std::string kSettings = KANARU_SOURCE_DIR "/resources/Kanaru.INI";

CalcSettings Settings() {
  CalcOptions options;
  options.settings = kSettings;
  std::string error;
  const auto settings = LoadCalcSettings(options, error);
  if (!settings) throw std::runtime_error(error);
  return *settings;
}

// A rate of a plan's own "金利" that is no number stops the plan with a message naming the plan,
// the key and the value, never with the amount message of a later step.
TEST(CaseCalcRates, ARateThatIsNoNumberIsNamed) {
  const CalcSettings settings = Settings();
  const struct {
    const char* name;
    const char* value;
    bool refused;
  } cases[] = {
      {"letters", "abc", true},
      {"empty", "", true},
      {"a comma for the decimal point", "2,5", true},
      {"a number", "2.5", false},
      {"a whole number", "3", false},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto file = CaseFile::FromBytes(
        std::string("[案件]\nプラン数=1\n[プラン1]\n名前=銀行\n[プラン1/物件条件項目]\n住居価格=3000\n[プラン1/金利]\n提携ローン=") +
            c.value + "\n",
        "rate.kanaru", error);
    ASSERT_TRUE(file) << error;
    const PlanResult result = ComputePlanResult(*file, 1, settings, {CalcStep::Loan, CalcStep::Repayment});
    const std::string expected =
        "プラン「銀行」の「金利」の「提携ローン」の値 \"" + std::string(c.value) + "\" は金利の数値ではありません。";
    bool named = false, amount = false;
    for (const CalcMessage& m : result.messages) {
      named = named || (m.text == expected && m.icon == CalcMessage::Icon::Error);
      amount = amount || m.text == msg::kBadInputAmount;
    }
    EXPECT_EQ(named, c.refused) << c.name;
    if (c.refused) {
      EXPECT_FALSE(amount) << c.name;
      EXPECT_EQ(result.stopped, CalcStep::Loan) << c.name;
    }
  }
}

}  // namespace case_calc_test
}  // namespace kanaru
