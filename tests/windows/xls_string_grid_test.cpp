// The export grid as a widget: its clipboard text read back from the application clipboard, CSV
// files in Shift_JIS written and read through the grid, row moves with the current cell, the
// StartRow/StartCol rule, the payment grid's properties and the default error box.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/cp932.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "export/core/xls_grid_settings.h"
#include "windows/txls_string_grid.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace xls_string_grid_test {
namespace {

using kanaru::Message;
using kanaru::ErrorBox;
using kanaru::RecordingNotifier;
using kanaru::test::U;

namespace {

using Rows = QList<QStringList>;
using Messages = std::vector<Message>;

// A grid holding `rows` (row 0 the titles, column 0 the labels), as wide as its longest row.
void Fill(TXlsStringGrid& grid, const Rows& rows) {
  qsizetype cols = 0;
  for (const QStringList& row : rows) cols = std::max(cols, row.size());
  grid.SetColCount(static_cast<int>(cols));
  grid.SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) grid.SetCell(c, r, rows[r][c]);
}

Rows Contents(const TXlsStringGrid& grid) {
  Rows rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < grid.ColCount(); ++c) row << grid.Cell(c, r);
    rows << row;
  }
  return rows;
}

QByteArray Cp932(const QString& text) {
  const auto bytes = kanaru::ToCp932(text.toStdString());
  if (!bytes) qFatal("no CP932 form");
  return QByteArray::fromStdString(*bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(missing)";
  return file.readAll();
}

}  // namespace

class XlsStringGridTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void CopyClipboard_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("column_name");
    QTest::addColumn<int>("start_data");
    QTest::addColumn<bool>("show_err_dlg");
    QTest::addColumn<qulonglong>("limit");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("messages");

    const Rows small = {{"", U("毎月(当初10年)"), U("ﾎﾞｰﾅｽ(当初10年)")},
                        {U("公庫"), "", " 12,345 "},
                        {U("年金"), "\t1,000\r\n", ""}};
    const qulonglong all = kanaru::kClipboardByteLimit;
    const QString too_large = U(kanaru::msg::kGridCopyTooLarge);
    QTest::newRow("title row") << small << true << 0 << true << all << 1
                               << U("\t毎月(当初10年)\tﾎﾞｰﾅｽ(当初10年)\t\r\n公庫\t\t12,345\t\r\n年金\t1,000\t\t\r\n")
                               << QStringList{};
    QTest::newRow("no title row") << small << false << 0 << true << all << 1
                                  << U("公庫\t\t12,345\t\r\n年金\t1,000\t\t\r\n") << QStringList{};
    QTest::newRow("from the first data column")
        << small << true << 1 << true << all << 1
        << U("毎月(当初10年)\tﾎﾞｰﾅｽ(当初10年)\t\r\n\t12,345\t\r\n1,000\t\t\r\n") << QStringList{};
    QTest::newRow("one column") << Rows{{U("")}, {U("公庫")}, {U(" 年金 ")}} << true << 0 << true << all << 1
                                << U("\t\r\n公庫\t\r\n年金\t\r\n") << QStringList{};
    // Shift_JIS lengths: 公庫 4, 12,345 6, a tab 1, CR LF 2: the first row takes 15 bytes; ｶﾅﾙ
    // then fits in 18 with its 3 bytes (9 in UTF-8), and the x before its tab does not.
    const Rows kana = {{"", "", ""}, {U("公庫"), "", "12,345"}, {U("ｶﾅﾙ"), "x", ""}};
    QTest::newRow("limit reached") << kana << false << 0 << true << qulonglong{18} << -3
                                   << U("公庫\t\t12,345\t\r\nｶﾅﾙ\t") << QStringList{too_large};
    QTest::newRow("limit reached, quiet") << kana << false << 0 << false << qulonglong{18} << -3
                                          << U("公庫\t\t12,345\t\r\nｶﾅﾙ\t") << QStringList{};
    QTest::newRow("limit just enough") << kana << false << 0 << true << qulonglong{21} << 1
                                       << U("公庫\t\t12,345\t\r\nｶﾅﾙ\tx\t\t\r\n") << QStringList{};
    QTest::newRow("no data rows") << Rows{{"", "a"}} << true << 0 << true << all << 2 << U("before")
                                  << QStringList{U(kanaru::msg::kGridNoData)};
    QTest::newRow("no data rows, quiet") << Rows{{"", "a"}} << true << 0 << false << all << 2 << U("before")
                                         << QStringList{};
  }

  void CopyClipboard() {
    QFETCH(Rows, rows);
    QFETCH(bool, column_name);
    QFETCH(int, start_data);
    QFETCH(bool, show_err_dlg);
    QFETCH(qulonglong, limit);
    QFETCH(int, result);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, messages);

    TXlsStringGrid grid;
    RecordingNotifier notifier;
    grid.SetNotifier(&notifier);
    Fill(grid, rows);
    grid.SetColumnName(column_name);
    grid.SetStartData(static_cast<std::uint16_t>(start_data));
    grid.SetShowErrDlg(show_err_dlg);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    const int got = limit == kanaru::kClipboardByteLimit ? grid.CopyClipboard() : grid.CopyClipboard(grid.Messages(), limit);
    QCOMPARE(got, result);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    Messages expected;
    for (const QString& text : messages) expected.push_back(ErrorBox(text.toStdString()));
    QCOMPARE(notifier.messages, expected);
    QCOMPARE(Contents(grid), rows);
  }

  // Written in Shift_JIS with CRLF, fields with a comma or a double quote quoted; read back into a
  // grid without data rows, which grows to the rows read. The labels are not part of the file.
  void CsvFileRoundTrip() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(U("支払.csv"));
    RecordingNotifier notifier;

    TXlsStringGrid source;
    source.SetNotifier(&notifier);
    Fill(source, {{"", U("毎月(6～10年)"), "B", "C"},
                  {U("公庫"), " 1,000 ", U("a\"b"), ""},
                  {U("年金"), U("ｶﾅﾙ"), U("6～10年"), "x"}});
    source.SetCSVFileName(path);
    QCOMPARE(source.SetCommaText(), 0);
    QCOMPARE(ReadBytes(path), Cp932(U("\"1,000\",\"a\"\"b\",\r\nｶﾅﾙ,6～10年,x\r\n")));
    QVERIFY(ReadBytes(path).contains("\x81\x60"));  // ～ as Windows writes it

    TXlsStringGrid target;
    target.SetNotifier(&notifier);
    Fill(target, {{"", "1", "2", "3"}});
    target.SetCSVFileName(path);
    QCOMPARE(target.GetCommaText(), 0);
    QCOMPARE(Contents(target), (Rows{{"", "1", "2", "3"}, {"", "1,000", U("a\"b"), ""}, {"", U("ｶﾅﾙ"), U("6～10年"), "x"}}));

    // Without ExtendRows the grid keeps its rows: the second row's values are not shown.
    TXlsStringGrid fixed;
    fixed.SetNotifier(&notifier);
    Fill(fixed, {{"", "1", "2", "3"}, {U("公庫"), "old", "old", "old"}});
    fixed.SetCSVFileName(path);
    fixed.SetExtendRows(false);
    QCOMPARE(fixed.GetCommaText(), 0);
    QCOMPARE(Contents(fixed), (Rows{{"", "1", "2", "3"}, {U("公庫"), "1,000", U("a\"b"), ""}}));
    QCOMPARE(notifier.messages, Messages{});
  }

  void CsvFileMissing() {
    QTemporaryDir folder;
    const QString missing = folder.filePath("none.csv");
    struct Case {
      const char* name;
      QString file;
      bool show_err_dlg;
      bool write;
      Messages messages;
    };
    const Message box = ErrorBox(kanaru::msg::kGridNoCsvFile);
    const std::vector<Case> cases = {
        {"read, no name", "", true, false, {box}},
        {"read, no file", missing, true, false, {box}},
        {"read, no file, quiet", missing, false, false, {}},
        {"write, no name", "", true, true, {box}},
        {"write, no name, quiet", "", false, true, {}},
    };
    for (const Case& c : cases) {
      TXlsStringGrid grid;
      RecordingNotifier notifier;
      grid.SetNotifier(&notifier);
      Fill(grid, {{"", "a"}, {"x", "1"}});
      grid.SetCSVFileName(c.file);
      grid.SetShowErrDlg(c.show_err_dlg);
      QVERIFY2((c.write ? grid.SetCommaText() : grid.GetCommaText()) == -1, c.name);
      QVERIFY2(notifier.messages == c.messages, c.name);
      QVERIFY2(Contents(grid) == (Rows{{"", "a"}, {"x", "1"}}), c.name);
      QVERIFY2(!QFile::exists(missing), c.name);
    }
  }

  // A move swaps the whole rows, labels included, and the current cell goes with the row.
  void RowMoves() {
    struct Case {
      const char* name;
      int row;  // 0: no cell made current, as in a new grid
      bool down;
      bool show_err_dlg;
      int result;
      QStringList labels;  // column 0 of the data rows after the move
      int current_row;
      Messages messages;
    };
    const QStringList unchanged = {U("公庫"), U("年金"), U("銀行ﾛｰﾝ")};
    const std::vector<Case> cases = {
        {"up from the first data row", 1, false, true, -1, unchanged, 1, {ErrorBox(kanaru::msg::kGridTopRow)}},
        {"up from the first data row, quiet", 1, false, false, -1, unchanged, 1, {}},
        {"up from the last row", 3, false, true, 0, {U("公庫"), U("銀行ﾛｰﾝ"), U("年金")}, 2, {}},
        {"down from the last row", 3, true, true, -1, unchanged, 3, {ErrorBox(kanaru::msg::kGridBottomRow)}},
        {"down from the last row, quiet", 3, true, false, -1, unchanged, 3, {}},
        {"down from the first data row", 1, true, true, 0, {U("年金"), U("公庫"), U("銀行ﾛｰﾝ")}, 2, {}},
        {"down in a new grid", 0, true, true, 0, {U("年金"), U("公庫"), U("銀行ﾛｰﾝ")}, 2, {}},
        {"up in a new grid", 0, false, true, -1, unchanged, 1, {ErrorBox(kanaru::msg::kGridTopRow)}},
    };
    for (const Case& c : cases) {
      TXlsStringGrid grid;
      RecordingNotifier notifier;
      grid.SetNotifier(&notifier);
      Fill(grid, {{"", "A", "B"}, {U("公庫"), "1", "10"}, {U("年金"), "2", "20"}, {U("銀行ﾛｰﾝ"), "3", "30"}});
      grid.SetShowErrDlg(c.show_err_dlg);
      if (c.row > 0) grid.setCurrentCell(c.row - 1, 1);  // grid column 2
      QCOMPARE(grid.Row(), std::max(c.row, 1));

      QVERIFY2((c.down ? grid.MoveDown() : grid.MoveUp()) == c.result, c.name);
      QStringList labels;
      for (int r = 1; r < grid.RowCount(); ++r) {
        labels << grid.Cell(0, r);
        // Each row's data moved with its label.
        const QString n = QString::number(unchanged.indexOf(grid.Cell(0, r)) + 1);
        QVERIFY2(grid.Cell(1, r) == n && grid.Cell(2, r) == n + "0", c.name);
      }
      QVERIFY2(labels == c.labels, c.name);
      QVERIFY2(grid.Row() == c.current_row, c.name);
      const int column = c.row > 0 ? 1 : c.result == 0 ? 0 : -1;  // a moved row in a new grid: first data column
      QVERIFY2(grid.currentColumn() == column, c.name);
      if (column >= 0)
        QVERIFY2(grid.selectedItems() == QList<QTableWidgetItem*>{grid.item(c.current_row - 1, column)}, c.name);
      QVERIFY2(notifier.messages == c.messages, c.name);
    }
  }

  // 0 is refused with the error box even when the grid's messages are off; the value stays.
  void StartRowAndColAtLeastOne() {
    TXlsStringGrid grid;
    RecordingNotifier notifier;
    grid.SetNotifier(&notifier);
    grid.LoadPaymentGridProperties();
    grid.SetShowErrDlg(false);
    grid.SetStartRow(0);
    grid.SetStartCol(0);
    QCOMPARE(grid.StartRow(), std::uint16_t{7});
    QCOMPARE(grid.StartCol(), std::uint16_t{1});
    QCOMPARE(notifier.messages,
             (Messages{ErrorBox(kanaru::msg::kGridPositiveInteger), ErrorBox(kanaru::msg::kGridPositiveInteger)}));
    grid.SetStartRow(65535);
    grid.SetStartCol(1);
    QCOMPARE(grid.StartRow(), std::uint16_t{65535});
    QCOMPARE(grid.StartCol(), std::uint16_t{1});
    QCOMPARE(notifier.messages.size(), std::size_t{2});
  }

  // A new grid against the payment grid's form values.
  void PaymentGridProperties() {
    struct Values {
      bool column_name, show_err_dlg;
      int start_data, start_row, start_col;
      bool auto_fit;
      QString sheet_name;
      kanaru::TColor cell_color, title_color;
      kanaru::TCellBorderWeight border_weight;
      kanaru::TColor border_color;
      kanaru::TPageOrientation orientation;
      QString csv_file;
      bool extendRows;
      kanaru::TColor font_color;
      bool operator==(const Values&) const = default;
    };
    auto values = [](const TXlsStringGrid& g) {
      return Values{g.ColumnName(),     g.ShowErrDlg(),       g.StartData(),       g.StartRow(),
                    g.StartCol(),       g.AutoFit(),          g.SheetName(),       g.CellColor(),
                    g.CellTitleColor(), g.CellBorderWeight(), g.CellBorderColor(), g.PageOrientation(),
                    g.CSVFileName(),    g.ExtendRows(),       g.CellFontColor()};
    };
    using enum kanaru::TCellBorderWeight;
    using enum kanaru::TPageOrientation;
    TXlsStringGrid grid;
    QVERIFY(values(grid) == (Values{true, true, 0, 1, 1, true, "", 0x1FFFFFFF, 0x1FFFFFFF, bwNone, 0, xlPortrait, "",
                                    true, 0x80000008}));
    grid.LoadPaymentGridProperties();
    QVERIFY(values(grid) == (Values{true, true, 0, 7, 1, true, "", 0xCCFFFF, 0xC0C0C0, bwThin, 0, xlLandscape, "",
                                    true, 0x80000008}));
    QCOMPARE(grid.CellFont().family(), U(kanaru::PaymentGridFont().Name));
    QCOMPARE(grid.CellFont().pixelSize(), 12);
    QVERIFY(!grid.CellFont().bold() && !grid.CellFont().italic() && !grid.CellFont().underline() &&
            !grid.CellFont().strikeOut());
    QVERIFY(grid.CellFontSpec() == kanaru::PaymentGridFont());
    // The Windows name is kept; drawing uses the installed proportional IPA Gothic.
    QCOMPARE(QFontInfo(TXlsStringGrid::RenderingFont(grid.CellFont())).family(), kanaru::test::ResolvedFamily(QStringLiteral("IPAPGothic")));
    QCOMPARE(QFontInfo(TXlsStringGrid::RenderingFont(grid.CellFont())).pixelSize(), 12);

    // Setting the font copies it; nothing is ignored; a font in points counts 96 dots per inch.
    QFont bold(QStringLiteral("IPAGothic"));
    bold.setPointSize(12);
    bold.setBold(true);
    grid.SetCellFont(&bold);
    bold.setItalic(true);
    grid.SetCellFont(nullptr);
    QCOMPARE(grid.CellFontSpec(), (kanaru::CellFontSpec{"IPAGothic", -16, 0x80000008, true}));
  }

  // Without a notifier of its own the grid shows an error box with a single OK button.
  void ErrorBoxByDefault() {
    TXlsStringGrid grid;
    Fill(grid, {{"", "a"}});
    QString seen;
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = QStringLiteral("%1 %2 %3").arg(box->icon()).arg(box->buttons().size()).arg(box->text());
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(grid.CopyClipboard(), 2);
    QCOMPARE(seen, QStringLiteral("%1 1 ").arg(QMessageBox::Critical) + U(kanaru::msg::kGridNoData));
  }
};

KANARU_GUI_TEST_MAIN("xls_string_grid_test", XlsStringGridTest)

}  // namespace
}  // namespace xls_string_grid_test

#include "xls_string_grid_test.moc"
