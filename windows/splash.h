// The splash window and the program's start-up.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
class QLabel;
class TfmMain;

namespace kanaru {
struct CaseState;
struct ParameterTables;
}  // namespace kanaru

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

namespace kanaru {

struct StartedProgram {
  QPointer<TfmSplash> splash;
  std::unique_ptr<TfmMain> main;
  QDialog* options = nullptr;  // owned by the main window
};

// The start-up, in this order: the splash window is shown and painted at once; the application
// gets its title and help file; the main window is created (reading the settings file); the
// options dialog is created by `create_options`, which is given the main window; the main window
// learns the options dialog and is shown. The caller then runs the event loop. `state` and
// `tables` outlive the program's windows.
StartedProgram StartProgram(CaseState& state, ParameterTables& tables,
                            const std::function<QDialog*(TfmMain&)>& create_options);

}  // namespace kanaru
