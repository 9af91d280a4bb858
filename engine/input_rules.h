// The rules the main window runs while the user edits it: the checks when a field is left (amounts,
// bonus shares, age, property name), the priority lists, the step options and the loan period. Each
// returns or acts as the window's handler does; the windows call them from one-line handlers.
//
// A check that fails shows its warning through the notifier and puts the focus back into the field
// (Form::Focus), unless its rule says otherwise. A conversion the rule does not guard throws
// ConversionError, which the handler shows in the general error box.
#pragma once

#include <array>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"

namespace kanaru {

// The loan period in years of coLoanPeriod's choice: index + 10, no choice counting as 9.
int LoanPeriodYears(const Form& main);

// Rule 1 (edAmountCheck): an empty field becomes "0" and passes; a text that is no whole number
// warns msg::kBadAmount; with `inTens`, a value that is no multiple of 10 warns msg::kLoanUnit.
// True when the field passed.
bool CheckAmount(Form& main, std::string_view field, bool inTens, Notifier& notifier);

// The exit check of the 21 amount and bonus fields (edAmountExit), by field: rule 1 for the prices,
// costs, income, own funds, employer loan and edLoan; in units of 10 for the attached amounts; in
// units of 10 and then the loan plan against the total (rule 2, which reads the loan boxes into
// `state` through ReadLoanAmounts) and the bonus field's bound (rule 3) for the five source amounts;
// the bonus rule (rule 4) for the five bonus fields. True when no message was shown.
bool AmountExit(CaseState& state, Form& main, std::string_view field, Notifier& notifier);

// The 21 fields AmountExit checks.
extern const std::array<std::string_view, 21> kAmountFields;

// Rule 5: the priority list `list` (0 coFirstUse .. 3 coFourthUse) was given a choice by the user.
// An earlier list holding the same source warns and clears this list; later lists holding it lose
// their choice silently.
void PriorityChanged(Form& main, int list, Notifier& notifier);

// Rule 6: cbTreasuryStep or cbAnnuityStep changed. Checked with a period under 25 (corporation) or
// 20 years (pension fund) warns and clears the box again.
void StepOptionChanged(Form& main, std::string_view box, Notifier& notifier);

// Rule 7 (coLoanPeriodChange): the user chose a period. Without an age, warns and clears the
// choice; an age of 46 to 70 with age + period over 80 warns and sets the period to 80 - age; a step
// option that the period does not allow warns and puts the list back to LastLoanPeriodIndex;
// otherwise LastLoanPeriodIndex takes the new choice. An age that is no integer throws
// ConversionError (the choice stays, LastLoanPeriodIndex too).
void LoanPeriodChanged(CaseState& state, Form& main, Notifier& notifier);

// Rule 8 (edAgeExit): nothing for an empty field; a text that is no whole number warns and keeps
// the text; otherwise the value becomes state.Age, and an age over 70, or an age and period over
// 80, warns and empties the field. True when no message was shown.
bool AgeExit(CaseState& state, Form& main, Notifier& notifier);

// Rule 9 (edTatemoNameExit): a property name holding a forbidden character shows the error box
// naming it and puts the focus back. True when the name passed.
bool TatemoNameExit(Form& main, Notifier& notifier);

}  // namespace kanaru
