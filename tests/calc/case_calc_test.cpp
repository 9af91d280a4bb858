// Computing a case file's plans without a window: what a plan's own file content does to its run.
#include <gtest/gtest.h>

#include <string>

#include "calc/case_calc.h"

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

// A rate of a plan's own "金利" that is no number is named first (the plan, the key and the value),
// as the window names it when it shows the plan; the step that reads the rates then stops.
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
    const PlanResult result = ComputePlanResult(*file, 1, settings, std::vector<CalcStep>{CalcStep::Loan, CalcStep::Repayment});
    const std::string expected =
        "プラン「銀行」の「金利」の「提携ローン」の値 \"" + std::string(c.value) + "\" は金利の数値ではありません。";
    const bool named = !result.messages.empty() && result.messages.front().text == expected &&
                       result.messages.front().icon == CalcMessage::Icon::Error;
    EXPECT_EQ(named, c.refused) << c.name;
    if (c.refused) EXPECT_EQ(result.stopped, CalcStep::Loan) << c.name;
  }
}

}  // namespace case_calc_test
}  // namespace kanaru
