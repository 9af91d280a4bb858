#include "export/core/copy_excel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "tests/support/memory_form.h"
#include "tests/support/report_case.h"
#include "tests/support/sheet_facts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/memory_grid_cells.h"

namespace kanaru {
namespace {

using test::CellFact;
using Names = std::vector<std::string>;

// Three columns, a title row and two data rows.
MemoryGridCells SmallGrid() {
  return MemoryGridCells::FromRows({{"", "毎月", "ﾎﾞｰﾅｽ"}, {"公庫", "47,893", "0"}, {"合計", "47,893", "0"}}, 1, 1);
}

CellFontSpec PlainFont() { return CellFontSpec{"IPAGothic", -16, clWindowText}; }

// The grid's sheet as CopyExcel builds it, from the table's text the grid gives.
Sheet SheetOf(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font, const Names& books) {
  RecordingNotifier notifier;
  const ClipboardText table = BuildClipboardText(grid, settings, notifier);
  const int rows = settings.ColumnName ? grid.RowCount() : grid.RowCount() - 1;
  return GridSheet(table.text, settings, font, grid.ColCount() - 1, rows - 1, books);
}

TEST(GridSheetTest, CellsFontNameAndPageOfEachSettings) {
  const TColor yellow = 13434879, green = 0x00FF00;
  struct Case {
    const char* name;
    std::function<void(XlsGridSettings&)> set;
    CellFontSpec font;
    Names books;
    std::map<std::string, std::string> cells;
    SheetFont sheet_font;
    std::string sheet_name, header;
    std::map<int, double> widths;
    std::pair<int, int> selection;
    bool landscape;
  };
  const Case cases[] = {
      {"NewGridSettingsLeaveFillsAndBordersOut",
       [](XlsGridSettings&) {},
       PlainFont(),
       {"Book1"},
       {{"A1", "- General"},
        {"B1", "s:毎月 General"},
        {"C1", "s:ﾎﾞｰﾅｽ General"},
        {"D1", "- General"},  // the empty field after the row's last tab
        {"A2", "s:公庫 General"},
        {"B2", "n:47893 #,##0"},
        {"C3", "n:0 General"},
        {"A4", "absent"}},
       {"IPAGothic", 12, clWindowText, false, false, false, false, true},
       "",
       "",
       // Widest shown texts and a quarter: "合計", "47,893", "ﾎﾞｰﾅｽ".
       {{1, 4.25}, {2, 6.25}, {3, 5.25}},
       {1, 1},
       false},
      {"PaymentGridSettingsWithClashingWorkbookNames",
       [](XlsGridSettings& s) {
         s = PaymentGridSettings();
         s.SheetName = "本町";
       },
       PaymentGridFont(),
       {"本町", "本町(2)", "Book3"},
       {{"A7", "- General fill=12632256 border=2/0"},
        {"C7", "s:ﾎﾞｰﾅｽ General fill=12632256 border=2/0"},
        {"D7", "- General"},
        {"A8", "s:公庫 General fill=13434879 border=2/0"},
        {"B8", "n:47893 #,##0 fill=13434879 border=2/0"},
        {"C9", "n:0 General fill=13434879 border=2/0"},
        {"A6", "absent"}},
       {"ＭＳ Ｐゴシック", 9, clWindowText, false, false, false, false, true},
       "本町(2)(3)",
       "&A",
       {{1, 4.25}, {2, 6.25}, {3, 5.25}},
       {7, 1},
       true},
      {"NoColumnNamesNoFillsNoAutoFitEveryFontStyle",
       [&](XlsGridSettings& s) {
         s.ColumnName = false;
         s.AutoFit = false;
         s.CellTitleColor = clSilver;  // left out without column names
         s.CellBorderWeight = TCellBorderWeight::bwThick;
         s.CellBorderColor = green;
         RecordingNotifier n;
         s.SetStartRow(2, n);
         s.SetStartCol(2, n);
       },
       CellFontSpec{"IPAGothic", -13, 0x0000FF, true, true, true, true},
       {"Book1"},
       {{"B2", "s:公庫 General border=4/65280"},
        {"D3", "n:0 General border=4/65280"},
        {"E2", "- General"},
        {"B1", "absent"}},
       {"IPAGothic", 10, 0x0000FF, true, true, true, true, true},
       "",
       "",
       {},
       {2, 2},
       false},
      {"FilledWithoutBorders",
       [&](XlsGridSettings& s) {
         s.CellColor = yellow;
         s.SheetName = "Book1";
       },
       PlainFont(),
       {"Book1"},
       {{"A1", "- General fill=13434879"}, {"B2", "n:47893 #,##0 fill=13434879"}},
       {"IPAGothic", 12, clWindowText, false, false, false, false, true},
       "Book1(2)",
       "&A",
       {{1, 4.25}, {2, 6.25}, {3, 5.25}},
       {1, 1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XlsGridSettings settings;
    c.set(settings);
    const Sheet sheet = SheetOf(SmallGrid(), settings, c.font, c.books);
    for (const auto& [cell, fact] : c.cells) EXPECT_EQ(CellFact(sheet, cell), fact) << cell;
    EXPECT_EQ(sheet.font, c.sheet_font);
    EXPECT_EQ(sheet.name, c.sheet_name);
    EXPECT_EQ(sheet.page.center_header, c.header);
    EXPECT_EQ(sheet.widths, c.widths);
    EXPECT_EQ(sheet.selection, c.selection);
    EXPECT_EQ(sheet.page.landscape, c.landscape);
    EXPECT_FALSE(sheet.page.fit);
    EXPECT_TRUE(sheet.charts.empty());
  }
}

TEST(GridSheetTest, FontsAndNamesTheFormatRefuses) {
  struct Case {
    const char* name;
    CellFontSpec font;
    std::string sheet_name;
    std::string cause;
  };
  const Case cases[] = {
      {"NoFontHeight", CellFontSpec{"IPAGothic", 0, clWindowText}, "", "no font size 0"},
      {"FontTooLarge", CellFontSpec{"IPAGothic", -600, clWindowText}, "", "no font size 450"},
      {"NameWithBrackets", PlainFont(), "[本町]", "シート名「[本町]」に [ ] : * ? / \\ のいずれかがあります。"},
      {"NameTooLong", PlainFont(), std::string(32, 'x'),
       "シート名「" + std::string(32, 'x') + "」は31文字を超えています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XlsGridSettings settings;
    settings.SheetName = c.sheet_name;
    try {
      SheetOf(SmallGrid(), settings, c.font, {"Book1"});
      ADD_FAILURE() << "built";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(error.what(), c.cause);
    }
  }
}

TEST(NameSheetTest, SuffixesAccumulateWhileAWorkbookHasTheName) {
  struct Case {
    const char* name;
    Names books;
    std::string sheet;
  };
  const Case cases[] = {
      {"Free", {"Book1"}, "X"},
      {"OneClash", {"X", "Book2"}, "X(2)"},
      {"TwoClashes", {"X", "X(2)", "Book3"}, "X(2)(3)"},
      {"ThreeClashes", {"X", "X(2)", "X(2)(3)"}, "X(2)(3)(4)"},
      {"OnlyTheSuffixedOne", {"X(2)"}, "X"},
      {"CaseMatters", {"x"}, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    EXPECT_EQ(NameSheet(sheet, "X", c.books), c.sheet);
    EXPECT_EQ(sheet.name, c.sheet);
    EXPECT_EQ(sheet.page.center_header, "&A");
  }
  Sheet unnamed;
  EXPECT_EQ(NameSheet(unnamed, "", {"Book1"}), "");
  EXPECT_EQ(unnamed.name, "");
  EXPECT_EQ(unnamed.page.center_header, "");
}

// CopyExcel through the spreadsheet program, its workbooks written in a folder of its own.
struct Export : test::TestSpreadsheet {
  RecordingNotifier notifier;
  ExportResult Run(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font = PlainFont(),
                   std::uint64_t limit = kClipboardByteLimit) {
    return CopyExcel(grid, settings, font, notifier, program, limit);
  }
};

TEST(CopyExcelTest, ExportsOpenTheirWorkbooksNamedInOrder) {
  Export e;
  XlsGridSettings settings;
  ASSERT_EQ(e.Run(SmallGrid(), settings), ExportResult::Exported);
  settings.SheetName = "見積";
  ASSERT_EQ(e.Run(SmallGrid(), settings), ExportResult::Exported);
  EXPECT_TRUE(e.program.Running());
  EXPECT_EQ(e.program.Workbooks(), (Names{"Book1", "Book2"}));
  ASSERT_EQ(e.opener.opened.size(), 2u);
  // A sheet without a name of its own: the file is named after the workbook.
  EXPECT_EQ(e.opener.opened[0].filename(), "Book1.xlsx");
  EXPECT_EQ(e.opener.opened[1].filename(), "見積.xlsx");
  for (const auto& file : e.opener.opened) EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(e.notifier.messages.empty());
}

TEST(CopyExcelTest, NoDataRowsLeavesTheProgramAlone) {
  for (bool show : {true, false}) {
    Export e;
    XlsGridSettings settings;
    settings.ShowErrDlg = show;
    EXPECT_EQ(e.Run(MemoryGridCells(3, 1), settings), ExportResult::NoData);
    EXPECT_FALSE(e.program.Running());
    EXPECT_TRUE(e.opener.opened.empty());
    EXPECT_EQ(e.notifier.messages, show ? std::vector<Message>{ErrorBox(msg::kGridNoData)} : std::vector<Message>{});
  }
}

TEST(CopyExcelTest, NoSpreadsheetProgramIsReportedWhateverShowErrDlgSays) {
  struct Case {
    const char* name;
    bool desktop_program;
    KanaruXlsxWriteFunction write;
    std::string_view detail;
  };
  const Case cases[] = {
      {"NoProgramForWorkbooks", false, KanaruXlsxWrite, msg::kNoWorkbookProgram},
      {"NoWriterModule", true, nullptr, msg::kXlsxModuleMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Export e;
    e.opener.available = c.desktop_program;
    SpreadsheetProgram program(e.opener, c.write, e.temp.path());
    XlsGridSettings settings;
    settings.ShowErrDlg = false;
    EXPECT_EQ(CopyExcel(SmallGrid(), settings, PlainFont(), e.notifier, program), ExportResult::NotStarted);
    EXPECT_FALSE(program.Running());
    EXPECT_TRUE(e.opener.opened.empty());
    EXPECT_EQ(e.notifier.messages, std::vector<Message>{ErrorBox(msg::kExcelNotStarted, c.detail)});
    EXPECT_EQ(e.notifier.messages[0].text,
              "MS-Excelを起動できませんでした。\r\nMS-Excelのインストールを確認してください。");
  }
}

TEST(CopyExcelTest, AFailureForgetsTheWorkbookOrStopsTheProgramItStarted) {
  struct Case {
    const char* name;
    std::string sheet_name;
    bool opens;
    bool show;
  };
  const Case cases[] = {
      {"RefusedSheetName", "a:b", true, true},
      {"OpenerFails", "見積", false, true},
      {"QuietOpenerFailure", "見積", false, false},
  };
  for (const Case& c : cases) {
    for (bool running : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (running ? " running" : " started"));
      Export e;
      XlsGridSettings settings;
      if (running) {
        ASSERT_EQ(e.Run(SmallGrid(), settings), ExportResult::Exported);
      }
      const std::size_t opened_before = e.opener.opened.size();
      e.opener.opens = c.opens;
      settings.SheetName = c.sheet_name;
      settings.ShowErrDlg = c.show;
      EXPECT_EQ(e.Run(SmallGrid(), settings), ExportResult::Failed);
      EXPECT_EQ(e.program.Running(), running);
      EXPECT_EQ(e.program.Workbooks(), running ? Names{"Book1"} : Names{});
      // Nothing of the failed export is left in the temporary folder.
      for (std::size_t k = opened_before; k < e.opener.opened.size(); ++k)
        EXPECT_FALSE(std::filesystem::exists(e.opener.opened[k].parent_path()));
      std::string cause = c.opens ? "シート名「a:b」に [ ] : * ? / \\ のいずれかがあります。"
                                  : "表計算ソフトで報告書のファイル「" + e.opener.opened.back().string() +
                                        "」を開けませんでした。\nxdg-open: no method available for opening";
      EXPECT_EQ(e.notifier.messages, c.show ? std::vector<Message>{ErrorBox(msg::kOleError, cause)} : std::vector<Message>{});
    }
  }
}

TEST(CopyExcelTest, TheTextLimitForgetsTheWorkbookWithItsOwnMessageOnly) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "started");
    Export e;
    if (running) {
      ASSERT_EQ(e.Run(SmallGrid(), XlsGridSettings{}), ExportResult::Exported);
    }
    EXPECT_EQ(e.Run(SmallGrid(), XlsGridSettings{}, PlainFont(), 10), ExportResult::TooLarge);
    EXPECT_EQ(e.opener.opened.size(), running ? 1u : 0u);
    EXPECT_EQ(e.program.Running(), running);
    EXPECT_EQ(e.program.Workbooks(), running ? Names{"Book1"} : Names{});
    EXPECT_EQ(e.notifier.messages, std::vector<Message>{ErrorBox(msg::kGridCopyTooLarge)});
  }
}

}  // namespace
}  // namespace kanaru
