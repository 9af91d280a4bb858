// The modules the program loads when it first needs them, loaded as the program loads them: the
// spreadsheet application of the module works through the program's automation model, and its
// failures reach the program as the program's AutomationError; the charts module draws charts.
#include <QChartView>
#include <QTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "export/core/automation.h"
#include "export/core/grid_export.h"
#include "export/core/xlsx_automation.h"
#include "export/module_loader.h"
#include "gui_test_support.h"
#include "tests/support/report_case.h"
#include "windows/schedule_charts.h"

namespace fs = std::filesystem;

namespace {

kanaru::SheetObject CellA1() {
  kanaru::SheetObject cell;
  cell.kind = kanaru::SheetObject::Kind::Cell;
  cell.row = cell.col = 1;
  return cell;
}

}  // namespace

class ModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void SpreadsheetModule() {
    using Create = kanaru::AutomationHost* (*)(kanaru::FileOpener&, kanaru::Clipboard&);
    auto create = reinterpret_cast<Create>(kanaru::ModuleEntry("libkanaru_xlsx.so", "KanaruCreateXlsxHost"));
    QVERIFY(create);
    kanaru::test::RecordingOpener opener;
    kanaru::MemoryClipboard clipboard;
    std::unique_ptr<kanaru::AutomationHost> host(create(opener, clipboard));
    QVERIFY(!host->GetActiveObject());
    kanaru::AutomationServer* server = host->CreateInstance();
    QVERIFY(server);
    QCOMPARE(host->GetActiveObject(), server);

    // A member called with no workbook open fails with the program's own error type.
    bool caught = false;
    try {
      server->SetSheet(CellA1(), kanaru::SheetProperty::Value, std::string("x"));
    } catch (const kanaru::AutomationError&) {
      caught = true;
    }
    QVERIFY(caught);

    kanaru::Application application(*server);
    application.Workbooks().Add();
    QCOMPARE(server->WorkbooksCount(), 1);
    server->SetSheet(CellA1(), kanaru::SheetProperty::Value, std::string("返済額"));
    application.SetVisible(true);
    QCOMPARE(opener.opened.size(), std::size_t{1});
    const fs::path file = opener.opened.front();
    QVERIFY(fs::is_regular_file(file));
    QVERIFY(fs::file_size(file) > 0);
    fs::remove_all(file.parent_path());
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

KANARU_GUI_TEST_MAIN(ModuleTest)
#include "module_test.moc"
