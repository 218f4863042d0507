// The preference store's costs: a set or get must stay far below a microsecond, since horse
// stats are written on every change, and a reward's worth of entries commits once per frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using engine::PreferenceStore;

constexpr int kRewardEntries = 40;

struct BenchStore {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("gallop-store-bench-{}", ::getpid());
  PreferenceStore store;
  std::vector<std::string> keys;

  BenchStore() {
    std::filesystem::create_directories(dir);
    store.Open(dir / "prefs.sqlite3");
    for (int i = 0; i < 300; ++i) {  // roughly a full game's worth of entries
      keys.push_back(fmt::format("InTEgeRhorse{}_statInTEgeR", i));
      store.SetInt(keys.back(), i);
    }
    store.Save();
  }
  ~BenchStore() {
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SetInt(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    b.store.SetInt(b.keys[k], ++value);
    k = (k + 1) % kRewardEntries;
  }
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  BenchStore b;
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.store.GetInt(b.keys[k], -1));
    k = (k + 1) % b.keys.size();
  }
}
BENCHMARK(BM_GetInt);

void BM_SetString(benchmark::State& state) {
  BenchStore b;
  const std::string values[2] = {"Star of the Valley", "Comet the Brave"};
  std::size_t k = 0;
  for (auto _ : state) {
    b.store.SetString(b.keys[k], values[k & 1]);
    k = (k + 1) % kRewardEntries;
  }
}
BENCHMARK(BM_SetString);

void BM_GetString(benchmark::State& state) {
  BenchStore b;
  b.store.SetString("StRinghorseNameStRing", "Star of the Valley");
  for (auto _ : state) benchmark::DoNotOptimize(b.store.GetString("StRinghorseNameStRing"));
}
BENCHMARK(BM_GetString);

// The typed front builds the tagged key on every call.
void BM_BrixSaveLoadInt(benchmark::State& state) {
  BenchStore b;
  PreferenceStore::SetCurrent(&b.store);
  int value = 0;
  for (auto _ : state) {
    BrixPlayerPrefs::SaveInt(++value, "selectedHorse");
    benchmark::DoNotOptimize(BrixPlayerPrefs::LoadInt("selectedHorse"));
  }
  PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_BrixSaveLoadInt);

// One frame after a reward: ~40 changed entries, one transaction.
void BM_CommitRewardFrame(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (int k = 0; k < kRewardEntries; ++k) b.store.SetInt(b.keys[std::size_t(k)], value);
    b.store.CommitFrame();
  }
  state.counters["entries"] = kRewardEntries;
}
BENCHMARK(BM_CommitRewardFrame)->Unit(benchmark::kMicrosecond);

// A frame where nothing changed must cost nothing.
void BM_CommitIdleFrame(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) b.store.CommitFrame();
}
BENCHMARK(BM_CommitIdleFrame);

void BM_SaveAfterReward(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (int k = 0; k < kRewardEntries; ++k) b.store.SetInt(b.keys[std::size_t(k)], value);
    b.store.Save();
  }
}
BENCHMARK(BM_SaveAfterReward)->Unit(benchmark::kMicrosecond);

// What a reward, a purchase or a level result costs: one commit that waits for the disk.
void BM_CommitDurablyAfterReward(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (int k = 0; k < kRewardEntries; ++k) b.store.SetInt(b.keys[std::size_t(k)], value);
    b.store.CommitDurably();
  }
}
BENCHMARK(BM_CommitDurablyAfterReward)->Unit(benchmark::kMicrosecond);

}  // namespace
