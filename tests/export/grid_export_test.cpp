#include "export/core/grid_export.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "settings/whole_file.h"
#include "tests/support/memory_grid_cells.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A title row and a label column, as on the main window.
MemoryGridCells OddCellsGrid() {
  return MemoryGridCells::FromRows({{"", "毎月(当初10年)", "ﾎﾞｰﾅｽ(当初10年)"},
                                    {"公庫", "", " 12,345 "},
                                    {"年金", "\t1,000\r\n", ""}},
                                   1, 1);
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kanaru-export-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(ClipboardText, TrimsCellsAndEndsEveryCellWithATab) {
  struct Case {
    const char* name;
    bool column_name;
    std::uint16_t start_data;
    std::string text;
  };
  const Case cases[] = {
      {"title row on", true, 0,
       "\t毎月(当初10年)\tﾎﾞｰﾅｽ(当初10年)\t\r\n公庫\t\t12,345\t\r\n年金\t1,000\t\t\r\n"},
      {"title row off", false, 0, "公庫\t\t12,345\t\r\n年金\t1,000\t\t\r\n"},
      {"from column 1", true, 1, "毎月(当初10年)\tﾎﾞｰﾅｽ(当初10年)\t\r\n\t12,345\t\r\n1,000\t\t\r\n"},
      {"StartData past the last column", true, 3, "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    XlsGridSettings settings;
    settings.ColumnName = c.column_name;
    settings.StartData = c.start_data;
    RecordingNotifier notifier;
    const ClipboardText out = BuildClipboardText(OddCellsGrid(), settings, notifier);
    EXPECT_EQ(out.result, CopyClipboardResult::Copied) << c.name;
    EXPECT_EQ(out.text, c.text) << c.name;
    EXPECT_TRUE(notifier.messages.empty()) << c.name;
  }
}

TEST(ClipboardText, OneColumnGridStillEndsEachLineWithATab) {
  RecordingNotifier notifier;
  const auto grid = MemoryGridCells::FromRows({{"見出し"}, {"公庫"}, {""}}, 0, 1);
  const ClipboardText out = BuildClipboardText(grid, XlsGridSettings{}, notifier);
  EXPECT_EQ(out.result, CopyClipboardResult::Copied);
  EXPECT_EQ(out.text, "見出し\t\r\n公庫\t\r\n\t\r\n");
}

TEST(ClipboardText, NoDataRowsGivesTwoAndNoText) {
  for (bool show : {true, false}) {
    XlsGridSettings settings;
    settings.ShowErrDlg = show;
    RecordingNotifier notifier;
    const MemoryGridCells grid(3, 1, 1, 1);
    const ClipboardText out = BuildClipboardText(grid, settings, notifier);
    EXPECT_EQ(out.result, CopyClipboardResult::NoData);
    EXPECT_EQ(out.text, "");
    EXPECT_EQ(notifier.messages, show ? std::vector{ErrorBox(msg::kGridNoData)} : std::vector<Message>{});
  }
}

TEST(ClipboardText, StopsBeforeTheCellThatPassesTheLimitInShiftJisBytes) {
  // Row 0: 公庫 (4 CP932 bytes, 6 UTF-8 bytes) and ab; row 1: ｶﾅﾙ (3 CP932 bytes, 9 UTF-8 bytes).
  const auto grid = MemoryGridCells::FromRows({{"公庫", "ab"}, {"ｶﾅﾙ", ""}}, 0, 1);
  struct Case {
    std::uint64_t limit;
    CopyClipboardResult result;
    std::string text;
  };
  const Case cases[] = {
      {3, CopyClipboardResult::TooLarge, ""},
      {4, CopyClipboardResult::TooLarge, "公庫\t"},           // 公庫 4 <= 4; then 2 + 5 > 4
      {6, CopyClipboardResult::TooLarge, "公庫\t"},
      {7, CopyClipboardResult::TooLarge, "公庫\tab\t\r\n"},  // ｶﾅﾙ: 3 + 10 > 7
      {12, CopyClipboardResult::TooLarge, "公庫\tab\t\r\n"},
      {13, CopyClipboardResult::TooLarge, "公庫\tab\t\r\nｶﾅﾙ\t"},  // even the empty cell: 0 + 14 > 13
      {14, CopyClipboardResult::Copied, "公庫\tab\t\r\nｶﾅﾙ\t\t\r\n"},
      {kClipboardByteLimit, CopyClipboardResult::Copied, "公庫\tab\t\r\nｶﾅﾙ\t\t\r\n"},
  };
  for (const Case& c : cases) {
    for (bool show : {true, false}) {
      XlsGridSettings settings;
      settings.ShowErrDlg = show;
      RecordingNotifier notifier;
      const ClipboardText out = BuildClipboardText(grid, settings, notifier, c.limit);
      EXPECT_EQ(out.result, c.result) << c.limit;
      EXPECT_EQ(out.text, c.text) << c.limit;
      const bool stopped = c.result == CopyClipboardResult::TooLarge;
      EXPECT_EQ(notifier.messages,
                stopped && show ? std::vector{ErrorBox(msg::kGridCopyTooLarge)} : std::vector<Message>{})
          << c.limit;
    }
  }
}

TEST(ClipboardText, MeasuresShiftJisLengthAndTrimsOnlyHalfWidthBlanks) {
  const std::pair<std::string, std::uint64_t> lengths[] = {
      {"", 0}, {"abc", 3}, {"公庫", 4}, {"ﾏﾝｼｮﾝ", 5}, {"12,345円", 8}, {"😀", 1}, {"a😀公", 4}};
  for (const auto& [text, length] : lengths) EXPECT_EQ(Cp932Length(text), length) << text;
  const std::pair<std::string, std::string> trims[] = {
      {" \t公庫\r\n", "公庫"}, {"　全角　", "　全角　"}, {"a b", "a b"}, {" \x01 ", ""}};
  for (const auto& [text, trimmed] : trims) EXPECT_EQ(TrimCell(text), trimmed) << text;
}

TEST(CsvText, QuotesFieldsWithCommasOrQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"1,000", "\"1,000\""}, {"a\"b", "\"a\"\"b\""}, {" x ", "x"}, {"公庫", "公庫"}, {"", ""},
      {" \"東京,港区\" ", "\"\"\"東京,港区\"\"\""}};
  for (const auto& [cell, field] : cases) EXPECT_EQ(CsvField(cell), field) << cell;
  EXPECT_EQ(CsvText(OddCellsGrid()), ",\"12,345\"\r\n\"1,000\",\r\n");
  EXPECT_EQ(CsvText(MemoryGridCells::FromRows({{"t"}, {"a"}, {"b"}}, 0, 1)), "a\r\nb\r\n");
}

// A text a spreadsheet program would take as a formula is written with the apostrophe that marks
// a text; figures, even negative ones, and lone signs are written as they are.
TEST(CsvText, MarksTextsThatWouldBeFormulas) {
  struct Case {
    const char* name;
    std::string cell, field;
  };
  const Case cases[] = {
      {"Sum", "=1+1", "\"'=1+1\""},
      {"Hyperlink", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"OtherSheet", " =Sheet9!A1 ", "\"'=Sheet9!A1\""},
      {"Plus", "+81-3-1234-5678", "\"'+81-3-1234-5678\""},
      {"Minus", "-2+3", "\"'-2+3\""},
      {"At", "@SUM(A1)", "\"'@SUM(A1)\""},
      {"AlreadyMarked", "'=1", "\"''=1\""},
      {"NegativeFigure", "-1,234", "\"-1,234\""},
      {"NegativeNumber", "-3", "-3"},
      {"SignedDecimal", "+2.5", "+2.5"},
      {"LoneSign", "-", "-"},
      {"ApostropheText", "'abc", "'abc"},
      {"EqualsInside", "a=b", "a=b"},
  };
  for (const Case& k : cases) EXPECT_EQ(CsvField(k.cell), k.field) << k.name;
}

// What the grid wrote it reads back unchanged: the marks come off again.
TEST(CsvFile, FormulaLikeTextsRoundTrip) {
  TempFolder folder;
  XlsGridSettings settings;
  settings.CSVFileName = folder.File("表.csv");
  RecordingNotifier notifier;
  const Rows rows = {{"", "a", "b", "c"},
                     {"1", "=1+1", "'=1", "-1,234"},
                     {"2", "@x", "''+y", "'abc"},
                     {"3", "-", "=HYPERLINK(\"http://x\",\"y\")", "+5"}};
  const auto grid = MemoryGridCells::FromRows(rows, 1, 1);
  EXPECT_EQ(SetCommaText(grid, settings, notifier), CommaTextResult::Done);
  MemoryGridCells read(4, 1, 1, 1);
  EXPECT_EQ(GetCommaText(read, settings, notifier), CommaTextResult::Done);
  Rows expected = rows;
  for (auto& row : expected) row[0] = "";
  expected[0] = {"", "", "", ""};
  EXPECT_EQ(read.Rows(), expected);
}

TEST(CsvRead, PlacesValuesRowByRowAndCountsCompleteRows) {
  std::vector<std::string> values;
  for (int i = 1; i <= 13; ++i) values.push_back(" v" + std::to_string(i));
  MemoryGridCells grid(6, 8, 1, 1);
  grid.SetCell(0, 1, "公庫");
  PlaceCsvValues(grid, values, true);
  EXPECT_EQ(grid.Rows(), (Rows{{"", "", "", "", "", ""},
                               {"公庫", "v1", "v2", "v3", "v4", "v5"},
                               {"", "v6", "v7", "v8", "v9", "v10"}}));

  MemoryGridCells fixed = MemoryGridCells::FromRows({{"", "A", "B", "C"}, {"r1", "x", "y", "z"}}, 1, 1);
  PlaceCsvValues(fixed, {"1", "2", "3", "4"}, false);
  EXPECT_EQ(fixed.Rows(), (Rows{{"", "A", "B", "C"}, {"r1", "1", "2", "3"}}));
  PlaceCsvValues(fixed, {"9"}, false);
  EXPECT_EQ(fixed.Rows(), (Rows{{"", "A", "B", "C"}, {"r1", "9", "2", "3"}}));

  MemoryGridCells labels_only = MemoryGridCells::FromRows({{"t"}, {"a"}}, 1, 1);
  PlaceCsvValues(labels_only, {"1", "2"}, true);
  EXPECT_EQ(labels_only.Rows(), (Rows{{"t"}, {"a"}}));
}

TEST(CsvFile, RoundTripsThroughShiftJis) {
  TempFolder folder;
  XlsGridSettings settings;
  settings.CSVFileName = folder.File("表.csv");
  RecordingNotifier notifier;
  const auto grid = MemoryGridCells::FromRows(
      {{"", "名前", "金額"}, {"1", "ソ表", "1,000"}, {"2", "ﾏﾝｼｮﾝ \"A\"", ""}}, 1, 1);
  EXPECT_EQ(SetCommaText(grid, settings, notifier), CommaTextResult::Done);
  EXPECT_EQ(Slurp(settings.CSVFileName),
            "\x83\x5c\x95\x5c,\"1,000\"\r\n\"\xcf\xdd\xbc\xae\xdd \"\"A\"\"\",\r\n");

  MemoryGridCells read(3, 1, 1, 1);
  read.SetCell(1, 0, "名前");
  EXPECT_EQ(GetCommaText(read, settings, notifier), CommaTextResult::Done);
  EXPECT_EQ(read.Rows(), (Rows{{"", "名前", ""}, {"", "ソ表", "1,000"}, {"", "ﾏﾝｼｮﾝ \"A\"", ""}}));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST(CsvFile, NoFileNameOrNoFileLeavesGridAndFileAlone) {
  TempFolder folder;
  fs::create_directory(folder.File("folder.csv"));
  for (bool show : {true, false}) {
    for (const std::string& name : {std::string(), folder.File("missing.csv"), folder.File("folder.csv")}) {
      XlsGridSettings settings;
      settings.ShowErrDlg = show;
      settings.CSVFileName = name;
      RecordingNotifier notifier;
      MemoryGridCells grid = OddCellsGrid();
      EXPECT_EQ(GetCommaText(grid, settings, notifier), CommaTextResult::NoFileName) << name;
      EXPECT_EQ(grid.Rows(), OddCellsGrid().Rows());
      EXPECT_EQ(notifier.messages, show ? std::vector{ErrorBox(msg::kGridNoCsvFile)} : std::vector<Message>{});
    }
    XlsGridSettings settings;
    settings.ShowErrDlg = show;
    RecordingNotifier notifier;
    EXPECT_EQ(SetCommaText(OddCellsGrid(), settings, notifier), CommaTextResult::NoFileName);
    EXPECT_EQ(notifier.messages, show ? std::vector{ErrorBox(msg::kGridNoCsvFile)} : std::vector<Message>{});
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"folder.csv"});
}

TEST(CsvFile, ReadingBytesThatAreNotShiftJisFails) {
  TempFolder folder;
  XlsGridSettings settings;
  settings.CSVFileName = folder.File("bad.csv");
  Spit(settings.CSVFileName, "a,\x81");  // a lead byte without its second byte
  RecordingNotifier notifier;
  MemoryGridCells grid = OddCellsGrid();
  EXPECT_THROW(GetCommaText(grid, settings, notifier), std::system_error);
  EXPECT_EQ(grid.Rows(), OddCellsGrid().Rows());
}

TEST(CsvFile, FailedWriteReportsAndCreatesNothing) {
  TempFolder folder;
  Spit(folder.File("plain"), "x");
  for (const std::string& name : {folder.File("no-such-folder/out.csv"), folder.File("plain/out.csv")}) {
    XlsGridSettings settings;
    settings.CSVFileName = name;
    RecordingNotifier notifier;
    EXPECT_THROW(SetCommaText(OddCellsGrid(), settings, notifier), std::system_error) << name;
    EXPECT_TRUE(notifier.messages.empty());
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
  EXPECT_EQ(Slurp(folder.File("plain")), "x");
}

TEST(CsvFile, FailedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder.File("old.csv");
  const std::string old_text = "old,contents\r\n";
  Spit(path, old_text);

  // A file-size limit makes the write fail part-way, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto saved_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int error = 0;
  try {
    WriteFileReplacing(path, std::string(100, 'n'));
  } catch (const std::system_error& e) {
    error = e.code().value();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, saved_handler);

  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Slurp(path), old_text);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.csv"});

  // A cell without a Shift_JIS form fails before anything is written.
  XlsGridSettings settings;
  settings.CSVFileName = path;
  RecordingNotifier notifier;
  const auto grid = MemoryGridCells::FromRows({{"t"}, {"😀"}}, 0, 1);
  EXPECT_THROW(SetCommaText(grid, settings, notifier), std::system_error);
  EXPECT_EQ(Slurp(path), old_text);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.csv"});
}

TEST(CsvFile, ReplacingKeepsPermissionsAndFollowsLinks) {
  TempFolder folder;
  const std::string path = folder.File("data.csv");
  Spit(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  fs::create_symlink(path, folder.File("link.csv"));
  WriteFileReplacing(folder.File("link.csv"), "new");
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_TRUE(fs::is_symlink(folder.File("link.csv")));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data.csv", "link.csv"}));
}

TEST(RowMoves, SwapWholeRowsAndRefuseAtBothEnds) {
  const Rows start = {{"", "A"}, {"1", "a"}, {"2", "b"}, {"3", "c"}};
  struct Case {
    const char* name;
    bool down;
    int row;
    MoveResult result;
    int row_after;
    Rows rows;
    std::string_view message;
  };
  const Case cases[] = {
      {"up from the last row", false, 3, MoveResult::Moved, 2, {{"", "A"}, {"1", "a"}, {"3", "c"}, {"2", "b"}}, ""},
      {"up from the second data row", false, 2, MoveResult::Moved, 1,
       {{"", "A"}, {"2", "b"}, {"1", "a"}, {"3", "c"}}, ""},
      {"up from the first data row", false, 1, MoveResult::AtEnd, 1, start, msg::kGridTopRow},
      {"up from the title row", false, 0, MoveResult::AtEnd, 0, start, msg::kGridTopRow},
      {"up without a current row", false, -1, MoveResult::AtEnd, -1, start, ""},
      {"down from the first data row", true, 1, MoveResult::Moved, 2,
       {{"", "A"}, {"2", "b"}, {"1", "a"}, {"3", "c"}}, ""},
      {"down from the second-last row", true, 2, MoveResult::Moved, 3,
       {{"", "A"}, {"1", "a"}, {"3", "c"}, {"2", "b"}}, ""},
      {"down from the last row", true, 3, MoveResult::AtEnd, 3, start, msg::kGridBottomRow},
      {"down from the title row", true, 0, MoveResult::AtEnd, 0, start, ""},
      {"down without a current row", true, -1, MoveResult::AtEnd, -1, start, ""},
  };
  for (const Case& c : cases) {
    for (bool show : {true, false}) {
      XlsGridSettings settings;
      settings.ShowErrDlg = show;
      RecordingNotifier notifier;
      MemoryGridCells grid = MemoryGridCells::FromRows(start, 1, 1);
      grid.SetRow(c.row);
      const MoveResult result = c.down ? MoveDown(grid, settings, notifier) : MoveUp(grid, settings, notifier);
      EXPECT_EQ(result, c.result) << c.name;
      EXPECT_EQ(grid.Row(), c.row_after) << c.name;
      EXPECT_EQ(grid.Rows(), c.rows) << c.name;
      const bool shown = show && !c.message.empty();
      EXPECT_EQ(notifier.messages, shown ? std::vector{ErrorBox(c.message)} : std::vector<Message>{}) << c.name;
    }
  }
}

TEST(GridSettings, StartRowAndStartColRefuseZeroAlways) {
  for (bool show : {true, false}) {
    XlsGridSettings settings;
    settings.ShowErrDlg = show;
    RecordingNotifier notifier;
    EXPECT_TRUE(settings.SetStartRow(65535, notifier));
    EXPECT_TRUE(settings.SetStartCol(3, notifier));
    EXPECT_FALSE(settings.SetStartRow(0, notifier));
    EXPECT_FALSE(settings.SetStartCol(0, notifier));
    EXPECT_EQ(settings.StartRow(), 65535);
    EXPECT_EQ(settings.StartCol(), 3);
    EXPECT_EQ(notifier.messages,
              (std::vector{ErrorBox(msg::kGridPositiveInteger), ErrorBox(msg::kGridPositiveInteger)}));
  }
}

}  // namespace
}  // namespace kanaru
