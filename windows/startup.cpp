#include "windows/startup.h"

#include <QApplication>
#include <QDialog>

#include "settings/settings_file.h"
#include "windows/help_window.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/qt_form.h"
#include "windows/qt_texts.h"
#include "windows/translations.h"

namespace kanaru {

TfmOption* CreateOptionDialog(TfmMain& main) {
  auto* options = new TfmOption(&main);
  options->SetMainForm(&main.MainForm());
  // The main window's notifier shows the file's errors (read errors at start-up come before the main
  // window is shown).
  options->OnLoadSettings = [options, &main] {
    LoadOptionSettings(options->Fields(), main.MainForm(), main.Messages());
  };
  options->OnSaveSettings = [options, &main] { SaveOptionSettings(options->Fields(), main.Messages()); };
  options->FormCreate();
  return options;
}

}  // namespace kanaru

namespace kanaru {

QString CaseFileArgument(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) return argument;
  }
  return {};
}

StartedProgram StartProgram(CaseState& state, ParameterTables& tables,
                            const std::function<QDialog*(TfmMain&)>& createOptions, Notifier* notifier,
                            const QString& caseFile) {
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
  program.options = createOptions ? createOptions(*program.main) : nullptr;
  program.main->SetOptionDialog(program.options);
  if (!caseFile.isEmpty()) program.main->OpenCase(caseFile);
  program.main->show();
  return program;
}

}  // namespace kanaru
