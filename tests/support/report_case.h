// The report's inputs for one computed case, a desktop opener that records the workbooks it is
// given and a spreadsheet program over it, shared by the report's tests, the program's module and
// end-to-end tests and the report benchmark. Header only: its users link the export code themselves.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/case_state.h"
#include "export/core/grid_cells.h"
#include "export/core/xls_grid_settings.h"
#include "export/core/spreadsheet_program.h"
#include "tests/support/memory_form.h"
#include "tests/support/temp_dir.h"
#include "tests/support/memory_grid_cells.h"

namespace kanaru::test {

// Records the workbooks it is asked to open. `available`: the desktop has a program for .xlsx
// workbooks; `opens`: opening succeeds, else it fails with `error`.
struct RecordingOpener : FileOpener {
  bool available = true;
  bool opens = true;
  std::string error = "xdg-open: no method available for opening";
  std::vector<std::filesystem::path> opened;
  bool CanOpenWorkbooks() override { return available; }
  bool Open(const std::filesystem::path& file, std::string& failure) override {
    opened.push_back(file);
    if (!opens) failure = error;
    return opens;
  }
};

// The spreadsheet program of the tests: the .xlsx writer itself (its users link it), the workbooks
// in a temporary folder of their own, given to a RecordingOpener.
struct TestSpreadsheet {
  TempDir temp;
  RecordingOpener opener;
  SpreadsheetProgram program{opener, KanaruXlsxWrite, temp.path()};
};

// The case of 35 years computed on the main window with the delivered settings, with its payment
// table, in the normal layout.
struct ReportCase {
  MemoryForm main, options;
  CaseState state;
  MemoryGridCells grid = MemoryGridCells::FromRows(
      {
          {"", "", "毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"},
          {"公庫", "", "47,893", "56,988", "105,984", "126,260"},
          {"公庫特別", "", "52,977", "56,460", "0", "0"},
          {"年金", "", "31,057", "31,057", "0", "0"},
          {"年金特別", "", "21,101", "21,101", "0", "0"},
          {"銀行ﾛｰﾝ", "", "4,213", "4,213", "21,132", "21,132"},
          {"その他", "", "30,000", "30,000", "", ""},
          {"合計", "", "187,241", "199,819", "127,116", "147,392"},
      },
      1, 1);
  XlsGridSettings settings = PaymentGridSettings();
  CellFontSpec font = PaymentGridFont();

  ReportCase() {
    for (auto [field, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"edHousePrice", "5000"}, {"edOtherPrice", "171"}, {"edSelfFund", "300"},
             {"edYearlyIncome", "800"}, {"edTreasury", "1860"}, {"edSpecialTreasury", "1300"},
             {"edAnnuity", "800"}, {"edSpecialAnnuity", "520"}, {"edBankLoan", "220"},
             {"edYearlyPayment", "2,141,124"}, {"edPaymentRate", "26.76"}, {"edParkPrice", "10000"},
             {"edManagePrice", "12000"}, {"edRepairPrice", "8000"}, {"edOpStampDuty", "42000"},
             {"edOpLoanCharge", "93000"}, {"edOpMortgageRegist", "63450"}, {"edOpSecurityMoney", "968354"},
             {"edOpLifeInsurance", "88796"}, {"edOpFireInsurance", "69040"}, {"edOpRegistration", "80000"},
             {"edOpBasisRepairPrice", "300000"}})
      main.SetText(field, text);
    main.SetIndex("coLoanPeriod", 25);
    main.SetChecked("rbUseTreasury", true);
    main.SetChecked("cbStandardRate", true);
    options.SetText("edBankLoanRate", "2.375");
    state.rates.TreasuryRate = 2.38L / 1200;
    state.rates.TreasuryRate2 = 3.5L / 1200;
    state.rates.SpecialTreasuryRate = 2.9L / 1200;
    state.rates.SpecialTreasuryRate2 = 4.0L / 1200;
    state.rates.Annuity30Rate = 2.95L / 1200;
    state.rates.SpecialAnnuity30Rate = 3.05L / 1200;
    settings.SheetName = "本町";
  }
};

}  // namespace kanaru::test
