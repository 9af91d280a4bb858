// The program's start-up: the splash window, the application's title and help, the main window
// with the settings file, the options, in that order. The options dialog is made when first needed.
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
class RecordingForm;

// Creates the options dialog as the program does: the dialog reads and writes the rate, option,
// registration and insurance sections of the settings file in the current directory (saving on OK,
// loading again on Cancel), reports through the main window's notifier, and changes the main
// window's property page. Its fields are filled as `loaded` was, when given (the options the
// start-up read), or else from the settings file. Owned by `main`.
TfmOption* CreateOptionDialog(TfmMain& main, const RecordingForm* loaded = nullptr);

// Makes the options dialog when it is first needed: given the main window and the options the
// start-up read.
using OptionDialogFactory = std::function<QDialog*(TfmMain&, const RecordingForm& loaded)>;
// The program's own: CreateOptionDialog with the options the start-up read.
QDialog* ProgramOptionDialog(TfmMain& main, const RecordingForm& loaded);

struct StartedProgram {
  QPointer<TfmSplash> splash;
  std::unique_ptr<TfmMain> main;
};

// The start-up, in this order: the splash window is shown and painted at once; the application
// gets its title, its desktop entry's name, Qt's Japanese texts and its help file; the main window
// is created (reading the settings file); the options are read from the settings file (its read
// error shown, the property page shown when they say so); the main window is shown. The options
// dialog is made by `createOptions` when a command first needs it, and gets the options read here.
// The caller then runs the event loop. `state` and `tables` outlive the program's windows.
// `notifier` (when given) takes the main window's messages from its creation on. With `caseFile`,
// the main window opens that case file before it is shown (a file that cannot be opened shows its
// error box and the window starts as without it).
StartedProgram StartProgram(CaseState& state, ParameterTables& tables, OptionDialogFactory createOptions,
                            Notifier* notifier = nullptr, const QString& caseFile = {});

// The case file the program is started on: the first of the program's arguments (without the
// program's name) that is not an option ("-..."); empty when there is none.
QString CaseFileArgument(const QStringList& arguments);

}  // namespace kanaru
