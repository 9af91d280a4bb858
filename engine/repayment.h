// The repayment calculation: a pure function from the repayment inputs to the payment table as
// numbers (ComputeRepayment), and the repayment command around it, which reads the main window and
// the options dialog by control name, writes the payment grid and the summary boxes, and reports
// through the Notifier. Amounts of the case are 万円; every calculated amount is whole yen (payment.h).
//
// A box that an unguarded conversion reads (a rate box, edYearlyIncome, a purchase-cost box)
// throws ConversionError out of these functions; the command handler shows it in the general error
// box. Everything written before the failing conversion stays written.
#pragma once

#include "engine/box_reading.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/payment_table.h"
#include "engine/repayment_plan.h"

namespace kanaru {

// What the repayment calculation is computed from.
struct RepaymentInput {
  int years = 10;                                     // the period Y: coLoanPeriod index + 10
  std::array<std::int32_t, kLoanSourceCount> loan{};  // 万円, bonus parts included
  std::array<std::int32_t, kLoanSourceCount> bonus{};  // 万円
  std::int64_t otherCosts = 0;                        // monthly running costs, yen, within 32 bits
  bool treasuryStep = false, annuityStep = false, annuity2Phase = false;
  bool standardRate = false;     // cbStandardRate
  bool largeFloorSpace = false;  // the 175-280 ㎡ class of coFloorSpace
  Rates rates;                   // as the options give them
};

// The payment table as numbers. cells[row][col] in the grid's numbering (rows 1-5 the sources, 6
// the other costs, 7 the totals; data columns from kFirstDataCol), nullopt for an empty cell.
// A calculation that fails (a rate of -100% a period or below, an instalment or a column total
// beyond 32-bit money) is `failed`: the source rows before the failing one (sourceRows of them)
// and the other-costs row stand, the totals do not.
struct RepaymentResult {
  bool step = false;
  int colCount = kNormalColCount;
  std::array<std::array<std::optional<std::int64_t>, kStepColCount>, kTotalsRow + 1> cells{};
  int sourceRows = 0;
  bool failed = false;
  std::int64_t yearly = 0;  // yen: (first monthly total - other costs) x 12 + first bonus total x 2
  RepaymentPlan plan;
  // The rates with the applied corporation and pension rates in place of their entries.
  Rates rates;
  // The source amounts less their bonus parts (万円), as the case state keeps them afterwards.
  std::array<std::int32_t, kLoanSourceCount> monthlyLoan{};
};

RepaymentResult ComputeRepayment(const RepaymentInput& input);

// The pieces ComputeRepayment is made of. A source's monthly part (its amount less its bonus part)
// and its bonus part are each repaid on their own, so each depends only on its own amount, the
// period, the options and the rates.

// The rates the calculation applies: the corporation's class rates (175-280 ㎡, or outside the
// standard rate) and the 175-280 ㎡ pension rates in place of their entries.
Rates AppliedRates(const RepaymentInput& input);

enum class PartKind { Monthly, Bonus };
// One part of `source` over the input's period and options, at `appliedRates` (AppliedRates);
// `amountYen` is the part's amount in yen. Throws std::invalid_argument (a rate of -100% a period
// or below) or std::range_error (an instalment beyond 32-bit money) as the calculation fails.
PartPlan ComputePart(const RepaymentInput& input, const Rates& appliedRates, LoanSource source, PartKind kind,
                     std::int64_t amountYen);

// The instalments a part shows in its phase columns of the layout (step: years 1-5, 6-10, 11 on;
// normal: years 1-10, 11 on, and nothing third), nullopt for an empty cell.
using PartCellValues = std::array<std::optional<std::int64_t>, 3>;
PartCellValues PartCells(const PartPlan& part, bool step);

// edPaymentRate's text: yearly x 100 / (income x 10000) with two decimals; "100" for no income.
std::string PaymentRatioText(std::int64_t yearly, std::int64_t incomeManYen);
// A cell as the grid shows it: money text, or empty.
std::string PaymentCellText(const RepaymentResult& result, int col, int row);
// The layout, the other-costs row, the source rows computed and (unless failed) the totals row.
void WritePaymentTable(const RepaymentResult& result, PaymentGrid& grid);
// The inputs from the case state (amounts, bonus shares, rates as read) and the main window's boxes.
RepaymentInput ReadRepaymentInput(const CaseState& state, const Form& main, int periodIndex, std::int64_t otherCosts);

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
// msg::kNoLoanPeriod), the monthly costs (a sum beyond 32 bits is refused as a bad box), then the bonus shares are subtracted from the source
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
// A rate that makes an instalment incomputable (-100% a period or below, or an instalment beyond
// the 32-bit money that the totals row reads back) throws ConversionError with
// msg::kPaymentNotComputable; the rows written before it stay. So does a column total beyond
// 32-bit money, before any total is written.
void CalcRepayment(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier);

// The repayment command: ReadLoanAmounts (on failure nothing is calculated), then the warning
// msg::kLoanSumMismatch when the five source amounts do not add up to LoanTotal, else CalcRepayment.
void RunRepaymentCommand(CaseState& state, Form& main, const Form& options, PaymentGrid& grid, Notifier& notifier);

}  // namespace kanaru
