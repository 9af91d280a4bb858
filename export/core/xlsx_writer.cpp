// The .xlsx writer behind xlsx_abi.h, over libxlsxwriter. Nothing of the program's own code is
// compiled in: it reads the plain data it is given, and every failure becomes a result code with
// its text.
#include <xlsxwriter.h>

#include <cstdio>
#include <exception>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/core/xlsx_abi.h"

namespace {

constexpr int kLastColumn = 16383;  // from 0
// The file's default chart, in pixels, that the scales of an inserted chart refer to.
constexpr double kDefaultChartWidth = 480, kDefaultChartHeight = 288;

// A failure with its result code.
struct Failure : std::runtime_error {
  int code;
  Failure(int failure, const std::string& text) : std::runtime_error(text), code(failure) {}
};

// An RGB colour as the library takes it: its 0 means "none", its black is a value of its own.
lxw_color_t Color(unsigned rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }

[[noreturn]] void Fail(const std::string& what) { throw Failure(KANARU_XLSX_FAILED, what); }

uint8_t BorderStyle(int weight) {
  switch (weight) {
    case 1: return LXW_BORDER_HAIR;
    case 2: return LXW_BORDER_THIN;
    case 3: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
  }
}

void SetDefaultFont(lxw_workbook* workbook, const KanaruXlsxBook& book) {
  lxw_format* normal = STAILQ_FIRST(workbook->formats);
  if (!normal || normal->xf_index != 0) Fail("the workbook has no default format");
  if (book.default_font && *book.default_font) format_set_font_name(normal, book.default_font);
  if (book.default_size > 0) format_set_font_size(normal, book.default_size);
}

void AddChart(lxw_workbook* workbook, lxw_worksheet* worksheet, const KanaruXlsxChart& chart) {
  lxw_chart* drawn = workbook_add_chart(workbook, LXW_CHART_COLUMN_STACKED);
  if (!drawn) Fail("the chart cannot be made");
  for (size_t k = 0; k < chart.series_count; ++k) {
    const KanaruXlsxSeries& series = chart.series[k];
    lxw_chart_series* added = chart_add_series(drawn, nullptr, nullptr);
    if (!added) Fail("the chart's series cannot be made");
    const KanaruXlsxRange& v = series.values;
    chart_series_set_values(added, worksheet->name, static_cast<lxw_row_t>(v.top - 1),
                            static_cast<lxw_col_t>(v.left - 1), static_cast<lxw_row_t>(v.bottom - 1),
                            static_cast<lxw_col_t>(v.right - 1));
    const KanaruXlsxRange& c = series.categories;
    chart_series_set_categories(added, worksheet->name, static_cast<lxw_row_t>(c.top - 1),
                                static_cast<lxw_col_t>(c.left - 1), static_cast<lxw_row_t>(c.bottom - 1),
                                static_cast<lxw_col_t>(c.right - 1));
    if (series.name && *series.name) chart_series_set_name(added, series.name);
  }
  if (chart.title && *chart.title) chart_title_set_name(drawn, chart.title);
  const struct {
    lxw_chart_axis* axis;
    const char* title;
    const char* format;
  } axes[] = {{drawn->x_axis, chart.category_title, chart.category_format},
              {drawn->y_axis, chart.value_title, chart.value_format}};
  for (const auto& axis : axes) {
    if (axis.title && *axis.title) chart_axis_set_name(axis.axis, axis.title);
    if (axis.format && *axis.format) chart_axis_set_num_format(axis.axis, axis.format);
  }
  chart_legend_set_position(drawn, chart.legend_bottom ? LXW_CHART_LEGEND_BOTTOM : LXW_CHART_LEGEND_RIGHT);
  lxw_chart_options placement{};
  placement.x_scale = chart.width * 96 / 72 / kDefaultChartWidth;
  placement.y_scale = chart.height * 96 / 72 / kDefaultChartHeight;
  if (const lxw_error error = worksheet_insert_chart_opt(worksheet, static_cast<lxw_row_t>(chart.row - 1),
                                                         static_cast<lxw_col_t>(chart.col - 1), drawn, &placement);
      error != LXW_NO_ERROR)
    Fail(std::string("the chart cannot be placed: ") + lxw_strerror(error));
}

void WriteSheet(lxw_workbook* workbook, const KanaruXlsxSheet& sheet, bool active) {
  const bool named = sheet.name && *sheet.name;
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, named ? sheet.name : nullptr);
  if (!worksheet) throw Failure(KANARU_XLSX_SHEET_REFUSED, named ? sheet.name : "");

  // One format per look, and one for the columns; the sheet font goes into every one.
  auto new_format = [&]() -> lxw_format* {
    if (!sheet.has_font) return nullptr;
    lxw_format* format = workbook_add_format(workbook);
    const KanaruXlsxFont& font = sheet.font;
    if (font.name && *font.name) format_set_font_name(format, font.name);
    if (font.size > 0) format_set_font_size(format, font.size);
    if (font.has_color) format_set_font_color(format, Color(font.color));
    if (font.bold) format_set_bold(format);
    if (font.italic) format_set_italic(format);
    if (font.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (font.strikethrough) format_set_font_strikeout(format);
    return format;
  };
  std::map<size_t, lxw_format*> formats;
  auto format_of = [&](size_t index) -> lxw_format* {
    if (index >= sheet.look_count) Fail("a cell has no look");
    auto found = formats.find(index);
    if (found != formats.end()) return found->second;
    const KanaruXlsxLook& look = sheet.looks[index];
    lxw_format* format = new_format();
    if (!format) format = workbook_add_format(workbook);
    if (format) {
      if (look.number_format && *look.number_format) format_set_num_format(format, look.number_format);
      if (look.has_fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, Color(look.fill));
      }
      if (const uint8_t style = BorderStyle(look.border); style != LXW_BORDER_NONE) {
        format_set_border(format, style);
        if (look.has_border_color) format_set_border_color(format, Color(look.border_color));
      }
    }
    return formats[index] = format;
  };

  lxw_format* column_format = new_format();
  int next = 1;
  for (size_t k = 0; k < sheet.width_count; ++k) {
    const int col = sheet.width_columns[k];
    if (column_format && col > next)
      worksheet_set_column(worksheet, static_cast<lxw_col_t>(next - 1), static_cast<lxw_col_t>(col - 2),
                           LXW_DEF_COL_WIDTH, column_format);
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), sheet.widths[k],
                         column_format);
    next = col + 1;
  }
  if (column_format && next - 1 <= kLastColumn)
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(next - 1), kLastColumn, LXW_DEF_COL_WIDTH, column_format);

  for (size_t k = 0; k < sheet.cell_count; ++k) {
    const KanaruXlsxCell& cell = sheet.cells[k];
    const auto row = static_cast<lxw_row_t>(cell.row - 1);
    const auto col = static_cast<lxw_col_t>(cell.col - 1);
    lxw_format* format = format_of(cell.look);
    lxw_error error = LXW_NO_ERROR;
    switch (cell.kind) {
      case KANARU_XLSX_FORMULA:
        error = cell.has_value ? worksheet_write_formula_num(worksheet, row, col, cell.text, format, cell.number)
                               : worksheet_write_formula(worksheet, row, col, cell.text, format);
        break;
      case KANARU_XLSX_NUMBER:
        error = worksheet_write_number(worksheet, row, col, cell.number, format);
        break;
      case KANARU_XLSX_TEXT:
        error = worksheet_write_string(worksheet, row, col, cell.text, format);
        break;
      default:
        if (format) error = worksheet_write_blank(worksheet, row, col, format);
        break;
    }
    if (error != LXW_NO_ERROR) Fail(std::string("a cell cannot be written: ") + lxw_strerror(error));
  }

  worksheet_set_paper(worksheet, 9);  // A4
  if (sheet.landscape)
    worksheet_set_landscape(worksheet);
  else
    worksheet_set_portrait(worksheet);
  if (sheet.center_header && *sheet.center_header)
    worksheet_set_header(worksheet, (std::string("&C") + sheet.center_header).c_str());
  if (sheet.fitted)
    worksheet_fit_to_pages(worksheet, static_cast<uint16_t>(sheet.fit_wide), static_cast<uint16_t>(sheet.fit_tall));
  if (sheet.title_rows[0] > 0 &&
      worksheet_repeat_rows(worksheet, static_cast<lxw_row_t>(sheet.title_rows[0] - 1),
                            static_cast<lxw_row_t>(sheet.title_rows[1] - 1)) != LXW_NO_ERROR)
    Fail("the print title rows cannot be set");
  if (sheet.title_cols[0] > 0 &&
      worksheet_repeat_columns(worksheet, static_cast<lxw_col_t>(sheet.title_cols[0] - 1),
                               static_cast<lxw_col_t>(sheet.title_cols[1] - 1)) != LXW_NO_ERROR)
    Fail("the print title columns cannot be set");
  if (sheet.page_break_count > 0) {
    // Each break stands below the row before the one that starts a page; the list ends with 0.
    std::vector<lxw_row_t> breaks;
    for (size_t k = 0; k < sheet.page_break_count; ++k)
      if (sheet.page_break_rows[k] > 1) breaks.push_back(static_cast<lxw_row_t>(sheet.page_break_rows[k] - 1));
    breaks.push_back(0);
    if (breaks.size() > 1 && worksheet_set_h_pagebreaks(worksheet, breaks.data()) != LXW_NO_ERROR)
      Fail("the page breaks cannot be set");
  }
  worksheet_set_selection(worksheet, static_cast<lxw_row_t>(sheet.selection_row - 1),
                          static_cast<lxw_col_t>(sheet.selection_col - 1),
                          static_cast<lxw_row_t>(sheet.selection_row - 1),
                          static_cast<lxw_col_t>(sheet.selection_col - 1));
  for (size_t k = 0; k < sheet.chart_count; ++k) AddChart(workbook, worksheet, sheet.charts[k]);
  if (active) worksheet_activate(worksheet);
}

int Report(int code, const char* text, char* error, size_t error_size) {
  if (error && error_size > 0) std::snprintf(error, error_size, "%s", text);
  return code;
}

}  // namespace

extern "C" int KanaruXlsxWrite(const KanaruXlsxBook* book, const char* path, const char* temp_folder, char* error,
                               size_t error_size) {
  if (!book || !path || book->sheet_count == 0) return Report(KANARU_XLSX_FAILED, "the workbook has no sheet", error, error_size);
  lxw_workbook_options options{};
  std::string folder = temp_folder ? temp_folder : "";
  options.tmpdir = folder.empty() ? nullptr : folder.data();
  lxw_workbook* workbook = workbook_new_opt(path, &options);
  if (!workbook) return Report(KANARU_XLSX_NOT_WRITTEN, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED), error, error_size);
  try {
    SetDefaultFont(workbook, *book);
    for (size_t k = 0; k < book->sheet_count; ++k) WriteSheet(workbook, book->sheets[k], k == book->active);
  } catch (const Failure& failure) {
    workbook_close(workbook);
    return Report(failure.code, failure.what(), error, error_size);
  } catch (const std::exception& failure) {
    workbook_close(workbook);
    return Report(KANARU_XLSX_FAILED, failure.what(), error, error_size);
  } catch (...) {
    workbook_close(workbook);
    return Report(KANARU_XLSX_FAILED, "the workbook cannot be written", error, error_size);
  }
  if (const lxw_error failed = workbook_close(workbook); failed != LXW_NO_ERROR)
    return Report(KANARU_XLSX_NOT_WRITTEN, lxw_strerror(failed), error, error_size);
  return Report(KANARU_XLSX_DONE, "", error, error_size);
}
