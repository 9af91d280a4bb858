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
#include "tests/support/report_case.h"
#include "tests/support/temp_dir.h"
#include "export/core/report.h"
#include "export/core/spreadsheet_program.h"
#include "export/core/workbook.h"

namespace {

namespace fs = std::filesystem;
using kanaru::Sheet;
using kanaru::SheetCell;

// The computed case of the report's tests.
struct Case : kanaru::test::ReportCase {
  kanaru::ReportSources Sources() const { return {main, options, state, grid, settings, font}; }
};

void BM_ReportFile(benchmark::State& bench) {
  Case c;
  kanaru::test::RecordingOpener opener;
  kanaru::RecordingNotifier notifier;
  const kanaru::test::TempDir temp;
  for (auto _ : bench) {
    kanaru::SpreadsheetProgram program(opener, KanaruXlsxWrite, temp.path());
    if (kanaru::BuildReport(c.Sources(), "本町", notifier, program) != kanaru::ExportResult::Exported) {
      bench.SkipWithError("the report failed");
      break;
    }
    bench.PauseTiming();
    opener.opened.clear();
    for (const auto& entry : fs::directory_iterator(temp.path())) fs::remove_all(entry.path());
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_ReportFile)->Unit(benchmark::kMillisecond);

// The report's sheet as it is built just before it is written.
Sheet ReportSheet() {
  Case c;
  kanaru::RecordingNotifier notifier;
  const kanaru::ClipboardText table = kanaru::BuildClipboardText(c.grid, c.settings, notifier);
  return kanaru::ReportSheet(c.Sources(), "本町", table.text, {"Book1"});
}

lxw_color_t Rgb(kanaru::TColor c) {
  const lxw_color_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return rgb ? rgb : static_cast<lxw_color_t>(LXW_COLOR_BLACK);
}

// The same cells, values, formats, widths and page written straight with libxlsxwriter.
void BM_BareLibxlsxwriter(benchmark::State& bench) {
  const Sheet sheet = ReportSheet();
  for (auto _ : bench) {
    // A folder of its own per workbook, as the program makes one.
    std::string pattern = (fs::temp_directory_path() / "kanaru-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      bench.SkipWithError("no temporary folder");
      break;
    }
    const fs::path folder = pattern;
    const std::string file = (folder / "本町.xlsx").string();
    lxw_workbook_options options{};
    std::string tmpdir = folder.string();
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    std::map<std::string, lxw_format*> formats;
    auto format_of = [&](const SheetCell* cell) {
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
                                    cell.formula_value.value_or(0));
      else if (const auto* number = std::get_if<double>(&cell.value))
        worksheet_write_number(worksheet, row, col, *number, format);
      else if (const auto* text = std::get_if<std::string>(&cell.value))
        worksheet_write_string(worksheet, row, col, text->c_str(), format);
      else
        worksheet_write_blank(worksheet, row, col, format);
    }
    worksheet_set_paper(worksheet, 9);
    worksheet_set_landscape(worksheet);
    worksheet_set_header(worksheet, ("&C" + sheet.page.center_header).c_str());
    worksheet_set_selection(worksheet, 6, 0, 6, 0);
    if (workbook_close(workbook) != LXW_NO_ERROR) {
      bench.SkipWithError("the workbook failed");
      break;
    }
    bench.PauseTiming();
    fs::remove_all(folder);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_BareLibxlsxwriter)->Unit(benchmark::kMillisecond);

}  // namespace
