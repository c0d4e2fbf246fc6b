// The real game program's life cycle: the splash page and its hand-over to the play page, going
// to the background and coming back (frame loop, clock, the player's own pause), and the back
// key, which never ends the program.

#include <gtest/gtest.h>

#include "support/GameProgramTest.h"
#include "support/TreeDump.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlane::testing::DumpedTree;
using vorlane::testing::readWholeFile;

// Builds scripts of commands, runs the real program on them and checks the scene trees and files
// it leaves behind. Checks on a run start only after its process has ended, so each state of
// interest has to be dumped under a name of its own while the script runs. Runs within one test
// share the data folder, so preferences and a saved game pass from one run to the next. Where a
// tap must hit something, an earlier run dumps the page and the tap's place is taken from that
// tree.
class LifeCycleTest : public vorlane::testing::GameProgramTest {
 protected:
  // A dump that does not parse is recorded as a failure but does not stop the test; the name in
  // the message tells which dump it was.
  DumpedTree tree(const std::string& name) {
    DumpedTree dumped;
    EXPECT_TRUE(dumped.parse(readWholeFile(file(name)))) << name;
    return dumped;
  }
  // Writes to the same path that tree() reads for this name. The closing newline lets the next
  // command be appended directly.
  std::string dump(const std::string& name) { return "dump " + file(name).string() + "\n"; }
  // The tests take a node with this tag in a dump as the sign that the game is paused.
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
  // A play page pushed on top of the splash would count 2 here, as the numbered deal's page does
  // further down.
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
  // A loop still running would have added frames during the 5 seconds between the two dumps.
  EXPECT_EQ(later.frame(), away.frame()) << "no frame ran in the background";
  const std::string clock = DumpedTree::text(away.named("time"));
  // Two empty texts would also compare equal, so the clock must show something before the next
  // check means anything.
  ASSERT_FALSE(clock.empty());
  EXPECT_EQ(DumpedTree::text(later.named("time")), clock);
  EXPECT_NE(DumpedTree::text(back.named("time")), clock) << "the clock goes on after coming back";
  // The wait of 2.5 seconds at 60 frames a second is 150 frames. The count goes on from where it
  // stopped, with no catching up for the 5 seconds away.
  EXPECT_EQ(back.frame(), away.frame() + 150);
  EXPECT_TRUE(fs::exists(data() / "RootDirectory" / "lastgame.plist"));
}

TEST_F(LifeCycleTest, AGameThePlayerPausedStaysPausedAfterComingBack) {
  // This run only finds where the clock stands; the second run taps there.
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
  // Stops the test if the tap missed, since the checks after it only make sense for a paused game.
  ASSERT_TRUE(paused.tagged(kPauseMaskTag)) << "the tap on the clock paused the game";
  EXPECT_TRUE(back.tagged(kPauseMaskTag));
  // The 3 seconds after the return are enough for a running clock to change its text, so an equal
  // text shows that the foreground did not lift the pause.
  EXPECT_EQ(DumpedTree::text(back.named("time")), DumpedTree::text(paused.named("time")));
}

TEST_F(LifeCycleTest, TheBackKeyKeepsThePageStackAndTheProgramRunning) {
  // Also during the splash: the back key does not end the program before it has started.
  ASSERT_EQ(runScript("wait 0.5\nkey back\n" + waitPastSplash(1) + "key back\nkey back\nwait 1\n" + dump("after.json") +
                      "quit\n"),
            0)
      << errors();
  // This dump is written after the last key press, so it exists only if the program outlived all
  // three presses. The exit status alone might not tell an early end from the script's own quit.
  const DumpedTree after = tree("after.json");
  EXPECT_TRUE(after.ofKind("PlayScene"));
  EXPECT_EQ(after.pages(), 1);
}

// Takes three runs: the first finds the new game button, the second opens the sheet and finds its
// row, the third plays the whole path. Both later runs use the same openSheet text, so the sheet
// stands in the same place when its row is tapped.
TEST_F(LifeCycleTest, TheBackKeyOnANumberedDealPageKeepsThatPage) {
  ASSERT_EQ(runScript(waitPastSplash(0.5) + dump("play.json") + "quit\n"), 0) << errors();
  const DumpedTree play = tree("play.json");
  const auto* newgame = play.named("newgame");
  ASSERT_TRUE(newgame);
  const std::string openSheet = "tap " + DumpedTree::centre(*newgame) + "\nwait 0.6\n";
  ASSERT_EQ(runScript(waitPastSplash(0.5) + openSheet + dump("sheet.json") + "quit\n"), 0) << errors();
  const DumpedTree sheet = tree("sheet.json");
  // The row is looked up by the words it shows, not by a node name.
  const auto* numbered = DumpedTree::find(sheet.tree(), "text", "Numbered deal");
  ASSERT_TRUE(numbered);

  ASSERT_EQ(runScript(waitPastSplash(0.5) + openSheet + "tap " + DumpedTree::centre(*numbered) +
                      "\nwait 0.8\ntype 617\nkey enter\nwait 1.5\n" + dump("deal.json") + "key back\nwait 1\n" +
                      dump("after.json") + "quit\n"),
            0)
      << errors();
  const DumpedTree deal = tree("deal.json"), after = tree("after.json");
  // Must hold before the back key is checked: 2 pages afterwards only mean "kept" if there were 2
  // before.
  ASSERT_EQ(deal.pages(), 2) << "the numbered deal opened on a page of its own";
  EXPECT_EQ(DumpedTree::text(deal.named("level")), "Game #617");
  EXPECT_EQ(after.pages(), 2) << "the back key left it where it was";
  EXPECT_EQ(DumpedTree::text(after.named("level")), "Game #617");
}

TEST_F(LifeCycleTest, VersionNoDisplayAndNoAudio) {
  ASSERT_EQ(runGame("--version"), 0);
  const std::string version = output();
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the program's name.
  EXPECT_EQ(version.rfind("vorlane ", 0), 0u) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1);

  // No display at all: one line that says so and points at --offscreen.
  EXPECT_EQ(runGame("--data-dir '" + data().string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 2);
  const std::string said = errors();
  EXPECT_NE(said.find("no display found"), std::string::npos) << said;
  EXPECT_NE(said.find("--offscreen"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // A window but no sound device: one line, not the sound library's own complaints.
  std::ofstream(file("script.txt")) << "wait 0.5\nquit\n";
  // The dummy video driver provides the window, so only the sound fails. Missing sound still ends
  // with status 0, whereas a missing display ends with 2.
  EXPECT_EQ(runGame("--data-dir '" + data().string() + "' --script '" + file("script.txt").string() + "'",
                    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:99"),
            0);
  const std::string quiet = errors();
  EXPECT_NE(quiet.find("no audio device"), std::string::npos) << quiet;
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), '\n'), 1) << quiet;
}

TEST_F(LifeCycleTest, TheWindowComesBackAsThePlayerLeftIt) {
  // SDL's dummy display stands in for a screen; the window's placement is kept in the preferences.
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  std::ofstream(file("script.txt")) << "wait 0.5\ndump " << file("first.json").string() << "\nquit\n";
  // Both runs use these arguments, so the second one starts from the preferences edited in
  // between.
  const std::string args = "--data-dir '" + data().string() + "' --script '" + file("script.txt").string() + "'";
  ASSERT_EQ(runGame(args, env), 0) << errors();
  const std::string preferences = readWholeFile(data() / "preferences.plist");
  EXPECT_NE(preferences.find("<key>KWindowHeight</key>"), std::string::npos) << preferences;
  DumpedTree first = tree("first.json");
  const double aspect = first.doc["visibleSize"][0].GetDouble() / first.doc["visibleSize"][1].GetDouble();
  EXPECT_LT(aspect, 1) << "a first window is portrait";

  // As if the player had made it 1000 x 700 at (10, 20).
  std::string changed = preferences;
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"KWindowWidth", "1000"},
                                   {"KWindowHeight", "700"}, {"KWindowX", "10"}, {"KWindowY", "20"}}) {
    const std::string from = "<key>" + key + "</key>\n\t<integer>";
    const std::size_t at = changed.find(from);
    // The position is used in the arithmetic below, which would cut the text at a wrong place if
    // the key were absent.
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t end = changed.find('<', at + from.size());
    // Replaces just the digits between the opening tag and the next '<'; a value of 720 gives a
    // length of 3 and becomes 1000, with the tags left alone.
    changed.replace(at + from.size(), end - at - from.size(), value);
  }
  // The unnamed stream closes at the end of the statement, so the whole file is on disk before the
  // program starts again.
  std::ofstream(data() / "preferences.plist", std::ios::binary) << changed;
  std::ofstream(file("script.txt")) << "wait 0.5\ndump " << file("second.json").string() << "\nquit\n";
  ASSERT_EQ(runGame(args, env), 0) << errors();
  DumpedTree second = tree("second.json");
  // The page is 2560 design pixels high whatever the window, so 1000 x 700 gives a width of about
  // 3657.
  EXPECT_NEAR(second.doc["visibleSize"][0].GetDouble(), 2560.0 * 1000 / 700, 1) << "the size the player left";
  EXPECT_NE(readWholeFile(data() / "preferences.plist").find("<key>KWindowWidth</key>\n\t<integer>1000</integer>"),
            std::string::npos);
}

}  // namespace
