// Start-up baseline: a main window holding one Japanese label in the application's font (the font
// of カナル's main window).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(12);
  font.setStyleHint(QFont::Monospace);
  QApplication::setFont(font);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QString::fromUtf8("住宅ローン返済額計算")));
  window.show();
  return app.exec();
}
