// Writing the report's workbook for one computed case, against a bare libxlsxwriter program that
// writes the same cells with the same formats. Goal: at most twice the bare program's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "tests/support/memory_form.h"
#include "export/core/report.h"
#include "export/core/xlsx_automation.h"

namespace {

namespace fs = std::filesystem;
using kanaru::XlsxApplication;

struct AlwaysOpens : kanaru::FileOpener {
  bool CanOpenWorkbooks() override { return true; }
  bool Open(const fs::path&) override { return true; }
};

fs::path NewTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kanaru-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The case of the main window's end-to-end test, normal layout.
struct Case {
  kanaru::MemoryForm main, options;
  kanaru::CaseState state;
  kanaru::MemoryGridCells grid = kanaru::MemoryGridCells::FromRows(
      {{"", "", "毎月(当初10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"},
       {"公庫", "", "47,893", "56,988", "105,984", "126,260"},
       {"公庫特別", "", "52,977", "56,460", "0", "0"},
       {"年金", "", "31,057", "31,057", "0", "0"},
       {"年金特別", "", "21,101", "21,101", "0", "0"},
       {"銀行ﾛｰﾝ", "", "4,213", "4,213", "21,132", "21,132"},
       {"その他", "", "30,000", "30,000", "", ""},
       {"合計", "", "187,241", "199,819", "127,116", "147,392"}},
      1, 1);
  kanaru::XlsGridSettings settings = kanaru::PaymentGridSettings();
  kanaru::CellFontSpec font = kanaru::PaymentGridFont();

  Case() {
    for (auto [field, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"edHousePrice", "5000"}, {"edSelfFund", "300"}, {"edYearlyIncome", "800"}, {"edTreasury", "1860"},
             {"edSpecialTreasury", "1300"}, {"edAnnuity", "800"}, {"edSpecialAnnuity", "520"}, {"edBankLoan", "220"},
             {"edYearlyPayment", "2,141,124"}, {"edPaymentRate", "26.76"}, {"edParkPrice", "10000"},
             {"edManagePrice", "12000"}, {"edRepairPrice", "8000"}, {"edOpStampDuty", "42000"},
             {"edOpLoanCharge", "93000"}, {"edOpMortgageRegist", "63450"}, {"edOpSecurityMoney", "968354"},
             {"edOpLifeInsurance", "88796"}, {"edOpFireInsurance", "69040"}, {"edOpRegistration", "80000"},
             {"edOpBasisRepairPrice", "300000"}})
      main.SetText(field, text);
    main.SetIndex("coLoanPeriod", 25);
    main.SetChecked("rbUseTreasury", true);
    options.SetText("edBankLoanRate", "2.375");
    state.rates.TreasuryRate = 2.38L / 1200;
    settings.SheetName = "本町";
  }
  kanaru::ReportSources Sources() const { return {main, options, state, grid, settings, font}; }
};

void BM_ReportFile(benchmark::State& bench) {
  Case c;
  AlwaysOpens opener;
  kanaru::MemoryClipboard clipboard;
  kanaru::RecordingNotifier notifier;
  const fs::path temp = NewTempFolder();
  for (auto _ : bench) {
    kanaru::XlsxHost host(opener, clipboard, temp);
    if (kanaru::BuildReport(c.Sources(), "本町", notifier, host, clipboard) != kanaru::ExportResult::Exported) {
      bench.SkipWithError("the report failed");
      break;
    }
    bench.PauseTiming();
    for (const auto& entry : fs::directory_iterator(temp)) fs::remove_all(entry.path());
    bench.ResumeTiming();
  }
  fs::remove_all(temp);
}
BENCHMARK(BM_ReportFile)->Unit(benchmark::kMillisecond);

// The report's sheet as the application holds it just before it is written.
XlsxApplication::Sheet ReportSheet() {
  Case c;
  AlwaysOpens opener;
  kanaru::MemoryClipboard clipboard;
  kanaru::RecordingNotifier notifier;
  kanaru::XlsxHost host(opener, clipboard, fs::temp_directory_path());
  XlsxApplication::Sheet sheet;
  kanaru::RunSheetExport(c.grid, c.settings, notifier, host, clipboard, [&](kanaru::Application& application) {
    kanaru::FormatReportSheet(application, c.Sources(), "本町");
    application.ActiveSheet().PageSetup().SetOrientation(2);
    sheet = host.Running()->Workbooks().back().sheet;
    throw std::runtime_error("stop before the file");
  });
  return sheet;
}

lxw_color_t Rgb(kanaru::TColor c) {
  const lxw_color_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return rgb ? rgb : static_cast<lxw_color_t>(LXW_COLOR_BLACK);
}

// The same cells, values, formats, widths and page written straight with libxlsxwriter.
void BM_BareLibxlsxwriter(benchmark::State& bench) {
  const XlsxApplication::Sheet sheet = ReportSheet();
  AlwaysOpens opener;
  kanaru::MemoryClipboard clipboard;
  XlsxApplication formulas(opener, clipboard, {});
  const fs::path temp = NewTempFolder();
  for (auto _ : bench) {
    const fs::path folder = NewTempFolder();
    const std::string file = (folder / "本町.xlsx").string();
    lxw_workbook_options options{};
    std::string tmpdir = folder.string();
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    std::map<std::string, lxw_format*> formats;
    auto format_of = [&](const XlsxApplication::Cell* cell) {
      const std::string key = cell ? cell->number_format + '|' + std::to_string(cell->fill.value_or(1u << 30)) + '|' +
                                         std::to_string(cell->border_weight) + '|' +
                                         std::to_string(cell->border_color.value_or(1u << 30))
                                   : "";
      lxw_format*& format = formats[key];
      if (format) return format;
      format = workbook_add_format(workbook);
      format_set_font_name(format, sheet.font.name.c_str());
      format_set_font_size(format, sheet.font.size);
      format_set_font_color(format, LXW_COLOR_BLACK);
      if (cell) {
        if (!cell->number_format.empty()) format_set_num_format(format, cell->number_format.c_str());
        if (cell->fill) {
          format_set_pattern(format, LXW_PATTERN_SOLID);
          format_set_bg_color(format, Rgb(*cell->fill));
        }
        if (cell->border_weight) {
          format_set_border(format, LXW_BORDER_THIN);
          if (cell->border_color) format_set_border_color(format, Rgb(*cell->border_color));
        }
      }
      return format;
    };
    int next = 0;
    for (const auto& [col, width] : sheet.widths) {
      if (col - 1 > next) worksheet_set_column(worksheet, next, col - 2, LXW_DEF_COL_WIDTH, format_of(nullptr));
      worksheet_set_column(worksheet, col - 1, col - 1, width, format_of(nullptr));
      next = col;
    }
    worksheet_set_column(worksheet, next, 16383, LXW_DEF_COL_WIDTH, format_of(nullptr));
    for (const auto& [position, cell] : sheet.cells) {
      const auto row = static_cast<lxw_row_t>(position.first - 1);
      const auto col = static_cast<lxw_col_t>(position.second - 1);
      lxw_format* format = format_of(&cell);
      if (!cell.formula.empty())
        worksheet_write_formula_num(worksheet, row, col, cell.formula.c_str(), format,
                                    formulas.FormulaValue(sheet, cell.formula).value_or(0));
      else if (const auto* number = std::get_if<double>(&cell.value))
        worksheet_write_number(worksheet, row, col, *number, format);
      else if (const auto* text = std::get_if<std::string>(&cell.value))
        worksheet_write_string(worksheet, row, col, text->c_str(), format);
      else
        worksheet_write_blank(worksheet, row, col, format);
    }
    worksheet_set_paper(worksheet, 9);
    worksheet_set_landscape(worksheet);
    worksheet_set_header(worksheet, ("&C" + sheet.center_header).c_str());
    worksheet_set_selection(worksheet, 6, 0, 6, 0);
    if (workbook_close(workbook) != LXW_NO_ERROR) {
      bench.SkipWithError("the workbook failed");
      break;
    }
    bench.PauseTiming();
    fs::remove_all(folder);
    bench.ResumeTiming();
  }
  fs::remove_all(temp);
}
BENCHMARK(BM_BareLibxlsxwriter)->Unit(benchmark::kMillisecond);

}  // namespace
