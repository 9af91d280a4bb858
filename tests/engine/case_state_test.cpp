#include "engine/case_state.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

TEST(CaseState, ReadRatesTakesEachBoxAndFailsPartway) {
  MemoryForm options;
  CaseState state;
  for (const RateBox& b : kRateBoxes) options.SetText(b.box, "1.2");
  options.SetText("edTreasuryRate", "2.5");
  options.SetText("edNSTreasuryRate", "");
  options.SetText("edBankLoanRate", "0");
  ReadRates(options, state);
  EXPECT_EQ(state.rates.TreasuryRate, 2.5L / 1200.0L);
  EXPECT_EQ(state.rates.NSTreasuryRate, 0.0L);
  EXPECT_EQ(state.rates.BankLoanRate, 0.0L);
  EXPECT_EQ(state.rates.Annuity30RateA, 1.2L / 1200.0L);

  // A bad box stops the reading: earlier rates are new, later ones keep their old values.
  options.SetText("edTreasuryRate", "3");
  options.SetText("edSpecialTreasuryRate", "x");
  options.SetText("edAnnuityRate", "9");
  EXPECT_THROW(ReadRates(options, state), ConversionError);
  EXPECT_EQ(state.rates.TreasuryRate, 3.0L / 1200.0L);
  EXPECT_EQ(state.rates.AnnuityRate, 1.2L / 1200.0L);
}

TEST(CaseState, ClearLoanAmountsKeepsTotalAndBonus) {
  CaseState state;
  state.Loan = {1, 2, 3, 4, 5};
  state.Bonus = {1, 1, 1, 1, 1};
  state.LoanTotal = 15;
  ClearLoanAmounts(state);
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{}));
  EXPECT_EQ(state.LoanTotal, 15);
  EXPECT_EQ(state.BonusOf(LoanSource::Annuity), 1);
}

}  // namespace
}  // namespace kanaru
