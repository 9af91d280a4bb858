#include <QApplication>

#include "engine/case_state.h"
#include "engine/parameter_tables.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/splash.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  const kanaru::StartedProgram program = kanaru::StartProgram(state, tables, [](TfmMain& main) -> QDialog* {
    auto* options = new TfmOption(&main);
    options->SetMainForm(&main.MainForm());
    options->FormCreate();
    return options;
  });
  return app.exec();
}
