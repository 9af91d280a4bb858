#include "export/core/copy_excel.h"

#include <cstdlib>

#include "engine/messages.h"
#include "export/core/sheet_values.h"

namespace kanaru {

std::string RangeAddress(int row, int col, int row_extent, int col_extent) {
  return ColumnLetters(col) + std::to_string(row) + ":" + ColumnLetters(col + col_extent) +
         std::to_string(row + row_extent);
}

bool NameIsFree(const Application& application, std::string_view name) {
  bool free = true;
  const std::int32_t count = application.Workbooks().Count();
  for (std::int32_t i = 1; i <= count; ++i)
    if (application.Workbooks().Item(i).Name() == name) free = false;
  return free;
}

void DiscardWorkbook(Application& application, bool created) {
  application.SetDisplayAlerts(false);
  if (created)
    application.Quit();
  else
    application.ActiveWorkbook().Close();
}

std::int32_t FontPointSize(const CellFontSpec& font) {
  // The pixel height at 96 dots per inch, as a whole number of points rounded half away from zero.
  const int pixels = -font.Height;
  const int scaled = pixels * 72;
  return (scaled >= 0 ? scaled + 48 : scaled - 48) / 96;
}

void SetSheetFont(Worksheet& sheet, const CellFontSpec& font) {
  Font cells = sheet.Cells().Font();
  cells.SetSize(FontPointSize(font));
  cells.SetName(font.Name);
  cells.SetColor(font.Color);
  if (font.Bold) cells.SetBold(true);
  if (font.Italic) cells.SetItalic(true);
  if (font.Underline) cells.SetUnderline(2);
  if (font.StrikeOut) cells.SetStrikethrough(true);
}

std::string NameSheet(Application& application, std::string_view name) {
  if (name.empty()) return {};
  std::string candidate(name);
  for (int k = 1; !NameIsFree(application, candidate);) candidate += "(" + std::to_string(++k) + ")";
  Worksheet sheet = application.ActiveSheet();
  sheet.SetName(candidate);
  sheet.PageSetup().SetCenterHeader("&A");
  return candidate;
}

void FormatBlock(Worksheet& sheet, const XlsGridSettings& settings, int row, int col, int row_extent, int col_extent) {
  const std::string block = RangeAddress(row, col, row_extent, col_extent);
  const bool borders = settings.CellBorderWeight != TCellBorderWeight::bwNone;
  if (borders) sheet.Range(block).Borders().SetWeight(static_cast<std::int32_t>(settings.CellBorderWeight));
  if (settings.CellColor != clNone) sheet.Range(block).Interior().SetColor(settings.CellColor);
  if (settings.CellTitleColor != clNone && settings.ColumnName)
    sheet.Range(RangeAddress(row, col, 0, col_extent)).Interior().SetColor(settings.CellTitleColor);
  if (borders) sheet.Range(block).Borders().SetColor(settings.CellBorderColor);
}

void FormatSheet(Application& application, const XlsGridSettings& settings, const CellFontSpec& font, int col_extent,
                 int row_extent) {
  const int row = settings.StartRow(), col = settings.StartCol();
  Worksheet sheet = application.ActiveSheet();
  sheet.Cells(row, col).PasteSpecial();
  FormatBlock(sheet, settings, row, col, row_extent, col_extent);
  SetSheetFont(sheet, font);
  NameSheet(application, settings.SheetName);
  if (settings.AutoFit) sheet.Cells().EntireColumn().AutoFit();
  sheet.Cells(row, col).Select();
}

std::int32_t PageOrientationCode(const XlsGridSettings& settings) {
  return settings.PageOrientation == TPageOrientation::xlLandscape ? 2 : 1;
}

ExportResult RunSheetExport(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                            AutomationHost& host, Clipboard& clipboard,
                            const std::function<void(Application&)>& format, std::uint64_t clipboard_limit,
                            const std::function<void(Application&)>& more) {
  if (grid.RowCount() - grid.FixedRows() < 1) {
    if (settings.ShowErrDlg) notifier.Error(msg::kGridNoData);
    return ExportResult::NoData;
  }
  bool created = false;
  AutomationServer* server = host.GetActiveObject();
  if (!server) {
    server = host.CreateInstance();
    if (!server) {
      notifier.ErrorWithDetail(msg::kExcelNotStarted, host.StartFailure());
      return ExportResult::NotStarted;
    }
    created = true;
  }
  Application application(*server);
  try {
    application.Workbooks().Add();
    const CopyClipboardResult copied = CopyClipboard(grid, settings, notifier, clipboard, clipboard_limit);
    if (copied != CopyClipboardResult::Copied) {
      DiscardWorkbook(application, created);
      return static_cast<ExportResult>(copied);
    }
    format(application);
    application.ActiveSheet().PageSetup().SetOrientation(PageOrientationCode(settings));
    if (more) more(application);
    application.SetVisible(true);
    if (!created) application.SetWindowState(1);
    return ExportResult::Exported;
  } catch (const std::exception& error) {
    // The cause is told when it is the application's own account of the failure.
    const bool told = dynamic_cast<const AutomationError*>(&error) != nullptr;
    if (settings.ShowErrDlg) notifier.ErrorWithDetail(msg::kOleError, told ? error.what() : "");
    DiscardWorkbook(application, created);
    return ExportResult::AutomationFailed;
  }
}

ExportResult CopyExcel(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font,
                       Notifier& notifier, AutomationHost& host, Clipboard& clipboard, std::uint64_t clipboard_limit) {
  const int rows = settings.ColumnName ? grid.RowCount() : grid.RowCount() - 1;
  return RunSheetExport(
      grid, settings, notifier, host, clipboard,
      [&](Application& application) {
        FormatSheet(application, settings, font, grid.ColCount() - 1, rows - 1);
      },
      clipboard_limit);
}

}  // namespace kanaru
