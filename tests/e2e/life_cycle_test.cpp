// The real game program's life cycle: the splash page and its hand-over to the play page, going
// to the background and coming back (frame loop, clock, the player's own pause), and the back
// key, which never ends the program.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"
#include "support/TreeDump.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::DumpedTree;
using vorlane::testing::readWholeFile;

class LifeCycleTest : public vorlane::testing::GameProgramTest {
 protected:
  DumpedTree tree(const std::string& name) {
    DumpedTree dumped;
    EXPECT_TRUE(dumped.parse(readWholeFile(file(name)))) << name;
    return dumped;
  }
  std::string dump(const std::string& name) { return "dump " + file(name).string() + "\n"; }
  static constexpr int kPauseMaskTag = 778834;
};

TEST_F(LifeCycleTest, TheSplashShowsTheBigIconThenHandsOverToThePlayPage) {
  ASSERT_EQ(runScript("wait 0.5\n" + dump("splash.json") + "wait 2.5\n" + dump("play.json") + "quit\n"), 0) << errors();
  const DumpedTree splash = tree("splash.json");
  EXPECT_TRUE(splash.ofKind("SplashScene"));
  EXPECT_TRUE(splash.named("icon-big")) << "the big icon";
  EXPECT_FALSE(splash.ofKind("PlayScene"));

  const DumpedTree play = tree("play.json");
  EXPECT_TRUE(play.ofKind("PlayScene"));
  EXPECT_FALSE(play.ofKind("SplashScene"));
  EXPECT_EQ(play.pages(), 1) << "the play page replaced the splash";
  // The start-up tasks ran: the packs were unpacked and the device identity made.
  EXPECT_TRUE(fs::exists(data() / "RootDirectory" / "puzzle" / "easy0.dat"));
  EXPECT_NE(readWholeFile(data() / "preferences.plist").find("<key>KAppDeviceId</key>\n\t<string>user_"),
            std::string::npos);
}

TEST_F(LifeCycleTest, TheBackgroundStopsTheFrameLoopAndTheClockAndTheForegroundGoesOn) {
  ASSERT_EQ(runScript(waitPastSplash(3) + "background\n" + dump("away.json") + "wait 5\n" + dump("later.json") +
                      "foreground\nwait 2.5\n" + dump("back.json") + "quit\n"),
            0)
      << errors();
  const DumpedTree away = tree("away.json"), later = tree("later.json"), back = tree("back.json");
  EXPECT_EQ(later.frame(), away.frame()) << "no frame ran in the background";
  const std::string clock = DumpedTree::text(away.named("time"));
  ASSERT_FALSE(clock.empty());
  EXPECT_EQ(DumpedTree::text(later.named("time")), clock);
  EXPECT_NE(DumpedTree::text(back.named("time")), clock) << "the clock goes on after coming back";
  EXPECT_EQ(back.frame(), away.frame() + 150);
  EXPECT_TRUE(fs::exists(data() / "RootDirectory" / "lastgame.plist"));
}

TEST_F(LifeCycleTest, AGameThePlayerPausedStaysPausedAfterComingBack) {
  ASSERT_EQ(runScript(waitPastSplash(1) + dump("first.json") + "quit\n"), 0) << errors();
  const DumpedTree first = tree("first.json");
  const auto* timer = first.named("timer");
  ASSERT_TRUE(timer);
  const std::string where = DumpedTree::centre(*timer);

  ASSERT_EQ(runScript(waitPastSplash(1) + "tap " + where + "\nwait 0.5\n" + dump("paused.json") +
                      "background\nwait 3\nforeground\nwait 3\n" + dump("back.json") + "quit\n"),
            0)
      << errors();
  const DumpedTree paused = tree("paused.json"), back = tree("back.json");
  ASSERT_TRUE(paused.tagged(kPauseMaskTag)) << "the tap on the clock paused the game";
  EXPECT_TRUE(back.tagged(kPauseMaskTag));
  EXPECT_EQ(DumpedTree::text(back.named("time")), DumpedTree::text(paused.named("time")));
}

TEST_F(LifeCycleTest, TheBackKeyKeepsThePageStackAndTheProgramRunning) {
  // Also during the splash: the back key does not end the program before it has started.
  ASSERT_EQ(runScript("wait 0.5\nkey back\n" + waitPastSplash(1) + "key back\nkey back\nwait 1\n" + dump("after.json") +
                      "quit\n"),
            0)
      << errors();
  const DumpedTree after = tree("after.json");
  EXPECT_TRUE(after.ofKind("PlayScene"));
  EXPECT_EQ(after.pages(), 1);
}

TEST_F(LifeCycleTest, VersionAndNoDisplay) {
  ASSERT_EQ(runGame("--version"), 0);
  const std::string version = output();
  EXPECT_EQ(version.rfind("vorlane ", 0), 0u) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1);

  // No display at all: one line that says so and points at --offscreen.
  EXPECT_EQ(runGame("--data-dir '" + data().string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 2);
  const std::string said = errors();
  EXPECT_NE(said.find("no display found"), std::string::npos) << said;
  EXPECT_NE(said.find("--offscreen"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
