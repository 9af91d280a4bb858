// kanaru-calc: computes a case file's plans without a window and prints them as JSON.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "calc/case_calc.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = 2;
  try {
    status = kanaru::RunCalc(args, out, err);
  } catch (const std::exception&) {
    out.clear();
    err = "kanaru-calc: ケースを計算できませんでした。\n";
    status = 2;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return std::fflush(stdout) == 0 ? status : 2;
}
