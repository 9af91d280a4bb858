// The spreadsheet application of this platform: workbooks held in memory and, when the application
// is made visible, written as .xlsx files (libxlsxwriter), each into a new folder under the
// system's temporary directory, and opened with the desktop's spreadsheet program.
//
// What the spreadsheet program would do with the values is done here, in the file: a text that
// reads as a number is stored as that number (money texts with a thousands separator), an R1C1
// formula is stored in A1 form with its computed value, PasteSpecial places the clipboard's
// tab-separated text cell by cell, and AutoFit sets column widths from the widest shown text.
// Paper is A4. Charts are the file's own charts over ranges of their sheet. The workbook's default
// font (the "Normal" style's, in which the spreadsheet program measures column widths) is the font
// of its first sheet, and AutoFit measures in it. Writing a workbook first removes the program's
// own workbook folders of earlier days (RemoveOldWorkbookFolders).
//
// The members called on it are those of automation.h; what it does not serve (a font or a fill
// on a whole column, AutoFit on a range that is not whole columns) is a failed call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "export/core/automation.h"
#include "export/core/grid_export.h"
#include "export/core/sheet_values.h"
#include "export/core/xls_grid_settings.h"

struct lxw_workbook;

namespace kanaru {

// The desktop's program for .xlsx workbooks.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // True when the desktop has a program registered to open .xlsx workbooks.
  virtual bool CanOpenWorkbooks() = 0;
  // Opens the file with it; false when that failed, with the opener's own account of the failure
  // in `error` (its error output, its exit status), or "" when it gave none.
  virtual bool Open(const std::filesystem::path& file, std::string& error) = 0;
};

// The folders of the workbooks under the temporary directory: "kanaru-" and six letters or digits.
inline constexpr std::string_view kWorkbookFolderPrefix = "kanaru-";

// Removes the workbook folders under `root` (kWorkbookFolderPrefix and six letters or digits, real
// folders owned by this user, never symbolic links) last changed more than `max_age_seconds` ago,
// with what they hold. Anything that cannot be removed is left.
void RemoveOldWorkbookFolders(const std::filesystem::path& root, long max_age_seconds);
inline constexpr long kWorkbookFolderLifetime = 24 * 60 * 60;

class XlsxApplication : public AutomationServer {
 public:
  struct Cell {
    // Empty, a number, a text or a boolean.
    std::variant<std::monostate, double, std::string, bool> value;
    std::string formula;        // A1 form with its "=", or empty
    std::string number_format;  // "" = General
    std::optional<TColor> fill;
    std::int32_t border_weight = 0;  // 0 none, 1 hairline, 2 thin, 3 medium, 4 thick
    std::optional<TColor> border_color;
  };
  struct SheetFont {
    std::string name;
    std::int32_t size = 0;  // points; 0 = the file's default
    std::optional<TColor> color;
    bool bold = false, italic = false, strikethrough = false;
    std::int32_t underline = 0;
    bool set = false;  // any member set
  };
  struct ChartSeries {
    std::string name;  // "" = the file's default (Series1, ...)
    std::optional<CellRect> values, categories;
  };
  struct ChartAxis {
    bool has_title = false;
    std::string title;
    std::string number_format;  // of the tick labels; "" = General
  };
  struct Chart {
    int row = 1, col = 1;          // the cell at its top-left corner
    double width = 0, height = 0;  // points
    std::int32_t type = xlColumnClustered;
    bool has_title = false;
    std::string title;
    std::int32_t legend = xlLegendPositionRight;
    ChartAxis categories, values;  // Axes(xlCategory), Axes(xlValue)
    std::vector<ChartSeries> series;
  };
  struct Sheet {
    std::string name;  // "" keeps the default name
    std::map<std::pair<int, int>, Cell> cells;  // by (row, column) from 1
    SheetFont font;
    std::map<int, double> widths;  // column -> width in characters of the sheet's font, set by AutoFit
    std::int32_t orientation = 1;
    std::string center_header;
    // Fitted to pages (Zoom := False): so many pages across and down, 0 for as many as needed.
    bool fit_to_pages = false;
    std::int32_t fit_wide = 1, fit_tall = 1;
    // Print titles: the rows, and the columns, repeated on every page (first and last, from 1).
    std::optional<std::pair<int, int>> title_rows, title_cols;
    std::pair<int, int> selection{1, 1};
    std::vector<Chart> charts;  // ChartObjects(1), ...
  };
  struct Workbook {
    std::string name;  // Book1, Book2, ... in the order added
    Sheet sheet;                 // the first sheet
    std::vector<Sheet> added;    // the sheets added after it (Worksheets → Add), in order
    std::int32_t active = 1;     // the active sheet, from 1
    std::filesystem::path file;  // once written
  };

  XlsxApplication(FileOpener& opener, Clipboard& clipboard, std::filesystem::path temp_root);

  void WorkbooksAdd() override;
  std::int32_t WorkbooksCount() override;
  std::string WorkbookName(std::int32_t index) override;
  void ActiveWorkbookClose() override;
  void SetApplication(ApplicationProperty property, const AutomationValue& value) override;
  void Quit() override;
  void SetSheet(const SheetObject& object, SheetProperty property, const AutomationValue& value) override;
  void CallSheet(const SheetObject& object, SheetMethod method) override;
  void WorksheetsAdd() override;
  void WorksheetActivate(std::int32_t index) override;
  std::int32_t WorksheetsCount() override;
  void WorksheetDelete(std::int32_t index) override;
  std::int32_t ChartObjectsAdd(const SheetObject& at, double width, double height) override;
  std::int32_t ChartNewSeries(std::int32_t chart) override;
  void SetChart(const ChartObject& object, ChartProperty property, const AutomationValue& value) override;
  void SetChartSource(const ChartObject& series, ChartSource source, const SheetObject& range) override;

  // A workbook's sheet by index from 1 (the first sheet, then the added ones).
  static const Sheet& SheetOf(const Workbook& book, std::int32_t index);

  bool HasQuit() const { return quit_; }
  bool DisplayAlerts() const { return display_alerts_; }
  bool Visible() const { return visible_; }
  std::optional<std::int32_t> WindowState() const { return window_state_; }
  // The open workbooks, the active one last.
  const std::vector<Workbook>& Workbooks() const { return books_; }

  // The value a cell shows in its number format ("" for an empty cell), formulas computed.
  std::string ShownText(const Sheet& sheet, int row, int col) const;
  // A formula's value over the sheet: SUM of references and ranges, or one reference; nullopt for
  // any other formula.
  std::optional<double> FormulaValue(const Sheet& sheet, const std::string& formula, int depth = 0) const;

 private:
  Workbook& Active();
  Sheet& ActiveSheet();
  Chart& ChartOf(const ChartObject& object);
  // Cells of the object; whole rows or columns are refused.
  CellRect Bounded(const SheetObject& object) const;
  void SetCellText(Cell& cell, std::string_view text, int row, int col);
  void AutoFit(Sheet& sheet, const SheetObject& object);
  // Writes every workbook not written yet and opens it.
  void Show();
  void Write(Workbook& book);
  // `book_font`: the font of the workbook's first sheet, its default font.
  void WriteSheet(lxw_workbook* workbook, const Sheet& sheet, bool active, const SheetFont& book_font);

  FileOpener& opener_;
  Clipboard& clipboard_;
  std::filesystem::path temp_root_;
  std::vector<Workbook> books_;
  int added_ = 0;
  bool quit_ = false;
  bool display_alerts_ = true;
  bool visible_ = false;
  std::optional<std::int32_t> window_state_;
};

// The running application of the program: none until an export starts one, which then runs until
// it quits (a failed export that started it quits it). It can be started only when the desktop
// has a program for .xlsx workbooks.
class XlsxHost : public AutomationHost {
 public:
  // `temp_root`: where the workbooks' folders are made; empty for the system's temporary directory.
  XlsxHost(FileOpener& opener, Clipboard& clipboard, std::filesystem::path temp_root = {});
  ~XlsxHost() override;
  AutomationServer* GetActiveObject() override;
  AutomationServer* CreateInstance() override;
  std::string StartFailure() const override;
  // The running application, or nullptr.
  XlsxApplication* Running();

 private:
  FileOpener& opener_;
  Clipboard& clipboard_;
  std::filesystem::path temp_root_;
  std::unique_ptr<XlsxApplication> running_;
};

}  // namespace kanaru
