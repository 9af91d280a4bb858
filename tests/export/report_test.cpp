#include "export/core/report.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "export/core/schedule_sheet.h"
#include "tests/support/memory_form.h"
#include "tests/support/report_case.h"
#include "tests/support/sheet_facts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/memory_grid_cells.h"

namespace kanaru {
namespace {

using test::CellFact;
using Facts = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// The colours and borders of the payment grid's settings, as the facts write them.
const std::string kTitle = " fill=12632256 border=2/0";  // the table's title row and row titles
const std::string kBody = " fill=13434879 border=2/0";   // the table's other cells
const std::string kLabel = " fill=12632256 border=2/auto";  // the labels around the table

// A computed case of 35 years with the payment grid in the normal layout (6 columns) or, with
// cbTreasuryStep checked, the step layout (8 columns); its grid's cells are empty.
struct ReportCase {
  MemoryForm main, options;
  CaseState state;
  MemoryGridCells grid{6, 8};
  XlsGridSettings settings = PaymentGridSettings();
  CellFontSpec font = PaymentGridFont();
  const RepaymentPlan* results = nullptr;
  const WhatIf* whatIf = nullptr;

  explicit ReportCase(bool step = false) : grid(step ? 8 : 6, 8) {
    for (auto [field, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"edTatemoName", "ﾊﾟｰｸﾊｳｽ"}, {"edHousePrice", "3500"}, {"edOtherPrice", "180"},
             {"edSelfFund", "700"}, {"edYearlyIncome", "800"}, {"edTreasury", "1860"},
             {"edSpecialTreasury", "450"}, {"edAnnuity", "0"}, {"edSpecialAnnuity", "0"},
             {"edBankLoan", "490"}, {"edYearlyPayment", "1,234,567"}, {"edPaymentRate", "15.43"},
             {"edParkPrice", "10000"}, {"edManagePrice", "12000"}, {"edRepairPrice", "8000"},
             {"edOpStampDuty", "30,000"}, {"edOpLoanCharge", "63,000"}, {"edOpMortgageRegist", "112,000"},
             {"edOpSecurityMoney", "0"}, {"edOpLifeInsurance", "52,000"}, {"edOpFireInsurance", "150,000"},
             {"edOpRegistration", "250,000"}, {"edOpBasisRepairPrice", "300,000"}})
      main.SetText(field, text);
    main.SetIndex("coLoanPeriod", 25);
    main.SetChecked("rbUseTreasury", true);
    main.SetChecked("cbPremiumAnnuity", true);
    main.SetChecked("cbTreasuryStep", step);
    options.SetText("edBankLoanRate", "2.375");
    Rates& r = state.rates;
    r.TreasuryRate = 2.38L / 1200;
    r.TreasuryRate2 = 3.5L / 1200;
    r.SpecialTreasuryRate = 2.9L / 1200;
    r.SpecialTreasuryRate2 = 4.0L / 1200;
    r.AnnuityRate = 2.5L / 1200;
    r.AnnuityRate2 = 3.0L / 1200;
    r.SpecialAnnuityRate = 2.6L / 1200;
    r.SpecialAnnuityRate2 = 3.1L / 1200;
    r.Annuity25Rate = 2.8L / 1200;
    r.Annuity30Rate = 2.95L / 1200;
    r.SpecialAnnuity25Rate = 2.85L / 1200;
    r.SpecialAnnuity30Rate = 3.05L / 1200;
    settings.SheetName = "本町";
  }

  ReportSources Sources() const { return {main, options, state, grid, settings, font, results, whatIf}; }

  // The report's workbook as BuildReport builds it for the workbooks `books`, the new one last.
  Workbook Book(std::string_view house_name = "本町", const Names& books = {"Book1"}) const {
    RecordingNotifier notifier;
    const ClipboardText table = BuildClipboardText(grid, settings, notifier);
    std::optional<WhatIfSchedules> schedules;
    if (results) schedules = BuildWhatIfSchedules(*results, whatIf ? *whatIf : WhatIf{});
    return ReportWorkbook(Sources(), house_name, table.text, books, schedules ? &*schedules : nullptr);
  }
  Sheet First(std::string_view house_name = "本町") const { return Book(house_name).sheets.at(0); }
};

void ExpectFacts(const Sheet& sheet, const Facts& facts) {
  for (const auto& [cell, fact] : facts) EXPECT_EQ(CellFact(sheet, cell), fact) << cell;
}

TEST(ReportSheetTest, CellsOfEachLayout) {
  struct Case {
    const char* name;
    bool step;
    Facts cells;
  };
  // The facts both layouts share: the loan column, the conditions and the costs.
  const Facts shared = {
      {"A7", "- General" + kTitle},
      {"B7", "s:借入額[万円] General" + kTitle},
      {"A8", "- General" + kTitle},
      {"B8", "n:1860 General" + kBody},
      {"B9", "n:450 General" + kBody},
      {"B10", "n:0 General" + kBody},
      {"B12", "n:490 General" + kBody},
      {"B13", "- General" + kBody},
      {"B14", "f:=SUM(B8:B13)=2800 General" + kBody},
      {"A14", "- General" + kTitle},
      {"A1", "s:物件名 General" + kLabel},
      {"B1", "s:本町 General"},
      {"A2", "s:物件価格 General" + kLabel},
      {"B2", "n:3500 General"},
      {"C2", "s:万円 General"},
      {"A4", "s:自己資金(諸費用分を除く) General" + kLabel},
      {"B4", "n:700 General"},
      {"A5", "s:返済期間 General" + kLabel},
      {"B5", "n:35 General"},
      {"C5", "s:年 General"},
      {"E1", "s:年収 General" + kLabel},
      {"F1", "n:800 General"},
      {"E2", "s:公庫ゆとり General" + kLabel},
      {"E4", "s:年金段階金利 General" + kLabel},
      {"F4", "s:使用しない General"},
      {"H1", "s:住宅金融公庫 General" + kLabel},
      {"I1", "s:利用可 General"},
      {"H2", "s:基準金利適用住宅 General" + kLabel},
      {"I2", "s:いいえ General"},
      {"I3", "s:はい General"},
      {"A16", "s:駐車料金(月額) General" + kLabel},
      {"B16", "n:10000 General"},
      {"C18", "s:円 General"},
      {"A20", "s:諸費用 General" + kLabel},
      {"A21", "s:ﾛｰﾝ印紙代 General" + kLabel},
      {"B21", "n:30000 #,##0"},
      {"B24", "n:0 General"},
      {"A28", "s:修繕積立基金 General" + kLabel},
      {"B28", "n:300000 #,##0"},
      {"C28", "s:円 General"},
      {"A29", "absent"},
  };
  const Case cases[] = {
      {"Normal",
       false,
       {{"F2", "s:使用しない General"},
        {"H7", "s:金利[%](11年以降) General" + kTitle},
        {"G7", "s:金利[%](当初10年間) General" + kTitle},
        {"G8", "n:2.38 0.00_ " + kBody},
        {"H8", "n:3.5 0.00_ " + kBody},
        {"G9", "n:2.9 0.00_ " + kBody},
        {"H9", "n:4 0.00_ " + kBody},
        {"G10", "n:2.95 0.00_ " + kBody},
        {"G11", "n:3.05 0.00_ " + kBody},
        {"G12", "n:2.375 0.00_ " + kBody},
        {"H12", "n:2.375 0.00_ " + kBody},
        {"G13", "- General" + kBody},
        {"I8", "absent"},
        {"E16", "s:年間返済額 General" + kLabel},
        {"F16", "n:1234567 #,##0"},
        {"G16", "s:円 General"},
        {"E17", "s:返済負担率 General" + kLabel},
        {"F17", "n:15.43 General"},
        {"G17", "s:％ General"}}},
      {"Step",
       true,
       {{"F2", "s:使用する General"},
        {"I7", "s:金利[%](当初10年間) General" + kTitle},
        {"J7", "s:金利[%](11年以降) General" + kTitle},
        {"I8", "n:2.38 0.00_ " + kBody},
        {"J12", "n:2.375 0.00_ " + kBody},
        {"G8", "- General" + kBody},
        {"K8", "absent"},
        {"E16", "absent"},
        {"G16", "s:年間返済額 General" + kLabel},
        {"H16", "n:1234567 #,##0"},
        {"I16", "s:円 General"},
        {"G17", "s:返済負担率 General" + kLabel}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c(k.step);
    const Workbook book = c.Book();
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.active, 0u);
    const Sheet& sheet = book.sheets[0];
    ExpectFacts(sheet, shared);
    ExpectFacts(sheet, k.cells);
    EXPECT_EQ(sheet.name, "本町");
    EXPECT_EQ(sheet.page.center_header, "&A");
    EXPECT_EQ(sheet.font, (SheetFont{"ＭＳ Ｐゴシック", 9, clWindowText, false, false, false, false, true}));
    EXPECT_EQ(sheet.selection, (std::pair{7, 1}));
    // One landscape page, the rows and columns as they come.
    EXPECT_EQ(sheet.page, (PageLayout{true, "&A", std::pair{1, 1}, std::nullopt, std::nullopt}));
    EXPECT_TRUE(sheet.charts.empty());
    // Column A is fitted to its widest label, "自己資金(諸費用分を除く)" (24 half-width cells);
    // the others to the table alone, before the header existed: B to "借入額[万円]" (12).
    EXPECT_EQ(sheet.widths.at(1), 24.25);
    EXPECT_EQ(sheet.widths.at(2), 12.25);
  }
}

TEST(ReportSheetTest, ConditionsInTheHeader) {
  struct Case {
    const char* name;
    std::function<void(ReportCase&)> set;
    std::string cell, fact;
  };
  const Case cases[] = {
      {"ElevenYears", [](ReportCase& c) { c.main.SetIndex("coLoanPeriod", 1); }, "B5", "n:11 General"},
      {"AttachedLoan",
       [](ReportCase& c) {
         c.main.SetChecked("rbUseTreasury", false);
         c.main.SetChecked("rbAddTreasury", true);
       },
       "I1", "s:付き General"},
      {"NoPublicLoan", [](ReportCase& c) { c.main.SetChecked("rbUseTreasury", false); }, "I1", "s:利用不可 General"},
      {"RoomNumber", [](ReportCase& c) { c.main.SetText("edRoomNo", "101"); }, "B1", "s:本町[101号室] General"},
      {"StandardRate", [](ReportCase& c) { c.main.SetChecked("cbStandardRate", true); }, "I2", "s:はい General"},
      {"TwoPhase", [](ReportCase& c) { c.main.SetChecked("cbAnnuity2Phase", true); }, "F4", "s:使用する General"},
      {"AnnuityStep", [](ReportCase& c) { c.main.SetChecked("cbAnnuityStep", true); }, "F3", "s:使用する General"},
      // The options' text as typed: not a number with its blanks.
      {"BankRateWithBlanks", [](ReportCase& c) { c.options.SetText("edBankLoanRate", " 2.4 "); }, "H12",
       "s: 2.4  0.00_ " + kBody},
      {"EmptyLoanBox", [](ReportCase& c) { c.main.SetText("edAnnuity", ""); }, "B10", "- General" + kBody},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    k.set(c);
    EXPECT_EQ(CellFact(c.First(), k.cell), k.fact);
  }
}

// A user's text, typed or read from the property database, is a text cell whatever it begins
// with; only the report's own sum is a formula. A field that reads as a number stays a number.
TEST(ReportSheetTest, AUsersTextIsNeverAFormula) {
  struct Case {
    const char* name;
    std::string house_name;
    std::function<void(ReportCase&)> set;
    std::string cell, fact;
  };
  const auto none = [](ReportCase&) {};
  const Case cases[] = {
      {"Sum", "=1+1", none, "B1", "s:=1+1 General"},
      // The dialog and the sheet name refuse ":" and "/".
      {"Hyperlink", "=HYPERLINK(\"x\",\"y\")", none, "B1", "s:=HYPERLINK(\"x\",\"y\") General"},
      {"OtherSheet", "=Sheet9!A1", none, "B1", "s:=Sheet9!A1 General"},
      {"NameOfDigits", "1234", none, "B1", "s:1234 General"},
      {"Room", "本町", [](ReportCase& c) { c.main.SetText("edRoomNo", "=1+1"); }, "B1", "s:本町[=1+1号室] General"},
      {"Price", "本町", [](ReportCase& c) { c.main.SetText("edHousePrice", "=B2*2"); }, "B2", "s:=B2*2 General"},
      // An R1C1 reference above the sheet's first row failed the whole report.
      {"AboveTheSheet", "本町", [](ReportCase& c) { c.main.SetText("edManagePrice", "=R[-20]C"); }, "B17",
       "s:=R[-20]C General"},
      {"LoanBox", "本町", [](ReportCase& c) { c.main.SetText("edTreasury", "=1"); }, "B8", "s:=1 General" + kBody},
      {"BankRate", "本町", [](ReportCase& c) { c.options.SetText("edBankLoanRate", "=H8"); }, "G12",
       "s:=H8 0.00_ " + kBody},
      // A figure stays a figure.
      {"NegativeFigure", "本町", [](ReportCase& c) { c.main.SetText("edManagePrice", "-1,234"); }, "B17",
       "n:-1234 #,##0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    c.settings.SheetName = k.house_name;
    k.set(c);
    const Sheet sheet = c.First(k.house_name);
    EXPECT_EQ(CellFact(sheet, k.cell), k.fact);
    // The report's own sum is still its formula.
    EXPECT_EQ(CellFact(sheet, "B14").substr(0, 15), "f:=SUM(B8:B13)=");
  }
}

// The costs line above the table: the manual box in 万円, or with the automatic estimate the sum
// of the cost items below (957,000 yen here), whatever the disabled manual box holds.
TEST(ReportSheetTest, TheCostsLineAgreesWithTheCostItems) {
  struct Case {
    const char* name;
    bool automatic, step;
    std::string other_price, b3, c3;
  };
  const std::string sum = "f:=SUM(B21:B28)=957000 #,##0";
  const Case cases[] = {
      {"Manual", false, false, "180", "n:180 General", "s:万円 General"},
      {"Automatic", true, false, "0", sum, "s:円 General"},
      {"AutomaticWithAStaleManualBox", true, false, "180", sum, "s:円 General"},
      {"AutomaticStepLayout", true, true, "", sum, "s:円 General"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c(k.step);
    c.main.SetChecked("cbOtherPriceAuto", k.automatic);
    c.main.SetText("edOtherPrice", k.other_price);
    const Sheet sheet = c.First();
    EXPECT_EQ(CellFact(sheet, "B3"), k.b3);
    EXPECT_EQ(CellFact(sheet, "C3"), k.c3);
    EXPECT_EQ(CellFact(sheet, "A3"), "s:諸費用 General" + kLabel);
    EXPECT_EQ(CellFact(sheet, "B21"), "n:30000 #,##0");
  }
}

TEST(ReportSheetTest, PensionRatesFollowThePeriodWithoutTwoPhaseRates) {
  struct Case {
    const char* name;
    int period_index;
    bool two_phase;
    std::string annuity, annuity2, special, special2;
  };
  for (const Case& k : {Case{"ThirtyYears", 20, false, "2.95", "2.95", "3.05", "3.05"},
                        Case{"TwentyNineYears", 19, false, "2.8", "2.8", "2.85", "2.85"},
                        Case{"TwoPhase", 19, true, "2.5", "3", "2.6", "3.1"}}) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    c.main.SetIndex("coLoanPeriod", k.period_index);
    c.main.SetChecked("cbAnnuity2Phase", k.two_phase);
    const Sheet sheet = c.First();
    EXPECT_EQ((Names{CellFact(sheet, "G10"), CellFact(sheet, "H10"), CellFact(sheet, "G11"), CellFact(sheet, "H11")}),
              (Names{"n:" + k.annuity + " 0.00_ " + kBody, "n:" + k.annuity2 + " 0.00_ " + kBody,
                     "n:" + k.special + " 0.00_ " + kBody, "n:" + k.special2 + " 0.00_ " + kBody}));
  }
}

TEST(ReportSheetTest, NamesAndSettingsThatSwitchStepsOff) {
  {
    // Without a sheet name the sheet keeps the file's own, with no header; the room alone names it.
    for (const char* room : {"", "5"}) {
      ReportCase c;
      c.settings.SheetName = "";
      c.main.SetText("edRoomNo", room);
      const Sheet sheet = c.First("");
      EXPECT_EQ(CellFact(sheet, "B1"), *room ? "s:[5号室] General" : "- General");
      EXPECT_EQ(sheet.name, "");
      EXPECT_EQ(sheet.page.center_header, "");
    }
  }
  {
    // A workbook of the program has the name: the sheet's is suffixed.
    ReportCase c;
    EXPECT_EQ(c.Book("本町", {"Book1", "本町", "Book3"}).sheets[0].name, "本町(2)");
  }
  {
    ReportCase c;
    c.settings.CellBorderWeight = TCellBorderWeight::bwNone;
    c.settings.CellColor = clNone;
    c.settings.CellTitleColor = clNone;
    c.settings.AutoFit = false;
    c.settings.PageOrientation = TPageOrientation::xlPortrait;
    const Sheet sheet = c.First();
    // The table has neither fill nor borders; the row titles and the label blocks take the title
    // colour (none), and the labels their borders, always; only column A is fitted.
    ExpectFacts(sheet, {{"B8", "n:1860 General"},
                        {"C7", "- General"},
                        {"A8", "- General fill=536870911"},
                        {"A1", "s:物件名 General fill=536870911 border=2/auto"},
                        {"A28", "s:修繕積立基金 General fill=536870911 border=2/auto"}});
    EXPECT_EQ(sheet.widths, (std::map<int, double>{{1, 24.25}}));
    EXPECT_FALSE(sheet.page.landscape);
  }
}

// Results of two sources over two years at no interest: 公庫 240,000 yen in 24 monthly
// instalments of 10,000, and the bonus part of 銀行ﾛｰﾝ, 100,000 yen in four half-yearly instalments
// of 25,000.
RepaymentPlan TwoYearPlan() {
  RepaymentPlan plan;
  plan.years = 2;
  plan.sources[0].monthly = PartPlan{240'000, 12, {{24, 0, 10'000}}};
  plan.sources[4].bonus = PartPlan{100'000, 2, {{4, 0, 25'000}}};
  return plan;
}

TEST(ScheduleSheetTest, ResultsAddTheScheduleSheetAfterTheFirst) {
  struct Case {
    const char* name;
    bool step;
    std::string house, second_sheet;
  };
  const Case cases[] = {
      {"NormalLayout", false, "本町", "返済予定表"},
      {"StepLayout", true, "本町", "返済予定表"},
      // The first sheet already has the schedule's name.
      {"FirstSheetNamedAsTheSchedule", false, "返済予定表", "返済予定表(2)"},
  };
  const RepaymentPlan plan = TwoYearPlan();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase plain(k.step), c(k.step);
    plain.settings.SheetName = c.settings.SheetName = k.house;
    c.results = &plan;
    const Workbook book = c.Book(k.house);
    ASSERT_EQ(book.sheets.size(), 2u);
    // The first sheet is the report without results, cell for cell, and the workbook opens on it.
    const Sheet first = plain.First(k.house);
    EXPECT_EQ(book.sheets[0].cells, first.cells);
    EXPECT_EQ(book.sheets[0].widths, first.widths);
    EXPECT_EQ(book.sheets[0].page, first.page);
    EXPECT_EQ(book.active, 0u);

    const Sheet& s = book.sheets[1];
    EXPECT_EQ(s.name, k.second_sheet);
    // The table from A1: texts as text, figures as numbers, the sums row's balances left empty.
    const std::vector<std::vector<std::string>> table = {
        {"s:年", "s:公庫 返済額", "s:公庫 元金", "s:公庫 利息", "s:公庫 年末残高", "s:銀行ﾛｰﾝ 返済額", "s:銀行ﾛｰﾝ 元金",
         "s:銀行ﾛｰﾝ 利息", "s:銀行ﾛｰﾝ 年末残高", "s:合計 返済額", "s:合計 元金", "s:合計 利息", "s:合計 年末残高"},
        {"s:1年目", "n:120000", "n:120000", "n:0", "n:120000", "n:50000", "n:50000", "n:0", "n:50000", "n:170000",
         "n:170000", "n:0", "n:170000"},
        {"s:2年目", "n:120000", "n:120000", "n:0", "n:0", "n:50000", "n:50000", "n:0", "n:0", "n:170000", "n:170000",
         "n:0", "n:0"},
        {"s:合計", "n:240000", "n:240000", "n:0", "-", "n:100000", "n:100000", "n:0", "-", "n:340000", "n:340000", "n:0",
         "-"},
    };
    for (std::size_t r = 0; r < table.size(); ++r) {
      for (std::size_t col = 0; col < table[r].size(); ++col) {
        const std::string cell = ColumnLetters(static_cast<int>(col) + 1) + std::to_string(r + 1);
        // Headings and row labels take the title fill; figures the grouped format.
        const bool title = r == 0 || col == 0;
        EXPECT_EQ(CellFact(s, cell), table[r][col] + (title ? " General" + kTitle : " #,##0" + kBody)) << cell;
      }
    }
    EXPECT_EQ(CellFact(s, "A5"), "absent");
    EXPECT_EQ(CellFact(s, "N1"), "absent");
    EXPECT_EQ(s.font, book.sheets[0].font);
    EXPECT_EQ(s.selection, (std::pair{1, 1}));
    // The headings' row and the year column on every page, one page across and as many down; the
    // chart starts a page of its own.
    EXPECT_EQ(s.page, (PageLayout{true, "&A", std::pair{1, 0}, TitleSpan{1, 1}, TitleSpan{1, 1}, {5}}));
    // The chart two rows below the table: the year-end balances by source.
    const CellRect years{2, 1, 3, 1};
    EXPECT_EQ(s.charts, (std::vector<SheetChart>{{6, 1, 480, 300, ChartKind::StackedColumns, "年末残高",
                                                  ChartAxis{"年目", ""}, ChartAxis{"円", "#,##0"},
                                                  LegendPosition::Bottom,
                                                  {{"公庫", CellRect{2, 5, 3, 5}, years},
                                                   {"銀行ﾛｰﾝ", CellRect{2, 9, 3, 9}, years}}}}));
  }
}

TEST(ScheduleSheetTest, TheWhatIfStandsBetweenTheTableAndTheChart) {
  struct Case {
    const char* name;
    WhatIf whatIf;
    Facts cells;
    int results_row, chart_row;
  };
  const Case cases[] = {
      {"RatesAndPrepayments",
       {{{2, 2.5L}}, {{1, LoanSource::Treasury, 10, PrepaymentMethod::ShortenTerm}}},
       {{"A6", "s:金利変更 General" + kTitle},
        {"B6", "s:年目 General" + kTitle},
        {"C6", "s:金利[%] General" + kTitle},
        {"A7", "- General" + kTitle},
        {"B7", "n:2 General" + kBody},
        {"C7", "n:2.5 General" + kBody},
        {"A9", "s:繰上返済 General" + kTitle},
        {"E9", "s:方法 General" + kTitle},
        {"B10", "n:1 General" + kBody},
        {"C10", "s:公庫 General" + kBody},
        {"D10", "n:10 #,##0" + kBody},
        {"E10", "s:期間短縮 General" + kBody},
        {"A11", "absent"}},
       12,
       17},
      {"PrepaymentsAlone",
       {{}, {{1, LoanSource::BankLoan, 5, PrepaymentMethod::ReducePayment}}},
       {{"A6", "s:繰上返済 General" + kTitle}, {"C7", "s:提携ﾛｰﾝ General" + kBody}, {"E7", "s:返済額軽減 General" + kBody}},
       9,
       14},
      {"RatesAlone",
       {{{2, 1.25L}}, {}},
       {{"A6", "s:金利変更 General" + kTitle}, {"C7", "n:1.25 General" + kBody}, {"A9", "s:総返済額 General" + kTitle}},
       9,
       14},
  };
  const RepaymentPlan plan = TwoYearPlan();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const WhatIfSchedules schedules = BuildWhatIfSchedules(plan, k.whatIf);
    const Sheet s = ScheduleSheet(schedules, &k.whatIf, PaymentGridSettings(), PaymentGridFont(), "本町");
    ExpectFacts(s, k.cells);
    // The table is the what-if's: a prepayment column before each balance when it has prepayments.
    EXPECT_EQ(CellFact(s, "E1"), (k.whatIf.prepayments.empty() ? "s:公庫 年末残高 General" : "s:公庫 繰上返済 General") + kTitle);
    // The results, one a row, then the chart two rows below them.
    const int r = k.results_row;
    const auto at = [](const char* col, int row) { return col + std::to_string(row); };
    ExpectFacts(s, {{at("A", r), "s:総返済額 General" + kTitle},
                    // The results' first row is their block's title row.
                    {at("B", r), "n:" + test::Number(static_cast<double>(RoundUnitsToYen(schedules.whatIf.totalRepayment))) +
                                     " #,##0" + kTitle},
                    {at("A", r + 1), "s:利息総額 General" + kTitle},
                    {at("B", r + 1), "n:" + test::Number(static_cast<double>(RoundUnitsToYen(schedules.whatIf.totalInterest))) +
                                         " #,##0" + kBody},
                    {at("A", r + 2), "s:利息軽減額 General" + kTitle},
                    {at("B", r + 2), "n:" + test::Number(static_cast<double>(schedules.SavedInterest())) + " #,##0" + kBody},
                    {at("A", r + 3), "s:完済 General" + kTitle},
                    {at("B", r + 3), "s:" + std::to_string(schedules.PayoffYear()) + "年目 General" + kBody},
                    {at("A", r + 4), "absent"}});
    ASSERT_EQ(s.charts.size(), 1u);
    EXPECT_EQ(s.charts[0].row, k.chart_row);
    EXPECT_EQ(s.page.page_break_rows, std::vector<int>{k.chart_row - 1});
  }
}

TEST(ScheduleSheetTest, NameFollowsTheFirstSheet) {
  EXPECT_EQ(ScheduleSheetName("本町"), "返済予定表");
  EXPECT_EQ(ScheduleSheetName(""), "返済予定表");
  EXPECT_EQ(ScheduleSheetName("返済予定表"), "返済予定表(2)");
}

// BuildReport through the spreadsheet program, its workbooks written in a folder of its own.
struct Program : test::TestSpreadsheet {
  RecordingNotifier notifier;
  ExportResult Run(const ReportCase& c, std::uint64_t limit = kClipboardByteLimit) {
    return BuildReport(c.Sources(), "本町", notifier, program, limit);
  }
};

TEST(BuildReportTest, ResultCodesAndMessages) {
  struct Case {
    const char* name;
    std::function<void(ReportCase&, Program&)> set;
    std::uint64_t limit;
    ExportResult result;
    std::vector<Message> messages;
    std::size_t opened;
  };
  static const RepaymentPlan plan = TwoYearPlan();
  // A monthly rate of 10,000 %: the balance runs beyond the range of money.
  static RepaymentPlan runaway = [] {
    RepaymentPlan p = TwoYearPlan();
    p.sources[0].monthly = PartPlan{240'000, 12, {{24, 100.0L, 10'000}}};
    return p;
  }();
  const Case cases[] = {
      {"Exported", [](ReportCase&, Program&) {}, kClipboardByteLimit, ExportResult::Exported, {}, 1},
      {"WithResults", [](ReportCase& c, Program&) { c.results = &plan; }, kClipboardByteLimit, ExportResult::Exported,
       {}, 1},
      {"NoDataRows", [](ReportCase& c, Program&) { c.grid = MemoryGridCells(6, 1); }, kClipboardByteLimit,
       ExportResult::NoData, {ErrorBox(msg::kGridNoData)}, 0},
      {"NoSpreadsheetProgram", [](ReportCase&, Program& p) { p.opener.available = false; }, kClipboardByteLimit,
       ExportResult::NotStarted, {ErrorBox(msg::kExcelNotStarted, msg::kNoWorkbookProgram)}, 0},
      {"RefusedSheetName", [](ReportCase& c, Program&) { c.settings.SheetName = "a/b"; }, kClipboardByteLimit,
       ExportResult::Failed,
       {ErrorBox(msg::kOleError, "シート名「a/b」に [ ] : * ? / \\ のいずれかがあります。")}, 0},
      {"TextLimit", [](ReportCase&, Program&) {}, 10, ExportResult::TooLarge, {ErrorBox(msg::kGridCopyTooLarge)}, 0},
      // A schedule that cannot be computed costs its sheet alone, and says why once shown.
      {"ScheduleNotComputable", [](ReportCase& c, Program&) { c.results = &runaway; }, kClipboardByteLimit,
       ExportResult::Exported, {ErrorBox(msg::kScheduleSheetNotAdded, msg::kPaymentNotComputable)}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    Program p;
    k.set(c, p);
    EXPECT_EQ(p.Run(c, k.limit), k.result);
    EXPECT_EQ(p.notifier.messages, k.messages);
    EXPECT_EQ(p.opener.opened.size(), k.opened);
    // Only a shown workbook stays with the program, which runs on only when one was shown.
    EXPECT_EQ(p.program.Workbooks(), k.opened ? Names{"Book1"} : Names{});
    EXPECT_EQ(p.program.Running(), k.opened > 0);
  }
}

TEST(ReportTextsTest, UseYesNoAndTheInitialName) {
  EXPECT_EQ(UseText(true), "使用する");
  EXPECT_EQ(UseText(false), "使用しない");
  EXPECT_EQ(YesNoText(true), "はい");
  EXPECT_EQ(YesNoText(false), "いいえ");
  MemoryForm main, options;
  main.SetText("edTatemoName", "ﾊﾟｰｸﾊｳｽ");
  EXPECT_EQ(InitialHouseName(main, options, true), "");
  options.SetChecked("cbUseTatemo", true);
  EXPECT_EQ(InitialHouseName(main, options, true), "ﾊﾟｰｸﾊｳｽ");
  EXPECT_EQ(InitialHouseName(main, options, false), "");
}

}  // namespace
}  // namespace kanaru
