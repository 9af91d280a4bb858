// The main window under hostile typing: every text field and spin field, and the fields of the
// options dialog, gets each bad value of a table, is left, and every command of a table runs on it:
// the calculations, the schedule, the clipboard copy, the report, the options dialog's OK, closing
// the window with its save, and every clear. Whatever happens, the only texts the user may see are
// the program's own messages (a conversion failure names the text of the field that failed, as a
// message quotes a field, nothing else), no other modal window may open, no key of the saved case
// conditions goes missing from the settings file, and nothing may crash.
#include <unistd.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/case_state.h"
#include "engine/cp932.h"
#include "engine/forbidden_chars.h"
#include "engine/message_text.h"
#include "engine/messages.h"
#include "engine/parameter_tables.h"
#include "export/core/spreadsheet_program.h"
#include "windows/desktop_spreadsheet.h"
#include "windows/txls_string_grid.h"
#include "gui_test_support.h"
#include "settings/settings_file.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "tests/support/memory_form.h"
#include "tests/support/report_case.h"
#include "tests/support/temp_dir.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/startup.h"

// The names of this test, apart from those of the others built with it.
namespace hostile_input_test {
namespace {

using kanaru::Message;
namespace msg = kanaru::msg;

namespace {

// Every message of the program's message table that a command or a field check may show.
constexpr std::string_view kOwnMessages[] = {
    msg::kBadLoanAmount,     msg::kLoanSumMismatch,      msg::kBadBonusShare,     msg::kBadMonthlyCost,
    msg::kNoLoanPeriod,      msg::kPaymentNotComputable, msg::kGridNoData,        msg::kGridCopyTooLarge,
    msg::kGridNoCsvFile,     msg::kGridTopRow,           msg::kGridBottomRow,     msg::kGridPositiveInteger,
    msg::kBadInputAmount,    msg::kSelfFundUnit,         msg::kPriorityUnset,     msg::kLoanTotalRequired,
    msg::kLoanTotalUnit,     msg::kChooseFloorSpace,     msg::kChooseRegion,      msg::kChooseLenOfService,
    msg::kLoanSumOverTotal,  msg::kSettingsReadError,    msg::kSettingsWriteError, msg::kRateInvalid,
    msg::kRateOver100,
    // The checks run when a field is left.
    msg::kBadAmount,         msg::kLoanUnit,             msg::kLoanFirst,         msg::kTreasuryBonusRule,
    msg::kAnnuityBonusRule,  msg::kBankLoanBonusRule,    msg::kAlreadyPriority1,  msg::kAlreadyPriority2,
    msg::kAlreadyPriority3,  msg::kTreasuryStepNeeds25,  msg::kAnnuityStepNeeds20, msg::kAgeBeforePeriod,
    msg::kAgePlusPeriodMax80, msg::kStepPeriod20,        msg::kTreasuryStepPeriod25, msg::kAgeNotNumber,
    msg::kAgeOver70,         msg::kAgePlusPeriodOver80,
    // The report, when its schedule sheet cannot be added.
    msg::kScheduleSheetNotAdded,
};
// The conversion failures, whose "%s" stands for the text that failed.
constexpr std::string_view kOwnPatterns[] = {msg::kInvalidInteger, msg::kInvalidFloat};

// `typed` is the text of the field under test: the only text a conversion failure may name, quoted
// as a message quotes a field.
bool IsOwnMessage(const std::string& text, const std::string& typed) {
  for (std::string_view own : kOwnMessages) {
    if (text == own) return true;
  }
  for (std::string_view pattern : kOwnPatterns) {
    if (text == kanaru::FillIn(pattern, {kanaru::QuotedField(typed)})) return true;
  }
  // The property name's check, naming a forbidden character or a control character.
  std::vector<std::string_view> named(kanaru::ForbiddenChars.begin(), kanaru::ForbiddenChars.end());
  named.push_back(msg::kControlCharacters);
  for (std::string_view c : named) {
    if (text == std::string(msg::kForbiddenNameBefore) + std::string(c) + std::string(msg::kForbiddenNameAfter))
      return true;
  }
  return false;
}

// A shown main window in a fresh folder holding the delivered settings file, with a recording notifier, an
// options dialog of ordinary rates, a spreadsheet application writing into a folder of its own,
// and a case that both commands can compute.
struct Window {
  kanaru::test::SettingsFolder folder{kanaru::test::DeliveredSettings()};
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  kanaru::RecordingNotifier notifier;
  TfmMain main{state, tables, &notifier};
  TfmOption* options = nullptr;
  kanaru::test::TempDir reports;
  kanaru::test::RecordingOpener opener;
  kanaru::SpreadsheetProgram excel{opener, KanaruXlsxWrite, reports.path()};

  Window() {
    options = kanaru::CreateOptionDialog(main);
    options->SetNotifier(&notifier);
    main.SetOptionDialog(options);
    main.SetNotifier(&notifier);
    kanaru::SetDesktopSpreadsheet(&excel);
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowExposed(&main)) qFatal("main window not exposed");

    // The delivered tables, so that every source takes a share of the loan.
    kanaru::LoadParameterTables(tables, notifier, {}, KANARU_SOURCE_DIR "/resources/Kanaru.INI");
    SetCase();
  }
  ~Window() { kanaru::SetDesktopSpreadsheet(nullptr); }

  // The case both calculations compute, over whatever an earlier run left.
  void SetCase() {
    kanaru::QtForm form(&main);
    kanaru::QtForm rates(options);
    for (const auto& box : kanaru::kRateBoxes) rates.SetText(box.box, "2.5");
    for (auto [box, text] : {std::pair{"edHousePrice", "5000"}, {"edSelfFund", "300"}, {"edYearlyIncome", "800"},
                             {"edAge", "35"}, {"edParkPrice", "10000"}, {"edManagePrice", "0"},
                             {"edRepairPrice", "0"}, {"edAddTreasury", "0"}, {"edAddSpecialTreasury", "0"}}) {
      form.SetText(box, text);
    }
    for (auto [list, index] : {std::pair{"coFloorSpace", 2}, {"coLocale", 0}, {"coLenOfService", 2},
                               {"coLoanPeriod", 25}, {"coFirstUse", 0}, {"coSecondUse", 1}, {"coThirdUse", 2},
                               {"coFourthUse", 3}}) {
      form.SetIndex(list, index);
    }
    form.SetChecked("cbAnnuity2Phase", true);
    // The dialog above holds rates only: no purchase-cost estimate from its empty cost figures.
    form.SetChecked("cbOtherPriceAuto", false);
    AllowAttachedLoans();
  }

  // The attached public loans' fields take input only with that choice.
  void AllowAttachedLoans() { kanaru::test::Find<QRadioButton>(&main, "rbAddTreasury")->setChecked(true); }

  QString Cell(int col, int row) { return kanaru::test::Find<TXlsStringGrid>(&main, "sgPayment")->Cell(col, row); }

  // The text fields and spin fields the user can type into, the options dialog's included.
  std::vector<QWidget*> Fields() {
    std::vector<QWidget*> fields;
    for (QWidget* widget : main.findChildren<QWidget*>()) {
      if (!widget->objectName().startsWith(QLatin1String("ed"))) continue;
      auto* edit = qobject_cast<QLineEdit*>(widget);
      if ((edit && !edit->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(widget)) fields.push_back(widget);
    }
    return fields;
  }

  // The keys of the saved case conditions missing from the settings file: the repayment method,
  // and the sections the options save.
  std::vector<std::string> MissingKeys() {
    kanaru::IniFile file(std::filesystem::path(folder.Path().toStdString()));
    file.Load();
    kanaru::QtForm form(options);
    std::vector<std::string> missing;
    auto check = [&](std::string_view section, std::span<const kanaru::CaseKey> keys) {
      for (const kanaru::CaseKey& key : keys)
        if (!file.Find(section, key.key)) missing.push_back(std::string(section) + "/" + std::string(key.key));
    };
    check(kanaru::kRepaymentSection, kanaru::kRepaymentKeys);
    if (form.Checked("cbSaveHouseTerm")) check(kanaru::kHouseTermSection, kanaru::kHouseTermKeys);
    if (form.Checked("cbSavePurchaser")) {
      check(kanaru::kPurchaserSection, kanaru::kPurchaserKeys);
      check(kanaru::kCostOptionSection, kanaru::kCostOptionKeys);
    }
    return missing;
  }

  // Brings the notebook pages holding `field` to the front and gives it the focus.
  void Focus(QWidget* field) {
    for (QWidget* w = field; w && w != &main; w = w->parentWidget()) {
      if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
        if (auto* notebook = qobject_cast<QTabWidget*>(stack->parentWidget())) {
          notebook->setTabVisible(notebook->indexOf(w), true);
          notebook->setCurrentWidget(w);
        }
      }
    }
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
};

// A field's contents, to be put back after a bad value.
struct Contents {
  QString text;
  int value = 0;
};

Contents ContentsOf(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return {edit->text()};
  auto* spin = qobject_cast<QSpinBox*>(field);
  return {spin ? spin->text() : QString(), spin ? spin->value() : 0};
}

void Restore(QWidget* field, const Contents& contents) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setText(contents.text);
  } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
    spin->setValue(contents.value);
  }
}

void SelectAll(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
  } else {
    qobject_cast<QAbstractSpinBox*>(field)->selectAll();
  }
}

// Types `text` over the field's contents: keys for printable ASCII, the input method's commit
// otherwise (as a paste would put a zero byte in).
void TypeOver(QWidget* field, const QString& text) {
  SelectAll(field);
  QTest::keyClick(field, Qt::Key_Delete);
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(field, text);
  } else {
    kanaru::test::CommitText(field, text);
  }
}

// The share of the fields this run types into, as KANARU_FIELD_PART="k/n" gives it: every n-th field
// from the k-th, so that n processes share the test; all of them without it.
std::pair<std::size_t, std::size_t> FieldPart() {
  const QString value = qEnvironmentVariable("KANARU_FIELD_PART");
  if (value.isEmpty()) return {1, 1};
  const QStringList numbers = value.split(QLatin1Char('/'));
  bool ok = numbers.size() == 2;
  const std::size_t part = ok ? numbers[0].toULong(&ok) : 0;
  const std::size_t parts = ok ? numbers[1].toULong(&ok) : 0;
  if (!ok || part < 1 || part > parts) qFatal("KANARU_FIELD_PART is not k/n with 1 <= k <= n: %s", qPrintable(value));
  return {part, parts};
}

// A command of the program, as the user gives it.
struct Command {
  const char* name;
  std::function<void(Window&)> run;
};

void Menu(Window& w, const char* item) { kanaru::test::Find<QAction>(&w.main, item)->trigger(); }

// The modal dialog `open` brings up, answered by clicking `button`, and cancelled when it stays open.
void Answer(const std::function<void()>& open, const char* field, const char* text, const char* button) {
  kanaru::test::WithModal(open, [&](QWidget* modal) {
    if (field) kanaru::test::Find<QLineEdit>(modal, field)->setText(QString::fromUtf8(text));
    kanaru::test::Find<QPushButton>(modal, button)->click();
    if (modal->isVisible()) kanaru::test::Find<QPushButton>(modal, "btCancel")->click();
  });
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"借入額計算", [](Window& w) { kanaru::test::Find<QPushButton>(&w.main, "btCalcLoan")->click(); }},
      {"借入額再計算", [](Window& w) { Menu(w, "miRecalcLoan"); }},
      {"返済額計算", [](Window& w) { kanaru::test::Find<QPushButton>(&w.main, "btCalc")->click(); }},
      {"返済予定表", [](Window& w) { Menu(w, "miSchedule"); }},
      {"ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", [](Window& w) { Menu(w, "miCopyClipboard"); }},
      {"the report (btExcel)",
       [](Window& w) {
         Answer([&] { kanaru::test::Find<QPushButton>(&w.main, "btExcel")->click(); }, "edHouseName", "本町", "btOK");
       }},
      {"options OK", [](Window& w) { Answer([&] { Menu(w, "miOption"); }, nullptr, nullptr, "btOK"); }},
      {"closing with its save",
       [](Window& w) {
         w.main.close();
         w.main.show();
         QApplication::setActiveWindow(&w.main);
       }},
      {"miClearHouseTerm", [](Window& w) { Menu(w, "miClearHouseTerm"); }},
      {"miClearPurchaser", [](Window& w) { Menu(w, "miClearPurchaser"); }},
      {"miClearLoan", [](Window& w) { Menu(w, "miClearLoan"); }},
      {"miClearLoanPlan", [](Window& w) { Menu(w, "miClearLoanPlan"); }},
      {"miClearBonusPlan", [](Window& w) { Menu(w, "miClearBonusPlan"); }},
      {"miClearOtherPrice", [](Window& w) { Menu(w, "miClearOtherPrice"); }},
      {"miClearResult", [](Window& w) { Menu(w, "miClearResult"); }},
  };
  return commands;
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // One row a value, so that each row is timed on its own.
  void EveryFieldWithBadValuesShowsOnlyOwnMessages_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３４");
    QTest::newRow("minus one") << QStringLiteral("-1");
    QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648");
    QTest::newRow("long text") << QString(300, QLatin1Char('9'));
    QTest::newRow("the largest integer") << QStringLiteral("2147483647");
    QTest::newRow("the smallest integer") << QStringLiteral("-2147483648");
    QTest::newRow("hexadecimal after $") << QStringLiteral("$7FFFFFFF");
    QTest::newRow("hexadecimal after 0x") << QStringLiteral("0x10");
    QTest::newRow("a plus sign") << QStringLiteral("+5");
    QTest::newRow("a thousands separator") << QStringLiteral("1,000");
    QTest::newRow("an exponent") << QStringLiteral("1e3");
    QTest::newRow("an emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("an Arabic-Indic digit") << QString::fromUtf8("\xD9\xA3");
    QTest::newRow("a zero byte") << QString(QChar(0));
    QTest::newRow("a rate of 99.5") << QStringLiteral("99.5");
    QTest::newRow("a rate of 100") << QStringLiteral("100");
    QTest::newRow("a rate of -100") << QStringLiteral("-100");
  }
  void EveryFieldWithBadValuesShowsOnlyOwnMessages() {
    QFETCH(QString, text);
    const char* value_name = QTest::currentDataTag();

    Window w;
    // A modal window other than the two the commands answer would block them: record it and
    // close it.
    QStringList modals;
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() != QLatin1String("fmInput") && modal->objectName() != QLatin1String("fmOption")) {
        modals << modal->objectName() + QLatin1Char(' ') + modal->windowTitle();
        modal->close();
      }
    });
    modalWatch.start(20);

    // The case as it stands computes without a message, fills the table and gives every command
    // its way through.
    for (const Command& command : Commands()) {
      command.run(w);
      if (std::string_view(command.name) == "返済額計算") QVERIFY(!w.Cell(2, 7).isEmpty());
    }
    QCOMPARE(w.notifier.messages, std::vector<Message>{});
    w.SetCase();

    const std::vector<QWidget*> fields = w.Fields();
    QVERIFY(fields.size() >= 30);
    const auto [part, parts] = FieldPart();

    int runs = 0;
    for (std::size_t index = part - 1; index < fields.size(); index += parts) {
      QWidget* field = fields[index];
      const QString name = field->objectName();
      const Contents before = ContentsOf(field);
      {
        w.notifier.messages.clear();
        w.Focus(field);
        TypeOver(field, text);
        const std::string typed = ContentsOf(field).text.toStdString();
        kanaru::test::Find<QPushButton>(&w.main, "btCalc")->setFocus(Qt::TabFocusReason);  // leaving the field runs its check
        for (const Command& command : Commands()) {
          const std::size_t shown = w.notifier.messages.size();
          command.run(w);
          const QString where = name + QLatin1String(", ") + QLatin1String(value_name) + QLatin1String(", ") +
                                QString::fromUtf8(command.name) + QLatin1String(": ");
          for (std::size_t i = shown; i < w.notifier.messages.size(); ++i) {
            const std::string& text = w.notifier.messages[i].text;
            QVERIFY2(IsOwnMessage(text, typed), qPrintable(where + QString::fromStdString(text)));
          }
          QVERIFY2(modals.isEmpty(), qPrintable(where + modals.join(QLatin1String("; "))));
          if (std::string_view(command.name) == "closing with its save") {
            const std::vector<std::string> missing = w.MissingKeys();
            QVERIFY2(missing.empty(), qPrintable(where + QString::fromStdString(missing.empty() ? "" : missing[0])));
          }
        }
        // What the commands left to the event loop (the closed schedule window's deletion, repaints).
        QApplication::processEvents();
        for (const Message& message : w.notifier.messages)
          QVERIFY2(IsOwnMessage(message.text, typed), qPrintable(name + QLatin1String(", ") + QLatin1String(value_name) +
                                                                 QLatin1String(": ") + QString::fromStdString(message.text)));
        ++runs;
        Restore(field, before);
        w.SetCase();
      }
    }
    qInfo("%d of %d fields, each with %d commands", runs, static_cast<int>(fields.size()),
          static_cast<int>(Commands().size()));
  }
};

int HostileInputTestMain(int argc, char** argv) {
  // Some 2,700 saves of the settings file, each flushed to disk: in memory when the system has a
  // memory file system, so that the flushes cost no time of the disk.
  if (qEnvironmentVariableIsEmpty("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0) qputenv("TMPDIR", "/dev/shm");
  return kanaru::test::RunGuiTest<HostileInputTest>(argc, argv);
}

KANARU_GUI_TEST_PROGRAM("hostile_input_test", HostileInputTestMain)

}  // namespace
}  // namespace hostile_input_test

#include "hostile_input_test.moc"
