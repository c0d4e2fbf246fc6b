// What the player waits for on the first start (both full-size packs opened and unpacked) and
// what a new game costs when its level moves into the next file (one 3000-entry list read).

#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "content/GameEntry.h"
#include "content/ResourceStartupLoad.h"
#include "packbuilder/PackFiles.h"
#include "storage/Utility.h"

namespace {

using namespace vorlane;

// Times two steps of puzzle loading against real files on disk. The scratch directory is filled
// once with two sealed packs planned from a made-up pool of deals. One benchmark unpacks both
// packs in each iteration; the other unpacks the first pack before its loop and then times the
// game entry reading from the same puzzle directory. Sealing and opening go through a matching
// pair of Utility functions, so both sides must change together.
struct Scratch {
  Scratch() {
    std::random_device device;
    root = std::filesystem::temp_directory_path() / ("vorlane-content-bench-" + std::to_string(device()));
    for (const char* dir : {"resources/puzzle", "temp", "puzzle"}) std::filesystem::create_directories(root / dir);
    const packbuilder::PackPlanSizes sizes;  // full size: 3000 entries per file
    std::vector<packbuilder::GradedDeal> pool;
    // Ids count up from 1, and the second value is scattered over 800 to 2799: i = 1 gives 7919 %
    // 2000 + 800 = 2719.
    for (int i = 0; i < sizes.poolSize(); ++i) pool.push_back({i + 1, (i * 7919) % 2000 + 800, 10000 + i * 13});
    auto plan = packbuilder::planPacks(pool, sizes);
    auto contents = packbuilder::packContents(plan.plan, sizes);
    auto seal = [](const std::string& bytes) { return Utility::encrptData(bytes); };
    (void)packbuilder::writeSealedPack(root / "resources/puzzle/puzzle0.dat", contents.first, seal);
    (void)packbuilder::writeSealedPack(root / "resources/puzzle/puzzle14.dat", contents.second, seal);
  }
  ~Scratch() {
    // The error_code overload reports a failure instead of throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

Scratch& scratch() {
  // Built on the first call, which both benchmarks make before their timed loops, and destroyed at
  // normal exit, which removes the directory.
  static Scratch instance;
  return instance;
}

void BM_UnpackBothPacks(benchmark::State& state) {
  auto& s = scratch();
  engine::FileAccess files;
  files.setResourceRoot(s.root / "resources");
  engine::MainThreadQueue queue;
  for (auto _ : state) {
    engine::PreferenceStore store;  // fresh: both packs are unpacked every time
    ResourceStartupConfig config;
    config.files = &files;
    config.tempDirectory = s.root / "temp";
    config.puzzleDirectory = s.root / "puzzle";
    config.preferences = &store;
    config.mainThread = &queue;
    config.openSealed = [](const std::string& sealed) { return Utility::decryptData(sealed); };
    auto loader = ResourceStartupLoad::create(config);
    const bool ok = loader->unpackPack(kPuzzlePacks[0]) && loader->unpackPack(kPuzzlePacks[1]);
    if (!ok) state.SkipWithError("unpacking failed");
    // The queue outlives this iteration's store and loader, so work posted to it is run here,
    // before they are destroyed.
    queue.drain();
  }
}
BENCHMARK(BM_UnpackBothPacks)->Unit(benchmark::kMillisecond);

void BM_LoadLevelFile(benchmark::State& state) {
  auto& s = scratch();
  {
    engine::FileAccess files;
    files.setResourceRoot(s.root / "resources");
    ResourceStartupConfig config;
    config.files = &files;
    config.tempDirectory = s.root / "temp";
    config.puzzleDirectory = s.root / "puzzle";
    config.openSealed = [](const std::string& sealed) { return Utility::decryptData(sealed); };
    auto loader = ResourceStartupLoad::create(config);
    (void)loader->unpackPack(kPuzzlePacks[0]);
  }
  GameEntryConfig config;
  config.puzzleDirectory = s.root / "puzzle";
  // A constant in place of chance, so no iteration differs from another by its draw.
  config.random = [] { return 0; };
  auto entry = GameEntry::create(config);
  std::optional<engine::PlistDict> dictionary;
  for (auto _ : state) {
    std::string name;  // a different name forces the read
    benchmark::DoNotOptimize(entry->loadPuzzleIfNeeded(0, dictionary, name, 3));
  }
}
BENCHMARK(BM_LoadLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
