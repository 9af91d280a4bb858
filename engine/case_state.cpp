/*
 * Fills state.rates from the options form's 25 rate boxes through their member pointers (a box of
 * 2.4 gives 0.002) and zeroes the five source amounts.
 */
#include "engine/case_state.h"

#include "engine/form.h"
#include "engine/money.h"

namespace kanaru {


void ReadRates(const Form& options, CaseState& state) {
  for (const RateBox& entry : kRateBoxes) {
    const std::string text = options.Text(entry.box);
    state.rates.*entry.rate = text.empty() ? 0.0L : MonthlyRate(StrToFloat(text));
  }
}

void ClearLoanAmounts(CaseState& state) { state.Loan.fill(0); }

}  // namespace kanaru
