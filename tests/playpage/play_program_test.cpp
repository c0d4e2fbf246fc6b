// The real game program opens on the play page after the splash: it deals a puzzle, keeps the
// game in "lastgame.plist" when it goes to the background or closes, brings it back on the
// next start, and takes the table's script commands.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;

class PlayProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  fs::path snapshot() const { return data() / "RootDirectory" / "lastgame.plist"; }
};

TEST_F(PlayProgramTest, TheGameInPlayComesBackOnTheNextStart) {
  ASSERT_EQ(runScript(waitPastSplash(2) + "layout " + file("first.txt").string() + "\nbackground\nforeground\nquit\n"), 0)
      << errors();
  const std::string first = readWholeFile(file("first.txt"));
  ASSERT_NE(first.find("-- -- -- --\n-- -- -- --\n"), std::string::npos) << "a puzzle was dealt: " << first;
  EXPECT_TRUE(fs::exists(snapshot()));

  ASSERT_EQ(runScript(waitPastSplash(1) + "layout " + file("second.txt").string() + "\ndump " + file("tree.json").string() +
                      "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("second.txt")), first);
  const std::string tree = readWholeFile(file("tree.json"));
  EXPECT_NE(tree.find("\"PlayScene\""), std::string::npos);
  EXPECT_NE(tree.find("Moves: 0"), std::string::npos);

  // Without the snapshot the program moves on to the next puzzle of the level.
  fs::remove(snapshot());
  ASSERT_EQ(runScript(waitPastSplash(1) + "layout " + file("third.txt").string() + "\nquit\n"), 0) << errors();
  EXPECT_NE(readWholeFile(file("third.txt")), first);
}

TEST_F(PlayProgramTest, TheBackKeyLeavesTheGameAndTheProgramRunning) {
  ASSERT_EQ(runScript(waitPastSplash(1) + "layout " + file("before.txt").string() + "\nkey back\nwait 5\nlayout " +
                      file("late.txt").string() + "\ndump " + file("tree.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("late.txt")), readWholeFile(file("before.txt"))) << "still running, same game";
  EXPECT_NE(readWholeFile(file("tree.json")).find("\"pages\": 1"), std::string::npos);
}

TEST_F(PlayProgramTest, ScriptedDealsLandOnThePlayPage) {
  ASSERT_EQ(runScript(waitPastSplash(1) + "deal 1\nwait 1\nlayout " + file("one.txt").string() + "\ndump " +
                      file("tree.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(readWholeFile(file("one.txt")).substr(0, 21), "JD KD 2S 4C 3S 6D 6S\n");
  EXPECT_NE(readWholeFile(file("tree.json")).find("Game #1"), std::string::npos);
  // Quitting keeps the numbered deal too, as the game of the normal page.
  ASSERT_EQ(runScript(waitPastSplash(1) + "layout " + file("again.txt").string() + "\nquit\n"), 0) << errors();
  EXPECT_EQ(readWholeFile(file("again.txt")), readWholeFile(file("one.txt")));
}

}  // namespace
