#include "windows/edit_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace kanaru {
namespace {

qsizetype CodePoints(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++count;
  }
  return count;
}

// The first `chars` code points of `text`.
QStringView LeftCodePoints(QStringView text, qsizetype chars) {
  qsizetype i = 0;
  for (qsizetype n = 0; n < chars && i < text.size(); ++n) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++i;
  }
  return text.left(i);
}

RefusalSound& Sound() {
  static RefusalSound sound = &QApplication::beep;
  return sound;
}

}  // namespace

RefusalSound SetRefusalSound(RefusalSound sound) { return std::exchange(Sound(), sound); }

TypingLimitValidator::TypingLimitValidator(QLineEdit* edit, int maxChars)
    : QValidator(edit), edit_(edit), max_chars_(std::max(0, maxChars)), last_text_(edit->text()) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_text_ = text; });
}

QValidator::State TypingLimitValidator::validate(QString& input, int& pos) const {
  // QLineEdit::setText drops the undo history before validating, so a change without undo
  // history is the program's (or an undo back to a text the field already held): keep it whole.
  if (!edit_->isUndoAvailable()) return Acceptable;
  const QString& old = last_text_;
  if (input == old) return Acceptable;

  // The change is old = prefix + removed + suffix, input = prefix + inserted + suffix; the cursor
  // stands at the end of the inserted text.
  qsizetype suffix = 0;
  const qsizetype max_suffix = std::min({old.size(), input.size(), input.size() - std::clamp<qsizetype>(pos, 0, input.size())});
  while (suffix < max_suffix && old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix]) ++suffix;
  qsizetype prefix = 0;
  const qsizetype max_prefix = std::min(old.size(), input.size()) - suffix;
  while (prefix < max_prefix && old[prefix] == input[prefix]) ++prefix;
  // Never split a surrogate pair at the edges of the change.
  if (prefix > 0 && input[prefix - 1].isHighSurrogate()) --prefix;
  const QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
  const qsizetype kept = CodePoints(QStringView(old).left(prefix)) + CodePoints(QStringView(old).right(suffix));
  const qsizetype room = std::max<qsizetype>(0, max_chars_ - kept);
  if (CodePoints(inserted) <= room) return Acceptable;

  Sound()();
  const QStringView fitting = LeftCodePoints(inserted, room);
  QString cut = input.left(prefix);
  cut += fitting;
  cut += QStringView(input).right(suffix);
  if (cut == old) return Invalid;  // nothing fits: QLineEdit undoes the change
  input = cut;
  pos = int(prefix + fitting.size());
  return Acceptable;
}

void LimitTyping(QLineEdit* edit, int maxChars) {
  edit->setValidator(new TypingLimitValidator(edit, maxChars));
}

int TypingLimit(const QLineEdit* edit) {
  const auto* limit = qobject_cast<const TypingLimitValidator*>(edit->validator());
  return limit ? limit->MaxChars() : -1;
}

}  // namespace kanaru
