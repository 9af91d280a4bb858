// The modules the program loads when it first needs them, loaded as the program loads them: the
// .xlsx writer's module writes workbooks and tells its failures as results, across its plain C
// boundary; the charts module draws charts.
#include <QChartView>
#include <QTest>
#include <filesystem>
#include <string>

#include "export/core/spreadsheet_program.h"
#include "export/core/xlsx_file.h"
#include "windows/module_loader.h"
#include "gui_test_support.h"
#include "tests/support/report_case.h"
#include "tests/support/temp_dir.h"
#include "windows/schedule_charts.h"

// The names of this test, apart from those of the others built with it.
namespace module_test {
namespace {

class ModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void SpreadsheetModule() {
    const auto* writer = kanaru::ModuleFunctions<KanaruXlsxFunctions>("libkanaru_xlsx.so", "KanaruXlsxWriter");
    QVERIFY(writer);
    QVERIFY(writer->write);
    kanaru::test::TempDir temp;
    kanaru::test::RecordingOpener opener;
    kanaru::SpreadsheetProgram program(opener, writer->write, temp.path());
    QVERIFY(program.Start());
    program.AddWorkbook();
    kanaru::Workbook book;
    book.sheets.emplace_back();
    kanaru::PutText(book.sheets[0], 1, 1, "返済額");
    book.sheets[0].name = "本町";
    program.Show(book);
    QCOMPARE(opener.opened.size(), std::size_t{1});
    QCOMPARE(opener.opened[0].filename().string(), std::string("本町.xlsx"));
    QVERIFY(std::filesystem::file_size(opener.opened[0]) > 0);

    // A file that cannot be written is a result with its reason, which the program tells.
    const std::filesystem::path nowhere = temp.path() / "missing" / "本町.xlsx";
    try {
      kanaru::WriteXlsxFile(book, nowhere, temp.path(), writer->write);
      QFAIL("written");
    } catch (const kanaru::WorkbookError& error) {
      QVERIFY2(std::string(error.what()).find(nowhere.string()) != std::string::npos, error.what());
    }
  }

  void ChartsModule() {
    const kanaru::ChartFunctions* charts = kanaru::ScheduleCharts();
    QVERIFY(charts);
    QWidget parent;
    QWidget* view = charts->create(QStringLiteral("年末残高"), parent.font(), &parent);
    kanaru::StackedBarChart bars;
    bars.years = 3;
    bars.sets.push_back({QStringLiteral("公庫"), {300, 200, 100}});
    charts->fill(view, bars);
    auto* chartView = qobject_cast<QChartView*>(view);
    QVERIFY(chartView);
    QCOMPARE(chartView->chart()->title(), QStringLiteral("年末残高"));
    QCOMPARE(chartView->chart()->series().size(), 1);
  }
};

KANARU_GUI_TEST_MAIN("module_test", ModuleTest)
}  // namespace
}  // namespace module_test

#include "module_test.moc"
