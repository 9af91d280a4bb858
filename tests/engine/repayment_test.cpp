// The payment table's layouts, the reading of the loan boxes, the clearing of results and the
// repayment command with its calculation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/errors.h"
#include "engine/memory_form.h"
#include "engine/messages.h"
#include "engine/payment_table.h"

namespace kanaru {
namespace {

std::vector<std::string> Row(const MemoryGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
  return cells;
}

std::vector<std::string> Column(const MemoryGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
  return cells;
}

const Message kBadLoan{Message::Icon::Error, std::string(msg::kBadLoanAmount)};

// ---- Layouts ----

TEST(PaymentLayout, NormalLayoutHeadingsLabelsAndSizes) {
  MemoryGrid grid;  // 457 x 193, 6 columns
  SetNormalLayout(grid);
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"", "", "毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"", "公庫", "公庫特別", "年金", "年金特別", "銀行ﾛｰﾝ", "その他", "合計"}));
  for (int row = 0; row < 8; ++row) EXPECT_EQ(grid.RowHeight(row), 20) << row;
  EXPECT_EQ(grid.ColWidth(0), 65);
  EXPECT_EQ(grid.ColWidth(1), -1);
  for (int col = 2; col <= 5; ++col) EXPECT_EQ(grid.ColWidth(col), 91) << col;
  EXPECT_EQ(grid.ColCount(), 6);
}

TEST(PaymentLayout, StepLayoutHeadingsLabelsAndSizes) {
  MemoryGrid grid;
  grid.SetColCount(8);
  SetStepLayout(grid);
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"", "", "毎月(当初5年)", "毎月(6～10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初5年)", "ﾎﾞｰﾅｽ(6～10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"", "公庫", "公庫特別", "年金", "年金特別", "銀行ﾛｰﾝ", "その他", "合計"}));
  for (int row = 0; row < 8; ++row) EXPECT_EQ(grid.RowHeight(row), 20) << row;
  EXPECT_EQ(grid.ColWidth(0), 65);
  EXPECT_EQ(grid.ColWidth(1), -1);
  for (int col = 2; col <= 7; ++col) EXPECT_EQ(grid.ColWidth(col), 91) << col;
}

TEST(PaymentLayout, SizesFollowTheGridsPixelSize) {
  struct Case {
    int width, height, rowHeight, labelWidth, dataWidth;
  } cases[] = {
      {457, 193, 20, 65, 91},
      {700, 300, 31, 100, 140},  // 250 / 8; (600 * 14 / 15) / 4
      {100, 47, 4, 14, 20},      // 39 / 8; (86 * 14 / 15 = 80) / 4
  };
  for (const Case& c : cases) {
    MemoryGrid grid(6, 8, c.width, c.height);
    SetNormalLayout(grid);
    EXPECT_EQ(grid.RowHeight(7), c.rowHeight) << c.width;
    EXPECT_EQ(grid.ColWidth(0), c.labelWidth) << c.width;
    EXPECT_EQ(grid.ColWidth(5), c.dataWidth) << c.width;
  }
}

TEST(PaymentLayout, LayoutsLeaveTheColumnCountToTheCaller) {
  MemoryGrid grid;
  grid.SetColCount(8);
  SetNormalLayout(grid);
  EXPECT_EQ(grid.ColCount(), 8);
}

// ---- ReadLoanAmounts ----

TEST(ReadLoanAmounts, ReadsTotalAndSourcesEmptyBoxIsZero) {
  MemoryForm main;
  main.SetText("edLoan", "3000");
  main.SetText("edTreasury", "2000");
  main.SetText("edSpecialTreasury", "");
  main.SetText("edAnnuity", "700");
  main.SetText("edSpecialAnnuity", "0");
  main.SetText("edBankLoan", "300");
  CaseState state;
  state.Loan = {9, 9, 9, 9, 9};
  RecordingNotifier notifier;
  EXPECT_EQ(ReadLoanAmounts(main, state, notifier), 1);
  EXPECT_EQ(state.LoanTotal, 3000);
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{2000, 0, 700, 0, 300}));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(ReadLoanAmounts, BadBoxStopsKeepingAmountsReadBefore) {
  struct Case {
    const char* badBox;
    std::int32_t total;
    std::array<std::int32_t, 5> loans;
  } cases[] = {
      {"edLoan", 1, {1, 1, 1, 1, 1}},
      {"edTreasury", 3000, {1, 1, 1, 1, 1}},
      {"edAnnuity", 3000, {2000, 500, 1, 1, 1}},
      {"edBankLoan", 3000, {2000, 500, 400, 100, 1}},
  };
  for (const Case& c : cases) {
    MemoryForm main;
    main.SetText("edLoan", "3000");
    main.SetText("edTreasury", "2000");
    main.SetText("edSpecialTreasury", "500");
    main.SetText("edAnnuity", "400");
    main.SetText("edSpecialAnnuity", "100");
    main.SetText("edBankLoan", "0");
    main.SetText(c.badBox, "12a");
    CaseState state;
    state.LoanTotal = 1;
    state.Loan = {1, 1, 1, 1, 1};
    RecordingNotifier notifier;
    EXPECT_EQ(ReadLoanAmounts(main, state, notifier), -1) << c.badBox;
    EXPECT_EQ(state.LoanTotal, c.total) << c.badBox;
    EXPECT_EQ(state.Loan, c.loans) << c.badBox;
    EXPECT_EQ(notifier.messages, std::vector<Message>{kBadLoan}) << c.badBox;
  }
}

TEST(ReadLoanAmounts, TextsThatAreNotPlainIntegersFail) {
  for (const char* text : {"1,000", "1.5", " ", "abc", "99999999999"}) {
    MemoryForm main;
    main.SetText("edLoan", text);
    CaseState state;
    RecordingNotifier notifier;
    EXPECT_EQ(ReadLoanAmounts(main, state, notifier), -1) << text;
    EXPECT_EQ(notifier.messages, std::vector<Message>{kBadLoan}) << text;
  }
}

// ---- ClearResults ----

TEST(ClearResults, EmptiesDataCellsAndTwoBoxesOnly) {
  for (int cols : {6, 8}) {
    MemoryGrid grid(cols);
    cols == 6 ? SetNormalLayout(grid) : SetStepLayout(grid);
    for (int col = 1; col < cols; ++col)
      for (int row = 1; row < 8; ++row) grid.SetCell(col, row, "1,234");
    MemoryForm main;
    main.SetText("edYearlyPayment", "397,512");
    main.SetText("edPaymentRate", "7.95");
    main.SetText("edSumOtherPrice", "1,500,000");
    ClearResults(main, grid);
    EXPECT_EQ(grid.ColCount(), cols);
    for (int row = 1; row < 8; ++row) {
      EXPECT_EQ(grid.Cell(1, row), "1,234") << row;  // the hidden column stays
      for (int col = 2; col < cols; ++col) EXPECT_EQ(grid.Cell(col, row), "") << col << "," << row;
    }
    EXPECT_EQ(grid.Cell(2, 0), std::string(cols == 6 ? "毎月(当初10年)" : "毎月(当初5年)"));
    EXPECT_EQ(grid.Cell(0, 7), "合計");
    EXPECT_EQ(main.Text("edYearlyPayment"), "");
    EXPECT_EQ(main.Text("edPaymentRate"), "");
    EXPECT_EQ(main.Text("edSumOtherPrice"), "1,500,000");
  }
}

}  // namespace
}  // namespace kanaru
