// The real game program on a fresh data folder: the first start installs the puzzle packs and
// the preference store, a later start installs nothing again.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::programPath;
using vorlane::testing::readWholeFile;
using vorlane::testing::runCommand;


class FirstStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vorlane_first_start_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "script.txt") << "wait 1\nquit\n";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // Starts the game offscreen for one second of game time; answers its exit status.
  int startGame() {
    std::string command = "'" + programPath("vorlane").string() +
                          "' --offscreen --size 360x640 --data-dir '" + data().string() +
                          "' --script '" + (dir_ / "script.txt").string() + "' 2>'" +
                          (dir_ / "stderr.txt").string() + "' </dev/null";
    return runCommand(command);
  }

  fs::path data() const { return dir_ / "data"; }
  fs::path puzzles() const { return data() / "RootDirectory" / "puzzle"; }
  std::string errors() const { return readWholeFile(dir_ / "stderr.txt"); }

  fs::path dir_;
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

}  // namespace
