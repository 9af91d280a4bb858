#include "export/core/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "engine/repayment_plan.h"
#include "export/core/recording_automation.h"

namespace kanaru {
namespace {

using Log = std::vector<std::string>;

Message ErrorBox(std::string_view text) { return {Message::Icon::Error, std::string(text)}; }

// A computed case of 35 years with the payment grid in the normal layout (6 columns) or, with
// cbTreasuryStep checked, the step layout (8 columns).
struct ReportCase {
  MemoryForm main, options;
  CaseState state;
  MemoryGridCells grid{6, 8};
  XlsGridSettings settings = PaymentGridSettings();
  CellFontSpec font = PaymentGridFont();
  RecordingAutomation excel;
  RecordingNotifier notifier;
  MemoryClipboard clipboard;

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

  // The plan of the results the grid holds; none by default.
  const RepaymentPlan* results = nullptr;

  ExportResult Run(std::string_view house_name = "本町") {
    return BuildReport({main, options, state, grid, settings, font, results}, house_name, notifier, excel, clipboard);
  }

  // The value written to a cell, as logged ("" when the cell was not written).
  std::string ValueAt(int row, int col) const {
    const std::string prefix = "ActiveSheet.Cells(" + std::to_string(row) + ", " + std::to_string(col) + ").Value := ";
    for (const std::string& line : excel.log)
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    return {};
  }
  bool Logged(std::string_view line) const { return std::find(excel.log.begin(), excel.log.end(), line) != excel.log.end(); }
};

TEST(BuildReportTest, NormalLayoutCallsInOrder) {
  ReportCase c;
  EXPECT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_EQ(c.excel.log, (Log{
      "GetActiveObject(\"Excel.Application\")",
      "CreateObject(\"Excel.Application\")",
      "Workbooks.Add",
      "ActiveSheet.Cells(7, 1).PasteSpecial",
      "ActiveSheet.Cells(7, 2).Value := \"借入額[万円]\"",
      "ActiveSheet.Cells(8, 2).Value := \"1860\"",
      "ActiveSheet.Cells(9, 2).Value := \"450\"",
      "ActiveSheet.Cells(10, 2).Value := \"0\"",
      "ActiveSheet.Cells(11, 2).Value := \"0\"",
      "ActiveSheet.Cells(12, 2).Value := \"490\"",
      "ActiveSheet.Cells(14, 2).Value := \"=SUM(R[-6]C:R[-1]C)\"",
      "ActiveSheet.Cells(7, 7).Value := \"金利[%](当初10年間)\"",
      "ActiveSheet.Cells(8, 7).Value := 2.38",
      "ActiveSheet.Cells(9, 7).Value := 2.9",
      "ActiveSheet.Cells(10, 7).Value := 2.95",
      "ActiveSheet.Cells(11, 7).Value := 3.05",
      "ActiveSheet.Cells(12, 7).Value := \"2.375\"",
      "ActiveSheet.Cells(7, 8).Value := \"金利[%](11年以降)\"",
      "ActiveSheet.Cells(8, 8).Value := 3.5",
      "ActiveSheet.Cells(9, 8).Value := 4.0",
      "ActiveSheet.Cells(10, 8).Value := 2.95",
      "ActiveSheet.Cells(11, 8).Value := 3.05",
      "ActiveSheet.Cells(12, 8).Value := \"2.375\"",
      "ActiveSheet.Range(\"G8:H12\").NumberFormat := \"0.00_ \"",
      "ActiveSheet.Range(\"A7:H14\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A7:H14\").Interior.Color := 13434879",
      "ActiveSheet.Range(\"A7:H7\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A7:H14\").Borders.Color := 0",
      "ActiveSheet.Cells.Font.Size := 9",
      "ActiveSheet.Cells.Font.Name := \"ＭＳ Ｐゴシック\"",
      "ActiveSheet.Cells.Font.Color := -2147483640",
      "Workbooks.Count",
      "Workbooks(1).Name",
      "ActiveSheet.Name := \"本町\"",
      "ActiveSheet.PageSetup.CenterHeader := \"&A\"",
      "ActiveSheet.Range(\"A7:A14\").Interior.Color := 12632256",
      "ActiveSheet.Cells.EntireColumn.AutoFit",
      "ActiveSheet.Cells(1, 1).Value := \"物件名\"",
      "ActiveSheet.Cells(1, 2).Value := \"本町\"",
      "ActiveSheet.Cells(2, 1).Value := \"物件価格\"",
      "ActiveSheet.Cells(2, 2).Value := \"3500\"",
      "ActiveSheet.Cells(2, 3).Value := \"万円\"",
      "ActiveSheet.Cells(3, 1).Value := \"諸費用\"",
      "ActiveSheet.Cells(3, 2).Value := \"180\"",
      "ActiveSheet.Cells(3, 3).Value := \"万円\"",
      "ActiveSheet.Cells(4, 1).Value := \"自己資金(諸費用分を除く)\"",
      "ActiveSheet.Cells(4, 2).Value := \"700\"",
      "ActiveSheet.Cells(4, 3).Value := \"万円\"",
      "ActiveSheet.Cells(5, 1).Value := \"返済期間\"",
      "ActiveSheet.Cells(5, 2).Value := 35",
      "ActiveSheet.Cells(5, 3).Value := \"年\"",
      "ActiveSheet.Cells(1, 5).Value := \"年収\"",
      "ActiveSheet.Cells(1, 6).Value := \"800\"",
      "ActiveSheet.Cells(1, 7).Value := \"万円\"",
      "ActiveSheet.Cells(2, 5).Value := \"公庫ゆとり\"",
      "ActiveSheet.Cells(2, 6).Value := \"使用しない\"",
      "ActiveSheet.Cells(3, 5).Value := \"年金ステップ\"",
      "ActiveSheet.Cells(3, 6).Value := \"使用しない\"",
      "ActiveSheet.Cells(4, 5).Value := \"年金段階金利\"",
      "ActiveSheet.Cells(4, 6).Value := \"使用しない\"",
      "ActiveSheet.Cells(1, 8).Value := \"住宅金融公庫\"",
      "ActiveSheet.Cells(1, 9).Value := \"利用可\"",
      "ActiveSheet.Cells(2, 8).Value := \"基準金利適用住宅\"",
      "ActiveSheet.Cells(2, 9).Value := \"いいえ\"",
      "ActiveSheet.Cells(3, 8).Value := \"年金ﾊﾞﾘｱﾌﾘｰ住宅\"",
      "ActiveSheet.Cells(3, 9).Value := \"はい\"",
      "ActiveSheet.Cells(16, 5).Value := \"年間返済額\"",
      "ActiveSheet.Cells(16, 6).Value := \"1,234,567\"",
      "ActiveSheet.Cells(16, 7).Value := \"円\"",
      "ActiveSheet.Cells(17, 5).Value := \"返済負担率\"",
      "ActiveSheet.Cells(17, 6).Value := \"15.43\"",
      "ActiveSheet.Cells(17, 7).Value := \"％\"",
      "ActiveSheet.Cells(16, 1).Value := \"駐車料金(月額)\"",
      "ActiveSheet.Cells(16, 2).Value := \"10000\"",
      "ActiveSheet.Cells(16, 3).Value := \"円\"",
      "ActiveSheet.Cells(17, 1).Value := \"管理費(月額)\"",
      "ActiveSheet.Cells(17, 2).Value := \"12000\"",
      "ActiveSheet.Cells(17, 3).Value := \"円\"",
      "ActiveSheet.Cells(18, 1).Value := \"修繕維持積立金(月額)\"",
      "ActiveSheet.Cells(18, 2).Value := \"8000\"",
      "ActiveSheet.Cells(18, 3).Value := \"円\"",
      "ActiveSheet.Cells(20, 1).Value := \"諸費用\"",
      "ActiveSheet.Cells(21, 1).Value := \"ﾛｰﾝ印紙代\"",
      "ActiveSheet.Cells(21, 2).Value := \"30,000\"",
      "ActiveSheet.Cells(21, 3).Value := \"円\"",
      "ActiveSheet.Cells(22, 1).Value := \"融資手数料\"",
      "ActiveSheet.Cells(22, 2).Value := \"63,000\"",
      "ActiveSheet.Cells(22, 3).Value := \"円\"",
      "ActiveSheet.Cells(23, 1).Value := \"抵当権設定登記\"",
      "ActiveSheet.Cells(23, 2).Value := \"112,000\"",
      "ActiveSheet.Cells(23, 3).Value := \"円\"",
      "ActiveSheet.Cells(24, 1).Value := \"保証料\"",
      "ActiveSheet.Cells(24, 2).Value := \"0\"",
      "ActiveSheet.Cells(24, 3).Value := \"円\"",
      "ActiveSheet.Cells(25, 1).Value := \"団信特約料(公庫初年度)\"",
      "ActiveSheet.Cells(25, 2).Value := \"52,000\"",
      "ActiveSheet.Cells(25, 3).Value := \"円\"",
      "ActiveSheet.Cells(26, 1).Value := \"火災・地震保険\"",
      "ActiveSheet.Cells(26, 2).Value := \"150,000\"",
      "ActiveSheet.Cells(26, 3).Value := \"円\"",
      "ActiveSheet.Cells(27, 1).Value := \"表示登記・保存登記\"",
      "ActiveSheet.Cells(27, 2).Value := \"250,000\"",
      "ActiveSheet.Cells(27, 3).Value := \"円\"",
      "ActiveSheet.Cells(28, 1).Value := \"修繕積立基金\"",
      "ActiveSheet.Cells(28, 2).Value := \"300,000\"",
      "ActiveSheet.Cells(28, 3).Value := \"円\"",
      "ActiveSheet.Range(\"A1:A5\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"E1:E4\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"H1:H3\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A16:A18\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"E16:E17\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A20:A28\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A1:A5\").Borders.Weight := 2",
      "ActiveSheet.Range(\"E1:E4\").Borders.Weight := 2",
      "ActiveSheet.Range(\"H1:H3\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A16:A18\").Borders.Weight := 2",
      "ActiveSheet.Range(\"E16:E17\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A20:A28\").Borders.Weight := 2",
      "ActiveSheet.Columns(\"A:A\").EntireColumn.AutoFit",
      "ActiveSheet.Cells(7, 1).Select",
      // The sheet prints on one page.
      "ActiveSheet.PageSetup.Zoom := False",
      "ActiveSheet.PageSetup.FitToPagesWide := 1",
      "ActiveSheet.PageSetup.FitToPagesTall := 1",
      "ActiveSheet.PageSetup.Orientation := 2",
      "Visible := True",
                         }));
  EXPECT_TRUE(c.notifier.messages.empty());
}

TEST(BuildReportTest, StepLayoutCallsInOrder) {
  ReportCase c(/*step=*/true);
  EXPECT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_EQ(c.excel.log, (Log{
      "GetActiveObject(\"Excel.Application\")",
      "CreateObject(\"Excel.Application\")",
      "Workbooks.Add",
      "ActiveSheet.Cells(7, 1).PasteSpecial",
      "ActiveSheet.Cells(7, 2).Value := \"借入額[万円]\"",
      "ActiveSheet.Cells(8, 2).Value := \"1860\"",
      "ActiveSheet.Cells(9, 2).Value := \"450\"",
      "ActiveSheet.Cells(10, 2).Value := \"0\"",
      "ActiveSheet.Cells(11, 2).Value := \"0\"",
      "ActiveSheet.Cells(12, 2).Value := \"490\"",
      "ActiveSheet.Cells(14, 2).Value := \"=SUM(R[-6]C:R[-1]C)\"",
      "ActiveSheet.Cells(7, 9).Value := \"金利[%](当初10年間)\"",
      "ActiveSheet.Cells(8, 9).Value := 2.38",
      "ActiveSheet.Cells(9, 9).Value := 2.9",
      "ActiveSheet.Cells(10, 9).Value := 2.95",
      "ActiveSheet.Cells(11, 9).Value := 3.05",
      "ActiveSheet.Cells(12, 9).Value := \"2.375\"",
      "ActiveSheet.Cells(7, 10).Value := \"金利[%](11年以降)\"",
      "ActiveSheet.Cells(8, 10).Value := 3.5",
      "ActiveSheet.Cells(9, 10).Value := 4.0",
      "ActiveSheet.Cells(10, 10).Value := 2.95",
      "ActiveSheet.Cells(11, 10).Value := 3.05",
      "ActiveSheet.Cells(12, 10).Value := \"2.375\"",
      "ActiveSheet.Range(\"I8:J12\").NumberFormat := \"0.00_ \"",
      "ActiveSheet.Range(\"A7:J14\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A7:J14\").Interior.Color := 13434879",
      "ActiveSheet.Range(\"A7:J7\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A7:J14\").Borders.Color := 0",
      "ActiveSheet.Cells.Font.Size := 9",
      "ActiveSheet.Cells.Font.Name := \"ＭＳ Ｐゴシック\"",
      "ActiveSheet.Cells.Font.Color := -2147483640",
      "Workbooks.Count",
      "Workbooks(1).Name",
      "ActiveSheet.Name := \"本町\"",
      "ActiveSheet.PageSetup.CenterHeader := \"&A\"",
      "ActiveSheet.Range(\"A7:A14\").Interior.Color := 12632256",
      "ActiveSheet.Cells.EntireColumn.AutoFit",
      "ActiveSheet.Cells(1, 1).Value := \"物件名\"",
      "ActiveSheet.Cells(1, 2).Value := \"本町\"",
      "ActiveSheet.Cells(2, 1).Value := \"物件価格\"",
      "ActiveSheet.Cells(2, 2).Value := \"3500\"",
      "ActiveSheet.Cells(2, 3).Value := \"万円\"",
      "ActiveSheet.Cells(3, 1).Value := \"諸費用\"",
      "ActiveSheet.Cells(3, 2).Value := \"180\"",
      "ActiveSheet.Cells(3, 3).Value := \"万円\"",
      "ActiveSheet.Cells(4, 1).Value := \"自己資金(諸費用分を除く)\"",
      "ActiveSheet.Cells(4, 2).Value := \"700\"",
      "ActiveSheet.Cells(4, 3).Value := \"万円\"",
      "ActiveSheet.Cells(5, 1).Value := \"返済期間\"",
      "ActiveSheet.Cells(5, 2).Value := 35",
      "ActiveSheet.Cells(5, 3).Value := \"年\"",
      "ActiveSheet.Cells(1, 5).Value := \"年収\"",
      "ActiveSheet.Cells(1, 6).Value := \"800\"",
      "ActiveSheet.Cells(1, 7).Value := \"万円\"",
      "ActiveSheet.Cells(2, 5).Value := \"公庫ゆとり\"",
      "ActiveSheet.Cells(2, 6).Value := \"使用する\"",
      "ActiveSheet.Cells(3, 5).Value := \"年金ステップ\"",
      "ActiveSheet.Cells(3, 6).Value := \"使用しない\"",
      "ActiveSheet.Cells(4, 5).Value := \"年金段階金利\"",
      "ActiveSheet.Cells(4, 6).Value := \"使用しない\"",
      "ActiveSheet.Cells(1, 8).Value := \"住宅金融公庫\"",
      "ActiveSheet.Cells(1, 9).Value := \"利用可\"",
      "ActiveSheet.Cells(2, 8).Value := \"基準金利適用住宅\"",
      "ActiveSheet.Cells(2, 9).Value := \"いいえ\"",
      "ActiveSheet.Cells(3, 8).Value := \"年金ﾊﾞﾘｱﾌﾘｰ住宅\"",
      "ActiveSheet.Cells(3, 9).Value := \"はい\"",
      "ActiveSheet.Cells(16, 7).Value := \"年間返済額\"",
      "ActiveSheet.Cells(16, 8).Value := \"1,234,567\"",
      "ActiveSheet.Cells(16, 9).Value := \"円\"",
      "ActiveSheet.Cells(17, 7).Value := \"返済負担率\"",
      "ActiveSheet.Cells(17, 8).Value := \"15.43\"",
      "ActiveSheet.Cells(17, 9).Value := \"％\"",
      "ActiveSheet.Cells(16, 1).Value := \"駐車料金(月額)\"",
      "ActiveSheet.Cells(16, 2).Value := \"10000\"",
      "ActiveSheet.Cells(16, 3).Value := \"円\"",
      "ActiveSheet.Cells(17, 1).Value := \"管理費(月額)\"",
      "ActiveSheet.Cells(17, 2).Value := \"12000\"",
      "ActiveSheet.Cells(17, 3).Value := \"円\"",
      "ActiveSheet.Cells(18, 1).Value := \"修繕維持積立金(月額)\"",
      "ActiveSheet.Cells(18, 2).Value := \"8000\"",
      "ActiveSheet.Cells(18, 3).Value := \"円\"",
      "ActiveSheet.Cells(20, 1).Value := \"諸費用\"",
      "ActiveSheet.Cells(21, 1).Value := \"ﾛｰﾝ印紙代\"",
      "ActiveSheet.Cells(21, 2).Value := \"30,000\"",
      "ActiveSheet.Cells(21, 3).Value := \"円\"",
      "ActiveSheet.Cells(22, 1).Value := \"融資手数料\"",
      "ActiveSheet.Cells(22, 2).Value := \"63,000\"",
      "ActiveSheet.Cells(22, 3).Value := \"円\"",
      "ActiveSheet.Cells(23, 1).Value := \"抵当権設定登記\"",
      "ActiveSheet.Cells(23, 2).Value := \"112,000\"",
      "ActiveSheet.Cells(23, 3).Value := \"円\"",
      "ActiveSheet.Cells(24, 1).Value := \"保証料\"",
      "ActiveSheet.Cells(24, 2).Value := \"0\"",
      "ActiveSheet.Cells(24, 3).Value := \"円\"",
      "ActiveSheet.Cells(25, 1).Value := \"団信特約料(公庫初年度)\"",
      "ActiveSheet.Cells(25, 2).Value := \"52,000\"",
      "ActiveSheet.Cells(25, 3).Value := \"円\"",
      "ActiveSheet.Cells(26, 1).Value := \"火災・地震保険\"",
      "ActiveSheet.Cells(26, 2).Value := \"150,000\"",
      "ActiveSheet.Cells(26, 3).Value := \"円\"",
      "ActiveSheet.Cells(27, 1).Value := \"表示登記・保存登記\"",
      "ActiveSheet.Cells(27, 2).Value := \"250,000\"",
      "ActiveSheet.Cells(27, 3).Value := \"円\"",
      "ActiveSheet.Cells(28, 1).Value := \"修繕積立基金\"",
      "ActiveSheet.Cells(28, 2).Value := \"300,000\"",
      "ActiveSheet.Cells(28, 3).Value := \"円\"",
      "ActiveSheet.Range(\"A1:A5\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"E1:E4\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"H1:H3\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A16:A18\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"G16:G17\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A20:A28\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A1:A5\").Borders.Weight := 2",
      "ActiveSheet.Range(\"E1:E4\").Borders.Weight := 2",
      "ActiveSheet.Range(\"H1:H3\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A16:A18\").Borders.Weight := 2",
      "ActiveSheet.Range(\"G16:G17\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A20:A28\").Borders.Weight := 2",
      "ActiveSheet.Columns(\"A:A\").EntireColumn.AutoFit",
      "ActiveSheet.Cells(7, 1).Select",
      // The sheet prints on one page.
      "ActiveSheet.PageSetup.Zoom := False",
      "ActiveSheet.PageSetup.FitToPagesWide := 1",
      "ActiveSheet.PageSetup.FitToPagesTall := 1",
      "ActiveSheet.PageSetup.Orientation := 2",
      "Visible := True",
                         }));
}

TEST(BuildReportTest, ConditionsInTheHeader) {
  struct Case {
    const char* name;
    void (*set)(ReportCase&);
    int row, col;
    std::string value;
  };
  const Case cases[] = {
      {"ElevenYears", [](ReportCase& c) { c.main.SetIndex("coLoanPeriod", 1); }, 5, 2, "11"},
      {"AttachedLoan",
       [](ReportCase& c) {
         c.main.SetChecked("rbUseTreasury", false);
         c.main.SetChecked("rbAddTreasury", true);
       },
       1, 9, "\"付き\""},
      {"NoPublicLoan", [](ReportCase& c) { c.main.SetChecked("rbUseTreasury", false); }, 1, 9, "\"利用不可\""},
      {"RoomNumber", [](ReportCase& c) { c.main.SetText("edRoomNo", "101"); }, 1, 2, "\"本町[101号室]\""},
      {"StandardRate", [](ReportCase& c) { c.main.SetChecked("cbStandardRate", true); }, 2, 9, "\"はい\""},
      {"TwoPhase", [](ReportCase& c) { c.main.SetChecked("cbAnnuity2Phase", true); }, 4, 6, "\"使用する\""},
      {"AnnuityStep", [](ReportCase& c) { c.main.SetChecked("cbAnnuityStep", true); }, 3, 6, "\"使用する\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    k.set(c);
    ASSERT_EQ(c.Run(), ExportResult::Exported);
    EXPECT_EQ(c.ValueAt(k.row, k.col), k.value);
  }
}

TEST(BuildReportTest, PensionRatesFollowThePeriodWithoutTwoPhaseRates) {
  struct Case {
    const char* name;
    int period_index;
    bool two_phase;
    std::string annuity, annuity2, special, special2;
  };
  for (const Case& k : {Case{"ThirtyYears", 20, false, "2.95", "2.95", "3.05", "3.05"},
                        Case{"TwentyNineYears", 19, false, "2.8", "2.8", "2.85", "2.85"},
                        Case{"TwoPhase", 19, true, "2.5", "3.0", "2.6", "3.1"}}) {
    SCOPED_TRACE(k.name);
    ReportCase c;
    c.main.SetIndex("coLoanPeriod", k.period_index);
    c.main.SetChecked("cbAnnuity2Phase", k.two_phase);
    ASSERT_EQ(c.Run(), ExportResult::Exported);
    EXPECT_EQ((Log{c.ValueAt(10, 7), c.ValueAt(10, 8), c.ValueAt(11, 7), c.ValueAt(11, 8)}),
              (Log{k.annuity, k.annuity2, k.special, k.special2}));
  }
}

TEST(BuildReportTest, BankRateIsTheOptionsTextUnchanged) {
  ReportCase c;
  c.options.SetText("edBankLoanRate", " 2.4 ");
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_EQ(c.ValueAt(12, 7), "\" 2.4 \"");
  EXPECT_EQ(c.ValueAt(12, 8), "\" 2.4 \"");
}

TEST(BuildReportTest, EmptyNameKeepsTheApplicationsSheetName) {
  for (const char* room : {"", "5"}) {
    ReportCase c;
    c.settings.SheetName = "";
    c.main.SetText("edRoomNo", room);
    ASSERT_EQ(c.Run(""), ExportResult::Exported);
    EXPECT_EQ(c.ValueAt(1, 2), *room ? "\"[5号室]\"" : "\"\"");
    EXPECT_TRUE(std::none_of(c.excel.log.begin(), c.excel.log.end(), [](const std::string& line) {
      return line.starts_with("ActiveSheet.Name") || line.starts_with("ActiveSheet.PageSetup.CenterHeader") ||
             line.starts_with("Workbooks.Count");
    }));
  }
}

TEST(BuildReportTest, SettingsThatSwitchStepsOffLeaveTheRowTitleFill) {
  ReportCase c;
  c.settings.CellBorderWeight = TCellBorderWeight::bwNone;
  c.settings.CellColor = clNone;
  c.settings.CellTitleColor = clNone;
  c.settings.AutoFit = false;
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_FALSE(c.Logged("ActiveSheet.Range(\"A7:H14\").Borders.Weight := 2"));
  EXPECT_FALSE(c.Logged("ActiveSheet.Range(\"A7:H14\").Borders.Color := 0"));
  EXPECT_FALSE(c.Logged("ActiveSheet.Cells.EntireColumn.AutoFit"));
  EXPECT_TRUE(std::none_of(c.excel.log.begin(), c.excel.log.end(),
                           [](const std::string& line) { return line.starts_with("ActiveSheet.Range(\"A7:H"); }));
  // The row titles and the label blocks take the title colour, and the labels their borders, always.
  EXPECT_TRUE(c.Logged("ActiveSheet.Range(\"A7:A14\").Interior.Color := 536870911"));
  EXPECT_TRUE(c.Logged("ActiveSheet.Range(\"A1:A5\").Interior.Color := 536870911"));
  EXPECT_TRUE(c.Logged("ActiveSheet.Range(\"A20:A28\").Borders.Weight := 2"));
  EXPECT_TRUE(c.Logged("ActiveSheet.Columns(\"A:A\").EntireColumn.AutoFit"));
}

TEST(BuildReportTest, SecondReportFindsTheApplicationRunningAndSuffixesTheName) {
  ReportCase c;
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  c.excel.log.clear();
  // The first report's workbook is Book1 with the sheet 本町; a workbook named 本町 is open too.
  c.excel.workbooks.push_back("本町");
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_EQ(c.excel.log.front(), "GetActiveObject(\"Excel.Application\")");
  EXPECT_EQ(c.excel.log[1], "Workbooks.Add");
  EXPECT_TRUE(c.Logged("ActiveSheet.Name := \"本町(2)\""));
  EXPECT_EQ(Log(c.excel.log.end() - 2, c.excel.log.end()), (Log{"Visible := True", "WindowState := 1"}));
}

TEST(BuildReportTest, FailuresAndTheirResults) {
  {
    ReportCase c;
    c.grid = MemoryGridCells(6, 1);
    EXPECT_EQ(c.Run(), ExportResult::NoData);
    EXPECT_EQ(c.notifier.messages, std::vector<Message>{ErrorBox(msg::kGridNoData)});
    EXPECT_TRUE(c.excel.log.empty());
  }
  {
    ReportCase c;
    c.excel.startable = false;
    EXPECT_EQ(c.Run(), ExportResult::NotStarted);
    EXPECT_EQ(c.notifier.messages, std::vector<Message>{ErrorBox(msg::kExcelNotStarted)});
  }
  {
    // The spreadsheet program refuses the sheet name: the workbook of the running application is closed.
    ReportCase c;
    c.excel.running = true;
    c.excel.fail_at = "ActiveSheet.Name";
    EXPECT_EQ(c.Run(), ExportResult::AutomationFailed);
    // The cause is the box's detail.
    EXPECT_EQ(c.notifier.messages,
              (std::vector<Message>{{Message::Icon::Error, std::string(msg::kOleError),
                                     "recorded failure at ActiveSheet.Name := \"本町\""}}));
    EXPECT_EQ(Log(c.excel.log.end() - 2, c.excel.log.end()), (Log{"DisplayAlerts := False", "ActiveWorkbook.Close"}));
    EXPECT_TRUE(c.excel.workbooks.empty());
  }
  {
    // A failure in the header quits the application the report started.
    ReportCase c;
    c.excel.fail_at = "ActiveSheet.Cells(21, 2)";
    EXPECT_EQ(c.Run(), ExportResult::AutomationFailed);
    EXPECT_EQ(Log(c.excel.log.end() - 2, c.excel.log.end()), (Log{"DisplayAlerts := False", "Quit"}));
    EXPECT_FALSE(c.excel.running);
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

// The second sheet's calls for TwoYearPlan, after the first sheet's (its name given).
Log ScheduleSheetCalls(const std::string& name) {
  // The table from A1, row by row; "" is a cell not written.
  const std::vector<std::vector<std::string>> table = {
      {"\"年\"", "\"公庫 返済額\"", "\"公庫 元金\"", "\"公庫 利息\"", "\"公庫 年末残高\"", "\"銀行ﾛｰﾝ 返済額\"",
       "\"銀行ﾛｰﾝ 元金\"", "\"銀行ﾛｰﾝ 利息\"", "\"銀行ﾛｰﾝ 年末残高\"", "\"合計 返済額\"", "\"合計 元金\"",
       "\"合計 利息\"", "\"合計 年末残高\""},
      {"\"1年目\"", "120000.0", "120000.0", "0.0", "120000.0", "50000.0", "50000.0", "0.0", "50000.0", "170000.0",
       "170000.0", "0.0", "170000.0"},
      {"\"2年目\"", "120000.0", "120000.0", "0.0", "0.0", "50000.0", "50000.0", "0.0", "0.0", "170000.0", "170000.0",
       "0.0", "0.0"},
      {"\"合計\"", "240000.0", "240000.0", "0.0", "", "100000.0", "100000.0", "0.0", "", "340000.0", "340000.0", "0.0",
       ""},
  };
  Log log = {"ActiveWorkbook.Worksheets.Add", "ActiveSheet.Name := \"" + name + "\"",
             "ActiveSheet.PageSetup.CenterHeader := \"&A\""};
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      if (!table[r][c].empty())
        log.push_back("ActiveSheet.Cells(" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
                      ").Value := " + table[r][c]);
  const std::string chart = "ActiveSheet.ChartObjects(1).Chart";
  for (const char* line : {
           "ActiveSheet.Range(\"B2:M4\").NumberFormat := \"#,##0\"",
           "ActiveSheet.Range(\"A1:M4\").Borders.Weight := 2",
           "ActiveSheet.Range(\"A1:M4\").Interior.Color := 13434879",
           "ActiveSheet.Range(\"A1:M1\").Interior.Color := 12632256",
           "ActiveSheet.Range(\"A1:M4\").Borders.Color := 0",
           "ActiveSheet.Range(\"A2:A4\").Interior.Color := 12632256",
           "ActiveSheet.Cells.Font.Size := 9",
           "ActiveSheet.Cells.Font.Name := \"ＭＳ Ｐゴシック\"",
           "ActiveSheet.Cells.Font.Color := -2147483640",
           "ActiveSheet.Cells.EntireColumn.AutoFit",
           "ActiveSheet.ChartObjects.Add(ActiveSheet.Cells(6, 1).Left, ActiveSheet.Cells(6, 1).Top, 480.0, 300.0)",
       })
    log.push_back(line);
  for (const char* line : {
           ".ChartType := 52",
           ".HasTitle := True",
           ".ChartTitle.Text := \"年末残高\"",
           ".SeriesCollection.NewSeries",
           ".SeriesCollection(1).Name := \"公庫\"",
           ".SeriesCollection(1).Values := ActiveSheet.Range(\"E2:E3\")",
           ".SeriesCollection(1).XValues := ActiveSheet.Range(\"A2:A3\")",
           ".SeriesCollection.NewSeries",
           ".SeriesCollection(2).Name := \"銀行ﾛｰﾝ\"",
           ".SeriesCollection(2).Values := ActiveSheet.Range(\"I2:I3\")",
           ".SeriesCollection(2).XValues := ActiveSheet.Range(\"A2:A3\")",
           ".Axes(1).HasTitle := True",
           ".Axes(1).AxisTitle.Text := \"年目\"",
           ".Axes(2).HasTitle := True",
           ".Axes(2).AxisTitle.Text := \"円\"",
           ".Axes(2).TickLabels.NumberFormat := \"#,##0\"",
           ".Legend.Position := -4107",
       })
    log.push_back(chart + line);
  for (const char* line :
       {"ActiveSheet.PageSetup.Orientation := 2",
        // The headings' row and the year column on every page, one page across.
        "ActiveSheet.PageSetup.PrintTitleRows := \"$1:$1\"", "ActiveSheet.PageSetup.PrintTitleColumns := \"$A:$A\"",
        "ActiveSheet.PageSetup.Zoom := False", "ActiveSheet.PageSetup.FitToPagesWide := 1",
        "ActiveSheet.PageSetup.FitToPagesTall := False", "ActiveSheet.Cells(1, 1).Select",
        "ActiveWorkbook.Worksheets(1).Activate"})
    log.push_back(line);
  return log;
}

TEST(BuildReportTest, ResultsAddTheScheduleSheetOnceTheFirstIsComplete) {
  struct Case {
    const char* name;
    bool step, running;
    std::string house, second_sheet;
  };
  const Case cases[] = {
      {"NormalLayout", false, false, "本町", "返済予定表"},
      {"StepLayoutRunning", true, true, "本町", "返済予定表"},
      // The first sheet already has the schedule's name.
      {"FirstSheetNamedAsTheSchedule", false, false, "返済予定表", "返済予定表(2)"},
  };
  const RepaymentPlan plan = TwoYearPlan();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReportCase plain(k.step), c(k.step);
    plain.excel.running = c.excel.running = k.running;
    plain.settings.SheetName = c.settings.SheetName = k.house;
    c.results = &plan;
    ASSERT_EQ(plain.Run(k.house), ExportResult::Exported);
    ASSERT_EQ(c.Run(k.house), ExportResult::Exported);
    // The report without results ends in showing the workbook; with them the first sheet's calls
    // are exactly the same, and the schedule sheet comes before the workbook is shown.
    const std::size_t shown = k.running ? 2 : 1;
    ASSERT_EQ(Log(plain.excel.log.end() - static_cast<std::ptrdiff_t>(shown), plain.excel.log.end()),
              k.running ? (Log{"Visible := True", "WindowState := 1"}) : (Log{"Visible := True"}));
    Log expected(plain.excel.log.begin(), plain.excel.log.end() - static_cast<std::ptrdiff_t>(shown));
    for (const std::string& line : ScheduleSheetCalls(k.second_sheet)) expected.push_back(line);
    expected.insert(expected.end(), plain.excel.log.end() - static_cast<std::ptrdiff_t>(shown), plain.excel.log.end());
    EXPECT_EQ(c.excel.log, expected);
    EXPECT_TRUE(c.notifier.messages.empty());
  }
}

// A failure on the schedule sheet costs that sheet alone: it is deleted, the first sheet is shown as
// the report without results shows it, and one box says so, the cause as its detail.
TEST(BuildReportTest, AFailureOnTheScheduleSheetShowsTheFirstSheetAlone) {
  const RepaymentPlan plan = TwoYearPlan();
  struct Case {
    const char* name;
    std::string fail_at;
    bool sheet_added;  // the schedule sheet existed when the failure came
  };
  const Case cases[] = {
      {"adding the sheet", "ActiveWorkbook.Worksheets.Add", false},
      {"a series of the chart", "ActiveSheet.ChartObjects(1).Chart.SeriesCollection(2).Values", true},
      {"activating the first sheet", "ActiveWorkbook.Worksheets(1).Activate", true},
  };
  for (const Case& k : cases) {
    for (bool running : {false, true}) {
      SCOPED_TRACE(k.name + std::string(running ? ", running" : ""));
      ReportCase plain, c;
      plain.excel.running = c.excel.running = running;
      c.results = &plan;
      c.excel.fail_at = k.fail_at;
      ASSERT_EQ(plain.Run(), ExportResult::Exported);
      EXPECT_EQ(c.Run(), ExportResult::Exported);
      const auto failed =
          std::find_if(c.excel.log.begin(), c.excel.log.end(), [&](const std::string& line) { return line.starts_with(k.fail_at); });
      ASSERT_NE(failed, c.excel.log.end());
      EXPECT_EQ(c.notifier.messages,
                (std::vector<Message>{{Message::Icon::Error, std::string(msg::kScheduleSheetNotAdded),
                                       "recorded failure at " + *failed}}));
      // After the failed call: the sheet deleted when it was added, the first sheet activated, the
      // workbook shown as without results.
      Log after = {"ActiveWorkbook.Worksheets.Count"};
      if (k.sheet_added)
        after.insert(after.end(), {"DisplayAlerts := False", "ActiveWorkbook.Worksheets(2).Delete", "DisplayAlerts := True"});
      after.push_back("ActiveWorkbook.Worksheets(1).Activate");
      const std::size_t shown = running ? 2 : 1;
      after.insert(after.end(), plain.excel.log.end() - static_cast<std::ptrdiff_t>(shown), plain.excel.log.end());
      EXPECT_EQ(Log(failed + 1, c.excel.log.end()), after);
      EXPECT_EQ(c.excel.sheets, 1);
      EXPECT_EQ(c.excel.workbooks.size(), 1u);
    }
  }
}

TEST(BuildReportTest, AScheduleThatCannotBeComputedLeavesTheScheduleSheetOut) {
  // A monthly rate of 10,000 %: the balance runs beyond the range of money.
  RepaymentPlan plan = TwoYearPlan();
  plan.sources[0].monthly = PartPlan{240'000, 12, {{24, 100.0L, 10'000}}};
  ReportCase plain, c;
  c.results = &plan;
  ASSERT_EQ(plain.Run(), ExportResult::Exported);
  EXPECT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_EQ(c.excel.log, plain.excel.log);
  EXPECT_EQ(c.notifier.messages,
            (std::vector<Message>{{Message::Icon::Error, std::string(msg::kScheduleSheetNotAdded),
                                   std::string(msg::kPaymentNotComputable)}}));
}

TEST(BuildReportTest, AFailedDeletionOfTheScheduleSheetDiscardsTheWorkbook) {
  const RepaymentPlan plan = TwoYearPlan();
  ReportCase c;
  // The deletion after the chart's failure fails too: the report fails as a whole.
  struct FailingDelete : RecordingAutomation {
    void WorksheetDelete(std::int32_t index) override {
      RecordingAutomation::WorksheetDelete(index);
      throw AutomationError("the sheet cannot be deleted");
    }
  } excel;
  excel.fail_at = "ActiveSheet.ChartObjects(1).Chart.SeriesCollection(2).Values";
  EXPECT_EQ(BuildReport({c.main, c.options, c.state, c.grid, c.settings, c.font, &plan}, "本町", c.notifier, excel,
                        c.clipboard),
            ExportResult::AutomationFailed);
  EXPECT_EQ(c.notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(msg::kOleError),
                                                        "the sheet cannot be deleted"}}));
  EXPECT_EQ(Log(excel.log.end() - 2, excel.log.end()), (Log{"DisplayAlerts := False", "Quit"}));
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
