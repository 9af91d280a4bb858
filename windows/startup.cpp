#include "windows/startup.h"

#include <QApplication>
#include <QDialog>
#include <memory>
#include <utility>

#include "engine/memory_form.h"
#include "settings/settings_file.h"
#include "windows/help_window.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/qt_texts.h"
#include "windows/translations.h"

namespace kanaru {

TfmOption* CreateOptionDialog(TfmMain& main, const RecordingForm* loaded) {
  auto* options = new TfmOption(&main);
  options->SetMainForm(&main.MainForm());
  // The main window's notifier shows the file's errors (read errors at start-up come before the main
  // window is shown).
  const auto load = [options, &main] { LoadOptionSettings(options->Fields(), main.MainForm(), main.Messages()); };
  options->OnSaveSettings = [options, &main] { SaveOptionSettings(options->Fields(), main.Messages()); };
  if (loaded) options->OnLoadSettings = [options, loaded] { loaded->Replay(options->Fields()); };
  else options->OnLoadSettings = load;
  options->FormCreate();
  options->OnLoadSettings = load;
  return options;
}

QDialog* ProgramOptionDialog(TfmMain& main, const RecordingForm& loaded) { return CreateOptionDialog(main, &loaded); }


QString CaseFileArgument(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) return argument;
  }
  return {};
}

StartedProgram StartProgram(CaseState& state, ParameterTables& tables, OptionDialogFactory createOptions,
                            Notifier* notifier, const QString& caseFile) {
  StartedProgram program;
  // The application's font before any window is made: what a window does not set for itself
  // (message boxes, the toolkit's own dialogs, the first text layout of every text field) is then
  // in the main window's font, already loaded, rather than in another face loaded for it alone.
  QApplication::setFont(MainWindowFont());
  program.splash = new TfmSplash;
  program.splash->show();
  program.splash->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  QCoreApplication::setApplicationName(ToQt(texts::kApplicationTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("kanaru"));
  InstallQtJapanese();
  SetHelpFile(FindHelpFile());

  program.main = std::make_unique<TfmMain>(state, tables, notifier);
  // The options now, as the start-up reads them (a read error and the property page belong to the
  // start-up); the dialog that shows them, some 100 fields, when a command first needs it.
  auto loaded = std::make_shared<RecordingForm>();
  LoadOptionSettings(*loaded, program.main->MainForm(), program.main->Messages());
  program.main->SetOptionDialogFactory(
      [loaded, createOptions = std::move(createOptions)](TfmMain& main) { return createOptions(main, *loaded); });
  if (!caseFile.isEmpty()) program.main->OpenCase(caseFile);
  program.main->show();
  return program;
}

}  // namespace kanaru
