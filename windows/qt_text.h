// Text between the UTF-8 engine and Qt, and the message boxes every window shows.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "engine/form.h"

namespace kanaru {

inline QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

// Modal message boxes with a single OK button over `parent`, captioned `title` (the application's
// display name when empty).
class MessageBoxNotifier : public Notifier {
 public:
  explicit MessageBoxNotifier(QWidget* parent = nullptr, QString title = {});
  void Warning(std::string_view text) override;
  void Error(std::string_view text) override;
  // The detail is the box's detailed text, behind its "Show Details..." button.
  void ErrorWithDetail(std::string_view text, std::string_view detail) override;

 private:
  QWidget* parent_;
  QString title_;
};

}  // namespace kanaru
