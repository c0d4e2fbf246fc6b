// "vorlane-cli packs build" through the real program: small trial packs that the game's
// unpacking installs, and one-line errors for bad options.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "TempDir.h"
#include "content/GameEntry.h"
#include "content/ResourceStartupLoad.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

// The status stays -1 when the program could not be started or did not exit normally, so it cannot
// match an expected exit status.
struct Run {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the command through the shell and collects its output until end of file before closing the
// pipe. Closing earlier could cut the program off while it is still writing and change its status.
Run runCli(const std::string& arguments) {
  const std::string command = std::string(VORLANE_BINARY_DIR) + "/vorlane-cli " + arguments + " 2>&1";
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code, so the code has to be extracted, and only
  // after a normal exit.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(PacksVerb, BuildsTrialPacksThatTheGameInstalls) {
  testing::TempDir dir;
  // The packs are written to the puzzle folder below the directory that later becomes the resource
  // root, so the loader finds them as it would find shipped resources.
  const auto out = dir / "resources" / "puzzle";
  auto run = runCli("packs build --entries 3 --threads 2 --out " + out.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("master"), std::string::npos) << run.output;

  std::filesystem::create_directories(dir / "temp");
  std::filesystem::create_directories(dir / "puzzle");
  engine::PreferenceStore store;
  ASSERT_TRUE(store.open(dir / "preferences.plist"));
  engine::FileAccess files;
  files.setResourceRoot(dir / "resources");
  engine::MainThreadQueue queue;
  ResourceStartupConfig config;
  config.files = &files;
  config.tempDirectory = dir / "temp";
  config.puzzleDirectory = dir / "puzzle";
  config.preferences = &store;
  config.mainThread = &queue;
  config.openSealed = [](const std::string& sealed) { return Utility::decryptData(sealed); };
  auto loader = ResourceStartupLoad::create(config);
  loader->startLoad();
  // The flags and unpacked files are checked only after this wait. The main-thread queue is never
  // run here, so the flags must be set without its help.
  loader->waitForUnpacking();
  EXPECT_EQ(store.getInteger("KPuzzleExtractedSucc", 0), 1);
  EXPECT_EQ(store.getInteger("KPuzzleExtractedSucc14", 0), 1);

  GameEntryConfig catalogue;
  catalogue.puzzleDirectory = dir / "puzzle";
  // With three entries per file the start place must be below 3: 1 % 100 gives place 1. A value
  // such as 7 would find nothing.
  catalogue.random = [] { return 1; };
  auto entry = GameEntry::create(catalogue);
  const auto puzzle = entry->getNextPuzzle(5);
  int deal = 0, second = 0, ticks = 0;
  EXPECT_EQ(std::sscanf(puzzle.c_str(), "%d,%d,%d", &deal, &second, &ticks), 3) << puzzle;
  EXPECT_GT(deal, 0);
  // Place 2 is the last of the three entries in the first stage file.
  EXPECT_FALSE(entry->getGuankaAtIndex(2).empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "puzzle" / "guanka4.dat"));
}

TEST(PacksVerb, BadOptionsGiveOneLineAndStatusTwo) {
  // The entry counts 0 and 3001 lie just outside what a list file can hold, 1 to 3000. The other
  // cases cover a missing verb, an unknown one, a missing option or value, a word for a number and
  // an unknown option.
  const char* cases[] = {"packs", "packs make --out x", "packs build", "packs build --out",
                         "packs build --out x --entries 0", "packs build --out x --entries 3001",
                         "packs build --out x --threads nine", "packs build --out x --colour red"};
  for (const char* arguments : cases) {
    auto run = runCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    // Counts newlines over both output streams, so a usage text or a second message after the
    // error would fail.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << arguments << ": " << run.output;
  }
  auto help = runCli("packs --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--out DIR"), std::string::npos);
}

}  // namespace
}  // namespace vorlane
