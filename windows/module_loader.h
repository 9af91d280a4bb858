// Parts of the program kept in modules of their own and loaded when they are first needed, so that
// the libraries they use cost a start of the program nothing: the schedule charts
// (libkanaru_charts.so, with Qt Charts) and the hand-out's printing (libkanaru_print.so, with Qt
// Print Support).
#pragma once

namespace kanaru {

// The environment variable naming a folder of modules, for programs that do not stand beside their
// modules (the tests and the programs of a build tree).
inline constexpr const char* kModuleDirVariable = "KANARU_MODULE_DIR";

// The address of `entry` in the module file `file` (for example "libkanaru_charts.so"), loading the
// module on first use; nullptr when the module or its entry cannot be found (logged). The module is
// loaded by its full path only: beside the program (the installed program), or else from the folder
// that the environment variable kModuleDirVariable names, when it is set.
void* ModuleEntry(const char* file, const char* entry);

// The table of functions a module offers through its entry `entry`, a function without arguments
// that returns it; nullptr when the module or its entry cannot be found.
template <class Functions>
const Functions* ModuleFunctions(const char* file, const char* entry) {
  using Entry = const Functions* (*)();
  auto function = reinterpret_cast<Entry>(ModuleEntry(file, entry));
  return function ? function() : nullptr;
}

}  // namespace kanaru
