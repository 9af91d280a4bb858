// The export string grid. Cells are addressed (col, row) from (0, 0) with one fixed row and one
// fixed column: row 0 holds the column titles, column 0 the row labels. The fixed row and column
// stay in place while the data scrolls: row 0 is the table's horizontal header, column 0 its
// vertical header, and data cell (col, row) is the table item (row - 1, col - 1). The corner cell
// (0, 0) keeps its text but shows nothing. Data cells are not editable and are painted with their
// text flush right, 2 pixels below the cell's top edge.
//
// The grid hands its contents to other programs: tab-separated text on the clipboard and CSV files
// (CP932). The operations return the component's result codes and report their failures through a
// notifier as error boxes, only when ShowErrDlg is on; the StartRow/StartCol check reports always.
// Failures of a CSV file itself (no right to read or write, a full disk, bytes that are not
// Shift_JIS) throw std::system_error to the caller.
#pragma once

#include <QFont>
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <memory>

#include "engine/form.h"
#include "export/core/spreadsheet_program.h"
#include "export/core/grid_cells.h"
#include "export/core/grid_export.h"
#include "export/core/xls_grid_settings.h"

class TXlsStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  // A new grid: 5 columns, 5 rows, and the export properties of XlsGridSettings (title row
  // exported, messages shown, StartRow and StartCol 1, no fills or borders, portrait) with the
  // application's default font as CellFont in the window text colour.
  explicit TXlsStringGrid(QWidget* parent = nullptr);
  ~TXlsStringGrid() override;

  // Counts include the fixed row and column (at least 1 each).
  int ColCount() const { return columnCount() + 1; }
  void SetColCount(int count);
  int RowCount() const { return rowCount() + 1; }
  void SetRowCount(int count);
  int FixedCols() const { return 1; }
  int FixedRows() const { return 1; }

  // Text of a cell; "" outside the grid. Setting a cell outside the grid does nothing.
  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);

  // Sizes in pixels; a column width of -1 hides the column.
  void SetColWidth(int col, int width);
  int ColWidth(int col) const;
  void SetRowHeight(int row, int height);
  int RowHeight(int row) const;

  // The row of the current cell in grid numbering, FixedRows() or more. Until a cell is made
  // current (a new grid) it is the first data row; -1 only when the grid has no data rows.
  int Row() const;
  // Makes `row` (a data row) current, keeping the current column (the first data column when
  // there is none). Other rows are ignored.
  void SetRow(int row);

  // The cells as the export operations see them (texts in UTF-8), for the spreadsheet export.
  kanaru::GridCells& Cells() { return *cells_; }
  const kanaru::GridCells& Cells() const { return *cells_; }

  // Export properties. Texts are as given; CSVFileName is a path in this system's file names.
  const kanaru::XlsGridSettings& Settings() const { return settings_; }
  // Takes every export property of `settings` at once (CellFont is separate).
  void SetSettings(const kanaru::XlsGridSettings& settings) { settings_ = settings; }

  bool ColumnName() const { return settings_.ColumnName; }
  void SetColumnName(bool on) { settings_.ColumnName = on; }
  bool ShowErrDlg() const { return settings_.ShowErrDlg; }
  void SetShowErrDlg(bool on) { settings_.ShowErrDlg = on; }
  std::uint16_t StartData() const { return settings_.StartData; }
  void SetStartData(std::uint16_t col) { settings_.StartData = col; }
  // Spreadsheet row and column (from 1) of an export's top-left cell. 0 leaves the property as it
  // is and shows the error box "1以上の整数を入力してください。" whatever ShowErrDlg says.
  std::uint16_t StartRow() const { return settings_.StartRow(); }
  void SetStartRow(std::uint16_t row);
  std::uint16_t StartCol() const { return settings_.StartCol(); }
  void SetStartCol(std::uint16_t col);
  bool AutoFit() const { return settings_.AutoFit; }
  void SetAutoFit(bool on) { settings_.AutoFit = on; }
  QString SheetName() const;
  void SetSheetName(const QString& name);
  kanaru::TColor CellColor() const { return settings_.CellColor; }
  void SetCellColor(kanaru::TColor color) { settings_.CellColor = color; }
  kanaru::TColor CellTitleColor() const { return settings_.CellTitleColor; }
  void SetCellTitleColor(kanaru::TColor color) { settings_.CellTitleColor = color; }
  kanaru::TCellBorderWeight CellBorderWeight() const { return settings_.CellBorderWeight; }
  void SetCellBorderWeight(kanaru::TCellBorderWeight weight) { settings_.CellBorderWeight = weight; }
  kanaru::TColor CellBorderColor() const { return settings_.CellBorderColor; }
  void SetCellBorderColor(kanaru::TColor color) { settings_.CellBorderColor = color; }
  kanaru::TPageOrientation PageOrientation() const { return settings_.PageOrientation; }
  void SetPageOrientation(kanaru::TPageOrientation orientation) { settings_.PageOrientation = orientation; }
  QString CSVFileName() const;
  void SetCSVFileName(const QString& path);
  bool ExtendRows() const { return settings_.ExtendRows; }
  void SetExtendRows(bool on) { settings_.ExtendRows = on; }

  // The sheet font of an export, owned by the grid. Its family is the name as given (a Windows
  // name such as "ＭＳ Ｐゴシック" stays so); RenderingFont gives the font to draw with.
  const QFont& CellFont() const { return cell_font_; }
  // Copies the font's attributes into the owned font; nullptr is ignored.
  void SetCellFont(const QFont* font);
  // The font's colour (a QFont has none); clWindowText in a new grid.
  kanaru::TColor CellFontColor() const { return cell_font_color_; }
  void SetCellFontColor(kanaru::TColor color) { cell_font_color_ = color; }
  // CellFont and its colour in plain data: Height is minus the pixel size (a font given in points
  // counts 96 pixels to the inch, rounded to the nearest pixel), 0 when the font has no size.
  kanaru::CellFontSpec CellFontSpec() const;
  void SetCellFontSpec(const kanaru::CellFontSpec& fontSpec);

  // The export properties the main window's payment grid sgPayment is given: StartRow 7, pale
  // yellow fill, silver title row, thin black borders, landscape, and CellFont "ＭＳ Ｐゴシック" of
  // 12 pixels in the window text colour.
  void LoadPaymentGridProperties();

  // The operations. Result codes: CopyClipboard 1 copied, 2 no data rows, -3 text too large;
  // GetCommaText/SetCommaText 0 done, -1 no file name (or, reading, no such file); MoveUp/MoveDown
  // 0 moved, -1 at the first data row / last row. Messages go to the grid's notifier, or to
  // `notifier` where one is passed.
  //
  // CopyClipboard puts the rows (from row 0 with ColumnName, else from row 1) as plain text on the
  // application clipboard: each cell from column StartData on trimmed and followed by a tab, each
  // row ended by CR LF. The text's length is measured in Shift_JIS bytes against `limit`; past it
  // the text built so far still goes to the clipboard. Without data rows the clipboard is left
  // as it is.
  int CopyClipboard();
  int CopyClipboard(kanaru::Notifier& notifier, std::uint64_t limit = kanaru::kClipboardByteLimit);
  // CopyExcel puts the grid into a new workbook formatted by the export properties and opens it
  // with the desktop's spreadsheet program; the clipboard is left as it is. Result codes: 1
  // exported, 2 no data rows, -1 the desktop has no spreadsheet program, -2 the workbook could not
  // be made, written or opened, -3 the table's text would pass the clipboard's limit. Without a
  // program, the program's own (DesktopSpreadsheet) serves.
  int CopyExcel();
  int CopyExcel(kanaru::Notifier& notifier, kanaru::SpreadsheetProgram& program);
  // Reads CSVFileName (Shift_JIS) into the data cells; with ExtendRows the rows become the
  // complete rows read.
  int GetCommaText();
  int GetCommaText(kanaru::Notifier& notifier);
  // Writes the data cells to CSVFileName in Shift_JIS, replacing the file whole.
  int SetCommaText();
  int SetCommaText(kanaru::Notifier& notifier);
  // Swap the current row with its neighbour; the current cell moves with the row.
  int MoveUp();
  int MoveUp(kanaru::Notifier& notifier);
  int MoveDown();
  int MoveDown(kanaru::Notifier& notifier);

  // The grid's notifier; nullptr (as at the start) restores error boxes with an OK button,
  // captioned with the application's name, over the grid's window.
  void SetNotifier(kanaru::Notifier* notifier);
  kanaru::Notifier& Messages();

  // `font` with the Windows Japanese font names ("ＭＳ Ｐゴシック", "ＭＳ ゴシック", ...) replaced
  // by the installed IPA fonts of the same kind (IPAPGothic, else IPAGothic; IPAGothic for the
  // fixed-pitch ones). Other fonts are returned unchanged.
  static QFont RenderingFont(const QFont& font);

 private:
  class CellAdapter;

  QTableWidgetItem* HeaderItem(Qt::Orientation orientation, int section) const;

  QString corner_;
  int label_width_ = 64;
  kanaru::XlsGridSettings settings_;
  QFont cell_font_;
  kanaru::TColor cell_font_color_ = kanaru::clWindowText;
  std::unique_ptr<kanaru::GridCells> cells_;
  std::unique_ptr<kanaru::Notifier> box_notifier_;
  kanaru::Notifier* notifier_ = nullptr;
};
