// The repayment calculation and the repayment command. They read the main window and the options
// dialog by control name, write the payment grid and the summary boxes, and report through the
// Notifier. Amounts of the case are 万円; every calculated amount is whole yen (payment.h).
//
// A box that an unguarded conversion reads (a rate box, edYearlyIncome, a purchase-cost box)
// throws ConversionError out of these functions; the command handler shows it in the general error
// box. Everything written before the failing conversion stays written.
#pragma once

#include "engine/box_reading.h"

#include <cstdint>

#include "engine/case_state.h"
#include "engine/form.h"

namespace kanaru {

// Reads edBonusTreasury ... edBonusBankLoan into the bonus shares (万円), in LoanSource order;
// an empty box is 0. A box holding no integer shows the error msg::kBadBonusShare and returns Failed;
// shares read before it keep their new values. Returns Read when all were read.
ReadResult ReadBonusShares(const Form& main, CaseState& state, Notifier& notifier);

// Reads edParkPrice, edManagePrice, edRepairPrice (monthly, yen); an empty box is 0. A box holding
// no integer shows the error msg::kBadMonthlyCost and returns Failed. Returns Read when all were read.
ReadResult ReadMonthlyCosts(const Form& main, std::int32_t& parking, std::int32_t& management, std::int32_t& repair,
                           Notifier& notifier);

// The repayment calculation, in this order: bonus shares (on failure nothing has changed), rates
// from the options dialog, ClearResults, the period (coLoanPeriod; none chosen: error
// msg::kNoLoanPeriod), the monthly costs, then the bonus shares are subtracted from the source
// amounts in `state`, the layout is chosen (step when cbTreasuryStep or cbAnnuityStep is checked),
// the applied corporation and pension rates replace their entries in state.rates, every source row
// and the other-costs row are filled, and the totals row, edYearlyPayment, edPaymentRate and
// edSumOtherPrice are written; last, the grid gets the plan of the calculation as its results
// (PaymentGrid::Results).
//
// Empty purchase-cost boxes count as 0; a purchase-cost box holding no integer throws
// ConversionError after the totals, edYearlyPayment and edPaymentRate are written and leaves
// edSumOtherPrice unchanged. A phase that would have no periods (year 11 on of a 10-year loan)
// leaves its cells empty.
// A rate that makes an instalment incomputable (-100% a period or below where a balance is carried
// forward, or an instalment beyond the range of money) throws ConversionError with
// msg::kPaymentNotComputable; the rows written before it stay.
void CalcRepayment(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier);

// The repayment command: ReadLoanAmounts (on failure nothing is calculated), then the warning
// msg::kLoanSumMismatch when the five source amounts do not add up to LoanTotal, else CalcRepayment.
void RunRepaymentCommand(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier);

}  // namespace kanaru
