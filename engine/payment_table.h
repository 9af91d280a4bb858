// The payment grid sgPayment and the reading of the loan boxes that precedes a repayment
// calculation. Grid rows: 0 headings, 1-5 the loan sources in LoanSource order, 6 other monthly
// costs, 7 totals. Column 0 holds the row labels, column 1 is hidden, data columns start at 2:
// normal layout (6 columns) M1 M2 B1 B2, step layout (8 columns) M1 M2 M3 B1 B2 B3.
#pragma once

#include "engine/box_reading.h"

#include <array>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"

namespace kanaru {

inline constexpr int kFirstDataCol = 2;
inline constexpr int kOtherCostsRow = 6;
inline constexpr int kTotalsRow = 7;
inline constexpr int kNormalColCount = 6;
inline constexpr int kStepColCount = 8;

// Headings of the data columns (row 0, from column 2) and the row labels (column 0, rows 1-7).
inline constexpr std::array<std::string_view, 4> kNormalHeadings = {"毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"};
inline constexpr std::array<std::string_view, 6> kStepHeadings = {"毎月(当初5年)", "毎月(6～10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初5年)", "ﾎﾞｰﾅｽ(6～10年)", "ﾎﾞｰﾅｽ(11年以降)"};
inline constexpr std::array<std::string_view, 7> kRowLabels = {"公庫", "公庫特別", "年金", "年金特別", "銀行ﾛｰﾝ", "その他", "合計"};

// Reads edLoan into LoanTotal, then edTreasury ... edBankLoan into the five source amounts (万円),
// in that order; an empty box is 0. A box holding no integer shows the error msg::kBadLoanAmount
// and returns Failed; amounts read before it keep their new values. Returns Read when all were read.
ReadResult ReadLoanAmounts(const Form& main, CaseState& state, Notifier& notifier);

// Empties rows 1-7 of every data column (2 to the last) and edYearlyPayment, edPaymentRate, and
// drops the grid's results plan (PaymentGrid::Results).
// Headings, labels, the hidden column 1, the column count and edSumOtherPrice stay.
void ClearResults(Form& main, PaymentGrid& grid);

// Write the headings and row labels of their layout and size rows and columns from the grid's
// pixel size: rows (H * 5 / 6) / 8, label column W / 7, column 1 hidden, data columns
// ((W - W / 7) * 14 / 15) / 4. The caller sets the column count (6 or 8) first.
void SetNormalLayout(PaymentGrid& grid);
void SetStepLayout(PaymentGrid& grid);

}  // namespace kanaru
