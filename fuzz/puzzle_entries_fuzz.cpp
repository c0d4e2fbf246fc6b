// Puzzle and stage list files as the packs install them, and the entries in them: the
// catalogue serves an entry or nothing, and a stage item holds the three numbers it was read
// from.

#include <fstream>

#include "FuzzSupport.h"
#include "content/GameEntry.h"
#include "content/GuankaItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = vorlane::fuzz::scratchFolder() / "puzzle";
  std::filesystem::create_directories(folder);
  for (const char* name : {"easy0.dat", "guanka0.dat"}) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vorlane::GameEntryConfig config;
  config.puzzleDirectory = folder;
  config.random = [] { return 0; };
  int repairs = 0;
  config.repairPuzzleFiles = [&repairs] { return ++repairs, false; };
  auto catalogue = vorlane::GameEntry::create(config);
  for (int n = 0; n < 3; ++n) (void)catalogue->getNextPuzzle(1);
  for (int position : {0, 1, 2, 2999, 3000, -1}) {
    if (auto item = vorlane::makeGuankaItem(*catalogue, position, 2999)) {
      FUZZ_CHECK(item->text == catalogue->getGuankaAtIndex(position));
      FUZZ_CHECK(item->position == position);
    }
  }
  FUZZ_CHECK(repairs <= 1);
  return 0;
}
