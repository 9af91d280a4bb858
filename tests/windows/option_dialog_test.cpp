// Widget tests of the options dialog and of the typing limit of text fields.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "windows/edit_limit.h"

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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  OptionDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "option_dialog_test.moc"
