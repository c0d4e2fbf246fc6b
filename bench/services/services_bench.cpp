// Throughput of the storage paths the game hits at start-up and on every move:
// opening sealed data, writing and reading a saved-game snapshot, flushing the preferences.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/services/PreferenceStore.h"
#include "engine/services/PropertyList.h"
#include "play/WonDealRecord.h"
#include "storage/Utility.h"

namespace {

std::filesystem::path scratch(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("vorlane-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

void BM_OpenSealedBytes(benchmark::State& state) {
  const std::string sealed = vorlane::Utility::encrptData(std::string(static_cast<std::size_t>(state.range(0)), 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(vorlane::Utility::decryptData(sealed));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenSealedBytes)->Arg(1 << 10)->Arg(1 << 20);

// A snapshot of a game 200 moves in: ten layout rows twice and the history.
vorlane::engine::PlistDict snapshot() {
  vorlane::engine::PlistArray layout;
  for (int row = 0; row < 8; ++row) layout.emplace_back("KS QH JC TD 9S 8H 7C");
  layout.emplace_back("\n \n \n \n");
  layout.emplace_back("AH \n \n \n");
  vorlane::engine::PlistArray history;
  for (int i = 0; i < 200; ++i) {
    vorlane::engine::PlistDict move;
    move.set("s", "3 5 6");
    move.set("d", "1 2 0");
    history.emplace_back(std::move(move));
  }
  vorlane::engine::PlistDict dict;
  for (const char* key : {"status", "level", "number", "addscore", "breaktime", "timer"}) dict.set(key, "0");
  dict.set("layout", layout);
  dict.set("orglayout", layout);
  dict.set("history", history);
  return dict;
}

void BM_WriteAndReadSnapshot(benchmark::State& state) {
  const auto dict = snapshot();
  const auto path = scratch("lastgame.plist");
  for (auto _ : state) {
    if (!vorlane::engine::writePropertyListFile(path, dict)) state.SkipWithError("write failed");
    auto read = vorlane::engine::readDictionaryFile(path);
    benchmark::DoNotOptimize(read);
  }
  std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_WriteAndReadSnapshot)->Unit(benchmark::kMillisecond);

void BM_FlushPreferences(benchmark::State& state) {
  const auto path = scratch("preferences.plist");
  vorlane::engine::PreferenceStore store;
  (void)store.open(path);
  for (int i = 0; i < 40; ++i) store.setInteger("KSetting" + std::to_string(i), i);
  int value = 0;
  for (auto _ : state) {
    store.setInteger("KWindowsFcGameNumber", ++value);
    if (!store.flush()) state.SkipWithError("flush failed");
  }
  std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_FlushPreferences)->Unit(benchmark::kMillisecond);

}  // namespace

// Loading the won-deal list from a file of N entries (a file written by hand may hold many):
// the time per entry must stay flat as N grows.
void BM_LoadWonDealList(benchmark::State& state) {
  const auto path = scratch("wonarray.dat");
  vorlane::engine::PlistArray data;
  for (int n = 0; n < state.range(0); ++n) data.emplace_back(std::to_string(n));
  vorlane::engine::PlistDict dict;
  dict.set("data", std::move(data));
  if (!vorlane::engine::writePropertyListFile(path, vorlane::engine::PlistValue(std::move(dict)))) {
    state.SkipWithError("cannot write the list");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vorlane::WonDealRecord::load(path.string()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadWonDealList)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

