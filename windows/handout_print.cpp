#include "windows/handout_print.h"

#include "export/module_loader.h"

namespace kanaru {

const PrintFunctions* HandoutPrinting() {
  static const PrintFunctions* const functions = [] {
    using Entry = const PrintFunctions* (*)();
    auto entry = reinterpret_cast<Entry>(ModuleEntry("libkanaru_print.so", "KanaruPrintFunctions"));
    return entry ? entry() : nullptr;
  }();
  return functions;
}

}  // namespace kanaru
