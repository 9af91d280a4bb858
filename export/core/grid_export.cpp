#include "export/core/grid_export.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/cp932.h"
#include "engine/messages.h"
#include "settings/whole_file.h"
#include "export/core/csv_file.h"
#include "export/core/sheet_values.h"

namespace kanaru {

namespace {

void Report(const XlsGridSettings& settings, Notifier& notifier, std::string_view text) {
  if (settings.ShowErrDlg) notifier.Error(text);
}

// Bytes in the UTF-8 sequence that starts with the lead byte; 1 for a stray byte.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF8) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::uint64_t Cp932Length(std::string_view utf8) {
  if (const auto bytes = ToCp932(utf8)) return bytes->size();
  std::uint64_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++length;
      ++i;
      continue;
    }
    const std::size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const auto bytes = ToCp932(utf8.substr(i, n));
    length += bytes ? bytes->size() : 1;
    i += n;
  }
  return length;
}

ClipboardText BuildClipboardText(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                                 std::uint64_t limit) {
  if (grid.RowCount() - grid.FixedRows() < 1) {
    Report(settings, notifier, msg::kGridNoData);
    return {CopyClipboardResult::NoData, {}};
  }
  ClipboardText out{CopyClipboardResult::Copied, {}};
  std::uint64_t length = 0;
  for (int r = settings.ColumnName ? 0 : 1; r < grid.RowCount(); ++r) {
    for (int c = settings.StartData; c < grid.ColCount(); ++c) {
      const std::string cell = TrimCell(grid.Cell(c, r));
      const std::uint64_t cell_length = Cp932Length(cell);
      if (cell_length + length > limit) {
        Report(settings, notifier, msg::kGridCopyTooLarge);
        out.result = CopyClipboardResult::TooLarge;
        return out;
      }
      out.text += cell;
      out.text += '\t';
      length += cell_length + 1;
    }
    out.text += "\r\n";
    length += 2;
  }
  return out;
}

CopyClipboardResult CopyClipboard(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier,
                                  Clipboard& clipboard, std::uint64_t limit) {
  const ClipboardText out = BuildClipboardText(grid, settings, notifier, limit);
  if (out.result != CopyClipboardResult::NoData) clipboard.SetText(out.text);
  return out.result;
}

namespace {

// The characters that make a spreadsheet program read a text as a formula.
constexpr std::string_view kFormulaStarts = "=+-@";

// True when the text is apostrophes (none or more) followed by a formula's first character.
bool MarkedOrFormulaStart(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos && kFormulaStarts.find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view cell) {
  std::string text = TrimCell(cell);
  const bool mark = text.size() > 1 && MarkedOrFormulaStart(text) && !ReadTypedNumber(text);
  if (mark) text.insert(0, 1, '\'');
  if (!mark && text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  quoted += '"';
  return quoted;
}

std::string CsvCellText(std::string_view value) {
  std::string text = TrimCell(value);
  if (text.starts_with('\'') && MarkedOrFormulaStart(text)) text.erase(0, 1);
  return text;
}

std::string CsvText(const GridCells& grid) {
  std::string text;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
      text += CsvField(grid.Cell(c, r));
      text += c + 1 < grid.ColCount() ? "," : "\r\n";
    }
  }
  return text;
}

void PlaceCsvValues(GridCells& grid, const std::vector<std::string>& values, bool extendRows) {
  const int width = grid.ColCount() - grid.FixedCols();
  if (width < 1) return;
  const std::size_t w = static_cast<std::size_t>(width);
  if (extendRows) {
    const std::size_t rows = std::min<std::size_t>(values.size() / w, INT_MAX - grid.FixedRows());
    grid.SetRowCount(grid.FixedRows() + static_cast<int>(rows));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t row = static_cast<std::size_t>(grid.FixedRows()) + i / w;
    if (row >= static_cast<std::size_t>(grid.RowCount())) break;
    grid.SetCell(grid.FixedCols() + static_cast<int>(i % w), static_cast<int>(row), CsvCellText(values[i]));
  }
}

CommaTextResult GetCommaText(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier) {
  std::error_code ec;
  if (settings.CSVFileName.empty() || !std::filesystem::is_regular_file(settings.CSVFileName, ec)) {
    Report(settings, notifier, msg::kGridNoCsvFile);
    return CommaTextResult::NoFileName;
  }
  PlaceCsvValues(grid, ReadCsvFile(settings.CSVFileName), settings.ExtendRows);
  return CommaTextResult::Done;
}

CommaTextResult SetCommaText(const GridCells& grid, const XlsGridSettings& settings, Notifier& notifier) {
  if (settings.CSVFileName.empty()) {
    Report(settings, notifier, msg::kGridNoCsvFile);
    return CommaTextResult::NoFileName;
  }
  const auto bytes = ToCp932(CsvText(grid));
  if (!bytes) throw std::system_error(EILSEQ, std::generic_category(), settings.CSVFileName);
  WriteFileReplacing(settings.CSVFileName, *bytes);
  return CommaTextResult::Done;
}

MoveResult MoveUp(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier) {
  const int row = grid.Row();
  if (row < 0 || row >= grid.RowCount()) return MoveResult::AtEnd;
  if (row == 0 || row <= grid.FixedRows()) {
    Report(settings, notifier, msg::kGridTopRow);
    return MoveResult::AtEnd;
  }
  grid.SwapRows(row, row - 1);
  grid.SetRow(row - 1);
  return MoveResult::Moved;
}

MoveResult MoveDown(GridCells& grid, const XlsGridSettings& settings, Notifier& notifier) {
  const int row = grid.Row();
  if (row < 0 || row < grid.FixedRows() || row >= grid.RowCount()) return MoveResult::AtEnd;
  if (row + 1 >= grid.RowCount()) {
    Report(settings, notifier, msg::kGridBottomRow);
    return MoveResult::AtEnd;
  }
  grid.SwapRows(row, row + 1);
  grid.SetRow(row + 1);
  return MoveResult::Moved;
}

}  // namespace kanaru
