#include "engine/case_state.h"

#include "engine/form.h"
#include "engine/money.h"

namespace kanaru {

const std::array<RateBox, 25> kRateBoxes = {{
    {"edTreasuryRate", &Rates::TreasuryRate},
    {"edTreasuryRate2", &Rates::TreasuryRate2},
    {"edNSTreasuryRate", &Rates::NSTreasuryRate},
    {"edNSTreasuryRate2", &Rates::NSTreasuryRate2},
    {"ed280TreasuryRate", &Rates::Treasury280Rate},
    {"ed280TreasuryRate2", &Rates::Treasury280Rate2},
    {"edSpecialTreasuryRate", &Rates::SpecialTreasuryRate},
    {"edSpecialTreasuryRate2", &Rates::SpecialTreasuryRate2},
    {"edAnnuityRate", &Rates::AnnuityRate},
    {"edAnnuityRate2", &Rates::AnnuityRate2},
    {"edSpecialAnnuityRate", &Rates::SpecialAnnuityRate},
    {"edSpecialAnnuityRate2", &Rates::SpecialAnnuityRate2},
    {"edAnnuity25Rate", &Rates::Annuity25Rate},
    {"edAnnuity30Rate", &Rates::Annuity30Rate},
    {"edSpecialAnnuity25Rate", &Rates::SpecialAnnuity25Rate},
    {"edSpecialAnnuity30Rate", &Rates::SpecialAnnuity30Rate},
    {"edAnnuityRateA", &Rates::AnnuityRateA},
    {"edAnnuityRateA2", &Rates::AnnuityRateA2},
    {"edSpecialAnnuityRateA", &Rates::SpecialAnnuityRateA},
    {"edSpecialAnnuityRateA2", &Rates::SpecialAnnuityRateA2},
    {"edAnnuity25RateA", &Rates::Annuity25RateA},
    {"edAnnuity30RateA", &Rates::Annuity30RateA},
    {"edSpecialAnnuity25RateA", &Rates::SpecialAnnuity25RateA},
    {"edSpecialAnnuity30RateA", &Rates::SpecialAnnuity30RateA},
    {"edBankLoanRate", &Rates::BankLoanRate},
}};

void ReadRates(const Form& options, CaseState& state) {
  for (const RateBox& entry : kRateBoxes) {
    const std::string text = options.Text(entry.box);
    state.rates.*entry.rate = text.empty() ? 0.0L : StrToFloat(text) / 1200.0L;
  }
}

void ClearLoanAmounts(CaseState& state) { state.Loan.fill(0); }

}  // namespace kanaru
