// The purchase-cost estimate of the "諸費用" page. Loan groups are 万円 from the loan boxes:
// T = edTreasury + edSpecialTreasury, A = edAnnuity + edSpecialAnnuity, B = edBankLoan. Every result
// is whole yen, written as a plain decimal integer; integer divisions and the integer parts of
// extended-precision products are taken toward zero. Sums are formed in 64 bits.
//
// Box conversions are unguarded: a box that holds no number (an empty integer box included) throws
// ConversionError, and the items computed before it keep their new values.
#pragma once

#include <cstdint>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"

namespace kanaru {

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
