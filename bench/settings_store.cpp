// One set on the SQLite settings store, written through as its own transaction. Each set is
// timed on its own so the slow tail (a WAL checkpoint now and then) shows in the percentiles.
// The store lives in a fresh folder under $TMPDIR (or /tmp): point TMPDIR at the disk that
// holds the user's data folder to measure that disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"
#include "shared/Product.h"

namespace {

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0.0;
  size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

void BM_SettingsSet(benchmark::State& state) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/skyfray-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  std::vector<double> micros;
  {
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, Product::kStoreMark);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      std::filesystem::remove_all(folder);
      return;
    }
    SqliteSettingsStore& store = *opened.store;
    // About what the game keeps.
    store.SetString("FirstPlayed", "Ugh");
    store.SetString("PurchasedItems", "AirplanePistol, Minigun, Hornet, Radar");
    store.SetString("UnlockedWorlds", ", Central Park, FFA, Atlantis");
    store.SetString("Skin", "Hornet");
    store.SetFloat("Music", 0.8f);

    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      switch (i % 3) {
        case 0: store.SetInt("Coins", i); break;
        case 1: store.SetFloat("Music", static_cast<float>(i % 100) / 100.0f); break;
        default: store.SetString("EquippedPowerups", i % 2 ? "Radar, " : "Radar, Magnet, "); break;
      }
      auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      ++i;
    }
    if (store.failedWrites() != 0) state.SkipWithError("a set could not be written");
  }
  std::filesystem::remove_all(folder);
  state.counters["set_p50_us"] = Percentile(micros, 0.50);
  state.counters["set_p99_us"] = Percentile(micros, 0.99);
  state.counters["set_max_us"] = *std::max_element(micros.begin(), micros.end());
}

}  // namespace

BENCHMARK(BM_SettingsSet)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
