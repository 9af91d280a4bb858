// The report written as a real .xlsx file and read back with openpyxl (/usr/bin/python3).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/memory_form.h"
#include "tests/support/report_case.h"
#include "tests/support/temp_dir.h"
#include "engine/messages.h"
#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "engine/what_if.h"
#include "export/core/report.h"
#include "export/core/spreadsheet_program.h"
#include "tests/support/memory_grid_cells.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Every file below `folder`.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

using test::RecordingOpener;

// The facts read_xlsx.py prints, by key ("cell B8", "sheet", "width A", ...).
std::map<std::string, std::string> ReadBack(const fs::path& file) {
  const std::string command =
      "/usr/bin/python3 '" KANARU_SOURCE_DIR "/tests/export/read_xlsx.py' '" + file.string() + "' 2>&1";
  std::map<std::string, std::string> facts;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return facts;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
      facts["error"] += text + "\n";
      continue;
    }
    facts[text.substr(0, equals)] = text.substr(equals + 1);
  }
  if (pclose(pipe) != 0) facts["error"] += "read_xlsx.py failed";
  return facts;
}

// The computed case written by the .xlsx writer in a folder of its own.
struct ComputedCase : test::ReportCase, test::TestSpreadsheet {
  RecordingNotifier notifier;

  // The plan of the results the grid holds and its what-if; none by default.
  const RepaymentPlan* results = nullptr;
  const WhatIf* whatIf = nullptr;

  ExportResult Run(std::string_view name = "本町") {
    settings.SheetName = std::string(name);
    return BuildReport({main, options, state, grid, settings, font, results, whatIf}, name, notifier, program);
  }
};

TEST(XlsxReportTest, WrittenReportReadsBack) {
  ComputedCase c;
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  ASSERT_EQ(c.opener.opened.size(), 1u);
  const fs::path file = c.opener.opened[0];
  EXPECT_EQ(file.filename(), "本町.xlsx");
  EXPECT_EQ(file.parent_path().parent_path(), c.temp.path());
  auto facts = ReadBack(file);
  ASSERT_EQ(facts["error"], "");

  EXPECT_EQ(facts["sheet"], "本町");
  EXPECT_EQ(facts["header"], "&A");
  EXPECT_EQ(facts["orientation"], "landscape");
  EXPECT_EQ(facts["paper"], "9");
  EXPECT_EQ(facts["selection"], "A7");
  // One page across and one down, and the workbook's default font is the sheet's, so that the
  // widths below are measured in the font the sheet shows.
  EXPECT_EQ(facts["fit"], "1x1");
  EXPECT_EQ(facts["titles"], "-|-");
  EXPECT_EQ(facts["default font"], "ＭＳ Ｐゴシック|9");

  // The table's block has black borders; the label blocks thin borders of the automatic colour.
  const std::string thin = "|thin,thin,thin,thin|FF000000", label = "|thin,thin,thin,thin|-";
  const std::string silver = "FFC0C0C0", yellow = "FFFFFFCC";
  const std::map<std::string, std::string> cells = {
      // The pasted table: money texts are numbers with a thousands separator; the titles text.
      {"cell A7", "n|None|General|" + silver + thin},
      {"cell C7", "s|毎月(当初10年)|General|" + silver + thin},
      {"cell A8", "s|公庫|General|" + silver + thin},
      {"cell C8", "n|47893|#,##0|" + yellow + thin},
      {"cell F14", "n|147392|#,##0|" + yellow + thin},
      {"cell E13", "n|None|General|" + yellow + thin},
      // The loan column: numbers, and the sum formula in A1 form.
      {"cell B7", "s|借入額[万円]|General|" + silver + thin},
      {"cell B8", "n|1860|General|" + yellow + thin},
      {"cell B14", "f|=SUM(B8:B13)|General|" + yellow + thin},
      // The rates with two decimals; the bank rate's text is a number too.
      {"cell G7", "s|金利[%](当初10年間)|General|" + silver + thin},
      {"cell G8", "n|2.38|0.00_ |" + yellow + thin},
      {"cell H9", "n|4|0.00_ |" + yellow + thin},
      {"cell G12", "n|2.375|0.00_ |" + yellow + thin},
      {"cell H12", "n|2.375|0.00_ |" + yellow + thin},
      {"cell G13", "n|None|General|" + yellow + thin},
      // The header: labels filled and bordered, values plain.
      {"cell A1", "s|物件名|General|" + silver + label},
      {"cell B1", "s|本町|General|-|None,None,None,None|-"},
      {"cell B2", "n|5000|General|-|None,None,None,None|-"},
      {"cell C2", "s|万円|General|-|None,None,None,None|-"},
      {"cell B5", "n|35|General|-|None,None,None,None|-"},
      {"cell E1", "s|年収|General|" + silver + label},
      {"cell F2", "s|使用しない|General|-|None,None,None,None|-"},
      {"cell I1", "s|利用可|General|-|None,None,None,None|-"},
      {"cell I2", "s|はい|General|-|None,None,None,None|-"},
      {"cell E16", "s|年間返済額|General|" + silver + label},
      {"cell F16", "n|2141124|#,##0|-|None,None,None,None|-"},
      {"cell F17", "n|26.76|General|-|None,None,None,None|-"},
      {"cell G17", "s|％|General|-|None,None,None,None|-"},
      {"cell A20", "s|諸費用|General|" + silver + label},
      {"cell B24", "n|968354|General|-|None,None,None,None|-"},
      {"cell A28", "s|修繕積立基金|General|" + silver + label},
      // Cells of the block left empty by the report.
      {"cell B13", "n|None|General|" + yellow + thin},
  };
  for (const auto& [key, expected] : cells) EXPECT_EQ(facts[key], expected) << key;
  EXPECT_EQ(facts["cached B14"], "4700");
  EXPECT_EQ(facts["font A1"], "ＭＳ Ｐゴシック|9|FF000000");
  EXPECT_EQ(facts["font G8"], "ＭＳ Ｐゴシック|9|FF000000");
  EXPECT_EQ(facts.count("cell B3"), 1u);
  EXPECT_EQ(facts.count("cell D1"), 0u);

  // Widths (as the file stores them, with the cell padding), in characters of the default font,
  // which is the sheet's: column A fitted to its widest label "自己資金(諸費用分を除く)" (24
  // half-width cells and a quarter), the others to the table alone, before the header texts
  // existed: E is as wide as "ﾎﾞｰﾅｽ(当初10年)" (15.25) though "年間返済額" came later, H as
  // "金利[%](11年以降)" (17.25), and I, which holds header texts only, keeps the default width with
  // the columns after it.
  EXPECT_EQ(facts["width A"], "25");
  EXPECT_EQ(facts["width E"], "16");
  EXPECT_EQ(facts["width H"], "18");
  EXPECT_EQ(facts["width I"], "9.14062");
  EXPECT_TRUE(c.notifier.messages.empty());
}

// The first three fields of a cell's facts: type, value and number format.
std::string CellValue(const std::string& facts) {
  std::size_t end = 0;
  for (int bar = 0; bar < 3 && end != std::string::npos; ++bar) end = facts.find('|', end + (bar ? 1 : 0));
  return facts.substr(0, end);
}

TEST(XlsxReportTest, ResultsAddTheScheduleSheetWithAStackedBalanceChart) {
  // 公庫: 10 million yen over 10 years at 2.0% (instalments of 92,013); 公庫特別's bonus part: 2
  // million yen in 20 half-yearly instalments at 2.5%.
  RepaymentPlan plan;
  plan.years = 10;
  plan.sources[0].monthly = PartPlan{10'000'000, 12, {{120, 0.02L / 12, 92'013}}};
  plan.sources[1].bonus = PartPlan{2'000'000, 2, {{20, 0.025L / 2, 113'642}}};
  ComputedCase without, c;
  c.results = &plan;
  ASSERT_EQ(without.Run(), ExportResult::Exported);
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  ASSERT_EQ(c.opener.opened.size(), 1u);
  EXPECT_EQ(c.opener.opened[0].filename(), "本町.xlsx");
  auto facts = ReadBack(c.opener.opened[0]);
  ASSERT_EQ(facts["error"], "");

  // The first sheet is the report without results, fact for fact, and the workbook opens on it.
  auto first = ReadBack(without.opener.opened[0]);
  for (const auto& [key, value] : first) {
    if (key.starts_with("chart") || key == "sheets") continue;
    EXPECT_EQ(facts[key], value) << key;
  }
  EXPECT_EQ(first["sheets"], "1");
  EXPECT_EQ(facts["sheets"], "2");
  EXPECT_EQ(facts["active"], "本町");

  EXPECT_EQ(facts["sheet2 sheet"], "返済予定表");
  EXPECT_EQ(facts["sheet2 header"], "&A");
  EXPECT_EQ(facts["sheet2 orientation"], "landscape");
  // The headings' row and the year column on every page, one page across.
  EXPECT_EQ(facts["sheet2 fit"], "1x0");
  EXPECT_EQ(facts["sheet2 titles"], "$1:$1|$A:$A");
  // The chart (at A14) starts a page of its own with the empty row above it; the first sheet has no
  // page break.
  EXPECT_EQ(facts["sheet2 breaks"], "13");
  EXPECT_EQ(facts["breaks"], "-");
  EXPECT_EQ(facts["sheet2 selection"], "A1");
  EXPECT_EQ(facts["sheet2 font B2"], "ＭＳ Ｐゴシック|9|FF000000");
  // Every cell of the table as the schedule window shows it: texts as text, figures as numbers
  // shown with a thousands separator, the sums row's balances empty.
  const auto rows = ScheduleTable(BuildSchedule(plan));
  ASSERT_EQ(rows.size(), 12u);     // headings, 10 years, sums
  ASSERT_EQ(rows[0].size(), 13u);  // year, 公庫, 公庫特別 and the total, four columns each
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t col = 0; col < rows[r].size(); ++col) {
      const std::string key = "sheet2 cell " + ColumnLetters(static_cast<int>(col) + 1) + std::to_string(r + 1);
      std::string expected;
      if (r == 0 || col == 0) {
        expected = "s|" + rows[r][col] + "|General";
      } else {
        std::string digits = rows[r][col];
        std::erase(digits, ',');
        expected = "n|" + (digits.empty() ? "None" : digits) + "|#,##0";
      }
      EXPECT_EQ(CellValue(facts[key]), expected) << key;
    }
  }
  EXPECT_EQ(facts["sheet2 cell A1"], "s|年|General|FFC0C0C0|thin,thin,thin,thin|FF000000");
  EXPECT_EQ(facts["sheet2 cell M12"], "n|None|#,##0|FFFFFFCC|thin,thin,thin,thin|FF000000");
  EXPECT_EQ(facts.count("sheet2 cell A13"), 0u);

  // The chart: stacked columns of the year-end balances by source, under the table.
  EXPECT_EQ(facts["chart1 sheet"], "返済予定表");
  EXPECT_EQ(facts["chart1 anchor"], "A14");
  EXPECT_EQ(facts["chart1 kind"], "barChart|stacked");
  EXPECT_EQ(facts["chart1 title"], "年末残高");
  EXPECT_EQ(facts["chart1 series1"], "公庫|'返済予定表'!$A$2:$A$11|'返済予定表'!$E$2:$E$11");
  EXPECT_EQ(facts["chart1 series2"], "公庫特別|'返済予定表'!$A$2:$A$11|'返済予定表'!$I$2:$I$11");
  EXPECT_EQ(facts.count("chart1 series3"), 0u);
  for (const auto& [series, col] : {std::pair{"1", 4}, std::pair{"2", 8}}) {
    std::string balances;
    for (std::size_t r = 1; r <= 10; ++r) {
      std::string digits = rows[r][col];
      std::erase(digits, ',');
      balances += (r > 1 ? "," : "") + digits;
    }
    EXPECT_EQ(facts["chart1 values" + std::string(series)], balances);
  }
  EXPECT_EQ(facts["chart1 axis cat"], "年目|-");
  EXPECT_EQ(facts["chart1 axis val"], "円|#,##0");
  EXPECT_EQ(facts["chart1 legend"], "b");
  EXPECT_EQ(facts.count("chart2 sheet"), 0u);
  EXPECT_TRUE(c.notifier.messages.empty());
}

TEST(XlsxReportTest, TheScheduleSheetShowsTheWhatIfBetweenTheTableAndTheChart) {
  // 公庫: 10 million yen over 10 years at 2.0%; 300万円 of it paid back in year 3, the instalments
  // reduced; the bank loan: 2 million yen at 1.5%, its rate at 2.5% from year 4.
  RepaymentPlan plan;
  plan.years = 10;
  plan.sources[0].monthly = PartPlan{10'000'000, 12, {{120, 0.02L / 12, 92'013}}};
  plan.sources[4].monthly = PartPlan{2'000'000, 12, {{120, 0.015L / 12, 17'958}}};
  WhatIf whatIf;
  whatIf.rateChanges = {{4, 2.5L}};
  whatIf.prepayments = {{3, LoanSource::Treasury, 300, PrepaymentMethod::ReducePayment}};
  ComputedCase c;
  c.results = &plan;
  c.whatIf = &whatIf;
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  auto facts = ReadBack(c.opener.opened[0]);
  ASSERT_EQ(facts["error"], "");
  // With KANARU_SCREENSHOTS set to a folder, the workbook is kept there to be looked at.
  if (const char* folder = std::getenv("KANARU_SCREENSHOTS"))
    std::filesystem::copy_file(c.opener.opened[0], std::filesystem::path(folder) / "schedule_what_if.xlsx",
                               std::filesystem::copy_options::overwrite_existing);

  // The what-if's table: five columns a source, the prepayment before the balance.
  const WhatIfSchedules schedules = BuildWhatIfSchedules(plan, whatIf);
  const auto rows = ScheduleTable(schedules.whatIf);
  ASSERT_EQ(rows.size(), 12u);
  ASSERT_EQ(rows[0].size(), 16u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t col = 0; col < rows[r].size(); ++col) {
      const std::string key = "sheet2 cell " + ColumnLetters(static_cast<int>(col) + 1) + std::to_string(r + 1);
      std::string digits = rows[r][col];
      std::erase(digits, ',');
      const std::string expected = r == 0 || col == 0 ? "s|" + rows[r][col] + "|General"
                                                      : "n|" + (digits.empty() ? "None" : digits) + "|#,##0";
      EXPECT_EQ(CellValue(facts[key]), expected) << key;
    }
  }
  EXPECT_EQ(CellValue(facts["sheet2 cell E1"]), "s|公庫 繰上返済|General");
  EXPECT_EQ(CellValue(facts["sheet2 cell E4"]), "n|3000000|#,##0");

  // From two rows below the table: the rate changes, the prepayments, the results.
  const std::map<std::string, std::string> block = {
      {"A14", "s|金利変更|General"},   {"B14", "s|年目|General"},       {"C14", "s|金利[%]|General"},
      {"B15", "n|4|General"},          {"C15", "n|2.5|General"},        {"A17", "s|繰上返済|General"},
      {"B17", "s|年目|General"},       {"C17", "s|融資|General"},       {"D17", "s|金額[万円]|General"},
      {"E17", "s|方法|General"},       {"B18", "n|3|General"},          {"C18", "s|公庫|General"},
      {"D18", "n|300|#,##0"},          {"E18", "s|返済額軽減|General"}, {"A20", "s|総返済額|General"},
      {"A21", "s|利息総額|General"},   {"A22", "s|利息軽減額|General"}, {"A23", "s|完済|General"},
      {"B23", "s|10年目|General"},
  };
  for (const auto& [cell, expected] : block) EXPECT_EQ(CellValue(facts["sheet2 cell " + cell]), expected) << cell;
  EXPECT_EQ(CellValue(facts["sheet2 cell B20"]),
            "n|" + std::to_string(RoundUnitsToYen(schedules.whatIf.totalRepayment)) + "|#,##0");
  EXPECT_EQ(CellValue(facts["sheet2 cell B21"]),
            "n|" + std::to_string(RoundUnitsToYen(schedules.whatIf.totalInterest)) + "|#,##0");
  EXPECT_EQ(CellValue(facts["sheet2 cell B22"]), "n|" + std::to_string(schedules.SavedInterest()) + "|#,##0");
  EXPECT_GT(schedules.SavedInterest(), 0);
  EXPECT_EQ(facts["sheet2 cell A15"].substr(0, 7), "n|None|");  // the title column is left empty
  EXPECT_EQ(facts.count("sheet2 cell A24"), 0u);

  // The chart two rows below the results, each source's balance its fifth column.
  EXPECT_EQ(facts["chart1 anchor"], "A25");
  EXPECT_EQ(facts["chart1 series1"], "公庫|'返済予定表'!$A$2:$A$11|'返済予定表'!$F$2:$F$11");
  EXPECT_EQ(facts["chart1 series2"], "銀行ﾛｰﾝ|'返済予定表'!$A$2:$A$11|'返済予定表'!$K$2:$K$11");
  EXPECT_TRUE(c.notifier.messages.empty());
}

// A property name or room number that begins with "=" (typed, or read from the property database)
// is written as a text cell: the report succeeds and the file holds no formula of the user's.
TEST(XlsxReportTest, AUsersTextBeginningWithEqualsIsATextCell) {
  struct Case {
    const char* name;
    std::string house_name, room, b1;
  };
  const Case cases[] = {
      {"Sum", "=1+1", "", "=1+1"},
      {"OtherSheet", "=Sheet9!A1", "", "=Sheet9!A1"},
      // The dialog refuses ":" and "/" in a name; a room number read from the database is not checked.
      {"HyperlinkRoom", "本町", "=HYPERLINK(\"http://x\",\"y\")", "本町[=HYPERLINK(\"http://x\",\"y\")号室]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ComputedCase c;
    c.main.SetText("edRoomNo", k.room);
    ASSERT_EQ(c.Run(k.house_name), ExportResult::Exported);
    EXPECT_TRUE(c.notifier.messages.empty());
    ASSERT_EQ(c.opener.opened.size(), 1u);
    auto facts = ReadBack(c.opener.opened[0]);
    ASSERT_EQ(facts["error"], "");
    EXPECT_EQ(facts["sheet"], k.house_name);
    EXPECT_EQ(CellValue(facts["cell B1"]), "s|" + k.b1 + "|General");
    EXPECT_EQ(facts.count("cached B1"), 0u);
    // The report's own sum stays a formula.
    EXPECT_EQ(CellValue(facts["cell B14"]), "f|=SUM(B8:B13)|General");
  }
}

// With the automatic cost estimate the costs line is the sum of the items, stored with its value.
TEST(XlsxReportTest, TheAutomaticEstimatesCostsLineIsTheSumOfItsItems) {
  ComputedCase c;
  c.main.SetChecked("cbOtherPriceAuto", true);
  c.main.SetText("edOtherPrice", "0");
  ASSERT_EQ(c.Run(), ExportResult::Exported);
  auto facts = ReadBack(c.opener.opened.at(0));
  ASSERT_EQ(facts["error"], "");
  EXPECT_EQ(CellValue(facts["cell B3"]), "f|=SUM(B21:B28)|#,##0");
  EXPECT_EQ(facts["cached B3"], "1704640");
  EXPECT_EQ(CellValue(facts["cell C3"]), "s|円|General");
}

TEST(XlsxReportTest, WorkbooksAreNamedInOrderAndTheSecondReportFindsTheProgram) {
  ComputedCase c;
  ASSERT_EQ(c.Run(""), ExportResult::Exported);
  ASSERT_TRUE(c.program.Running());
  // Without a sheet name the file is named after the workbook, and the sheet keeps its name.
  EXPECT_EQ(c.opener.opened.back().filename(), "Book1.xlsx");
  EXPECT_EQ(ReadBack(c.opener.opened.back())["sheet"], "Sheet1");

  // "Book1" clashes with the open workbook Book1, so the sheet is named Book1(2).
  ASSERT_EQ(c.Run("Book1"), ExportResult::Exported);
  EXPECT_TRUE(c.program.Running());
  EXPECT_EQ(c.program.Workbooks(), (std::vector<std::string>{"Book1", "Book2"}));
  EXPECT_EQ(c.opener.opened.back().filename(), "Book1(2).xlsx");
  EXPECT_EQ(ReadBack(c.opener.opened.back())["sheet"], "Book1(2)");
  EXPECT_NE(c.opener.opened[0].parent_path(), c.opener.opened[1].parent_path());
  EXPECT_TRUE(c.notifier.messages.empty());
}

TEST(XlsxReportTest, NoProgramForWorkbooks) {
  ComputedCase c;
  c.opener.available = false;
  EXPECT_EQ(c.Run(), ExportResult::NotStarted);
  EXPECT_EQ(c.notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(msg::kExcelNotStarted),
                                                        "xlsx形式のファイルを開く表計算ソフトがデスクトップに登録されていません。"}}));
  EXPECT_FALSE(c.program.Running());
  EXPECT_TRUE(c.opener.opened.empty());
}

TEST(XlsxReportTest, FailuresDiscardTheWorkbookAndLeaveNoFile) {
  struct Case {
    const char* name;
    std::string sheet_name;
    bool unwritable, opens;
    // The box's detail; "@" stands for the folder that cannot be written or the file not opened.
    std::string detail;
  };
  const Case cases[] = {
      {"UnwritableTemporaryFolder", "本町", true, true, "報告書のフォルダを「@」の中に作れません（Not a directory）。"},
      {"OpenerFails", "本町", false, false,
       "表計算ソフトで報告書のファイル「@」を開けませんでした。\nxdg-open: no method available for opening"},
      {"NameTooLong", std::string(32, 'x'), false, true, "シート名「" + std::string(32, 'x') + "」は31文字を超えています。"},
      {"NameWithBrackets", "[本町]", false, true, "シート名「[本町]」に [ ] : * ? / \\ のいずれかがあります。"},
      {"NameWithAControlCharacter", "本\x01町", false, true, "シート名に制御文字があります。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (bool running : {false, true}) {
      ComputedCase c;
      const fs::path blocker = c.temp.path() / "file";
      std::ofstream(blocker) << "x";
      SpreadsheetProgram program(c.opener, KanaruXlsxWrite, k.unwritable ? blocker / "sub" : c.temp.path());
      if (running) {
        ASSERT_TRUE(program.Start());
      }
      c.opener.opens = k.opens;
      c.settings.SheetName = k.sheet_name;
      const ExportResult result = BuildReport({c.main, c.options, c.state, c.grid, c.settings, c.font}, k.sheet_name,
                                              c.notifier, program);
      EXPECT_EQ(result, ExportResult::Failed);
      std::string detail = k.detail;
      if (const std::size_t at = detail.find('@'); at != std::string::npos)
        detail.replace(at, 1, k.unwritable ? (blocker / "sub").string() : c.opener.opened.at(0).string());
      EXPECT_EQ(c.notifier.messages, (std::vector<Message>{{Message::Icon::Error, std::string(msg::kOleError), detail}}));
      // A running program keeps running without the workbook; one the report started is stopped.
      EXPECT_EQ(program.Running(), running);
      EXPECT_TRUE(program.Workbooks().empty());
      EXPECT_EQ(FilesBelow(c.temp.path()), std::vector<fs::path>{blocker});
    }
  }
}

TEST(XlsxReportTest, AReportRemovesOnlyTheProgramsOwnFoldersOfEarlierDays) {
  ComputedCase c;
  const fs::path root = c.temp.path();
  TempDir elsewhere;
  const auto age = [](const fs::path& path, std::chrono::hours hours) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - hours);
  };
  const auto mark = [](const fs::path& folder) {
    std::ofstream(folder / std::string(kWorkbookFolderMarkFile)) << kWorkbookFolderMark;
  };
  // An earlier report's folder, as the program made it, two days old.
  ASSERT_EQ(c.Run("前回"), ExportResult::Exported);
  ASSERT_EQ(c.opener.opened.size(), 1u);
  const fs::path earlier = c.opener.opened[0].parent_path();
  EXPECT_TRUE(fs::is_regular_file(earlier / std::string(kWorkbookFolderMarkFile)));
  age(earlier, std::chrono::hours(48));

  struct Entry {
    const char* name;
    bool removed;
  };
  const Entry entries[] = {
      {"kanaru-Ef34Gh", false},   // a marked folder of an hour ago
      {"kanaru-backup", false},   // the user's folders of a name the program could give, unmarked
      {"kanaru-2024Q3", false},
      {"kanaru-Ab12Cd", false},   // unmarked, with a workbook in it
      {"kanaru-old", false},      // not a name the program gives, marked
      {"other-Ij56Kl", false},
      {"kanaru-Mn78Op", false},   // a link to an old marked folder elsewhere: neither followed nor removed
      {"kanaru-Qr90St", false},   // an old file, not a folder
      {"kanaru-Uv12Wx", false},   // its mark is a link to a mark elsewhere
      {"kanaru-Yz34Ab", false},   // its mark file holds another text
  };
  for (const char* name : {"kanaru-Ef34Gh", "kanaru-backup", "kanaru-2024Q3", "kanaru-Ab12Cd", "kanaru-old",
                           "other-Ij56Kl", "kanaru-Uv12Wx", "kanaru-Yz34Ab"})
    fs::create_directories(root / name);
  std::ofstream(root / "kanaru-backup" / "家計.xlsx") << "x";
  std::ofstream(root / "kanaru-Ab12Cd" / "本町.xlsx") << "x";
  mark(root / "kanaru-Ef34Gh");
  mark(root / "kanaru-old");
  fs::create_directories(elsewhere.path() / "kept");
  mark(elsewhere.path() / "kept");
  std::ofstream(elsewhere.path() / "kept" / "a.xlsx") << "x";
  fs::create_directory_symlink(elsewhere.path() / "kept", root / "kanaru-Mn78Op");
  std::ofstream(root / "kanaru-Qr90St") << "x";
  fs::create_symlink(elsewhere.path() / "kept" / std::string(kWorkbookFolderMarkFile),
                     root / "kanaru-Uv12Wx" / std::string(kWorkbookFolderMarkFile));
  std::ofstream(root / "kanaru-Yz34Ab" / std::string(kWorkbookFolderMarkFile)) << "mine\n";
  for (const Entry& entry : entries)
    if (std::string_view(entry.name) != "kanaru-Ef34Gh" && std::string_view(entry.name) != "kanaru-Mn78Op")
      age(root / entry.name, std::chrono::hours(48));
  age(elsewhere.path() / "kept", std::chrono::hours(48));
  age(root / "kanaru-Ef34Gh", std::chrono::hours(1));

  ASSERT_EQ(c.Run(), ExportResult::Exported);
  EXPECT_FALSE(fs::exists(fs::symlink_status(earlier)));
  for (const Entry& entry : entries)
    EXPECT_EQ(!fs::exists(fs::symlink_status(root / entry.name)), entry.removed) << entry.name;
  EXPECT_TRUE(fs::exists(root / "kanaru-backup" / "家計.xlsx"));
  EXPECT_TRUE(fs::exists(root / "kanaru-Ab12Cd" / "本町.xlsx"));
  EXPECT_TRUE(fs::exists(elsewhere.path() / "kept" / "a.xlsx"));
  // The new report's folder is there, marked, with its workbook.
  ASSERT_EQ(c.opener.opened.size(), 2u);
  EXPECT_TRUE(fs::exists(c.opener.opened[1]));
  EXPECT_TRUE(fs::is_regular_file(c.opener.opened[1].parent_path() / std::string(kWorkbookFolderMarkFile)));
}

// ----- The printed report, as LibreOffice prints it -----

// The output of a shell command, "" when it fails.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : std::string();
}

// The text of each page of a PDF file (pdftotext), page 1 first.
std::vector<std::string> PdfPages(const fs::path& pdf) {
  std::vector<std::string> pages;
  const std::string info = Output("pdfinfo '" + pdf.string() + "'");
  const std::size_t at = info.find("Pages:");
  if (at == std::string::npos) return pages;
  const int count = std::stoi(info.substr(at + 6));
  for (int page = 1; page <= count; ++page)
    pages.push_back(Output("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                           pdf.string() + "' -"));
  return pages;
}

// The report case in the step layout: cbTreasuryStep checked and the payment table of eight columns.
void MakeStepLayout(test::ReportCase& c) {
  c.grid = MemoryGridCells::FromRows(
      {
          {"", "", "毎月(当初5年)", "毎月(6～10年)", "毎月(11年以降)", "ﾎﾞｰﾅｽ(当初5年)", "ﾎﾞｰﾅｽ(6～10年)", "ﾎﾞｰﾅｽ(11年以降)"},
          {"公庫", "", "41,612", "47,893", "56,988", "92,101", "105,984", "126,260"},
          {"公庫特別", "", "52,977", "52,977", "56,460", "0", "0", "0"},
          {"年金", "", "31,057", "31,057", "31,057", "0", "0", "0"},
          {"年金特別", "", "21,101", "21,101", "21,101", "0", "0", "0"},
          {"銀行ﾛｰﾝ", "", "4,213", "4,213", "4,213", "21,132", "21,132", "21,132"},
          {"その他", "", "30,000", "30,000", "30,000", "", "", ""},
          {"合計", "", "180,960", "187,241", "199,819", "113,233", "127,116", "147,392"},
      },
      1, 1);
  c.main.SetChecked("cbTreasuryStep", true);
}

// LibreOffice (scripts/setup installs it) prints the first sheet of each layout on one landscape
// page with every label and value of the sheet, the rate columns and the corporation-loan answers
// included, and the schedule sheet starts on the next page.
// True when one line of the page's text is `line`, blanks around it aside.
bool HasLine(const std::string& page, std::string_view line) {
  for (std::size_t start = 0; start <= page.size();) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    std::string_view text(page.data() + start, end - start);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\f')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    if (text == line) return true;
    start = end + 1;
  }
  return false;
}

// The balance chart is printed whole on one page of the schedule's pages (from the second page on):
// its title ("年末残高" alone on a line; the table's headings hold it after a source's name) and its
// legend ("公庫" alone) on the same page, and on no other.
void ExpectTheChartWholeOnOnePage(const std::vector<std::string>& pages) {
  std::vector<std::size_t> titles, legends;
  for (std::size_t page = 1; page < pages.size(); ++page) {
    if (HasLine(pages[page], "年末残高")) titles.push_back(page + 1);
    if (HasLine(pages[page], "公庫")) legends.push_back(page + 1);
  }
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_EQ(legends, titles);
}

TEST(XlsxReportTest, LibreOfficePrintsTheFirstSheetOnOnePageAndTheChartWholeOnAPage) {
  ASSERT_FALSE(Output("command -v soffice").empty()) << "LibreOffice is not installed (scripts/setup installs it)";
  // 公庫: 10 million yen over 35 years at 2.0 %.
  RepaymentPlan plan;
  plan.years = 35;
  plan.sources[0].monthly = PartPlan{10'000'000, 12, {{420, 0.02L / 12, 33'126}}};
  // Both layouts' workbooks, converted by one start of LibreOffice (each start takes seconds), in a
  // profile of its own so that no running LibreOffice is used.
  TempDir profile, converted;
  auto name = [](bool step) { return std::string(step ? "report-step" : "report-normal"); };
  std::string workbooks;
  for (bool step : {false, true}) {
    ComputedCase c;
    if (step) MakeStepLayout(c);
    c.results = &plan;
    ASSERT_EQ(c.Run(), ExportResult::Exported);
    ASSERT_EQ(c.opener.opened.size(), 1u);
    const fs::path workbook = converted.path() / (name(step) + ".xlsx");
    fs::copy_file(c.opener.opened[0], workbook);
    workbooks += " '" + workbook.string() + "'";
  }
  // A shorter schedule too, 公庫 over 20 years, whose chart would start near the end of a page.
  RepaymentPlan short_plan;
  short_plan.years = 20;
  short_plan.sources[0].monthly = PartPlan{10'000'000, 12, {{240, 0.02L / 12, 50'588}}};
  {
    ComputedCase c;
    c.results = &short_plan;
    ASSERT_EQ(c.Run(), ExportResult::Exported);
    ASSERT_EQ(c.opener.opened.size(), 1u);
    const fs::path workbook = converted.path() / "report-short.xlsx";
    fs::copy_file(c.opener.opened[0], workbook);
    workbooks += " '" + workbook.string() + "'";
  }
  const std::string command = "soffice -env:UserInstallation=file://" + profile.path().string() +
                              " --headless --norestore --convert-to pdf --outdir '" + converted.path().string() + "'" +
                              workbooks + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string keep = std::getenv("KANARU_SCREENSHOTS") ? std::getenv("KANARU_SCREENSHOTS") : "";
  for (bool step : {false, true}) {
    SCOPED_TRACE(step ? "step layout" : "normal layout");
    const fs::path pdf = converted.path() / (name(step) + ".pdf");
    if (!keep.empty()) fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);

    // Every text of the first sheet on page 1: labels, units, values, the table and its rates.
    std::vector<std::string> texts = {
        "物件名", "本町", "物件価格", "5000", "万円", "自己資金(諸費用分を除く)", "返済期間", "35", "年", "年収",
        "800", "公庫ゆとり", "年金ステップ", "年金段階金利", "使用しない", "住宅金融公庫", "利用可", "基準金利適用住宅",
        "はい", "年金ﾊﾞﾘｱﾌﾘｰ住宅", "いいえ", "借入額[万円]", "金利[%](当初10年間)", "金利[%](11年以降)", "2.38",
        "3.50", "2.90", "4.00", "2.95", "3.05", "2.38", "公庫特別", "年金特別", "銀行ﾛｰﾝ", "その他", "合計", "4700",
        "年間返済額", "2,141,124", "円", "返済負担率", "26.76", "％", "駐車料金(月額)", "管理費(月額)",
        "修繕維持積立金(月額)", "諸費用", "ﾛｰﾝ印紙代", "融資手数料", "抵当権設定登記", "保証料", "団信特約料(公庫初年度)",
        "火災・地震保険", "表示登記・保存登記", "修繕積立基金", "300000", "126,260", "147,392"};
    if (step) {
      texts.insert(texts.end(), {"使用する", "毎月(当初5年)", "毎月(6～10年)", "ﾎﾞｰﾅｽ(6～10年)", "180,960"});
    } else {
      texts.insert(texts.end(), {"毎月(当初10年)", "ﾎﾞｰﾅｽ(11年以降)"});
    }
    for (const std::string& text : texts) EXPECT_NE(pages[0].find(text), std::string::npos) << text;
    // Nothing of the first sheet on the pages after it, which are the schedule's: each page of its
    // years repeats the headings' row, and the last year is on one of them.
    bool last_year = false;
    for (std::size_t page = 1; page < pages.size(); ++page) {
      for (const char* text : {"物件名", "金利[%](11年以降)", "年金ﾊﾞﾘｱﾌﾘｰ住宅", "修繕積立基金"})
        EXPECT_EQ(pages[page].find(text), std::string::npos) << "page " << page + 1 << ": " << text;
      if (pages[page].find("年目") != std::string::npos) {
        EXPECT_NE(pages[page].find("公庫 年末残高"), std::string::npos) << "page " << page + 1;
      }
      last_year = last_year || pages[page].find("35年目") != std::string::npos;
    }
    EXPECT_TRUE(last_year);
    ExpectTheChartWholeOnOnePage(pages);
  }
  {
    SCOPED_TRACE("short schedule");
    const fs::path pdf = converted.path() / "report-short.pdf";
    if (!keep.empty()) fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    ExpectTheChartWholeOnOnePage(pages);
  }
}

}  // namespace
}  // namespace kanaru
