#include "export/core/copy_excel.h"

#include "engine/messages.h"
#include "export/core/sheet_values.h"

namespace kanaru {

std::string RangeAddress(int row, int col, int row_extent, int col_extent) {
  return ColumnLetters(col) + std::to_string(row) + ":" + ColumnLetters(col + col_extent) +
         std::to_string(row + row_extent);
}

bool NameIsFree(const std::vector<std::string>& books, std::string_view name) {
  for (const std::string& book : books)
    if (book == name) return false;
  return true;
}

std::int32_t FontPointSize(const CellFontSpec& font) {
  // The pixel height at 96 dots per inch, as a whole number of points rounded half away from zero.
  const int pixels = -font.Height;
  const int scaled = pixels * 72;
  return (scaled >= 0 ? scaled + 48 : scaled - 48) / 96;
}

void SetSheetFont(Sheet& sheet, const CellFontSpec& font) {
  SheetFont& cells = sheet.font;
  cells.size = FontPointSize(font);
  if (cells.size < 1 || cells.size > 409) throw WorkbookError("no font size " + std::to_string(cells.size));
  cells.name = font.Name;
  cells.color = font.Color;
  cells.bold = font.Bold;
  cells.italic = font.Italic;
  cells.underline = font.Underline;
  cells.strikethrough = font.StrikeOut;
  cells.set = true;
}

std::string NameSheet(Sheet& sheet, std::string_view name, const std::vector<std::string>& books) {
  if (name.empty()) return {};
  std::string candidate(name);
  for (int k = 1; !NameIsFree(books, candidate);) candidate += "(" + std::to_string(++k) + ")";
  if (const auto refusal = SheetNameRefusal(candidate)) throw WorkbookError(*refusal);
  sheet.name = candidate;
  sheet.page.center_header = "&A";
  return candidate;
}

void FormatBlock(Sheet& sheet, const XlsGridSettings& settings, int row, int col, int row_extent, int col_extent) {
  const CellRect block = Block(row, col, row_extent, col_extent);
  const bool borders = settings.CellBorderWeight != TCellBorderWeight::bwNone;
  if (borders) SetBorderWeight(sheet, block, static_cast<std::int32_t>(settings.CellBorderWeight));
  if (settings.CellColor != clNone) SetFill(sheet, block, settings.CellColor);
  if (settings.CellTitleColor != clNone && settings.ColumnName)
    SetFill(sheet, Block(row, col, 0, col_extent), settings.CellTitleColor);
  if (borders) SetBorderColor(sheet, block, settings.CellBorderColor);
}

bool Landscape(const XlsGridSettings& settings) { return settings.PageOrientation == TPageOrientation::xlLandscape; }

Sheet GridSheet(std::string_view table, const XlsGridSettings& settings, const CellFontSpec& font, int col_extent,
                int row_extent, const std::vector<std::string>& books) {
  const int row = settings.StartRow(), col = settings.StartCol();
  Sheet sheet;
  PlaceTabText(sheet, row, col, table);
  FormatBlock(sheet, settings, row, col, row_extent, col_extent);
  SetSheetFont(sheet, font);
  NameSheet(sheet, settings.SheetName, books);
  if (settings.AutoFit) AutoFitColumns(sheet);
  sheet.selection = {row, col};
  sheet.page.landscape = Landscape(settings);
  return sheet;
}

ExportResult RunSheetExport(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                            SpreadsheetProgram& program, const WorkbookBuilder& build, std::uint64_t clipboard_limit) {
  if (grid.RowCount() - grid.FixedRows() < 1) {
    if (settings.ShowErrDlg) notifier.Error(msg::kGridNoData);
    return ExportResult::NoData;
  }
  const bool started = !program.Running();
  if (!program.Start()) {
    notifier.ErrorWithDetail(msg::kExcelNotStarted, program.StartFailure());
    return ExportResult::NotStarted;
  }
  program.AddWorkbook();
  const ClipboardText table = BuildClipboardText(grid, settings, notifier, clipboard_limit);
  if (table.result != CopyClipboardResult::Copied) {
    program.Discard(started);
    return static_cast<ExportResult>(table.result);
  }
  try {
    program.Show(build(table.text, program.Workbooks()));
    return ExportResult::Exported;
  } catch (const std::exception& error) {
    // The cause is told when it is the workbook's own account of the failure.
    const bool told = dynamic_cast<const WorkbookError*>(&error) != nullptr;
    if (settings.ShowErrDlg) notifier.ErrorWithDetail(msg::kOleError, told ? error.what() : "");
    program.Discard(started);
    return ExportResult::Failed;
  }
}

ExportResult CopyExcel(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font,
                       Notifier& notifier, SpreadsheetProgram& program, std::uint64_t clipboard_limit) {
  const int rows = settings.ColumnName ? grid.RowCount() : grid.RowCount() - 1;
  return RunSheetExport(
      grid, settings, notifier, program,
      [&](const std::string& table, const std::vector<std::string>& books) {
        Workbook book;
        book.sheets.push_back(GridSheet(table, settings, font, grid.ColCount() - 1, rows - 1, books));
        return book;
      },
      clipboard_limit);
}

}  // namespace kanaru
