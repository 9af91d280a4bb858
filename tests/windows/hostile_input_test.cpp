// The main window under hostile typing: every text field and spin field, and the rate boxes of the
// options dialog that the commands read, gets a few bad values, is left, and the two calculation
// commands run. Whatever happens, the only texts the user may see are the program's own messages
// (a conversion failure names the text of the field that failed, nothing else), no other modal
// window may open, and nothing may crash.
#include <QAbstractSpinBox>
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
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_state.h"
#include "engine/messages.h"
#include "engine/parameter_tables.h"
#include "export/txls_string_grid.h"
#include "gui_test_support.h"
#include "settings/file_io.h"
#include "tests/support/memory_form.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"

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
};
// The conversion failures, whose "%s" stands for the text that failed.
constexpr std::string_view kOwnPatterns[] = {msg::kInvalidInteger, msg::kInvalidFloat};

// `typed` is the text of the field under test: the only text a conversion failure may name.
bool IsOwnMessage(const std::string& text, const std::string& typed) {
  for (std::string_view own : kOwnMessages) {
    if (text == own) return true;
  }
  for (std::string_view pattern : kOwnPatterns) {
    const std::size_t at = pattern.find("%s");
    if (text == std::string(pattern.substr(0, at)) + typed + std::string(pattern.substr(at + 2))) return true;
  }
  return false;
}

// A shown main window in a fresh folder holding the delivered settings file, with a recording notifier, an
// options dialog of ordinary rates, and a case that both commands can compute.
struct Window {
  kanaru::test::SettingsFolder folder{kanaru::test::DeliveredSettings()};
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  kanaru::RecordingNotifier notifier;
  TfmMain main{state, tables, &notifier};

  Window() {
    auto* dialog = new TfmOption(&main);
    dialog->SetMainForm(&main.MainForm());
    dialog->FormCreate();
    kanaru::QtForm options(dialog);
    for (const auto& box : kanaru::kRateBoxes) options.SetText(box.box, "2.5");
    main.SetOptionDialog(dialog);
    main.SetNotifier(&notifier);
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowExposed(&main)) qFatal("main window not exposed");

    // The delivered tables, so that every source takes a share of the loan.
    kanaru::LoadParameterTables(tables, notifier, {}, KANARU_SOURCE_DIR "/resources/Kanaru.INI");
    kanaru::QtForm form(&main);
    for (auto [box, text] : {std::pair{"edHousePrice", "5000"}, {"edSelfFund", "300"}, {"edYearlyIncome", "800"},
                             {"edAge", "35"}, {"edParkPrice", "10000"}, {"edAddTreasury", "0"},
                             {"edAddSpecialTreasury", "0"}}) {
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

// Types `text` over the field's contents: keys for ASCII, the input method's commit otherwise.
void TypeOver(QWidget* field, const QString& text) {
  SelectAll(field);
  QTest::keyClick(field, Qt::Key_Delete);
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(field, text);
  } else {
    kanaru::test::CommitText(field, text);
  }
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void EveryFieldWithBadValuesShowsOnlyOwnMessages() {
    struct Value {
      const char* name;
      QString text;
    };
    const Value values[] = {
        {"empty", QString()},
        {"letters", QStringLiteral("abc")},
        {"full-width digits", QString::fromUtf8("１２３４")},
        {"minus one", QStringLiteral("-1")},
        {"beyond 32 bits", QStringLiteral("2147483648")},
        {"long text", QString(300, QLatin1Char('9'))},
    };

    Window w;
    // A modal window of any kind would block the commands: record it and close it.
    QStringList modals;
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        modals << modal->objectName() + QLatin1Char(' ') + modal->windowTitle();
        modal->close();
      }
    });
    modalWatch.start(20);

    auto* calcLoan = kanaru::test::Find<QPushButton>(&w.main, "btCalcLoan");
    auto* calc = kanaru::test::Find<QPushButton>(&w.main, "btCalc");
    // The case as it stands computes without a message and fills the table.
    calcLoan->click();
    calc->click();
    QCOMPARE(w.notifier.messages, std::vector<Message>{});
    QVERIFY(!w.Cell(2, 7).isEmpty());
    w.AllowAttachedLoans();

    const std::vector<QWidget*> fields = w.Fields();
    QVERIFY(fields.size() >= 30);

    int runs = 0;
    for (QWidget* field : fields) {
      const QString name = field->objectName();
      const Contents before = ContentsOf(field);
      for (const Value& value : values) {
        w.notifier.messages.clear();
        w.Focus(field);
        TypeOver(field, value.text);
        const std::string typed = ContentsOf(field).text.toStdString();
        calc->setFocus(Qt::TabFocusReason);  // leaving the field runs its check
        calcLoan->click();
        calc->click();
        QApplication::processEvents();
        ++runs;
        for (const Message& message : w.notifier.messages) {
          QVERIFY2(IsOwnMessage(message.text, typed), qPrintable(name + QLatin1String(", ") + QLatin1String(value.name) +
                                                           QLatin1String(": ") + QString::fromStdString(message.text)));
        }
        QVERIFY2(modals.isEmpty(), qPrintable(name + QLatin1String(", ") + QLatin1String(value.name) +
                                              QLatin1String(": ") + modals.join(QLatin1String("; "))));
        Restore(field, before);
      }
    }
    qInfo("%d fields, %d runs of both commands", static_cast<int>(fields.size()), runs);
  }
};

KANARU_GUI_TEST_MAIN(HostileInputTest)

#include "hostile_input_test.moc"
