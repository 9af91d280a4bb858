// The program's start-up: the splash window, the application's title and help, the main window
// with the settings file, the options dialog, in that order.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "windows/splash.h"

class QDialog;
class TfmMain;
class TfmOption;

namespace kanaru {

struct CaseState;
class Notifier;
struct ParameterTables;

// Creates the options dialog as the program does, right after the main window: the dialog reads
// and writes the rate, option, registration and insurance sections of the settings file in the
// current directory (loading at creation and on Cancel, saving on OK), reports through the main
// window's notifier, and changes the main window's property page. Owned by `main`.
TfmOption* CreateOptionDialog(TfmMain& main);

struct StartedProgram {
  QPointer<TfmSplash> splash;
  std::unique_ptr<TfmMain> main;
  QDialog* options = nullptr;  // owned by the main window
};

// The start-up, in this order: the splash window is shown and painted at once; the application
// gets its title, its desktop entry's name, Qt's Japanese texts and its help file; the main window is created (reading the settings file); the
// options dialog is created by `createOptions`, which is given the main window; the main window
// learns the options dialog and is shown. The caller then runs the event loop. `state` and
// `tables` outlive the program's windows.
// `notifier` (when given) takes the main window's messages from its creation on. With `caseFile`,
// the main window opens that case file before it is shown (a file that cannot be opened shows its
// error box and the window starts as without it).
StartedProgram StartProgram(CaseState& state, ParameterTables& tables,
                            const std::function<QDialog*(TfmMain&)>& createOptions, Notifier* notifier = nullptr,
                            const QString& caseFile = {});

// The case file the program is started on: the first of the program's arguments (without the
// program's name) that is not an option ("-..."); empty when there is none.
QString CaseFileArgument(const QStringList& arguments);

}  // namespace kanaru
