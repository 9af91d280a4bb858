#include <QApplication>

#include "engine/case_state.h"
#include "engine/parameter_tables.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The one case state and the one set of parameter tables of the run, shared by both windows.
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  // Started on a case file (from the file manager or `kanaru FILE.kanaru`), the program opens it.
  const kanaru::StartedProgram program = kanaru::StartProgram(
      state, tables, [](TfmMain& main) -> QDialog* { return kanaru::CreateOptionDialog(main); }, nullptr,
      kanaru::CaseFileArgument(QCoreApplication::arguments().mid(1)));
  return app.exec();
}
