// The payment table's layouts, the reading of the loan boxes, the clearing of results and the
// repayment command with its calculation.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/errors.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "engine/payment_table.h"
#include "engine/repayment.h"
#include "tests/engine/plan_case.h"

namespace kanaru {
namespace {

// Reads one grid row across every current column, with the headings for row 0.
std::vector<std::string> Row(const MemoryGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
  return cells;
}

// Reads one column down every row, so column 0 gives the row labels.
std::vector<std::string> Column(const MemoryGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
  return cells;
}

// Replaces the first %s of a message pattern. The pattern must contain one, or
// std::string::replace throws std::out_of_range for the npos position.
std::string Substituted(std::string_view pattern, std::string_view text) {
  std::string out(pattern);
  out.replace(out.find("%s"), 2, text);
  return out;
}

// The only message expected after a failed loan-box read, shown with the error icon.
const Message kBadLoan{Message::Icon::Error, std::string(msg::kBadLoanAmount)};

// ---- Layouts ----

TEST(PaymentLayout, NormalLayoutHeadingsLabelsAndSizes) {
  MemoryGrid grid;  // 457 x 193, 6 columns
  // The normal layout writes the heading row and label column: two monthly and two bonus columns,
  // for the first ten years and for year 11 on.
  SetNormalLayout(grid);
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"", "", "毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"", "公庫", "公庫特別", "年金", "年金特別", "銀行ﾛｰﾝ", "その他", "合計"}));
  // Every row, heading included, gets the same height, 20 at the default grid size.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(grid.RowHeight(row), 20) << row;
  EXPECT_EQ(grid.ColWidth(0), 65);
  // Column 1 gets width -1; ClearResults leaves its cells alone.
  EXPECT_EQ(grid.ColWidth(1), -1);
  for (int col = 2; col <= 5; ++col) EXPECT_EQ(grid.ColWidth(col), 91) << col;
  // Six only because that is the default grid; the layout itself never sets the count.
  EXPECT_EQ(grid.ColCount(), 6);
}

TEST(PaymentLayout, StepLayoutHeadingsLabelsAndSizes) {
  MemoryGrid grid;
  // The caller widens the grid to eight columns first, for three phases each of monthly and bonus
  // payment.
  grid.SetColCount(8);
  SetStepLayout(grid);
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"", "", "毎月(当初5年)", "毎月(6～10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初5年)", "ﾎﾞｰﾅｽ(6～10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"", "公庫", "公庫特別", "年金", "年金特別", "銀行ﾛｰﾝ", "その他", "合計"}));
  for (int row = 0; row < 8; ++row) EXPECT_EQ(grid.RowHeight(row), 20) << row;
  EXPECT_EQ(grid.ColWidth(0), 65);
  EXPECT_EQ(grid.ColWidth(1), -1);
  // Data columns keep the 91-pixel width that the normal layout's four columns use.
  for (int col = 2; col <= 7; ++col) EXPECT_EQ(grid.ColWidth(col), 91) << col;
}

// The label column is a seventh of the width, and each data column a quarter of 14/15 of the rest:
// 457 gives 65, and (392 x 14 / 15 = 365) / 4 = 91.
TEST(PaymentLayout, SizesFollowTheGridsPixelSize) {
  struct Case {
    int width, height, rowHeight, labelWidth, dataWidth;
  } cases[] = {
      {457, 193, 20, 65, 91},
      {700, 300, 31, 100, 140},  // 250 / 8; (600 * 14 / 15) / 4
      {100, 47, 4, 14, 20},      // 39 / 8; (86 * 14 / 15 = 80) / 4
  };
  for (const Case& c : cases) {
    // Six columns and eight rows at the given pixel size.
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
  // Applying the normal headings keeps the eight columns a step run set.
  SetNormalLayout(grid);
  EXPECT_EQ(grid.ColCount(), 8);
}

// ---- ReadLoanAmounts ----

TEST(ReadLoanAmounts, ReadsTotalAndSourcesEmptyBoxIsZero) {
  MemoryForm main;
  main.SetText("edLoan", "3000");
  main.SetText("edTreasury", "2000");
  // An empty source box reads as 0.
  main.SetText("edSpecialTreasury", "");
  main.SetText("edAnnuity", "700");
  main.SetText("edSpecialAnnuity", "0");
  main.SetText("edBankLoan", "300");
  CaseState state;
  // Seeded with 9s so every source is seen to be overwritten.
  state.Loan = {9, 9, 9, 9, 9};
  RecordingNotifier notifier;
  EXPECT_EQ(ReadLoanAmounts(main, state, notifier), ReadResult::Read);
  EXPECT_EQ(state.LoanTotal, 3000);
  EXPECT_EQ(state.Loan, (std::array<std::int32_t, 5>{2000, 0, 700, 0, 300}));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(ReadLoanAmounts, BadBoxStopsKeepingAmountsReadBefore) {
  // The total is read first, then the five sources in order. A bad box stops the read, so the
  // total and sources before it carry the new values and the rest keep the seeded 1.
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
    EXPECT_EQ(ReadLoanAmounts(main, state, notifier), ReadResult::Failed) << c.badBox;
    EXPECT_EQ(state.LoanTotal, c.total) << c.badBox;
    EXPECT_EQ(state.Loan, c.loans) << c.badBox;
    // Exactly one message per failed read, whichever box failed.
    EXPECT_EQ(notifier.messages, std::vector<Message>{kBadLoan}) << c.badBox;
  }
}

TEST(ReadLoanAmounts, TextsThatAreNotPlainIntegersFail) {
  // Thousands separators, decimals, blanks, letters and a value past the 32-bit range each fail.
  for (const char* text : {"1,000", "1.5", " ", "abc", "99999999999"}) {
    MemoryForm main;
    main.SetText("edLoan", text);
    CaseState state;
    RecordingNotifier notifier;
    EXPECT_EQ(ReadLoanAmounts(main, state, notifier), ReadResult::Failed) << text;
    EXPECT_EQ(notifier.messages, std::vector<Message>{kBadLoan}) << text;
  }
}

// ---- ClearResults ----

TEST(ClearResults, EmptiesDataCellsAndTwoBoxesOnly) {
  // Checked in both the normal and the step layout.
  for (int cols : {6, 8}) {
    MemoryGrid grid(cols);
    cols == 6 ? SetNormalLayout(grid) : SetStepLayout(grid);
    for (int col = 1; col < cols; ++col)
      for (int row = 1; row < 8; ++row) grid.SetCell(col, row, "1,234");
    MemoryForm main;
    main.SetText("edYearlyPayment", "397,512");
    main.SetText("edPaymentRate", "7.95");
    main.SetText("edSumOtherPrice", "1,500,000");
    // Clearing empties columns 2 onward of rows 1-7 and the two summary boxes. It keeps the
    // headings, labels, column count and the purchase-cost total.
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

// ---- The repayment calculation ----

// Rate box texts of the options dialog in the order of kRateBoxes (percent per year).
using RateTexts = std::array<const char*, 25>;
// Distinct rates, so each rate box moves some result. Most scenarios' expected rows depend on
// these exact texts, and changing one changes them.
const RateTexts kRates = {"2.0", "3.5", "2.5", "4.0", "2.8", "4.2", "2.6", "3.8", "1.8", "3.0", "2.1", "3.3", "2.2", "2.4", "2.3", "2.5", "1.9", "3.1", "2.2", "3.4", "2.3", "2.5", "2.4", "2.6", "1.5"};
// With zero rates each instalment is the amount divided by the payment count: 1000万円 over 420
// months gives 23,810.
const RateTexts kZeroRates = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
// A few rates of 0.02-0.07% a year. Divided into twelve monthly periods, such a rate is six times
// smaller than over two half-years. One text can then fall below a small-rate bound monthly and
// above it for bonuses.
const RateTexts kSmallRates = {"0.05", "0.07", "2.5", "4.0", "2.8", "4.2", "0.06", "0.02", "0.04", "0.05", "2.1", "3.3", "2.2", "2.4", "2.3", "2.5", "1.9", "3.1", "2.2", "3.4", "2.3", "2.5", "2.4", "2.6", "0.03"};

// Writes each text into the box of kRateBoxes at the same index, so the two arrays must have the
// same length.
void FillRates(MemoryForm& options, const RateTexts& texts) {
  for (std::size_t i = 0; i < kRateBoxes.size(); ++i) options.SetText(kRateBoxes[i].box, texts[i]);
}

// One repayment case: loan and bonus amounts per source in 万円, the switches, the floor-space entry
// (-1 for none), monthly costs, income, and the expected cells and summary.
struct Scenario {
  const char* name;
  const RateTexts* rates;
  int years;
  // Sources in grid-row order: corporation, special corporation, pension, special pension, bank. A
  // bonus share is the part repaid by bonuses; the rest is repaid monthly.
  std::array<int, 5> loans, bonus;
  bool treasuryStep, annuityStep, twoPhase;
  int floorSpace;
  bool standardRate;
  std::array<const char*, 3> monthlyCosts;  // parking, management, repair
  const char* income;
  // Rows 1-5 are the sources, row 6 the monthly costs (empty in bonus columns) and row 7 the
  // column totals. Rows have four cells in the normal layout and six in the step layout.
  std::vector<std::vector<std::string>> rows;  // rows 1-7, data columns
  // Yearly is twelve first-phase monthly loan totals plus two first-phase bonus totals, leaving
  // out the monthly costs. Ratio is that figure as percent of the income in 万円.
  const char* yearly;
  const char* ratio;
};

// A case as the windows hold it: the loan plan, bonus shares, switches and costs.
struct Calculation {
  CaseState state;
  MemoryForm main, options;
  MemoryGrid grid;
  RecordingNotifier notifier;

  // Fills both forms from the scenario and starts the grid in the normal layout. The command
  // switches it to eight columns when a step box is checked.
  explicit Calculation(const Scenario& c) {
    FillRates(options, *c.rates);
    test::PutRepaymentMethod(main, c);
    main.SetText("edParkPrice", c.monthlyCosts[0]);
    main.SetText("edManagePrice", c.monthlyCosts[1]);
    main.SetText("edRepairPrice", c.monthlyCosts[2]);
    main.SetText("edYearlyIncome", c.income);
    SetNormalLayout(grid);
  }

  // Runs the whole command: the loan read, the sum check and the calculation.
  void Run() { RunRepaymentCommand(state, main, options, grid, notifier); }

  // Data cells of rows 1-7 from column 2, as wide as the grid's current column count.
  std::vector<std::vector<std::string>> Results() const {
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= 7; ++row) {
      std::vector<std::string> cells;
      for (int col = 2; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
      rows.push_back(cells);
    }
    return rows;
  }
};

// In the plain case row 7 adds the 18,000 of costs to 33,126, and 12 x 33,126 = 397,512 is 7.95%
// of 5,000,000. In the zero-rate normal layout the 800万円 monthly pension part gives 8,000,000 /
// 420 = 19,048, and its 200万円 bonus part 2,000,000 / 70 = 28,571. The yearly figure is then 12 x
// 66,668 + 2 x 28,571 = 857,158.
const Scenario kScenarios[] = {
    {.name = "normal 35 years, standard-rate corporation loan",
     .rates = &kRates,
     .years = 35,
     .loans = {1000, 0, 0, 0, 0},
     .bonus = {0, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"10000", "5000", "3000"},
     .income = "500",
     .rows =
         {
           {"33,126", "39,126", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"18,000", "18,000", "", ""},
           {"51,126", "57,126", "0", "0"},
         },
     .yearly = "397,512",
     .ratio = "7.95"},
    {.name = "corporation loan outside the standard rate",
     .rates = &kRates,
     .years = 35,
     .loans = {1000, 0, 0, 0, 0},
     .bonus = {0, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = false,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"35,750", "42,062", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"35,750", "42,062", "0", "0"},
         },
     .yearly = "429,000",
     .ratio = "8.58"},
    {.name = "175-280 class: 280 corporation rates and A pension rates",
     .rates = &kRates,
     .years = 35,
     .loans = {1000, 0, 1000, 500, 0},
     .bonus = {0, 0, 200, 100, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = 6,
     .standardRate = false,
     .monthlyCosts = {"0", "0", "0"},
     .income = "600",
     .rows =
         {
           {"37,378", "43,426", "0", "0"},
           {"0", "0", "0", "0"},
           {"28,600", "28,600", "43,039", "43,039"},
           {"14,515", "14,515", "21,845", "21,845"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"80,493", "86,541", "64,884", "64,884"},
         },
     .yearly = "1,095,684",
     .ratio = "18.26"},
    {.name = "175-280 class, two-phase pension",
     .rates = &kRates,
     .years = 30,
     .loans = {0, 0, 1000, 500, 0},
     .bonus = {0, 0, 200, 100, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = true,
     .floorSpace = 6,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "600",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"29,171", "32,574", "43,885", "49,072"},
           {"15,188", "16,939", "22,856", "25,523"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"44,359", "49,513", "66,741", "74,595"},
         },
     .yearly = "665,790",
     .ratio = "11.10"},
    {.name = "bonus part of a corporation loan",
     .rates = &kRates,
     .years = 35,
     .loans = {1000, 0, 0, 0, 0},
     .bonus = {500, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "400",
     .rows =
         {
           {"16,563", "19,563", "99,664", "117,873"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"16,563", "19,563", "99,664", "117,873"},
         },
     .yearly = "398,084",
     .ratio = "9.95"},
    {.name = "corporation step, fixed pension spread over three columns",
     .rates = &kRates,
     .years = 35,
     .loans = {1000, 0, 1000, 0, 0},
     .bonus = {0, 0, 300, 0, 0},
     .treasuryStep = true,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"5000", "0", "0"},
     .income = "700",
     .rows =
         {
           {"26,379", "34,699", "40,983", "0", "0", "0"},
           {"0", "0", "0", "0", "0", "0"},
           {"24,651", "24,651", "24,651", "63,590", "63,590", "63,590"},
           {"0", "0", "0", "0", "0", "0"},
           {"0", "0", "0", "0", "0", "0"},
           {"5,000", "5,000", "5,000", "", "", ""},
           {"56,030", "64,350", "70,634", "63,590", "63,590", "63,590"},
         },
     .yearly = "739,540",
     .ratio = "10.56"},
    {.name = "corporation step, two-phase pension without step is spread",
     .rates = &kRates,
     .years = 25,
     .loans = {1000, 500, 800, 0, 0},
     .bonus = {200, 0, 100, 0, 0},
     .treasuryStep = true,
     .annuityStep = false,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "700",
     .rows =
         {
           {"21,103", "37,992", "42,206", "31,731", "57,173", "63,638"},
           {"14,900", "25,348", "27,544", "0", "0", "0"},
           {"28,993", "28,993", "31,564", "24,925", "24,925", "27,180"},
           {"0", "0", "0", "0", "0", "0"},
           {"0", "0", "0", "0", "0", "0"},
           {"0", "0", "0", "", "", ""},
           {"64,996", "92,333", "101,314", "56,656", "82,098", "90,818"},
         },
     .yearly = "893,264",
     .ratio = "12.76"},
    {.name = "pension step on a fixed rate, corporation values spread",
     .rates = &kRates,
     .years = 25,
     .loans = {1000, 0, 1000, 600, 0},
     .bonus = {0, 0, 200, 150, 0},
     .treasuryStep = false,
     .annuityStep = true,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "700",
     .rows =
         {
           {"42,385", "42,385", "47,087", "0", "0", "0"},
           {"0", "0", "0", "0", "0", "0"},
           {"21,996", "38,839", "38,839", "33,077", "58,461", "58,461"},
           {"12,628", "22,087", "22,087", "25,320", "44,332", "44,332"},
           {"0", "0", "0", "0", "0", "0"},
           {"0", "0", "0", "", "", ""},
           {"77,009", "103,311", "108,013", "58,397", "102,793", "102,793"},
         },
     .yearly = "1,040,902",
     .ratio = "14.87"},
    {.name = "both steps with the two-phase pension rate, every source",
     .rates = &kRates,
     .years = 35,
     .loans = {2000, 500, 1000, 450, 1550},
     .bonus = {500, 100, 300, 150, 600},
     .treasuryStep = true,
     .annuityStep = true,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"10000", "12500", "8000"},
     .income = "800",
     .rows =
         {
           {"39,569", "52,048", "61,475", "79,329", "104,397", "123,470"},
           {"11,920", "15,180", "17,294", "17,927", "22,846", "26,052"},
           {"17,702", "23,554", "26,967", "45,624", "60,730", "69,616"},
           {"8,080", "10,569", "12,078", "24,300", "31,802", "36,382"},
           {"29,088", "29,088", "29,088", "110,488", "110,488", "110,488"},
           {"30,500", "30,500", "30,500", "", "", ""},
           {"136,859", "160,939", "177,402", "277,668", "330,263", "366,008"},
         },
     .yearly = "1,831,644",
     .ratio = "22.90"},
    {.name = "27 years: fixed pension over 25 years",
     .rates = &kRates,
     .years = 27,
     .loans = {0, 0, 1000, 500, 0},
     .bonus = {0, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"43,366", "43,366", "0", "0"},
           {"21,931", "21,931", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"65,297", "65,297", "0", "0"},
         },
     .yearly = "783,564",
     .ratio = "15.67"},
    {.name = "27 years: two-phase pension, year 11 on over 17 years",
     .rates = &kRates,
     .years = 27,
     .loans = {0, 0, 1000, 500, 0},
     .bonus = {0, 0, 200, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"33,135", "32,719", "49,849", "49,298"},
           {"21,437", "21,206", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"54,572", "53,925", "49,849", "49,298"},
         },
     .yearly = "754,562",
     .ratio = "15.09"},
    {.name = "29 years takes the 25-year fixed rates",
     .rates = &kRates,
     .years = 29,
     .loans = {0, 0, 1000, 1000, 0},
     .bonus = {0, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"43,366", "43,366", "0", "0"},
           {"43,861", "43,861", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"87,227", "87,227", "0", "0"},
         },
     .yearly = "1,046,724",
     .ratio = "20.93"},
    {.name = "30 years takes the 30-year fixed rates",
     .rates = &kRates,
     .years = 30,
     .loans = {0, 0, 1000, 1000, 0},
     .bonus = {0, 0, 0, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"38,994", "38,994", "0", "0"},
           {"39,512", "39,512", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "", ""},
           {"78,506", "78,506", "0", "0"},
         },
     .yearly = "942,072",
     .ratio = "18.84"},
    {.name = "10 years: nothing after year 10",
     .rates = &kRates,
     .years = 10,
     .loans = {300, 100, 200, 100, 300},
     .bonus = {100, 0, 50, 0, 100},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"1000", "2000", "3000"},
     .income = "1000",
     .rows =
         {
           {"18,403", "", "55,415", ""},
           {"9,473", "", "0", ""},
           {"13,668", "", "27,429", ""},
           {"9,246", "", "0", ""},
           {"17,958", "", "54,031", ""},
           {"6,000", "", "", ""},
           {"74,748", "0", "136,875", "0"},
         },
     .yearly = "1,098,726",
     .ratio = "10.99"},
    {.name = "bank loan only, no income",
     .rates = &kRates,
     .years = 20,
     .loans = {0, 0, 0, 0, 2000},
     .bonus = {0, 0, 0, 0, 500},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = false,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "",
     .rows =
         {
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"0", "0", "0", "0"},
           {"72,382", "72,382", "145,151", "145,151"},
           {"0", "0", "", ""},
           {"72,382", "72,382", "145,151", "145,151"},
         },
     .yearly = "1,158,886",
     .ratio = "100"},
    {.name = "zero rates, both steps",
     .rates = &kZeroRates,
     .years = 35,
     .loans = {1000, 1000, 1000, 1000, 1000},
     .bonus = {500, 200, 300, 100, 500},
     .treasuryStep = true,
     .annuityStep = true,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"8,333", "12,500", "12,500", "50,000", "75,000", "75,000"},
           {"13,333", "20,000", "20,000", "20,000", "30,000", "30,000"},
           {"11,667", "17,500", "17,500", "30,000", "45,000", "45,000"},
           {"15,000", "22,500", "22,500", "10,000", "15,000", "15,000"},
           {"11,905", "11,905", "11,905", "71,429", "71,429", "71,429"},
           {"0", "0", "0", "", "", ""},
           {"60,238", "84,405", "84,405", "181,429", "236,429", "236,429"},
         },
     .yearly = "1,085,714",
     .ratio = "21.71"},
    {.name = "zero rates, normal layout",
     .rates = &kZeroRates,
     .years = 35,
     .loans = {1000, 0, 1000, 0, 1000},
     .bonus = {0, 0, 200, 0, 0},
     .treasuryStep = false,
     .annuityStep = false,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"23,810", "23,810", "0", "0"},
           {"0", "0", "0", "0"},
           {"19,048", "19,048", "28,571", "28,571"},
           {"0", "0", "0", "0"},
           {"23,810", "23,810", "0", "0"},
           {"0", "0", "", ""},
           {"66,668", "66,668", "28,571", "28,571"},
         },
     .yearly = "857,158",
     .ratio = "17.14"},
    {.name = "rates below the small-rate bound (monthly) and above it (bonus)",
     .rates = &kSmallRates,
     .years = 35,
     .loans = {1000, 1000, 1000, 0, 1000},
     .bonus = {500, 200, 300, 0, 500},
     .treasuryStep = true,
     .annuityStep = true,
     .twoPhase = true,
     .floorSpace = -1,
     .standardRate = true,
     .monthlyCosts = {"0", "0", "0"},
     .income = "500",
     .rows =
         {
           {"8,439", "12,610", "12,642", "50,634", "75,667", "75,860"},
           {"13,537", "20,212", "20,110", "20,304", "30,321", "30,167"},
           {"11,785", "17,623", "17,645", "30,304", "45,320", "45,378"},
           {"0", "0", "0", "0", "0", "0"},
           {"11,968", "11,968", "11,968", "71,810", "71,810", "71,810"},
           {"0", "0", "0", "", "", ""},
           {"45,729", "62,413", "62,365", "173,052", "223,118", "223,215"},
         },
     .yearly = "894,852",
     .ratio = "17.90"},
};

// Every scenario runs without a message. The column count and first heading follow from whether
// either step switch is on.
TEST(CalcRepayment, FillsTheTableAndTheSummary) {
  for (const Scenario& c : kScenarios) {
    Calculation calc(c);
    calc.Run();
    const bool step = c.treasuryStep || c.annuityStep;
    EXPECT_TRUE(calc.notifier.messages.empty()) << c.name;
    EXPECT_EQ(calc.grid.ColCount(), step ? 8 : 6) << c.name;
    EXPECT_EQ(calc.grid.Cell(2, 0), std::string(step ? "毎月(当初5年)" : "毎月(当初10年)")) << c.name;
    EXPECT_EQ(calc.Results(), c.rows) << c.name;
    EXPECT_EQ(calc.main.Text("edYearlyPayment"), c.yearly) << c.name;
    EXPECT_EQ(calc.main.Text("edPaymentRate"), c.ratio) << c.name;
    // The scenarios leave all eight cost boxes empty, so the total is 0. The state keeps each loan
    // less its bonus share.
    EXPECT_EQ(calc.main.Text("edSumOtherPrice"), "0") << c.name;
    // The case state keeps the monthly parts.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(calc.state.Loan[s], c.loans[s] - c.bonus[s]) << c.name << " " << s;
  }
}

// Linear search by exact name. An unknown name throws std::logic_error while the constants below
// are initialized, which ends the program before any test runs.
const Scenario& ScenarioNamed(std::string_view name) {
  for (const Scenario& c : kScenarios) {
    if (c.name == name) return c;
  }
  throw std::logic_error("no scenario");
}
// These must stay below kScenarios, because namespace-scope variables of one file are initialized
// in definition order.
const Scenario& kPlainCase = ScenarioNamed("normal 35 years, standard-rate corporation loan");
const Scenario& kEveryPart = ScenarioNamed("both steps with the two-phase pension rate, every source");

TEST(CalcRepayment, AppliedRatesStayInTheCaseState) {
  struct Case {
    int floorSpace;
    bool standardRate;
    long double treasury, treasury2, annuity, annuity30, specialAnnuity2;
  } cases[] = {
      {6, true, 2.8L, 4.2L, 1.9L, 2.5L, 3.4L},
      {6, false, 2.8L, 4.2L, 1.9L, 2.5L, 3.4L},
      {5, false, 2.5L, 4.0L, 1.8L, 2.4L, 3.3L},
      {-1, false, 2.5L, 4.0L, 1.8L, 2.4L, 3.3L},
      {0, true, 2.0L, 3.5L, 1.8L, 2.4L, 3.3L},
  };
  for (const Case& c : cases) {
    // The plain case with only the floor-space entry and standard switch changed.
    Scenario s = kPlainCase;
    s.floorSpace = c.floorSpace;
    s.standardRate = c.standardRate;
    Calculation calc(s);
    calc.Run();
    // Compared exactly, so the stored value must be the parsed percent divided by 1200.0L.
    EXPECT_EQ(calc.state.rates.TreasuryRate, c.treasury / 1200.0L) << c.floorSpace;
    EXPECT_EQ(calc.state.rates.TreasuryRate2, c.treasury2 / 1200.0L) << c.floorSpace;
    EXPECT_EQ(calc.state.rates.AnnuityRate, c.annuity / 1200.0L) << c.floorSpace;
    EXPECT_EQ(calc.state.rates.Annuity30Rate, c.annuity30 / 1200.0L) << c.floorSpace;
    EXPECT_EQ(calc.state.rates.SpecialAnnuityRate2, c.specialAnnuity2 / 1200.0L) << c.floorSpace;
    // The boxes' own rates are untouched.
    EXPECT_EQ(calc.state.rates.NSTreasuryRate, 2.5L / 1200.0L);
    EXPECT_EQ(calc.state.rates.AnnuityRateA, 1.9L / 1200.0L);
  }
}

// Ratio is yearly payment / (income x 10000) x 100, shown with two decimals: income 100 gives
// 28.572, shown 28.57, and 10000 gives 0.2857, shown 0.29. Empty or zero income shows 100 with no
// division.
TEST(CalcRepayment, BurdenRatio) {
  // Zero-rate bank loan of 1000万円 over 35 years: 23,810 a month, 285,720 a year.
  struct Case {
    const char* income;
    const char* ratio;
  } cases[] = {
      {"", "100"}, {"0", "100"}, {"100", "28.57"}, {"1", "2857.20"}, {"3", "952.40"}, {"10000", "0.29"}, {"500", "5.71"},
  };
  for (const Case& c : cases) {
    Scenario s = kPlainCase;
    s.rates = &kZeroRates;
    s.loans = {0, 0, 0, 0, 1000};
    // Empty monthly costs are accepted as 0.
    s.monthlyCosts = {"", "", ""};
    s.income = c.income;
    Calculation calc(s);
    calc.Run();
    // The yearly figure does not depend on the income.
    EXPECT_EQ(calc.main.Text("edYearlyPayment"), "285,720") << c.income;
    EXPECT_EQ(calc.main.Text("edPaymentRate"), c.ratio) << c.income;
  }
}

// The eight purchase-cost boxes are summed with empty as 0 and written with thousands separators.
// Eight 32-bit maxima give 17,179,869,176, beyond 32 bits.
TEST(CalcRepayment, PurchaseCostTotal) {
  struct Case {
    std::array<const char*, 8> boxes;
    const char* total;
  } cases[] = {
      {{"", "", "", "", "", "", "", ""}, "0"},
      {{"0", "0", "0", "0", "0", "0", "0", "0"}, "0"},
      {{"20000", "", "150000", "", "0", "1", "", "500000"}, "670,001"},
      {{"2147483647", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
        "2147483647"},
       "17,179,869,176"},
  };
  // The eight boxes CalcPurchaseCosts writes, in the same order as its kCostBoxes.
  const char* boxes[] = {"edOpStampDuty",     "edOpLoanCharge",    "edOpMortgageRegist", "edOpSecurityMoney",
                         "edOpLifeInsurance", "edOpFireInsurance", "edOpRegistration",   "edOpBasisRepairPrice"};
  for (const Case& c : cases) {
    Calculation calc(kPlainCase);
    for (int i = 0; i < 8; ++i) calc.main.SetText(boxes[i], c.boxes[i]);
    calc.Run();
    EXPECT_EQ(calc.main.Text("edSumOtherPrice"), c.total);
  }
}

// ---- Failures and their partial effects ----

// A calculation that has already filled the table once, in the step layout.
struct CalculatedCase : Calculation {
  CalculatedCase() : Calculation(kEveryPart) {
    Run();
    main.SetText("edSumOtherPrice", "1,234");
    previous = Results();
  }
  std::vector<std::vector<std::string>> previous;
};

// Seven rows of empty data cells, as ClearResults leaves them.
std::vector<std::vector<std::string>> EmptyRows(int cols) {
  return std::vector<std::vector<std::string>>(7, std::vector<std::string>(cols, ""));
}

TEST(CalcRepaymentFailure, BadBonusShareChangesNothingElse) {
  CalculatedCase calc;
  calc.main.SetText("edBonusTreasury", "200");
  calc.main.SetText("edBonusAnnuity", "1.5");
  calc.main.SetText("edBonusBankLoan", "700");
  calc.options.SetText("edBankLoanRate", "9.9");
  calc.state.Loan = {2000, 500, 1000, 450, 1550};
  CalcRepayment(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
  // A bad bonus share is posted with the error icon instead of thrown.
  EXPECT_EQ(calc.notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(msg::kBadBonusShare)}}));
  EXPECT_EQ(calc.state.Bonus, (std::array<std::int32_t, 5>{200, 100, 300, 150, 600}));
  EXPECT_EQ(calc.state.Loan, (std::array<std::int32_t, 5>{2000, 500, 1000, 450, 1550}));
  EXPECT_EQ(calc.state.rates.BankLoanRate, 1.5L / 1200.0L);
  EXPECT_EQ(calc.Results(), calc.previous);
  EXPECT_EQ(calc.main.Text("edYearlyPayment"), "1,831,644");
  EXPECT_EQ(calc.main.Text("edPaymentRate"), "22.90");
}

// With valid bonus shares the rate boxes are read next. The comma in the NS corporation rate
// throws, TreasuryRate2 has been stored before it, and BankLoanRate after it is not read. Nothing
// is posted to the notifier.
TEST(CalcRepaymentFailure, BadRateBoxPropagatesAfterTheBonusShares) {
  CalculatedCase calc;
  calc.main.SetText("edBonusTreasury", "200");
  calc.options.SetText("edTreasuryRate2", "9.0");
  calc.options.SetText("edNSTreasuryRate", "2,5");
  calc.options.SetText("edBankLoanRate", "9.9");
  calc.state.Loan = {2000, 500, 1000, 450, 1550};
  try {
    CalcRepayment(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
    ADD_FAILURE() << "no ConversionError";
  } catch (const ConversionError& e) {
    // The exception text is the invalid-number pattern with the offending text in place of %s.
    EXPECT_EQ(std::string(e.what()), Substituted(msg::kInvalidFloat, "2,5"));
  }
  EXPECT_TRUE(calc.notifier.messages.empty());
  EXPECT_EQ(calc.state.BonusOf(LoanSource::Treasury), 200);
  EXPECT_EQ(calc.state.rates.TreasuryRate2, 9.0L / 1200.0L);  // read before the bad box
  EXPECT_EQ(calc.state.rates.BankLoanRate, 1.5L / 1200.0L);   // not reached
  // The full loan amounts stay, so no bonus share has been subtracted on this path.
  EXPECT_EQ(calc.state.Loan, (std::array<std::int32_t, 5>{2000, 500, 1000, 450, 1550}));
  EXPECT_EQ(calc.Results(), calc.previous);
  EXPECT_EQ(calc.main.Text("edYearlyPayment"), "1,831,644");
}

// The period and monthly costs are checked after the table is cleared. The grid keeps the step
// layout and column count but loses its data and summary, and the purchase-cost total stays 1,234.
// A missing period is reported even when a monthly cost is also bad.
TEST(CalcRepaymentFailure, NoPeriodOrBadMonthlyCostLeavesTheResultsCleared) {
  struct Case {
    const char* name;
    int periodIndex;
    const char* box;
    const char* text;
    std::string_view message;
  } cases[] = {
      {"no period", -1, "edParkPrice", "x", msg::kNoLoanPeriod},
      {"parking", 25, "edParkPrice", "1,000", msg::kBadMonthlyCost},
      {"management", 25, "edManagePrice", "abc", msg::kBadMonthlyCost},
      {"repair", 25, "edRepairPrice", "12.5", msg::kBadMonthlyCost},
  };
  for (const Case& c : cases) {
    CalculatedCase calc;
    calc.main.SetIndex("coLoanPeriod", c.periodIndex);
    calc.main.SetText(c.box, c.text);
    calc.state.Loan = {2000, 500, 1000, 450, 1550};
    CalcRepayment(calc.state, calc.main, calc.options, calc.grid, calc.notifier);
    EXPECT_EQ(calc.notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(c.message)}})) << c.name;
    EXPECT_EQ(calc.grid.ColCount(), 8) << c.name;
    // Six empty data cells per row in the eight-column layout.
    EXPECT_EQ(calc.Results(), EmptyRows(6)) << c.name;
    EXPECT_EQ(calc.grid.Cell(2, 0), "毎月(当初5年)") << c.name;
    EXPECT_EQ(calc.main.Text("edYearlyPayment"), "") << c.name;
    EXPECT_EQ(calc.main.Text("edPaymentRate"), "") << c.name;
    EXPECT_EQ(calc.main.Text("edSumOtherPrice"), "1,234") << c.name;
    EXPECT_EQ(calc.state.Loan, (std::array<std::int32_t, 5>{2000, 500, 1000, 450, 1550})) << c.name;
  }
}

// A bad purchase-cost box throws after the table and summary are written. They match the earlier
// run because the inputs are unchanged, while the total box keeps 1,234.
TEST(CalcRepaymentFailure, BadPurchaseCostBoxEndsAfterTheRatio) {
  CalculatedCase calc;
  calc.main.SetText("edOpStampDuty", "20000");
  calc.main.SetText("edOpFireInsurance", "12a");
  try {
    calc.Run();
    ADD_FAILURE() << "no ConversionError";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), Substituted(msg::kInvalidInteger, "12a"));
  }
  EXPECT_EQ(calc.Results(), calc.previous);
  EXPECT_EQ(calc.main.Text("edYearlyPayment"), "1,831,644");
  EXPECT_EQ(calc.main.Text("edPaymentRate"), "22.90");
  EXPECT_EQ(calc.main.Text("edSumOtherPrice"), "1,234");
}

// A rate that makes an instalment incomputable throws kPaymentNotComputable without posting a
// message. A failure in row r leaves rows r-5 and the totals empty, while row 6 of monthly costs
// is already written. Only the first data column is checked.
TEST(CalcRepaymentFailure, IncomputableRatesEndTheCalculation) {
  struct Case {
    const char* box;
    const char* text;
    int firstEmptyRow;  // rows before it are written
  } cases[] = {
      {"edTreasuryRate", "-1200", 1},  // -100% a month: no balance to carry forward
      {"edAnnuityRate", "-1200.5", 3},
      {"edBankLoanRate", "1e30", 5},
      {"edBankLoanRate", "-1e30", 5},
  };
  for (const Case& c : cases) {
    CalculatedCase calc;
    calc.options.SetText(c.box, c.text);
    try {
      calc.Run();
      ADD_FAILURE() << c.text << ": no ConversionError";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), msg::kPaymentNotComputable) << c.text;
    }
    EXPECT_TRUE(calc.notifier.messages.empty()) << c.text;
    const auto rows = calc.Results();
    for (int row = 1; row <= 7; ++row) {
      const bool written = row < c.firstEmptyRow || row == 6;
      EXPECT_EQ(rows[row - 1][0].empty(), !written) << c.text << " row " << row;
    }
    // The summary was cleared before the failing step and is not rewritten.
    EXPECT_EQ(calc.main.Text("edYearlyPayment"), "") << c.text;
    EXPECT_EQ(calc.main.Text("edSumOtherPrice"), "1,234") << c.text;
  }
}

// Instalments and totals must stay within the 32-bit money that the totals row reads back, and a
// rate of -100% a period or below has no meaningful instalment. Either way the calculation ends
// with the message before the totals and the summary are written, and no cell holds a number the
// totals could not read.
TEST(CalcRepaymentFailure, InstalmentsTheTableCannotCarryEndTheCalculation) {
  struct Case {
    const char* name;
    std::array<int, 5> loans, bonus;
    bool twoPhase, steps;
    std::vector<std::pair<const char*, const char*>> rates;  // box, text
  } cases[] = {
      {"fixed pension rate -9e9: -60 trillion yen a month", {0, 0, 1000, 0, 0}, {0, 0, 200, 0, 0}, false, false,
       {{"edAnnuity30Rate", "-9e9"}}},
      {"year-11 pension rate -9000000000", {0, 0, 1000, 0, 0}, {0, 0, 0, 0, 0}, true, false,
       {{"edAnnuityRate2", "-9000000000"}}},
      {"instalments that fit, a monthly total that does not", {1000, 0, 0, 0, 1000}, {0, 0, 0, 0, 0}, false, false,
       {{"edTreasuryRate", "180000"}, {"edTreasuryRate2", "180000"}, {"edBankLoanRate", "180000"}}},
      {"year-11 pension rate of exactly -100% a month", {0, 0, 1000, 0, 0}, {0, 0, 0, 0, 0}, true, false,
       {{"edAnnuityRate2", "-1200"}}},
      {"year-11 corporation rate of exactly -100% a month", {1000, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, false,
       {{"edTreasuryRate2", "-1200"}}},
      {"year-11 pension bonus rate of exactly -100% a half-year", {0, 0, 1000, 0, 0}, {0, 0, 300, 0, 0}, true, false,
       {{"edAnnuityRate2", "-200"}}},
      {"year-11 pension rate below -100% a month", {0, 0, 1000, 0, 0}, {0, 0, 0, 0, 0}, true, false,
       {{"edAnnuityRate2", "-1500"}}},
      {"third phase of a step repayment at -100% a month", {0, 0, 1000, 0, 0}, {0, 0, 0, 0, 0}, true, true,
       {{"edAnnuityRate2", "-1200"}}},
      {"fixed pension rate of exactly -100% a month", {0, 0, 1000, 0, 0}, {0, 0, 0, 0, 0}, false, false,
       {{"edAnnuity30Rate", "-1200"}}},
      {"bank loan rate of exactly -100% a month", {0, 0, 0, 0, 1000}, {0, 0, 0, 0, 0}, false, false,
       {{"edBankLoanRate", "-1200"}}},
  };
  // Each case starts from the plain case and swaps in the loans, bonus shares and the two-phase
  // and step switches.
  for (const Case& c : cases) {
    Scenario s = kPlainCase;
    s.loans = c.loans;
    s.bonus = c.bonus;
    s.twoPhase = c.twoPhase;
    s.treasuryStep = c.steps;
    s.annuityStep = c.steps;
    Calculation calc(s);
    // The rate boxes are overwritten after the constructor filled the kRates texts.
    for (const auto& [box, text] : c.rates) calc.options.SetText(box, text);
    try {
      calc.Run();
      // A run that unexpectedly succeeds reports the first monthly total.
      ADD_FAILURE() << c.name << ": no error; M1 total " << calc.grid.Cell(2, 7);
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), msg::kPaymentNotComputable) << c.name;
    }
    EXPECT_TRUE(calc.notifier.messages.empty()) << c.name;
    const auto rows = calc.Results();
    // Row index 6 is the totals row, which must stay empty. Every cell, empty ones included, must
    // be text that ParseAmount accepts.
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (const std::string& cell : rows[row]) {
        if (row == 6) {
          EXPECT_EQ(cell, "") << c.name << ": totals row";
        }
        EXPECT_NO_THROW(ParseAmount(cell)) << c.name << ": cell " << cell;
      }
    }
    EXPECT_EQ(calc.main.Text("edYearlyPayment"), "") << c.name;
    EXPECT_EQ(calc.main.Text("edPaymentRate"), "") << c.name;
  }
}

// ---- The repayment command ----

TEST(RepaymentCommand, LoanSplitMustAddUpToTheTotal) {
  struct Case {
    const char* total;
    std::array<const char*, 5> loans;
    bool runs;
  } cases[] = {
      {"3000", {"2000", "1000", "0", "0", "0"}, true},
      {"3000", {"2000", "1000", "", "", ""}, true},
      {"3010", {"2000", "1000", "0", "0", "0"}, false},
      {"0", {"", "", "", "", ""}, true},
      {"1", {"2147483647", "2147483647", "3", "0", "0"}, false},  // adds up only in 32-bit wrap-around
  };
  for (const Case& c : cases) {
    CalculatedCase calc;
    calc.main.SetText("edLoan", c.total);
    for (int s = 0; s < 5; ++s) calc.main.SetText(kLoanBoxes[s], c.loans[s]);
    // Bonus shares are zeroed, so each source is repaid wholly monthly.
    for (int s = 0; s < 5; ++s) calc.main.SetText(kBonusBoxes[s], "0");
    calc.Run();
    if (c.runs) {
      EXPECT_TRUE(calc.notifier.messages.empty()) << c.total;
      // A run that succeeds changes the table, since its amounts differ from the every-part case.
      EXPECT_NE(calc.Results(), calc.previous) << c.total;
    } else {
      // A mismatch is a warning, not an error.
      EXPECT_EQ(calc.notifier.messages,
                (std::vector<Message>{{Message::Icon::Warning, std::string(msg::kLoanSumMismatch)}}))
          << c.total;
      EXPECT_EQ(calc.Results(), calc.previous) << c.total;
      EXPECT_EQ(calc.main.Text("edYearlyPayment"), "1,831,644") << c.total;
    }
  }
}

// A unit suffix makes the loan box unreadable: the bad-loan error is posted and nothing is
// recalculated.
TEST(RepaymentCommand, BadLoanBoxCalculatesNothing) {
  CalculatedCase calc;
  calc.main.SetText("edAnnuity", "1000万");
  calc.Run();
  EXPECT_EQ(calc.notifier.messages, std::vector<Message>{kBadLoan});
  EXPECT_EQ(calc.Results(), calc.previous);
  EXPECT_EQ(calc.main.Text("edYearlyPayment"), "1,831,644");
}

// Each run reads the amount from its box again and subtracts the bonus share once, so both runs
// store 2000 - 500 = 1500 and give the same table.
TEST(RepaymentCommand, EachRunReadsTheLoanBoxesAfresh) {
  Scenario s = kPlainCase;
  s.loans = {2000, 0, 0, 0, 0};
  s.bonus = {500, 0, 0, 0, 0};
  Calculation calc(s);
  calc.Run();
  EXPECT_EQ(calc.state.LoanOf(LoanSource::Treasury), 1500);
  const auto first = calc.Results();
  calc.Run();
  EXPECT_EQ(calc.state.LoanOf(LoanSource::Treasury), 1500);
  EXPECT_EQ(calc.Results(), first);
  EXPECT_TRUE(calc.notifier.messages.empty());
}

// Each run picks eight columns when either step box is checked and six otherwise, and rewrites the
// headings and widths to match.
TEST(RepaymentCommand, LayoutFollowsTheStepBoxesOnEveryRun) {
  Calculation calc(kEveryPart);
  calc.Run();
  EXPECT_EQ(calc.grid.ColCount(), 8);
  EXPECT_EQ(Row(calc.grid, 0), (std::vector<std::string>{"", "", "毎月(当初5年)", "毎月(6～10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初5年)", "ﾎﾞｰﾅｽ(6～10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  calc.main.SetChecked("cbTreasuryStep", false);
  calc.main.SetChecked("cbAnnuityStep", false);
  calc.Run();
  EXPECT_EQ(calc.grid.ColCount(), 6);
  EXPECT_EQ(Row(calc.grid, 0), (std::vector<std::string>{"", "", "毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"}));
  EXPECT_EQ(calc.grid.ColWidth(5), 91);
  calc.main.SetChecked("cbAnnuityStep", true);
  calc.Run();
  EXPECT_EQ(calc.grid.ColCount(), 8);
  EXPECT_EQ(calc.grid.Cell(7, 0), "ﾎﾞｰﾅｽ(11年以降)");
}

}  // namespace
}  // namespace kanaru
