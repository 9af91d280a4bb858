#include "windows/handout_print.h"

#include "windows/module_loader.h"

namespace kanaru {

const PrintFunctions* HandoutPrinting() {
  static const PrintFunctions* const functions =
      ModuleFunctions<PrintFunctions>("libkanaru_print.so", "KanaruPrintFunctions");
  return functions;
}

}  // namespace kanaru
