#include <QApplication>
#include <QDialog>

#include "engine/case_state.h"
#include "engine/parameter_tables.h"
#include "windows/main_window.h"
#include "windows/splash.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kanaru::CaseState state;
  kanaru::ParameterTables tables;
  const kanaru::StartedProgram program = kanaru::StartProgram(state, tables, [](TfmMain& main) -> QDialog* {
    auto* options = new QDialog(&main);
    options->setObjectName(QStringLiteral("fmOption"));
    return options;
  });
  return app.exec();
}
