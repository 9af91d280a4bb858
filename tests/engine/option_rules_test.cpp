#include "engine/option_rules.h"

#include <gtest/gtest.h>

#include "engine/case_state.h"
#include "engine/messages.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

struct RateCheckCase {
  const char* name;
  const char* text;
  const char* after;    // the box's text after the check
  const char* warning;  // nullptr: passes
};

const RateCheckCase kRateCheckCases[] = {
    {"empty becomes 0", "", "0", nullptr},
    {"a rate", "2.75", "2.75", nullptr},
    {"exactly 100", "100", "100", nullptr},
    {"negative", "-1", "-1", nullptr},
    {"blanks around", " 3.1 ", " 3.1 ", nullptr},
    {"exponent under 100", "1e1", "1e1", nullptr},
    {"letters", "abc", "abc", msg::kRateInvalid.data()},
    {"blanks only", "  ", "  ", msg::kRateInvalid.data()},
    {"comma as decimal separator", "2,5", "2,5", msg::kRateInvalid.data()},
    {"full-width digits", "２.５", "２.５", msg::kRateInvalid.data()},
    {"100.01", "100.01", "100.01", msg::kRateOver100.data()},
    {"exponent over 100", "1e3", "1e3", msg::kRateOver100.data()},
};

TEST(CheckRateBox, TableOfTexts) {
  for (const RateCheckCase& c : kRateCheckCases) {
    MemoryForm options;
    RecordingNotifier notifier;
    options.SetText("edAnnuityRate2", c.text);
    const bool passed = CheckRateBox(options, "edAnnuityRate2", notifier);
    EXPECT_EQ(passed, c.warning == nullptr) << c.name;
    EXPECT_EQ(options.Text("edAnnuityRate2"), c.after) << c.name;
    const std::vector<Message> expected =
        c.warning ? std::vector<Message>{{Message::Icon::Warning, c.warning}} : std::vector<Message>{};
    EXPECT_EQ(notifier.messages, expected) << c.name;
    EXPECT_EQ(options.Focused(), "") << c.name;  // the window puts the focus back itself
  }
}

TEST(ApplyTatemoOption, ShowsThePageOrHidesItAndEmptiesTheBoxes) {
  for (bool useTatemo : {true, false}) {
    MemoryForm options, main;
    options.SetChecked("cbUseTatemo", useTatemo);
    main.SetPageVisible("tsTatemo", !useTatemo);
    main.ShowPage("tsLoan");
    for (std::string_view box : kTatemoBoxes) main.SetText(box, "x");
    ApplyTatemoOption(options, main);
    EXPECT_EQ(main.PageVisible("tsTatemo"), useTatemo);
    EXPECT_EQ(main.Page(), "tsLoan");
    for (std::string_view box : kTatemoBoxes) EXPECT_EQ(main.Text(box), useTatemo ? "x" : "") << box;
  }
}

}  // namespace
}  // namespace kanaru
