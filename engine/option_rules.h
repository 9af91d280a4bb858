// Rules of the options dialog, written against its form: the check run when a rate box is left,
// and the effect of its OK button on the main window's property page.
#pragma once

#include <string_view>

#include "engine/form.h"

namespace kanaru {

// The rate check of one rate box (edRateCheck): an empty box becomes "0" and passes; a text that
// holds no number warns msg::kRateInvalid, a number over 100 warns msg::kRateOver100. True when the
// box passed; after a failure the caller puts the focus back into the box.
bool CheckRateBox(Form& options, std::string_view box, Notifier& notifier);

// OK's effect of cbUseTatemo on the main window: with the property database in use, the tab of
// its page "tsTatemo" is shown; otherwise the tab is hidden and the six identification boxes are
// emptied. The main window's current page is left alone.
void ApplyTatemoOption(const Form& options, Form& main);

}  // namespace kanaru
