// Reading case files of the largest size the program accepts (16 MiB), built in memory around the
// delivered sample: millions of empty sections before the plans, millions of blank lines, one
// section of millions of keys. Each reads the file and computes nothing; every plan's sections are
// looked up as opening the file does. Run from the source tree's top folder or give the sample's
// folder in KANARU_SOURCE_DIR.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "settings/case_file.h"
#include "settings/whole_file.h"
#include "engine/case_form.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

constexpr std::size_t kLimit = 16 * 1024 * 1024;

std::string Sample() {
  const char* dir = std::getenv("KANARU_SOURCE_DIR");
  return ReadFileBytes(std::string(dir ? dir : ".") + "/resources/samples/sample.kanaru");
}

// `line` repeated until the file with the sample after it reaches the limit.
std::string Filled(std::string_view line, bool after) {
  const std::string sample = Sample();
  std::string bytes;
  bytes.reserve(kLimit);
  if (after) bytes += sample;
  while (bytes.size() + line.size() + (after ? 0 : sample.size()) <= kLimit) bytes += line;
  if (!after) bytes += sample;
  return bytes;
}

void Read(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    std::string error;
    const auto file = CaseFile::FromBytes(bytes, "big.kanaru", error);
    if (!file) {
      state.SkipWithError(error.c_str());
      return;
    }
    RecordingNotifier quiet;
    for (int plan = 1; plan <= file->PlanCount(); ++plan) {
      CaseForm form(quiet);
      CaseState caseState;
      file->ApplyPlan(plan, form, caseState);
      benchmark::DoNotOptimize(file->WhatIfOf(plan));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_EmptySectionsBeforePlans(benchmark::State& state) { Read(state, Filled("[]\n", false)); }
void BM_BlankLinesBeforePlans(benchmark::State& state) { Read(state, Filled("\n", false)); }
// Unknown keys in the case's own section, which every plan's look-up of "案件" passes.
void BM_KeysInCaseSection(benchmark::State& state) {
  std::string bytes = "[案件]\n";
  for (std::size_t k = 0; bytes.size() < kLimit - 64 * 1024; ++k) bytes += "k" + std::to_string(k) + "=\n";
  const std::string sample = Sample();
  bytes += sample.substr(sample.find('\n') + 1);  // the sample's own "[案件]" header left out
  Read(state, bytes);
}

BENCHMARK(BM_EmptySectionsBeforePlans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankLinesBeforePlans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysInCaseSection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanaru
