// The export grid's operations over its cells: the clipboard text, the CSV file read and write and
// the row moves. Each returns its result code; a failure the user must see goes to the notifier as
// an error box, only when the settings' ShowErrDlg is true. Failures of the file itself (no right
// to read or write, a full disk, a text that is not Shift_JIS) throw std::system_error and reach
// the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form.h"
#include "export/core/grid_cells.h"
#include "export/core/xls_grid_settings.h"
#include "engine/tstring_list_ex.h"

namespace kanaru {

enum class CopyClipboardResult : std::int32_t { Copied = 1, NoData = 2, TooLarge = -3 };
enum class CommaTextResult : std::int32_t { Done = 0, NoFileName = -1 };
enum class MoveResult : std::int32_t { Moved = 0, AtEnd = -1 };

// The largest clipboard text, in Shift_JIS (CP932) bytes.
inline constexpr std::uint64_t kClipboardByteLimit = 2'047'999'999;

// Length of a UTF-8 text in CP932 bytes; a character without a CP932 form counts as one byte, as
// the "?" that replaces it.
std::uint64_t Cp932Length(std::string_view utf8);

struct ClipboardText {
  CopyClipboardResult result;
  // UTF-8. NoData: empty, and the clipboard must be left as it is. TooLarge: the text built before
  // the stop, which still goes to the clipboard.
  std::string text;
};

// Rows from 0 (ColumnName) or from 1, each cell from column StartData on trimmed and followed by a
// tab, each row by CR LF. Before a cell is added, its CP932 length plus that of the text so far is
// compared with the limit; above it the copy stops (TooLarge, msg::kGridCopyTooLarge once).
// Fewer than one data row: NoData, msg::kGridNoData.
ClipboardText BuildClipboardText(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                                 std::uint64_t limit = kClipboardByteLimit);

// A cell as a CSV field: trimmed; enclosed in double quotes, inner ones doubled, when it holds a
// comma or a double quote. A text that a spreadsheet program would take as a formula (it begins
// with "=", "+", "-" or "@", after any apostrophes, and is more than that one character and no
// number: "=1+1", "@SUM(A1)", but not "-1,234" or "-") gets one apostrophe before it, the
// spreadsheet programs' mark of a text, and the double quotes: "'=1+1". CsvCellText takes the
// apostrophe off again, so that the grid reads back what it wrote.
std::string CsvField(std::string_view cell);
// A CSV value as the cell's text: trimmed, and one apostrophe taken off a value that CsvField marked
// (apostrophes before "=", "+", "-" or "@").
std::string CsvCellText(std::string_view value);
// The data cells (from FixedRows and FixedCols on) as CSV: fields separated by ",", every row
// ended by CR LF. UTF-8.
std::string CsvText(const GridCells& grid);
// Places CSV values row by row into the data cells as CsvCellText, W = ColCount - FixedCols to a row.
// extendRows: RowCount becomes FixedRows + (number of values div W) first, so a trailing
// incomplete row is not shown; otherwise values below the last row are dropped. Cells that get no
// value keep their text. A grid without data columns takes nothing.
void PlaceCsvValues(GridCells& grid, const std::vector<std::string>& values, bool extendRows);

// The clipboard's plain text (UTF-8): the system clipboard (windows/desktop_spreadsheet.h).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// The clipboard copy (CopyClipboard): BuildClipboardText, and its text onto the clipboard unless
// there are no data rows.
CopyClipboardResult CopyClipboard(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                                  Clipboard& clipboard, std::uint64_t limit = kClipboardByteLimit);

// Reads CSVFileName (CP932) into the data cells. No file name, or no such file: NoFileName
// (msg::kGridNoCsvFile), grid unchanged.
CommaTextResult GetCommaText(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier);
// Writes the data cells to CSVFileName in CP932, replacing the file whole. No file name:
// NoFileName (msg::kGridNoCsvFile), nothing written. A cell without a CP932 form throws before
// anything is written.
CommaTextResult SetCommaText(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier);

// Swaps the current row with the one above and makes that one current. Refused on a title row or
// the first data row (msg::kGridTopRow); refused without a message when no row is current.
MoveResult MoveUp(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier);
// Swaps the current row with the one below and makes that one current. Refused on the last row
// (msg::kGridBottomRow); refused without a message when no data row is current.
MoveResult MoveDown(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier);

}  // namespace kanaru
