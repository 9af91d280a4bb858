// The purchase-cost estimate of the "諸費用" page. Loan groups are 万円 from the loan boxes:
// T = edTreasury + edSpecialTreasury, A = edAnnuity + edSpecialAnnuity, B = edBankLoan. Every result
// is whole yen, written as a plain decimal integer; integer divisions and the integer parts of
// extended-precision products are taken toward zero. Sums are formed in 64 bits.
//
// Box conversions are unguarded: a box that holds no number (an empty integer box included) throws
// ConversionError, and the items computed before it keep their new values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"

namespace kanaru {

// The insurance settings of the options (fractions where the box holds percent).
struct CostOptions {
  long double fireRate = 0, fireCoefficient = 0;
  std::int32_t unitPrice = 0;
  long double earthquakeRate = 0, earthquakeCoefficient = 0;
};

// What the estimate is computed from: the five loan boxes (万円, LoanSource order), the boxes of the
// purchaser and the repayment method it depends on, the insurance settings and coverage (万円), and
// the two registration fees of the options (yen).
struct CostInput {
  std::array<std::int64_t, kLoanSourceCount> loans{};
  bool together = false;       // cbTreasuryTogether
  int periodIndex = -1;        // coLoanPeriod
  bool annuityStep = false;    // cbAnnuityStep
  bool lifeInsurance = false;  // cbTreasuryLifeInsurance
  bool earthquake = false;     // cbEarthquake
  CostOptions options;
  std::int64_t coverage = 0;  // edFireInsurance
  std::int64_t ownRegistration = 0, dispRegistration = 0;
};

// The first seven items in the order of kPurchaseCostBoxes, whole yen; the life premium is nullopt
// when cbTreasuryLifeInsurance is not checked (its box keeps "0"). The eighth box copies
// edBasisRepairPrice as typed.
using PurchaseCostItems = std::array<std::optional<std::int64_t>, 7>;
PurchaseCostItems EstimatePurchaseCosts(const CostInput& input, const ParameterTables& tables);

// Clears the eight cost boxes, then fills stamp duty, loan fees, mortgage registration, guarantee
// fees, the corporation's first-year life premium, fire and earthquake insurance (after
// ReadCostOptions), registration fees and the repair fund, in that order.
void CalcPurchaseCosts(CaseState& state, const ParameterTables& tables, Form& main, const Form& options);

// Reads the five insurance settings of the options form into the state's cost options, in the
// order rate, coefficient, unit price, rate, coefficient. Empty boxes give 0; the two rates are
// divided by 100.
void ReadCostOptions(const Form& options, CaseState& state);

// Stamp duty in yen of one loan group: 0 below 100 and above 10000, else the StampDutyTable band.
std::int32_t StampDuty(const ParameterTables& tables, std::int64_t amount);

// Sets edFireInsurance (万円) to the options' edInsuranceUnitPrice (empty = 0) times the
// representative floor area of the coFloorSpace index; any other index changes nothing.
void PresetFireCoverage(const Form& options, Form& main, int floorSpace);

}  // namespace kanaru
