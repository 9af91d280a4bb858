#include <QApplication>
#include <QLabel>

// Placeholder until the main window exists.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("カナル"));
  label.show();
  return app.exec();
}
