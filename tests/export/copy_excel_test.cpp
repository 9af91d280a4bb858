#include "export/core/copy_excel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "export/core/recording_automation.h"

namespace kanaru {
namespace {

using Log = std::vector<std::string>;

Message ErrorBox(std::string_view text) { return {Message::Icon::Error, std::string(text)}; }

// Three columns, a title row and two data rows.
MemoryGridCells SmallGrid() {
  return MemoryGridCells::FromRows({{"", "毎月", "ﾎﾞｰﾅｽ"}, {"公庫", "47,893", "0"}, {"合計", "47,893", "0"}}, 1, 1);
}

CellFontSpec PlainFont() { return CellFontSpec{"IPAGothic", -16, clWindowText}; }

struct Export {
  RecordingAutomation excel;
  RecordingNotifier notifier;
  MemoryClipboard clipboard;
  ExportResult Run(const GridCells& grid, const XlsGridSettings& settings, const CellFontSpec& font = PlainFont(),
                   std::uint64_t limit = kClipboardByteLimit) {
    return CopyExcel(grid, settings, font, notifier, excel, clipboard, limit);
  }
};

TEST(CopyExcelTest, NewGridSettingsStartTheApplicationAndSkipFillsAndBorders) {
  Export e;
  EXPECT_EQ(e.Run(SmallGrid(), XlsGridSettings{}), ExportResult::Exported);
  EXPECT_EQ(e.excel.log, (Log{
                             "GetActiveObject(\"Excel.Application\")",
                             "CreateObject(\"Excel.Application\")",
                             "Workbooks.Add",
                             "ActiveSheet.Cells(1, 1).PasteSpecial",
                             "ActiveSheet.Cells.Font.Size := 12",
                             "ActiveSheet.Cells.Font.Name := \"IPAGothic\"",
                             "ActiveSheet.Cells.Font.Color := -2147483640",
                             "ActiveSheet.Cells.EntireColumn.AutoFit",
                             "ActiveSheet.Cells(1, 1).Select",
                             "ActiveSheet.PageSetup.Orientation := 1",
                             "Visible := True",
                         }));
  EXPECT_EQ(e.clipboard.Text(), "\t毎月\tﾎﾞｰﾅｽ\t\r\n公庫\t47,893\t0\t\r\n合計\t47,893\t0\t\r\n");
  EXPECT_TRUE(e.notifier.messages.empty());
}

TEST(CopyExcelTest, PaymentGridSettingsInARunningApplicationWithClashingNames) {
  Export e;
  e.excel.running = true;
  e.excel.workbooks = {"本町", "本町(2)"};
  XlsGridSettings settings = PaymentGridSettings();
  settings.SheetName = "本町";
  const MemoryGridCells grid(6, 8);
  EXPECT_EQ(e.Run(grid, settings, PaymentGridFont()), ExportResult::Exported);
  // The new workbook is Book1 here: three workbooks are compared on each round.
  const Log names = {"Workbooks.Count", "Workbooks(1).Name", "Workbooks(2).Name", "Workbooks(3).Name"};
  Log expected = {
      "GetActiveObject(\"Excel.Application\")",
      "Workbooks.Add",
      "ActiveSheet.Cells(7, 1).PasteSpecial",
      "ActiveSheet.Range(\"A7:F14\").Borders.Weight := 2",
      "ActiveSheet.Range(\"A7:F14\").Interior.Color := 13434879",
      "ActiveSheet.Range(\"A7:F7\").Interior.Color := 12632256",
      "ActiveSheet.Range(\"A7:F14\").Borders.Color := 0",
      "ActiveSheet.Cells.Font.Size := 9",
      "ActiveSheet.Cells.Font.Name := \"ＭＳ Ｐゴシック\"",
      "ActiveSheet.Cells.Font.Color := -2147483640",
  };
  for (int round = 0; round < 3; ++round) expected.insert(expected.end(), names.begin(), names.end());
  expected.insert(expected.end(), {
                                      "ActiveSheet.Name := \"本町(2)(3)\"",
                                      "ActiveSheet.PageSetup.CenterHeader := \"&A\"",
                                      "ActiveSheet.Cells.EntireColumn.AutoFit",
                                      "ActiveSheet.Cells(7, 1).Select",
                                      "ActiveSheet.PageSetup.Orientation := 2",
                                      "Visible := True",
                                      "WindowState := 1",
                                  });
  EXPECT_EQ(e.excel.log, expected);
}

TEST(CopyExcelTest, SettingsThatSwitchStepsOff) {
  // No column names: the block is one row shorter and the title fill is left out though set; no
  // borders, no fill, no name, no auto-fit; every font style is set.
  Export e;
  XlsGridSettings settings;
  settings.ColumnName = false;
  settings.AutoFit = false;
  settings.CellTitleColor = clSilver;
  settings.PageOrientation = TPageOrientation::xlLandscape;
  CellFontSpec font{"IPAGothic", -13, 0x0000FF, true, true, true, true};
  EXPECT_EQ(e.Run(SmallGrid(), settings, font), ExportResult::Exported);
  EXPECT_EQ(e.excel.log, (Log{
                             "GetActiveObject(\"Excel.Application\")",
                             "CreateObject(\"Excel.Application\")",
                             "Workbooks.Add",
                             "ActiveSheet.Cells(1, 1).PasteSpecial",
                             "ActiveSheet.Cells.Font.Size := 10",
                             "ActiveSheet.Cells.Font.Name := \"IPAGothic\"",
                             "ActiveSheet.Cells.Font.Color := 255",
                             "ActiveSheet.Cells.Font.Bold := True",
                             "ActiveSheet.Cells.Font.Italic := True",
                             "ActiveSheet.Cells.Font.Underline := 2",
                             "ActiveSheet.Cells.Font.Strikethrough := True",
                             "ActiveSheet.Cells(1, 1).Select",
                             "ActiveSheet.PageSetup.Orientation := 2",
                             "Visible := True",
                         }));
  EXPECT_EQ(e.clipboard.Text(), "公庫\t47,893\t0\t\r\n合計\t47,893\t0\t\r\n");

  // With borders but no fill colours, the block without column names is A2:D3 from (2, 2).
  Export b;
  XlsGridSettings bordered;
  bordered.ColumnName = false;
  bordered.CellBorderWeight = TCellBorderWeight::bwThick;
  bordered.CellBorderColor = 0x00FF00;
  ASSERT_TRUE(bordered.SetStartRow(2, b.notifier));
  ASSERT_TRUE(bordered.SetStartCol(2, b.notifier));
  EXPECT_EQ(b.Run(SmallGrid(), bordered), ExportResult::Exported);
  EXPECT_EQ(Log(b.excel.log.begin() + 3, b.excel.log.begin() + 6),
            (Log{"ActiveSheet.Cells(2, 2).PasteSpecial", "ActiveSheet.Range(\"B2:D3\").Borders.Weight := 4",
                 "ActiveSheet.Range(\"B2:D3\").Borders.Color := 65280"}));
}

TEST(CopyExcelTest, NoDataRowsLeavesTheApplicationAlone) {
  for (bool show : {true, false}) {
    Export e;
    XlsGridSettings settings;
    settings.ShowErrDlg = show;
    e.clipboard.SetText("before");
    EXPECT_EQ(e.Run(MemoryGridCells(3, 1), settings), ExportResult::NoData);
    EXPECT_TRUE(e.excel.log.empty());
    EXPECT_EQ(e.clipboard.Text(), "before");
    EXPECT_EQ(e.notifier.messages, show ? std::vector<Message>{ErrorBox(msg::kGridNoData)} : std::vector<Message>{});
  }
}

TEST(CopyExcelTest, ApplicationThatCannotStartIsReportedWhateverShowErrDlgSays) {
  Export e;
  e.excel.startable = false;
  XlsGridSettings settings;
  settings.ShowErrDlg = false;
  EXPECT_EQ(e.Run(SmallGrid(), settings), ExportResult::NotStarted);
  EXPECT_EQ(e.excel.log, (Log{"GetActiveObject(\"Excel.Application\")", "CreateObject(\"Excel.Application\")"}));
  EXPECT_EQ(e.notifier.messages, std::vector<Message>{ErrorBox(msg::kExcelNotStarted)});
  EXPECT_EQ(e.notifier.messages[0].text,
            "MS-Excelを起動できませんでした。\r\nMS-Excelのインストールを確認してください。");
}

TEST(CopyExcelTest, FailedCallDiscardsTheWorkbookOrTheApplicationItStarted) {
  struct Case {
    const char* fail_at;
    bool running;
    bool show;
  };
  for (const Case c : {Case{"ActiveSheet.Cells(1, 1).PasteSpecial", false, true},
                       Case{"ActiveSheet.Cells.Font.Name", true, true}, Case{"Visible", true, false},
                       Case{"WindowState", true, true}}) {
    SCOPED_TRACE(c.fail_at);
    Export e;
    e.excel.running = c.running;
    e.excel.workbooks = c.running ? Log{"Book9"} : Log{};
    e.excel.fail_at = c.fail_at;
    XlsGridSettings settings;
    settings.ShowErrDlg = c.show;
    EXPECT_EQ(e.Run(SmallGrid(), settings), ExportResult::AutomationFailed);
    const Log tail(e.excel.log.end() - 3, e.excel.log.end());
    EXPECT_TRUE(tail[0].starts_with(c.fail_at));
    EXPECT_EQ(tail[1], "DisplayAlerts := False");
    EXPECT_EQ(tail[2], c.running ? "ActiveWorkbook.Close" : "Quit");
    EXPECT_EQ(e.excel.workbooks, c.running ? Log{"Book9"} : Log{});
    // The box's detail is the application's own account of the failed call.
    const Message ole{Message::Icon::Error, std::string(msg::kOleError), "recorded failure at " + tail[0]};
    EXPECT_EQ(e.notifier.messages, c.show ? std::vector<Message>{ole} : std::vector<Message>{});
  }
}

TEST(CopyExcelTest, ClipboardStopDiscardsTheWorkbookWithItsOwnMessageOnly) {
  Export e;
  e.excel.running = true;
  EXPECT_EQ(e.Run(SmallGrid(), XlsGridSettings{}, PlainFont(), 10), ExportResult::TooLarge);
  EXPECT_EQ(e.excel.log, (Log{"GetActiveObject(\"Excel.Application\")", "Workbooks.Add", "DisplayAlerts := False",
                              "ActiveWorkbook.Close"}));
  EXPECT_EQ(e.notifier.messages, std::vector<Message>{ErrorBox(msg::kGridCopyTooLarge)});
  EXPECT_EQ(e.clipboard.Text(), "\t毎月\t");
}

TEST(NameIsFreeTest, ComparesEveryWorkbookName) {
  RecordingAutomation excel;
  excel.workbooks = {"Book1", "見積", "Book3"};
  Application application(excel);
  EXPECT_FALSE(NameIsFree(application, "見積"));
  EXPECT_TRUE(NameIsFree(application, "見積(2)"));
  EXPECT_TRUE(NameIsFree(application, "book1"));
  // Every name is read, also after a match.
  EXPECT_EQ(excel.log, (Log{"Workbooks.Count", "Workbooks(1).Name", "Workbooks(2).Name", "Workbooks(3).Name",
                            "Workbooks.Count", "Workbooks(1).Name", "Workbooks(2).Name", "Workbooks(3).Name",
                            "Workbooks.Count", "Workbooks(1).Name", "Workbooks(2).Name", "Workbooks(3).Name"}));
}

TEST(NameSheetTest, SuffixesAccumulate) {
  struct Case {
    Log open;
    std::string name, sheet;
  };
  for (const Case& c : {Case{{"Book1"}, "X", "X"}, Case{{"X", "Book2"}, "X", "X(2)"},
                        Case{{"X", "X(2)", "Book3"}, "X", "X(2)(3)"},
                        Case{{"X", "X(2)", "X(2)(3)"}, "X", "X(2)(3)(4)"}, Case{{"X(2)"}, "X", "X"}}) {
    RecordingAutomation excel;
    excel.workbooks = c.open;
    Application application(excel);
    NameSheet(application, c.name);
    EXPECT_EQ(excel.log.end()[-2], "ActiveSheet.Name := \"" + c.sheet + "\"");
    EXPECT_EQ(excel.log.back(), "ActiveSheet.PageSetup.CenterHeader := \"&A\"");
  }
}

}  // namespace
}  // namespace kanaru
