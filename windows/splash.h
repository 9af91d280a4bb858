// The splash window.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

// A borderless 247 x 61 window centred on the screen, showing the splash picture. It releases
// itself (deleted once its pending events are handled) when another window of the program becomes
// the active window; activation moving to another program does not count.
class TfmSplash : public QWidget {
  Q_OBJECT

 public:
  TfmSplash();

  // Decodes a baseline or progressive JFIF picture with libjpeg; a null image when it cannot.
  static QImage DecodeJpeg(const QByteArray& jpeg);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormDeactivate();

  QLabel* imSplash_;
};
