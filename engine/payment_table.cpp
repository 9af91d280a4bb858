#include "engine/payment_table.h"

#include "engine/box_reading.h"
#include "engine/messages.h"
#include "engine/money.h"

namespace kanaru {

namespace {

constexpr int kGridRows = 8;

template <std::size_t N>
void SetLayout(PaymentGrid& grid, const std::array<std::string_view, N>& headings) {
  for (std::size_t i = 0; i < N; ++i) grid.SetCell(kFirstDataCol + static_cast<int>(i), 0, headings[i]);
  for (std::size_t i = 0; i < kRowLabels.size(); ++i) grid.SetCell(0, static_cast<int>(i) + 1, kRowLabels[i]);

  const int width = grid.Width();
  const int height = grid.Height();
  for (int row = 0; row < kGridRows; ++row) grid.SetRowHeight(row, height * 5 / 6 / kGridRows);
  grid.SetColWidth(0, width / 7);
  grid.SetColWidth(1, -1);
  const int dataWidth = (width - width / 7) * 14 / 15 / 4;
  for (std::size_t i = 0; i < N; ++i) grid.SetColWidth(kFirstDataCol + static_cast<int>(i), dataWidth);
}

}  // namespace

ReadResult ReadLoanAmounts(const Form& main, CaseState& state, Notifier& notifier) {
  if (!ReadIntBox(main, "edLoan", state.LoanTotal)) {
    notifier.Error(msg::kBadLoanAmount);
    return ReadResult::Failed;
  }
  for (int s = 0; s < kLoanSourceCount; ++s) {
    if (!ReadIntBox(main, kLoanBoxes[s], state.Loan[s])) {
      notifier.Error(msg::kBadLoanAmount);
      return ReadResult::Failed;
    }
  }
  return ReadResult::Read;
}

void ClearResults(Form& main, PaymentGrid& grid) {
  grid.SetResults(nullptr);
  for (int col = kFirstDataCol; col < grid.ColCount(); ++col) {
    for (int row = 1; row <= kTotalsRow; ++row) grid.SetCell(col, row, "");
  }
  main.SetText("edYearlyPayment", "");
  main.SetText("edPaymentRate", "");
}

void SetNormalLayout(PaymentGrid& grid) { SetLayout(grid, kNormalHeadings); }

void SetStepLayout(PaymentGrid& grid) { SetLayout(grid, kStepHeadings); }

}  // namespace kanaru
