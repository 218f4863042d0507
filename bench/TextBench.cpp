// Text measuring on the UI font, as the screens ask for it: opening the face at a size the run
// has not measured at yet (the first measurement of each size pays it), and measuring a HUD line
// and a wrapped care-game text once the face is open (what the cache in MeasureText spares).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/UiFontFile.h"

namespace {

void BM_OpenFontFaceAndMeasure(benchmark::State& state) {
  std::span<const char> file = engine::UiFontFile();
  for (auto _ : state) {
    std::unique_ptr<engine::FontFace> face = engine::FontFace::Open(file, 24);
    benchmark::DoNotOptimize(face->Measure("Lap 2/3", 0));
  }
}
BENCHMARK(BM_OpenFontFaceAndMeasure);

void BM_MeasureLine(benchmark::State& state) {
  std::unique_ptr<engine::FontFace> face = engine::FontFace::Open(engine::UiFontFile(), 24);
  const std::string text = "Position 3rd of 8   Lap 2/3   00:41.27";
  for (auto _ : state) benchmark::DoNotOptimize(face->Measure(text, 0));
}
BENCHMARK(BM_MeasureLine);

void BM_MeasureWrapped(benchmark::State& state) {
  std::unique_ptr<engine::FontFace> face = engine::FontFace::Open(engine::UiFontFile(), 22);
  const std::string text =
      "Your horse is hungry! Fill each bucket with just the right amount: oats, carrots, then fresh water. Too little "
      "and you can pour more; too much and it spills, and the buckets start again.";
  for (auto _ : state) benchmark::DoNotOptimize(face->Measure(text, 600));
}
BENCHMARK(BM_MeasureWrapped);

}  // namespace
