// The hand-out of one plan written as a PDF file, against a bare QPdfWriter program that draws the
// same texts at the same places in one font and writes the file, nothing more. Both also into
// memory, which leaves out the file: the hand-out's file is written through a temporary file that
// is flushed to disk before it is renamed, the bare program's is not.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/case_calc.h"
#include "calc/handout.h"
#include "handout/handout_painter.h"
#include "handout/handout_pdf.h"
#include "settings/case_file.h"

namespace {

// The first plan of the delivered sample case, computed with the delivered settings, and the
// consultant's details filled in.
kanaru::HandoutDocument SampleDocument() {
  std::string error;
  const auto file = kanaru::CaseFile::Load(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru", error);
  kanaru::CalcOptions options;
  options.settings = KANARU_SOURCE_DIR "/resources/Kanaru.INI";
  options.settingsGiven = true;
  const auto settings = file ? kanaru::LoadCalcSettings(options, error) : std::nullopt;
  if (!settings) throw std::runtime_error(error);
  const kanaru::PlanResult result = kanaru::ComputePlanResult(*file, 1, *settings, options.steps);
  if (!result.schedules) throw std::runtime_error("the sample plan did not compute");
  kanaru::HandoutDocument document;
  document.customer = file->Customer();
  document.date = "2024年4月1日";
  document.settings = kanaru::ReadHandoutSettings(options.settings);
  document.settings.company = "カナル不動産株式会社";
  document.settings.consultant = "山田 花子";
  document.settings.contact = "TEL 03-1234-5678";
  document.plans.push_back(kanaru::BuildHandoutPlan(result));
  return document;
}

void BM_HandoutPdf(benchmark::State& state) {
  const kanaru::HandoutDocument document = SampleDocument();
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("handout.pdf")).toStdString();
  for (auto _ : state) {
    const std::string failure = kanaru::WriteHandoutPdf(path, document);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
}
BENCHMARK(BM_HandoutPdf)->Unit(benchmark::kMillisecond);

// The hand-out's pages drawn by its painter into a PDF in memory.
void BM_HandoutPdfInMemory(benchmark::State& state) {
  const kanaru::HandoutDocument document = SampleDocument();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!kanaru::WriteHandoutPdf(buffer, document)) state.SkipWithError("cannot write");
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_HandoutPdfInMemory)->Unit(benchmark::kMillisecond);

// Where the hand-out puts each text.
std::vector<kanaru::DrawnText> DrawnTexts() {
  std::vector<kanaru::DrawnText> drawn;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  kanaru::WriteHandoutPdf(buffer, SampleDocument(), &drawn);
  return drawn;
}

// The bare program: each text at its place in one font, into `device`.
void DrawBare(QIODevice& device, const std::vector<kanaru::DrawnText>& drawn) {
  QPdfWriter writer(&device);
  writer.setPageLayout(kanaru::HandoutPageLayout());
  writer.setResolution(kanaru::kHandoutResolution);
  QPainter painter(&writer);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSizeF(8);
  painter.setFont(font);
  for (const kanaru::DrawnText& text : drawn) painter.drawText(text.bounds.bottomLeft(), text.shown);
}

void BM_BareQPdfWriter(benchmark::State& state) {
  const std::vector<kanaru::DrawnText> drawn = DrawnTexts();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bare.pdf"));
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write");
    DrawBare(file, drawn);
    file.close();
  }
}
BENCHMARK(BM_BareQPdfWriter)->Unit(benchmark::kMillisecond);

void BM_BareQPdfWriterInMemory(benchmark::State& state) {
  const std::vector<kanaru::DrawnText> drawn = DrawnTexts();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DrawBare(buffer, drawn);
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_BareQPdfWriterInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
