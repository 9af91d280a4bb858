// Typing limit of a single-line text field ("at most n characters").
//
// The limit applies to what the user puts into the field: typed keys, pasted or dropped text and
// input-method commits. An insertion that does not fit is cut to the room left (a paste of 6
// characters into a 4-character field holding 1 inserts the first 3); an insertion with no room
// left is refused and the field keeps its undo history. Either way the platform beeps. Texts the program sets with
// QLineEdit::setText are never cut, so a longer value read from a file stays whole; the user can
// still shorten such a text, but cannot make it longer. Characters are counted as Unicode code
// points; a surrogate pair is never split.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace kanaru {

class TypingLimitValidator : public QValidator {
  Q_OBJECT
 public:
  // Tracks `edit`'s text; installed by LimitTyping.
  TypingLimitValidator(QLineEdit* edit, int maxChars);

  State validate(QString& input, int& pos) const override;
  int MaxChars() const { return max_chars_; }

 private:
  QLineEdit* edit_;
  int max_chars_;
  QString last_text_;  // the field's text before the change being validated
};

// The sound of an insertion that the limit cuts or refuses, once per keystroke, paste or commit:
// the platform's beep (QApplication::beep). Replaced, for a test, by `sound`; returns the sound
// it replaces.
using RefusalSound = void (*)();
RefusalSound SetRefusalSound(RefusalSound sound);

// Installs the typing limit on `edit` (replacing any validator it had). maxChars >= 0.
void LimitTyping(QLineEdit* edit, int maxChars);

// The limit installed on `edit` by LimitTyping, or -1 when it has none.
int TypingLimit(const QLineEdit* edit);

}  // namespace kanaru
