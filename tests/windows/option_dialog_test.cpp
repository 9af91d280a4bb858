// Widget tests of the options dialog and of the typing limit of text fields.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/memory_form.h"
#include "engine/messages.h"
#include "windows/edit_limit.h"
#include "windows/option_dialog.h"

namespace {

void CommitText(QLineEdit* edit, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(edit, &event);
}

}  // namespace

class OptionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void TypingLimitCutsUserInput_data();
  void TypingLimitCutsUserInput();
  void TypingLimitKeepsProgramTexts();
  void EveryRateBoxPresent();
  void Pages_data();
  void Pages();
  void RateCheckOnLeaving_data();
  void RateCheckOnLeaving();
  void ClickAfterFailedCheckIsLost();
  void PageChangeAfterFailedCheckComesBack();
  void OpensOnTreasuryRatesEachTime();
  void WaysOut_data();
  void WaysOut();
  void EnterChecksTheRateBeingLeft();
  void FolderButtonKeepsCurrentDirectory();
  void HintsInStatusBar_data();
  void HintsInStatusBar();
};

// Each row: the field's text set by the program, cursor position, selection length from the
// cursor, the user's action and its text, the resulting field text.
void OptionDialogTest::TypingLimitCutsUserInput_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("typing stops at 4") << "" << 0 << 0 << "type" << "123456" << "1234";
  QTest::newRow("typing into the middle") << "12" << 1 << 0 << "type" << "abc" << "1ab2";
  QTest::newRow("typing over a selection") << "1234" << 1 << 2 << "type" << "xyz" << "1xy4";
  QTest::newRow("paste cut to the room left") << "1" << 1 << 0 << "paste" << "abcdef" << "1abc";
  QTest::newRow("paste into the middle") << "14" << 1 << 0 << "paste" << "2345" << "1234";
  QTest::newRow("paste with no room") << "1234" << 2 << 0 << "paste" << "9" << "1234";
  QTest::newRow("input method commit") << "" << 0 << 0 << "commit" << QString::fromUtf8("ａｂｃｄｅ")
                                       << QString::fromUtf8("ａｂｃｄ");
  QTest::newRow("surrogate pair counts once") << "12" << 2 << 0 << "commit" << QString::fromUtf8("𠮷𠮷𠮷")
                                              << QString::fromUtf8("12𠮷𠮷");
  QTest::newRow("long program text: typing refused") << "123456" << 6 << 0 << "type" << "7" << "123456";
  QTest::newRow("long program text: deleting allowed") << "123456" << 6 << 0 << "backspace" << "" << "12345";
  QTest::newRow("long program text: replacing a selection") << "123456" << 0 << 3 << "type" << "ab"
                                                            << "a456";
}

void OptionDialogTest::TypingLimitCutsUserInput() {
  QFETCH(QString, start);
  QFETCH(int, cursor);
  QFETCH(int, selected);
  QFETCH(QString, action);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QLineEdit edit;
  kanaru::LimitTyping(&edit, 4);
  edit.setText(start);
  edit.setCursorPosition(cursor);
  if (selected > 0) edit.setSelection(cursor, selected);
  if (action == "type") {
    QTest::keyClicks(&edit, input);
  } else if (action == "paste") {
    QApplication::clipboard()->setText(input);
    edit.paste();
  } else if (action == "commit") {
    CommitText(&edit, input);
  } else {
    QTest::keyClick(&edit, Qt::Key_Backspace);
  }
  QCOMPARE(edit.text(), expected);
}

void OptionDialogTest::TypingLimitKeepsProgramTexts() {
  QLineEdit edit;
  kanaru::LimitTyping(&edit, 4);
  QCOMPARE(kanaru::TypingLimit(&edit), 4);
  edit.setText("1234567890");
  QCOMPARE(edit.text(), QString("1234567890"));
  // A refused keystroke leaves the earlier typing undoable.
  edit.setText("");
  QTest::keyClicks(&edit, "12345");
  QCOMPARE(edit.text(), QString("1234"));
  edit.undo();
  QCOMPARE(edit.text(), QString(""));
  edit.setText("abcdefgh");
  QCOMPARE(edit.text(), QString("abcdefgh"));
  QLineEdit unlimited;
  QCOMPARE(kanaru::TypingLimit(&unlimited), -1);
}

namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The dialog as the program wires it, with every hook counted and every message recorded.
struct Harness {
  Harness() {
    dialog.SetNotifier(&notifier);
    dialog.SetMainForm(&main);
    dialog.OnLoadSettings = [this] { ++loads; };
    dialog.OnSaveSettings = [this] { ++saves; };
    main.SetPageVisible("tsTatemo", true);
    for (const char* box : {"edTatemoName", "edRoomNo", "edFloor", "edType", "edLayout", "edRemark"}) main.SetText(box, "x");
    dialog.FormCreate();
  }
  void Show() {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
  }
  template <class T = QWidget>
  T* Get(const char* name) { return dialog.findChild<T*>(name); }
  QTabWidget* Notebook() { return Get<QTabWidget>("pcOption"); }
  // Makes the page holding `box` current and gives the box the focus.
  QLineEdit* Enter(const QString& name) {
    auto* box = dialog.findChild<QLineEdit*>(name);
    QWidget* page = box;
    while (Notebook()->indexOf(page) < 0) page = page->parentWidget();
    Notebook()->setCurrentWidget(page);
    box->setFocus(Qt::OtherFocusReason);
    return box;
  }
  std::vector<kanaru::Message> Warnings(std::initializer_list<std::string_view> texts) {
    std::vector<kanaru::Message> out;
    for (auto t : texts) out.push_back({kanaru::Message::Icon::Warning, std::string(t)});
    return out;
  }

  kanaru::RecordingNotifier notifier;
  kanaru::MemoryForm main;
  int loads = 0, saves = 0;
  TfmOption dialog;
};

}  // namespace

void OptionDialogTest::EveryRateBoxPresent() {
  Harness h;
  const std::set<std::string_view> unlimited = {"edAnnuityRate2", "edAnnuityRateA2", "edSpecialAnnuityRate2", "edSpecialAnnuityRateA2", "edAnnuity30Rate", "edAnnuity30RateA", "edSpecialAnnuity30Rate", "edSpecialAnnuity30RateA"};
  for (const kanaru::RateBox& rate : kanaru::kRateBoxes) {
    auto* box = h.dialog.findChild<QLineEdit*>(ToQ(rate.box));
    QVERIFY2(box, rate.box.data());
    QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(kanaru::TypingLimit(box), unlimited.count(rate.box) ? -1 : 4);
    QVERIFY(!box->statusTip().isEmpty());
    QVERIFY(box->toolTip().isEmpty());
  }
  QCOMPARE(h.dialog.findChildren<QLineEdit*>(QRegularExpression("Rate")).size(), 25 + 2);  // + two insurance rates
  QCOMPARE(h.dialog.objectName(), QString("fmOption"));
  QCOMPARE(h.dialog.size(), QSize(523, 282));
}

void OptionDialogTest::Pages_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("index");
  QTest::newRow("tsTreasuryRate") << "tsTreasuryRate" << QString::fromUtf8("公庫金利") << 0;
  QTest::newRow("tsAnnuityRate") << "tsAnnuityRate" << QString::fromUtf8("年金金利") << 1;
  QTest::newRow("tsOtherRate") << "tsOtherRate" << QString::fromUtf8("その他金利") << 2;
  QTest::newRow("tsOtherPrice") << "tsOtherPrice" << QString::fromUtf8("諸費用") << 3;
  QTest::newRow("tsProperty") << "tsProperty" << QString::fromUtf8("その他") << 4;
}

void OptionDialogTest::Pages() {
  QFETCH(QString, page);
  QFETCH(QString, caption);
  QFETCH(int, index);
  Harness h;
  QCOMPARE(h.Notebook()->indexOf(h.Get(page.toUtf8())), index);
  QCOMPARE(h.Notebook()->tabText(index), caption);
}

// Each row: the box left, its text, the text after leaving it by the Tab key, the warning shown
// ("" for none).
void OptionDialogTest::RateCheckOnLeaving_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("warning");
  const QString invalid = ToQ(kanaru::msg::kRateInvalid), over = ToQ(kanaru::msg::kRateOver100);
  QTest::newRow("empty becomes 0") << "edTreasuryRate" << "" << "0" << "";
  QTest::newRow("a rate passes") << "edSpecialTreasuryRate2" << "2.75" << "2.75" << "";
  QTest::newRow("exactly 100 passes") << "edBankLoanRate" << "100" << "100" << "";
  QTest::newRow("negative passes") << "edNSTreasuryRate" << "-1" << "-1" << "";
  QTest::newRow("blanks around pass") << "edAnnuityRate" << " 3.1 " << " 3.1 " << "";
  QTest::newRow("letters") << "edAnnuity30RateA" << "abc" << "abc" << invalid;
  QTest::newRow("blanks only") << "ed280TreasuryRate" << "  " << "  " << invalid;
  QTest::newRow("comma as decimal separator") << "edTreasuryRate2" << "2,5" << "2,5" << invalid;
  QTest::newRow("100.01") << "edSpecialAnnuity30Rate" << "100.01" << "100.01" << over;
  QTest::newRow("exponent over 100") << "edAnnuity30Rate" << "1e3" << "1e3" << over;
}

void OptionDialogTest::RateCheckOnLeaving() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QString, after);
  QFETCH(QString, warning);
  Harness h;
  h.Show();
  QLineEdit* edit = h.Enter(box);
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Tab);
  QCOMPARE(edit->text(), after);
  if (warning.isEmpty()) {
    QVERIFY(h.notifier.messages.empty());
    QVERIFY(QApplication::focusWidget() != edit);
    // Leaving again without a change checks again.
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(h.notifier.messages.empty());
  } else {
    QCOMPARE(h.notifier.messages, h.Warnings({warning.toStdString()}));
    QCOMPARE(QApplication::focusWidget(), edit);
    // The box keeps its check: leaving it again warns again.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(h.notifier.messages.size(), size_t(2));
    QCOMPARE(QApplication::focusWidget(), edit);
  }
}

void OptionDialogTest::ClickAfterFailedCheckIsLost() {
  Harness h;
  h.Show();
  QLineEdit* edit = h.Enter("edTreasuryRate");
  edit->setText("x");
  QTest::mouseClick(h.Get<QPushButton>("btOK"), Qt::LeftButton);
  QCOMPARE(h.notifier.messages, h.Warnings({kanaru::msg::kRateInvalid}));
  QCOMPARE(h.saves, 0);
  QVERIFY(h.dialog.isVisible());
  QCOMPARE(QApplication::focusWidget(), edit);
  // The next click is the user's own again.
  edit->setText("2.5");
  QTest::mouseClick(h.Get<QPushButton>("btOK"), Qt::LeftButton);
  QCOMPARE(h.saves, 1);
  QVERIFY(!h.dialog.isVisible());
  QCOMPARE(h.dialog.result(), int(QDialog::Accepted));
}

void OptionDialogTest::PageChangeAfterFailedCheckComesBack() {
  Harness h;
  h.Show();
  QLineEdit* edit = h.Enter("edSpecialAnnuityRateA");
  edit->setText("1000");
  h.Notebook()->setCurrentIndex(4);
  QCoreApplication::sendPostedEvents();
  QCOMPARE(h.notifier.messages, h.Warnings({kanaru::msg::kRateOver100}));
  QCOMPARE(h.Notebook()->currentIndex(), 1);
  QCOMPARE(QApplication::focusWidget(), edit);
}

void OptionDialogTest::OpensOnTreasuryRatesEachTime() {
  Harness h;
  QCOMPARE(h.loads, 1);
  QCOMPARE(h.Notebook()->currentIndex(), 0);
  for (int page : {4, 1, 3}) {
    h.Show();
    QCOMPARE(h.Notebook()->currentIndex(), 0);
    h.Notebook()->setCurrentIndex(page);
    h.dialog.close();
  }
  QCOMPARE(h.loads, 1);
}

// Each row: how the dialog is left, whether the property database is on, then the hooks run,
// whether the main window's property page shows and what its boxes hold, and the dialog's result.
void OptionDialogTest::WaysOut_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("useTatemo");
  QTest::addColumn<int>("saves");
  QTest::addColumn<int>("loads");
  QTest::addColumn<bool>("pageVisible");
  QTest::addColumn<QString>("boxes");
  QTest::addColumn<int>("result");
  const int ok = QDialog::Accepted, cancel = QDialog::Rejected;
  QTest::newRow("OK, property database off") << "OK" << false << 1 << 0 << false << "" << ok;
  QTest::newRow("OK, property database on") << "OK" << true << 1 << 0 << true << "x" << ok;
  QTest::newRow("Enter") << "Enter" << false << 1 << 0 << false << "" << ok;
  QTest::newRow("Cancel") << "Cancel" << false << 0 << 1 << true << "x" << cancel;
  QTest::newRow("Esc") << "Esc" << false << 0 << 1 << true << "x" << cancel;
  QTest::newRow("close box") << "close" << false << 0 << 0 << true << "x" << cancel;
}

void OptionDialogTest::WaysOut() {
  QFETCH(QString, way);
  QFETCH(bool, useTatemo);
  QFETCH(int, saves);
  QFETCH(int, loads);
  QFETCH(bool, pageVisible);
  QFETCH(QString, boxes);
  QFETCH(int, result);
  Harness h;
  h.loads = 0;
  h.Show();
  h.Get<QCheckBox>("cbUseTatemo")->setChecked(useTatemo);
  QLineEdit* edit = h.Enter("edBankLoanRate");
  edit->setText("2.38");
  if (way == "OK") QTest::mouseClick(h.Get<QPushButton>("btOK"), Qt::LeftButton);
  if (way == "Cancel") QTest::mouseClick(h.Get<QPushButton>("btCancel"), Qt::LeftButton);
  if (way == "Enter") QTest::keyClick(edit, Qt::Key_Return);
  if (way == "Esc") QTest::keyClick(edit, Qt::Key_Escape);
  if (way == "close") h.dialog.close();
  QVERIFY(!h.dialog.isVisible());
  QCOMPARE(h.dialog.result(), result);
  QCOMPARE(h.saves, saves);
  QCOMPARE(h.loads, loads);
  QCOMPARE(h.main.PageVisible("tsTatemo"), pageVisible);
  for (const char* box : {"edTatemoName", "edRoomNo", "edFloor", "edType", "edLayout", "edRemark"})
    QCOMPARE(QString::fromStdString(h.main.Text(box)), boxes);
  QCOMPARE(edit->text(), QString("2.38"));
  QVERIFY(h.notifier.messages.empty());
}

void OptionDialogTest::EnterChecksTheRateBeingLeft() {
  Harness h;
  h.Show();
  QLineEdit* edit = h.Enter("edAnnuity25Rate");
  edit->setText("abc");
  QTest::keyClick(edit, Qt::Key_Enter);
  QCOMPARE(h.notifier.messages, h.Warnings({kanaru::msg::kRateInvalid}));
  QCOMPARE(h.saves, 0);
  QVERIFY(h.dialog.isVisible());
  QCOMPARE(QApplication::focusWidget(), edit);
  edit->setText("");
  QTest::keyClick(edit, Qt::Key_Enter);
  QCOMPARE(edit->text(), QString("0"));
  QCOMPARE(h.saves, 1);
  QVERIFY(!h.dialog.isVisible());
}

void OptionDialogTest::FolderButtonKeepsCurrentDirectory() {
  Harness h;
  h.Show();
  const QString start = QDir::currentPath();
  auto* dir = h.Get<QLineEdit>("edTatemoDir");
  dir->setText("/var/tatemo");
  QString offered;
  QString answer = "/srv/tatemo/data";
  h.dialog.OnChooseDirectory = [&](const QString& from) {
    offered = from;
    QDir::setCurrent(QDir::rootPath());  // browsing moves the current directory
    return answer;
  };
  QTest::mouseClick(h.Get<QPushButton>("bbSelectDir"), Qt::LeftButton);
  QCOMPARE(offered, QString("/var/tatemo"));
  QCOMPARE(dir->text(), QString("/srv/tatemo/data"));
  QCOMPARE(QDir::currentPath(), start);
  answer.clear();  // the user cancels
  QTest::mouseClick(h.Get<QPushButton>("bbSelectDir"), Qt::LeftButton);
  QCOMPARE(offered, QString("/srv/tatemo/data"));
  QCOMPARE(dir->text(), QString("/srv/tatemo/data"));
  QCOMPARE(QDir::currentPath(), start);
}

void OptionDialogTest::HintsInStatusBar_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("hint");
  QTest::newRow("edTreasuryRate") << "edTreasuryRate" << QString::fromUtf8("当初10年間の公庫の金利が変更できます。");
  QTest::newRow("edBankLoanRate") << "edBankLoanRate" << QString::fromUtf8("提携ﾛｰﾝの金利が変更できます。");
  QTest::newRow("cbUseTatemo") << "cbUseTatemo" << QString::fromUtf8("ﾀﾃﾓのﾃﾞｰﾀを使用可能にします。");
  QTest::newRow("bbSelectDir") << "bbSelectDir" << QString::fromUtf8("ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを選択するのに使用してください。");
}

void OptionDialogTest::HintsInStatusBar() {
  QFETCH(QString, control);
  QFETCH(QString, hint);
  Harness h;
  h.Show();
  QWidget* widget = h.Get(control.toUtf8());
  auto* status = h.Get<QStatusBar>("sbOption");
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(widget, &enter);
  QCOMPARE(status->currentMessage(), hint);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  QCOMPARE(status->currentMessage(), QString());
  QVERIFY(widget->toolTip().isEmpty());
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  OptionDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "option_dialog_test.moc"
