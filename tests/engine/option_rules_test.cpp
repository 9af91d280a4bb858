#include "engine/option_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/memory_form.h"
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

// A form that logs each change made to it.
class LoggingForm : public MemoryForm {
 public:
  std::vector<std::string> log;
  void SetText(std::string_view c, std::string_view v) override { log.push_back("text " + std::string(c) + " " + std::string(v)); }
  void SetIndex(std::string_view c, int v) override { Log("index", c, v); }
  void SetChecked(std::string_view c, bool v) override { Log("checked", c, v); }
  void SetMaximum(std::string_view c, int v) override { Log("maximum", c, v); }
  void SetEnabled(std::string_view c, bool v) override { Log("enabled", c, v); }
  void SetPageVisible(std::string_view c, bool v) override { Log("page", c, v); }

 private:
  void Log(const char* what, std::string_view c, int v) { log.push_back(std::string(what) + " " + std::string(c) + " " + std::to_string(v)); }
};

// The options the start-up reads go into the options dialog when it is made: every change in its
// order (a box changed twice ends as the second change left it), texts kept after the strings they
// came from are gone; focus and the current page are not changes.
TEST(RecordingForm, ReplaysEveryChangeInOrder) {
  RecordingForm recorded;
  {
    std::string text = "3.25";
    recorded.SetText("edTreasuryRate", text);
    text = "overwritten";
  }
  recorded.SetChecked("cbUseTatemo", true);
  recorded.SetIndex("coFloorSpace", 2);
  recorded.SetEnabled("edTatemoDir", false);
  recorded.SetMaximum("edTreasuryBonus", 9999);
  recorded.SetPageVisible("tsTatemo", true);
  recorded.SetText("edTreasuryRate", "4.5");
  recorded.Focus("edTreasuryRate");
  recorded.ShowPage("tsTatemo");
  EXPECT_EQ(recorded.Text("edTreasuryRate"), "4.5");
  EXPECT_TRUE(recorded.Checked("cbUseTatemo"));

  LoggingForm dialog;
  recorded.Replay(dialog);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"text edTreasuryRate 3.25", "checked cbUseTatemo 1",
                                                  "index coFloorSpace 2", "enabled edTatemoDir 0",
                                                  "maximum edTreasuryBonus 9999", "page tsTatemo 1",
                                                  "text edTreasuryRate 4.5"}));
  EXPECT_EQ(dialog.Focused(), "");
  EXPECT_EQ(dialog.Page(), "");
}

}  // namespace
}  // namespace kanaru
