/*
 * Applies the options dialog's rules to form boxes. A rate box is checked, with any warning sent
 * through the Notifier, and on OK the cbUseTatemo setting shows or hides the main form's tatemo
 * page.
 */
#include "engine/option_rules.h"

#include <optional>
#include <string>

#include "engine/case_state.h"
#include "engine/messages.h"
#include "engine/money.h"

namespace kanaru {

bool CheckRateBox(Form& options, std::string_view box, Notifier& notifier) {
  const std::string text = options.Text(box);
  if (text.empty()) {
    options.SetText(box, "0");
    return true;
  }
  const std::optional<long double> rate = TryStrToFloat(text);
  // Only the upper bound is tested, so a negative rate passes.
  if (rate && *rate <= 100) return true;
  notifier.Warning(rate ? msg::kRateOver100 : msg::kRateInvalid);
  return false;
}

void ApplyTatemoOption(const Form& options, Form& main) {
  const bool useTatemo = options.Checked("cbUseTatemo");
  main.SetPageVisible("tsTatemo", useTatemo);
  if (useTatemo) return;
  for (std::string_view box : kTatemoBoxes) main.SetText(box, "");
}

}  // namespace kanaru
