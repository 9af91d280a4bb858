// Parts of the program kept in modules of their own and loaded when they are first needed, so that
// the libraries they use cost a start of the program nothing: the spreadsheet application
// (libkanaru_xlsx.so, with libxlsxwriter) and the schedule charts (libkanaru_charts.so, with Qt
// Charts).
#pragma once

namespace kanaru {

// The address of `entry` in the module file `file` (for example "libkanaru_xlsx.so"), loading the
// module on first use; nullptr when the module or its entry cannot be found (logged). The module is
// loaded by its full path only: beside the program (the installed program), or else from the
// module folder of the build tree the program was built in.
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
