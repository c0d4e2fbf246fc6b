// The real game program on a fresh data folder: the first start installs the puzzle packs and
// the preference store, a later start installs nothing again.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

class FirstStartTest : public vorlane::testing::GameProgramTest {
 protected:
  // Starts the game offscreen for one second of game time; answers its exit status.
  int startGame() { return runScript(waitPastSplash(1) + "quit\n", "360x640"); }

  fs::path puzzles() const { return data() / "RootDirectory" / "puzzle"; }
};

TEST_F(FirstStartTest, InstallsEveryPuzzleFileOnceAndSetsBothFlags) {
  ASSERT_EQ(startGame(), 0) << errors();
  EXPECT_EQ(errors(), "");
  for (const char* level : {"easy", "normal", "hard", "expert", "master", "guanka"}) {
    for (int file = 0; file < 5; ++file) {
      fs::path puzzle = puzzles() / (std::string(level) + std::to_string(file) + ".dat");
      EXPECT_TRUE(fs::exists(puzzle)) << puzzle;
    }
  }
  const std::string preferences = readWholeFile(data() / "preferences.plist");
  for (const char* flag : {"KPuzzleExtractedSucc", "KPuzzleExtractedSucc14"}) {
    EXPECT_NE(preferences.find(std::string("<key>") + flag + "</key>\n\t<integer>1</integer>"),
              std::string::npos)
        << flag << " in\n" << preferences;
  }
  // Nothing is left behind in the scratch folder.
  EXPECT_TRUE(fs::is_empty(data() / "RootDirectory" / "temp"));

  // Once installed, the packs are never unpacked again, even when a file has gone.
  fs::remove(puzzles() / "easy0.dat");
  ASSERT_EQ(startGame(), 0) << errors();
  EXPECT_FALSE(fs::exists(puzzles() / "easy0.dat"));
  EXPECT_TRUE(fs::exists(puzzles() / "easy1.dat"));
}

// A first start on a full disk, made real with links to /dev/full (where every write fails with
// "No space left on device") in place of the packs' scratch copies: nothing is left behind, the
// log says why, and the player reads why in a dialog instead of only an empty table. The next start,
// with room again, installs the packs.
TEST_F(FirstStartTest, FullDiskLeavesNothingBehindLogsWhyAndTellsThePlayer) {
  const fs::path temp = data() / "RootDirectory" / "temp";
  fs::create_directories(temp);
  for (const char* copy : {"puzzle0.dat", "puzzle14.dat"}) fs::create_symlink("/dev/full", temp / copy);
  const fs::path dump = file("dump.json");
  // Three seconds on, the reason is still there: the player closes it.
  ASSERT_EQ(runScript(waitPastSplash(1) + "settle\nwait 3\ndump " + dump.string() + "\nquit\n", "720x1280", "LANG=en_US.UTF-8 LC_ALL="), 0)
      << errors();
  EXPECT_NE(readWholeFile(dump).find("The puzzles could not be installed."), std::string::npos);
  for (const char* pack : {"puzzle/puzzle0.dat", "puzzle/puzzle14.dat"}) {
    EXPECT_NE(errors().find(std::string("puzzle pack ") + pack + " not unpacked: cannot write"), std::string::npos)
        << errors();
  }
  EXPECT_NE(errors().find("No space left on device"), std::string::npos) << errors();
  EXPECT_TRUE(fs::is_empty(temp));
  EXPECT_FALSE(fs::exists(puzzles() / "easy0.dat"));

  ASSERT_EQ(runScript(waitPastSplash(1) + "settle\nwait 0.2\ndump " + dump.string() + "\nquit\n", "720x1280", "LANG=en_US.UTF-8 LC_ALL="), 0)
      << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(fs::exists(puzzles() / "easy0.dat"));
  EXPECT_EQ(readWholeFile(dump).find("The puzzles could not be installed."), std::string::npos);
}

}  // namespace
