// Widget tests of the options dialog and of the typing limit of text fields.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "tests/support/memory_form.h"
#include "engine/messages.h"
#include "windows/edit_limit.h"
#include "windows/option_dialog.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace option_dialog_test {
namespace {

using kanaru::test::CommitText;

class OptionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }
  void TypingLimitCutsUserInput_data();
  void TypingLimitCutsUserInput();
  void TypingLimitKeepsProgramTexts();
  void EveryRateBoxPresent();
  void Pages_data();
  void Pages();
  void RateBoxPlaces_data();
  void RateBoxPlaces();
  void CostFields_data();
  void CostFields();
  void PropertyControls_data();
  void PropertyControls();
  void HandoutFields_data();
  void HandoutFields();
  void Frame();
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
// cursor, the user's action and its text, the resulting field text, the beeps heard (one per
// keystroke, paste or commit that the limit cuts or refuses).
void OptionDialogTest::TypingLimitCutsUserInput_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("beeps");
  QTest::newRow("typing stops at 4") << "" << 0 << 0 << "type" << "123456" << "1234" << 2;
  QTest::newRow("typing within the limit") << "" << 0 << 0 << "type" << "1234" << "1234" << 0;
  QTest::newRow("typing into the middle") << "12" << 1 << 0 << "type" << "abc" << "1ab2" << 1;
  QTest::newRow("typing over a selection") << "1234" << 1 << 2 << "type" << "xyz" << "1xy4" << 1;
  QTest::newRow("paste cut to the room left") << "1" << 1 << 0 << "paste" << "abcdef" << "1abc" << 1;
  QTest::newRow("paste into the middle") << "14" << 1 << 0 << "paste" << "2345" << "1234" << 1;
  QTest::newRow("paste that fits") << "14" << 1 << 0 << "paste" << "23" << "1234" << 0;
  QTest::newRow("paste with no room") << "1234" << 2 << 0 << "paste" << "9" << "1234" << 1;
  QTest::newRow("input method commit") << "" << 0 << 0 << "commit" << QString::fromUtf8("ａｂｃｄｅ")
                                       << QString::fromUtf8("ａｂｃｄ") << 1;
  QTest::newRow("surrogate pair counts once") << "12" << 2 << 0 << "commit" << QString::fromUtf8("𠮷𠮷𠮷")
                                              << QString::fromUtf8("12𠮷𠮷") << 1;
  QTest::newRow("long program text: typing refused") << "123456" << 6 << 0 << "type" << "7" << "123456" << 1;
  QTest::newRow("long program text: deleting allowed") << "123456" << 6 << 0 << "backspace" << "" << "12345" << 0;
  QTest::newRow("long program text: replacing a selection") << "123456" << 0 << 3 << "type" << "ab"
                                                            << "a456" << 1;
}

namespace {
int beeps_heard = 0;
}  // namespace

void OptionDialogTest::TypingLimitCutsUserInput() {
  QFETCH(QString, start);
  QFETCH(int, cursor);
  QFETCH(int, selected);
  QFETCH(QString, action);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QFETCH(int, beeps);
  QLineEdit edit;
  kanaru::LimitTyping(&edit, 4);
  // A text the program sets, however long, is never refused: no beep for it either.
  beeps_heard = 0;
  const kanaru::RefusalSound platform = kanaru::SetRefusalSound([] { ++beeps_heard; });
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
  kanaru::SetRefusalSound(platform);
  QCOMPARE(edit.text(), expected);
  QCOMPARE(beeps_heard, beeps);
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

QString ToQ(std::string_view text) { return kanaru::test::U(text); }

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

// The text of the label in a cell of a grid layout, "" when the cell holds none.
QString LabelAt(QGridLayout* grid, int row, int column) {
  QLayoutItem* item = grid->itemAtPosition(row, column);
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  return label ? label->text() : QString();
}

// The page of the notebook that holds `widget`.
QWidget* PageOf(QTabWidget* notebook, QWidget* widget) {
  while (widget && notebook->indexOf(widget) < 0) widget = widget->parentWidget();
  return widget;
}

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
  QTest::newRow("tsHandout") << "tsHandout" << QString::fromUtf8("資金計画書") << 5;
}

void OptionDialogTest::Pages() {
  QFETCH(QString, page);
  QFETCH(QString, caption);
  QFETCH(int, index);
  Harness h;
  QCOMPARE(h.Notebook()->indexOf(h.Get(page.toUtf8())), index);
  QCOMPARE(h.Notebook()->tabText(index), caption);
}

// Each row: a rate box, the caption of its group, the label of its row, the heading of its column
// ("" for none) and the caption of its page.
void OptionDialogTest::RateBoxPlaces_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("row");
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("page");
  QTest::newRow("edTreasuryRate") << "edTreasuryRate" << QString::fromUtf8("基本融資額金利(55㎡以上175㎡以下)") << QString::fromUtf8("基準金利適用:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("公庫金利");
  QTest::newRow("edSpecialTreasuryRate") << "edSpecialTreasuryRate" << QString::fromUtf8("特別融資額金利") << QString::fromUtf8("公庫特別金利:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("公庫金利");
  QTest::newRow("edTreasuryRate2") << "edTreasuryRate2" << QString::fromUtf8("基本融資額金利(55㎡以上175㎡以下)") << QString::fromUtf8("基準金利適用:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("公庫金利");
  QTest::newRow("edSpecialTreasuryRate2") << "edSpecialTreasuryRate2" << QString::fromUtf8("特別融資額金利") << QString::fromUtf8("公庫特別金利:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("公庫金利");
  QTest::newRow("edNSTreasuryRate") << "edNSTreasuryRate" << QString::fromUtf8("基本融資額金利(55㎡以上175㎡以下)") << QString::fromUtf8("基準金利適用外:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("公庫金利");
  QTest::newRow("edNSTreasuryRate2") << "edNSTreasuryRate2" << QString::fromUtf8("基本融資額金利(55㎡以上175㎡以下)") << QString::fromUtf8("基準金利適用外:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("公庫金利");
  QTest::newRow("ed280TreasuryRate") << "ed280TreasuryRate" << QString::fromUtf8("基本融資金利(175㎡以上280㎡以下)") << QString::fromUtf8("") << QString::fromUtf8("当初10年間") << QString::fromUtf8("公庫金利");
  QTest::newRow("ed280TreasuryRate2") << "ed280TreasuryRate2" << QString::fromUtf8("基本融資金利(175㎡以上280㎡以下)") << QString::fromUtf8("") << QString::fromUtf8("11年目以降") << QString::fromUtf8("公庫金利");
  QTest::newRow("edAnnuityRate") << "edAnnuityRate" << QString::fromUtf8("年金段階金利(一般貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuityRate2") << "edAnnuityRate2" << QString::fromUtf8("年金段階金利(一般貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuityRate") << "edSpecialAnnuityRate" << QString::fromUtf8("年金段階金利(特別貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuityRate2") << "edSpecialAnnuityRate2" << QString::fromUtf8("年金段階金利(特別貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuity25Rate") << "edAnnuity25Rate" << QString::fromUtf8("年金固定金利(一般貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("25年以内") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuity30Rate") << "edAnnuity30Rate" << QString::fromUtf8("年金固定金利(一般貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("30年以上") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuity25Rate") << "edSpecialAnnuity25Rate" << QString::fromUtf8("年金固定金利(特別貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("25年以内") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuity30Rate") << "edSpecialAnnuity30Rate" << QString::fromUtf8("年金固定金利(特別貸付)") << QString::fromUtf8("70㎡～175㎡:") << QString::fromUtf8("30年以上") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuityRateA") << "edAnnuityRateA" << QString::fromUtf8("年金段階金利(一般貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuityRateA2") << "edAnnuityRateA2" << QString::fromUtf8("年金段階金利(一般貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuityRateA") << "edSpecialAnnuityRateA" << QString::fromUtf8("年金段階金利(特別貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("当初10年間") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuityRateA2") << "edSpecialAnnuityRateA2" << QString::fromUtf8("年金段階金利(特別貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("11年目以降") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuity25RateA") << "edAnnuity25RateA" << QString::fromUtf8("年金固定金利(一般貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("25年以内") << QString::fromUtf8("年金金利");
  QTest::newRow("edAnnuity30RateA") << "edAnnuity30RateA" << QString::fromUtf8("年金固定金利(一般貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("30年以上") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuity25RateA") << "edSpecialAnnuity25RateA" << QString::fromUtf8("年金固定金利(特別貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("25年以内") << QString::fromUtf8("年金金利");
  QTest::newRow("edSpecialAnnuity30RateA") << "edSpecialAnnuity30RateA" << QString::fromUtf8("年金固定金利(特別貸付)") << QString::fromUtf8("175㎡～280㎡:") << QString::fromUtf8("30年以上") << QString::fromUtf8("年金金利");
  QTest::newRow("edBankLoanRate") << "edBankLoanRate" << QString::fromUtf8("提携ﾛｰﾝ金利") << QString::fromUtf8("提携ﾛｰﾝ金利:") << QString::fromUtf8("") << QString::fromUtf8("その他金利");
}

// Where a box stands: the title of the group box that holds it, that group's grid and its cell.
struct GridPlace {
  QString group;
  QGridLayout* grid = nullptr;
  int row = 0, column = 0;
};

GridPlace PlaceOf(QLineEdit* edit) {
  GridPlace place;
  auto* frame = qobject_cast<QGroupBox*>(edit->parentWidget());
  if (!frame) return place;
  place.group = frame->title();
  place.grid = qobject_cast<QGridLayout*>(frame->layout());
  if (!place.grid) return place;
  int rows = 0, columns = 0;
  place.grid->getItemPosition(place.grid->indexOf(edit), &place.row, &place.column, &rows, &columns);
  return place;
}

void OptionDialogTest::RateBoxPlaces() {
  QFETCH(QString, box);
  QFETCH(QString, group);
  QFETCH(QString, row);
  QFETCH(QString, column);
  QFETCH(QString, page);
  Harness h;
  auto* edit = h.Get<QLineEdit>(box.toUtf8());
  const GridPlace place = PlaceOf(edit);
  QVERIFY(place.grid);
  QCOMPARE(place.group, group);
  QGridLayout* grid = place.grid;
  const int r = place.row, c = place.column;
  QCOMPARE(LabelAt(grid, r, 0), row);
  QCOMPARE(LabelAt(grid, r, c + 1), QString("%"));
  if (column.isEmpty())
    QCOMPARE(r, 0);
  else
    QCOMPARE(LabelAt(grid, 0, c), column);
  QCOMPARE(h.Notebook()->tabText(h.Notebook()->indexOf(PageOf(h.Notebook(), edit))), page);
}

// Each row: a figure of the purchase costs, its group, its label, its typing limit and its unit
// ("" for none).
void OptionDialogTest::CostFields_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("unit");
  QTest::newRow("edFireInsuranceRate") << "edFireInsuranceRate" << QString::fromUtf8("火災・地震保険") << QString::fromUtf8("火災保険基本利率：") << 5 << QString::fromUtf8("円");
  QTest::newRow("edFireLongTermCoefficient") << "edFireLongTermCoefficient" << QString::fromUtf8("火災・地震保険") << QString::fromUtf8("火災保険長期係数：") << 5 << QString::fromUtf8("");
  QTest::newRow("edEarthquakeInsuranceRate") << "edEarthquakeInsuranceRate" << QString::fromUtf8("火災・地震保険") << QString::fromUtf8("地震保険基本利率：") << 5 << QString::fromUtf8("円");
  QTest::newRow("edEarthquakeLongTermCoefficient") << "edEarthquakeLongTermCoefficient" << QString::fromUtf8("火災・地震保険") << QString::fromUtf8("地震保険長期係数：") << 5 << QString::fromUtf8("");
  QTest::newRow("edInsuranceUnitPrice") << "edInsuranceUnitPrice" << QString::fromUtf8("火災・地震保険") << QString::fromUtf8("建物平均単価：") << 3 << QString::fromUtf8("万円");
  QTest::newRow("edDispRegistration") << "edDispRegistration" << QString::fromUtf8("表示登記・保存登記") << QString::fromUtf8("区分建物表示登記：") << 6 << QString::fromUtf8("円");
  QTest::newRow("edOwnRegistration") << "edOwnRegistration" << QString::fromUtf8("表示登記・保存登記") << QString::fromUtf8("所有権保存登記：") << 6 << QString::fromUtf8("円");
}

void OptionDialogTest::CostFields() {
  QFETCH(QString, box);
  QFETCH(QString, group);
  QFETCH(QString, label);
  QFETCH(int, limit);
  QFETCH(QString, unit);
  Harness h;
  auto* edit = h.Get<QLineEdit>(box.toUtf8());
  const GridPlace place = PlaceOf(edit);
  QVERIFY(place.grid);
  QCOMPARE(place.group, group);
  QGridLayout* grid = place.grid;
  const int r = place.row, c = place.column;
  QCOMPARE(LabelAt(grid, r, c - 1), label);
  QCOMPARE(LabelAt(grid, r, c + 1), unit);
  QCOMPARE(kanaru::TypingLimit(edit), limit);
  // The input method is off in the insurance figures only.
  QCOMPARE(edit->testAttribute(Qt::WA_InputMethodEnabled), group != QString::fromUtf8("火災・地震保険"));
  QVERIFY(edit->statusTip().isEmpty());
  QCOMPARE(PageOf(h.Notebook(), edit), h.Get("tsOtherPrice"));
}

// Each row: a control of the page "その他", its group, its caption (the label before a text box)
// and its hint.
void OptionDialogTest::PropertyControls_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("hint");
  QTest::newRow("cb80Check") << "cb80Check" << QString::fromUtf8("借入額の計算時のｵﾌﾟｼｮﾝ") << QString::fromUtf8("公的資金の借入額を物件価格の80%までとする。") << QString::fromUtf8("借入額のうちの公的資金を物件価格の80%までとする場合はチェックしてください。");
  QTest::newRow("cbCheckIncome") << "cbCheckIncome" << QString::fromUtf8("借入額の計算時のｵﾌﾟｼｮﾝ") << QString::fromUtf8("公庫の借入額の計算時に年収を考慮する。") << QString::fromUtf8("年収から公庫の借入限度額を自動計算します。");
  QTest::newRow("cbSaveHouseTerm") << "cbSaveHouseTerm" << QString::fromUtf8("設定ﾌｧｲﾙへの保存") << QString::fromUtf8("物件条件の保存") << QString::fromUtf8("物件条件を保存する場合はチェックしてください。");
  QTest::newRow("cbSavePurchaser") << "cbSavePurchaser" << QString::fromUtf8("設定ﾌｧｲﾙへの保存") << QString::fromUtf8("購入者条件の保存") << QString::fromUtf8("購入者条件を保存する場合はチェックしてください。");
  QTest::newRow("cbUseTatemo") << "cbUseTatemo" << QString::fromUtf8("ﾀﾃﾓ") << QString::fromUtf8("ﾀﾃﾓの使用") << QString::fromUtf8("ﾀﾃﾓのﾃﾞｰﾀを使用可能にします。");
  QTest::newRow("cbUseOnlyNew") << "cbUseOnlyNew" << QString::fromUtf8("ﾀﾃﾓ") << QString::fromUtf8("新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみ使用") << QString::fromUtf8("ﾀﾃﾓのﾃﾞｰﾀのうち新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみを使用します。");
  QTest::newRow("edTatemoDir") << "edTatemoDir" << QString::fromUtf8("ﾀﾃﾓ") << QString::fromUtf8("ﾀﾃﾓのﾊﾟｽ:") << QString::fromUtf8("ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを入力してください。");
  QTest::newRow("bbSelectDir") << "bbSelectDir" << QString::fromUtf8("ﾀﾃﾓ") << QString() << QString::fromUtf8("ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを選択するのに使用してください。");
}

void OptionDialogTest::PropertyControls() {
  QFETCH(QString, control);
  QFETCH(QString, group);
  QFETCH(QString, caption);
  QFETCH(QString, hint);
  Harness h;
  QWidget* widget = h.Get(control.toUtf8());
  auto* frame = qobject_cast<QGroupBox*>(widget->parentWidget());
  QVERIFY(frame);
  QCOMPARE(frame->title(), group);
  QCOMPARE(widget->statusTip(), hint);
  QVERIFY(widget->isEnabled());
  QCOMPARE(PageOf(h.Notebook(), widget), h.Get("tsProperty"));
  if (auto* check = qobject_cast<QCheckBox*>(widget)) QCOMPARE(check->text(), caption);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    QCOMPARE(kanaru::TypingLimit(edit), -1);
    QCOMPARE(edit->maxLength(), 32767);
    QStringList labels;
    for (auto* label : frame->findChildren<QLabel*>()) labels << label->text();
    QCOMPARE(labels, QStringList{caption});
  }
}

// Each row: a field of the page "資金計画書", the label before it, its hint and its typing limit
// (-1: none).
void OptionDialogTest::HandoutFields_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<int>("limit");
  QTest::newRow("edCompanyName") << "edCompanyName" << QString::fromUtf8("会社名:") << QString::fromUtf8("資金計画書に載せる会社名を入力してください。") << 30;
  QTest::newRow("edConsultant") << "edConsultant" << QString::fromUtf8("担当者:") << QString::fromUtf8("資金計画書に載せる担当者名を入力してください。") << 20;
  QTest::newRow("edContact") << "edContact" << QString::fromUtf8("連絡先:") << QString::fromUtf8("資金計画書に載せる電話番号などの連絡先を入力してください。") << 40;
  QTest::newRow("meNote") << "meNote" << QString::fromUtf8("注記:") << QString::fromUtf8("資金計画書の各ページの下に載せる注記を入力してください。") << -1;
}

void OptionDialogTest::HandoutFields() {
  QFETCH(QString, field);
  QFETCH(QString, label);
  QFETCH(QString, hint);
  QFETCH(int, limit);
  Harness h;
  QWidget* widget = h.Get(field.toUtf8());
  QVERIFY(widget);
  QCOMPARE(PageOf(h.Notebook(), widget), h.Get("tsHandout"));
  QCOMPARE(widget->statusTip(), hint);
  auto* grid = qobject_cast<QGridLayout*>(h.Get("tsHandout")->layout());
  QVERIFY(grid);
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
  QCOMPARE(LabelAt(grid, row, column - 1), label);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    QCOMPARE(kanaru::TypingLimit(edit), limit);
  } else {
    // The note is a text of several lines: the form reads and writes it whole.
    QVERIFY(qobject_cast<QPlainTextEdit*>(widget));
    QCOMPARE(limit, -1);
    h.dialog.Fields().SetText("meNote", "1行目\n2行目");
    QCOMPARE(qobject_cast<QPlainTextEdit*>(widget)->blockCount(), 2);
    QCOMPARE(h.dialog.Fields().Text("meNote"), std::string("1行目\n2行目"));
  }
}

void OptionDialogTest::Frame() {
  Harness h;
  QCOMPARE(h.dialog.windowTitle(), QString::fromUtf8("ｵﾌﾟｼｮﾝ設定"));
  auto* ok = h.Get<QPushButton>("btOK");
  auto* cancel = h.Get<QPushButton>("btCancel");
  QCOMPARE(ok->text(), QString::fromUtf8("OK"));
  QVERIFY(ok->isDefault());
  QCOMPARE(cancel->text(), QString::fromUtf8("ｷｬﾝｾﾙ"));
  QVERIFY(!cancel->isDefault());
  // A proportional gothic of 12 pixels: the one named, or its stand-in where it is missing. The
  // dialog takes it when it is first shown.
  h.Show();
  const QFontInfo font(h.dialog.font());
  QCOMPARE(font.pixelSize(), 12);
  QVERIFY2(QStringList({QString::fromUtf8("ＭＳ Ｐゴシック"), kanaru::test::ResolvedFamily(QStringLiteral("IPAPGothic"))}).contains(font.family()),
           qPrintable(font.family()));
  QCOMPARE(h.Notebook()->geometry(), QRect(0, 0, 523, 225));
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

KANARU_GUI_TEST_MAIN("option_dialog_test", OptionDialogTest)

}  // namespace
}  // namespace option_dialog_test

#include "option_dialog_test.moc"
