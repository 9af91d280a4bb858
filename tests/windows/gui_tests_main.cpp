// The window tests' one program: `gui_tests NAME [Qt Test's arguments]` runs the test NAME (its
// file's name) in a process of its own; without a known name it lists them.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gui_test_support.h"

namespace kanaru::test {
namespace {

std::map<std::string, GuiTestMain>& Tests() {
  static std::map<std::string, GuiTestMain> tests;
  return tests;
}

}  // namespace

bool RegisterGuiTest(const char* name, GuiTestMain main) { return Tests().emplace(name, main).second; }

}  // namespace kanaru::test

int main(int argc, char** argv) {
  const auto& tests = kanaru::test::Tests();
  const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
  if (test == tests.end()) {
    std::fprintf(stderr, "usage: %s NAME [Qt Test's arguments]; NAME is one of:\n", argv[0]);
    for (const auto& [name, main] : tests) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  // The test's arguments as its own program would have them.
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  arguments.push_back(nullptr);
  return test->second(argc - 1, arguments.data());
}
