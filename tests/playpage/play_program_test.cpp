// The real game program opens on the play page: it deals a puzzle, keeps the game in
// "lastgame.plist" when it goes to the background or closes, brings it back on the next start,
// and still takes the table's script commands.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PlayProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorlane_playpage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  fs::path file(const std::string& name) const { return dir_ / name; }
  fs::path snapshot() const { return file("data") / "RootDirectory" / "lastgame.plist"; }

  int runScript(const std::string& script) {
    std::ofstream(file("script.txt")) << script;
    const std::string command = "'" + (fs::path(VORLANE_BINARY_DIR) / "vorlane").string() +
                                "' --offscreen --size 720x1280 --data-dir '" + file("data").string() +
                                "' --script '" + file("script.txt").string() + "' 2>'" +
                                file("stderr.txt").string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string errors() const { return slurp(file("stderr.txt")); }

  fs::path dir_;
};

TEST_F(PlayProgramTest, TheGameInPlayComesBackOnTheNextStart) {
  ASSERT_EQ(runScript("wait 2\nlayout " + file("first.txt").string() + "\nbackground\nforeground\nquit\n"), 0)
      << errors();
  const std::string first = slurp(file("first.txt"));
  ASSERT_NE(first.find("-- -- -- --\n-- -- -- --\n"), std::string::npos) << "a puzzle was dealt: " << first;
  EXPECT_TRUE(fs::exists(snapshot()));

  ASSERT_EQ(runScript("wait 1\nlayout " + file("second.txt").string() + "\ndump " + file("tree.json").string() +
                      "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(slurp(file("second.txt")), first);
  const std::string tree = slurp(file("tree.json"));
  EXPECT_NE(tree.find("\"PlayScene\""), std::string::npos);
  EXPECT_NE(tree.find("Moves: 0"), std::string::npos);

  // Without the snapshot the program moves on to the next puzzle of the level.
  fs::remove(snapshot());
  ASSERT_EQ(runScript("wait 1\nlayout " + file("third.txt").string() + "\nquit\n"), 0) << errors();
  EXPECT_NE(slurp(file("third.txt")), first);
}

TEST_F(PlayProgramTest, TheBackKeyEndsTheProgramKeepingTheGame) {
  ASSERT_EQ(runScript("wait 1\nlayout " + file("before.txt").string() + "\nkey back\nwait 5\nlayout " +
                      file("late.txt").string() + "\n"),
            0)
      << errors();
  EXPECT_FALSE(fs::exists(file("late.txt"))) << "the program ended with its only page";
  EXPECT_TRUE(fs::exists(snapshot()));
  ASSERT_EQ(runScript("wait 1\nlayout " + file("after.txt").string() + "\nquit\n"), 0) << errors();
  EXPECT_EQ(slurp(file("after.txt")), slurp(file("before.txt")));
}

TEST_F(PlayProgramTest, ScriptedDealsLandOnThePlayPage) {
  ASSERT_EQ(runScript("wait 1\ndeal 1\nwait 1\nlayout " + file("one.txt").string() + "\ndump " +
                      file("tree.json").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(slurp(file("one.txt")).substr(0, 21), "JD KD 2S 4C 3S 6D 6S\n");
  EXPECT_NE(slurp(file("tree.json")).find("Game #1"), std::string::npos);
  // Quitting keeps the numbered deal too, as the game of the normal page.
  ASSERT_EQ(runScript("wait 1\nlayout " + file("again.txt").string() + "\nquit\n"), 0) << errors();
  EXPECT_EQ(slurp(file("again.txt")), slurp(file("one.txt")));
}

}  // namespace
