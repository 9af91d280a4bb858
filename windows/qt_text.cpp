#include "windows/qt_text.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <utility>

namespace kanaru {

namespace {

void ShowMessage(QWidget* parent, const QString& title, QMessageBox::Icon icon, std::string_view text,
                 std::string_view detail = {}) {
  QMessageBox box(icon, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, ToQt(text),
                  QMessageBox::Ok, parent);
  if (!detail.empty()) box.setDetailedText(ToQt(detail));
  box.exec();
}

}  // namespace

MessageBoxNotifier::MessageBoxNotifier(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

void MessageBoxNotifier::Warning(std::string_view text) { ShowMessage(parent_, title_, QMessageBox::Warning, text); }

void MessageBoxNotifier::Error(std::string_view text) { ShowMessage(parent_, title_, QMessageBox::Critical, text); }

void MessageBoxNotifier::ErrorWithDetail(std::string_view text, std::string_view detail) {
  ShowMessage(parent_, title_, QMessageBox::Critical, text, detail);
}

}  // namespace kanaru
