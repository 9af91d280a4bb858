#include "export/core/xlsx_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/message_text.h"
#include "engine/messages.h"

namespace kanaru {

namespace {

constexpr double kDefaultFontPoints = 11;  // the file's default font (Calibri 11)
constexpr unsigned kBlack = 0x000000;

// A colour of the layout 00BBGGRR as the file's 0xRRGGBB; the system colour of window texts is
// black; other values outside 00BBGGRR leave the colour automatic.
std::optional<unsigned> FileColor(TColor color) {
  if (color == clWindowText) return kBlack;
  if (color > 0xFFFFFF) return std::nullopt;
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// The size in points of a sheet's font, the file's own default when it has none.
double FontPoints(const SheetFont& font) { return font.size > 0 ? font.size : kDefaultFontPoints; }

// One sheet in the writer's terms, with the storage its pointers point into.
struct PlainSheet {
  KanaruXlsxSheet sheet{};
  std::vector<std::string> number_formats;
  std::vector<KanaruXlsxLook> looks;
  std::vector<KanaruXlsxCell> cells;
  std::vector<int> width_columns;
  std::vector<double> widths;
  std::vector<std::vector<KanaruXlsxSeries>> series;
  std::vector<KanaruXlsxChart> charts;
};

void Convert(const Sheet& from, const SheetFont& book_font, PlainSheet& to) {
  KanaruXlsxSheet& sheet = to.sheet;
  sheet.name = from.name.c_str();
  sheet.has_font = from.font.set;
  const SheetFont& font = from.font;
  const auto font_color = font.color ? FileColor(*font.color) : std::nullopt;
  sheet.font = {font.name.c_str(), font.size, font_color.has_value(), font_color.value_or(0),
                font.bold, font.italic, font.underline, font.strikethrough};

  // Looks in the order the cells first show them.
  using Key = std::tuple<std::string, std::optional<TColor>, std::int32_t, std::optional<TColor>>;
  std::map<Key, std::size_t> looks;
  to.number_formats.reserve(from.cells.size());
  for (const auto& [position, cell] : from.cells) {
    const Key key{cell.number_format, cell.fill, cell.border_weight, cell.border_color};
    auto [found, added] = looks.try_emplace(key, to.looks.size());
    if (added) {
      to.number_formats.push_back(cell.number_format);
      const auto fill = cell.fill ? FileColor(*cell.fill) : std::nullopt;
      const auto border_color = cell.border_color ? FileColor(*cell.border_color) : std::nullopt;
      to.looks.push_back({to.number_formats.back().c_str(), fill.has_value(), fill.value_or(0), cell.border_weight,
                          border_color.has_value(), border_color.value_or(0)});
    }
    KanaruXlsxCell plain{position.first, position.second, KANARU_XLSX_EMPTY, 0, 0, nullptr, found->second};
    if (!cell.formula.empty()) {
      plain.kind = KANARU_XLSX_FORMULA;
      plain.text = cell.formula.c_str();
      plain.has_value = cell.formula_value.has_value();
      plain.number = cell.formula_value.value_or(0);
    } else if (const auto* number = std::get_if<double>(&cell.value)) {
      plain.kind = KANARU_XLSX_NUMBER;
      plain.number = *number;
    } else if (const auto* text = std::get_if<std::string>(&cell.value)) {
      plain.kind = KANARU_XLSX_TEXT;
      plain.text = text->c_str();
    }
    to.cells.push_back(plain);
  }
  sheet.looks = to.looks.data();
  sheet.look_count = to.looks.size();
  sheet.cells = to.cells.data();
  sheet.cell_count = to.cells.size();

  // Widths in characters of the sheet's font become characters of the workbook's default font.
  const double scale = FontPoints(from.font) / FontPoints(book_font);
  for (const auto& [col, fitted] : from.widths) {
    to.width_columns.push_back(col);
    to.widths.push_back(std::min(kMaxColumnWidth, std::ceil(fitted * scale * 4) / 4));
  }
  sheet.width_columns = to.width_columns.data();
  sheet.widths = to.widths.data();
  sheet.width_count = to.widths.size();

  const PageLayout& page = from.page;
  sheet.landscape = page.landscape;
  sheet.center_header = page.center_header.c_str();
  sheet.fitted = page.fit.has_value();
  if (page.fit) std::tie(sheet.fit_wide, sheet.fit_tall) = *page.fit;
  if (page.title_rows) std::tie(sheet.title_rows[0], sheet.title_rows[1]) = *page.title_rows;
  if (page.title_cols) std::tie(sheet.title_cols[0], sheet.title_cols[1]) = *page.title_cols;
  std::tie(sheet.selection_row, sheet.selection_col) = from.selection;
  sheet.page_break_rows = page.page_break_rows.data();
  sheet.page_break_count = page.page_break_rows.size();

  auto range = [](const CellRect& r) { return KanaruXlsxRange{r.top, r.left, r.bottom, r.right}; };
  for (const SheetChart& chart : from.charts) {
    auto& series = to.series.emplace_back();
    for (const ChartSeries& s : chart.series) series.push_back({s.name.c_str(), range(s.values), range(s.categories)});
    to.charts.push_back({chart.row, chart.col, chart.width, chart.height, chart.title.c_str(),
                         chart.categories.title.c_str(), chart.categories.number_format.c_str(),
                         chart.values.title.c_str(), chart.values.number_format.c_str(),
                         chart.legend == LegendPosition::Bottom, series.data(), series.size()});
  }
  sheet.charts = to.charts.data();
  sheet.chart_count = to.charts.size();
}

}  // namespace

void WriteXlsxFile(const Workbook& book, const std::filesystem::path& file, const std::filesystem::path& temp_folder,
                   KanaruXlsxWriteFunction write) {
  if (book.sheets.empty()) throw WorkbookError("the workbook has no sheet");
  const SheetFont& book_font = book.sheets.front().font;
  std::vector<PlainSheet> plain(book.sheets.size());
  std::vector<KanaruXlsxSheet> sheets;
  for (std::size_t k = 0; k < book.sheets.size(); ++k) {
    Convert(book.sheets[k], book_font, plain[k]);
    sheets.push_back(plain[k].sheet);
  }
  const KanaruXlsxBook plain_book{sheets.data(), sheets.size(), book.active, book_font.name.c_str(), book_font.size};
  char error[1024] = "";
  const int result = write(&plain_book, file.string().c_str(), temp_folder.string().c_str(), error, sizeof error);
  switch (result) {
    case KANARU_XLSX_DONE:
      return;
    case KANARU_XLSX_NOT_WRITTEN:
      throw WorkbookError(FillIn(msg::kReportNotWritten, {ShownText(file.string()), error}));
    case KANARU_XLSX_SHEET_REFUSED:
      throw WorkbookError(SheetNameRefusal(error).value_or(FillIn(msg::kSheetNameTaken, {error})));
    default:
      throw WorkbookError(error);
  }
}

}  // namespace kanaru
