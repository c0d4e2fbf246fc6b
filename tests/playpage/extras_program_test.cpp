// Statistics, the winnability mark, the way back to the last winnable position and redo,
// through the real program: positions are played from saved-game files, moves are taps on the
// cards and buttons, and the figures are read off the statistics page and its file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../table/FullTable.h"
#include "engine/services/PropertyList.h"
#include "play/SnapshotFiles.h"
#include "solver/AiRobot.h"
#include "solver/WinnabilityCheck.h"
#include "stats/GameStatsFile.h"
#include "support/GameProgramTest.h"
#include "table/LayoutText.h"

namespace {

namespace fs = std::filesystem;
using vorlane::testing::readWholeFile;
using namespace vorlane;

// Every card left runs down its column: the game can finish by itself.
Endgame decidedLayout() {
  // The first eight strings are the columns, with the playable card last, the ninth is the free
  // cells and the tenth the top cards gone home. Sixteen cards are left, TH to KS in four columns,
  // so a win from here takes sixteen moves when each card goes straight home.
  return testfx::layoutOf({"KH KC QD JS", "KD QH JC TD", "KS QC JH TS", "QS JD TH TC", "", "", "", "", "-- -- -- --",
                           "9H 9C 9D 9S"});
}

// Only red cards are left, so nothing ever stacks. Sending KH or KD to the one free cell wins;
// sending the 8H there leaves no move at all.
Endgame fatalLayout() {
  // The cards home next are 6H and 6D, each under a king. With KH in the cell, 6H, 7H and 8H go
  // home in turn and columns come free. With 8H there instead, all four cells are full, no column
  // is empty and both sixes stay buried.
  return testfx::layoutOf({"6H KH", "6D KD", "7H", "7D", "TH 8H", "TD 8D", "9H", "JD 9D", "QH QD JH --",
                           "5H KC 5D KS"});
}

// Each test writes its starting positions as snapshot files, has the program restore and play them
// from a script, then judges the run by the layouts, dumps and statistics left on disk. The
// helpers return values, so they use EXPECT rather than ASSERT, which needs a void function; after
// a failure they carry on with whatever value they have.
class ExtrasProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  fs::path root() const { return data() / "RootDirectory"; }

  // A saved game of `layout` with nothing played yet.
  std::string game(const std::string& name, const Endgame& layout, int level, int deal, int seconds = 30) const {
    GameSnapshot snapshot;
    snapshot.level = level;
    snapshot.dealNumber = deal;
    snapshot.table.layout = layout;
    // The start layout equals the current one, so the position counts as the beginning of the
    // game.
    snapshot.table.startLayout = layout;
    snapshot.table.timerSeconds = seconds;
    const std::string path = file(name + ".fc").string();
    EXPECT_TRUE(writeGameSnapshotFile(path, snapshot).ok()) << path;
    return path;
  }

  // A missing or unreadable file yields empty statistics. The EXPECT has failed the test by then,
  // so a comparison with empty figures, as after the reset, cannot pass unnoticed.
  GameStats readStats() const {
    const auto dict = engine::readDictionaryFile(root() / kStatsFileName);
    EXPECT_TRUE(dict.ok()) << dict.error();
    if (!dict.ok()) return {};
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument.
    auto stats = vorlane::readStats(dict.value());
    EXPECT_TRUE(stats.ok()) << stats.error();
    return stats.ok() ? stats.value() : GameStats{};
  }

  // Screenshots are kept for a look when VORLANE_TEST_SHOTS names a folder.
  void keepShot(const std::string& name) const {
    // Without the variable, or without the shot, nothing is copied. A failed copy goes into the
    // ignored error code, so it never affects the test result.
    const char* folder = std::getenv("VORLANE_TEST_SHOTS");
    if (folder == nullptr || !fs::exists(file(name))) return;
    std::error_code ignored;
    fs::copy_file(file(name), fs::path(folder) / name, fs::copy_options::overwrite_existing, ignored);
  }

  // A text that does not parse fails the test, but the parser's layout is still returned.
  Endgame layoutFile(const std::string& name) const {
    auto parsed = parseLayoutText(readWholeFile(file(name)));
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.layout;
  }
};

TEST_F(ExtrasProgramTest, TenScriptedGamesGiveTheStatisticsPageItsFigures) {
  // Won, won with a hint, lost, abandoned, won by a tap, won, won with a hint, lost, won, won.
  const std::string win = "wait 1\ntapnode finish\nwait 5\ntapnode close\nwait 1\n";
  const std::string hintedWin = "wait 1\ntapnode hint\nsettlepage\nwait 4\ntapnode finish\nwait 5\ntapnode close\nwait 1\n";
  // Tapping 8H fills the last free cell and ends the game. The restarted deal is left unplayed
  // when the next restore comes, and it must not add to the ten games counted.
  const std::string lose = "wait 1\ntapcard 8H\nwait 2\ntapnode dialogrestart\nwait 3\n";
  std::string script = waitPastSplash(0.5);
  script += "restore " + game("g1", decidedLayout(), 1, 101) + "\n" + win;
  script += "restore " + game("g2", decidedLayout(), 1, 102) + "\n" + hintedWin;
  script += "restore " + game("g3", fatalLayout(), 2, 103) + "\n" + lose;
  // 7H goes to the last free cell but empties its column, so moves remain. The next restore leaves
  // the game unfinished, which makes it abandoned rather than lost.
  script += "restore " + game("g4", fatalLayout(), 2, 104) + "\nwait 1\ntapcard 7H\nwait 2\n";
  // TC goes home on 9C, and the rest must follow without the finish button being tapped.
  script += "restore " + game("g5", decidedLayout(), 3, 105) + "\nwait 1\ntapcard TC\nwait 5\ntapnode close\nwait 1\n";
  script += "restore " + game("g6", decidedLayout(), 3, 106) + "\n" + win;
  script += "restore " + game("g7", decidedLayout(), 4, 107) + "\n" + hintedWin;
  script += "restore " + game("g8", fatalLayout(), 4, 108) + "\n" + lose;
  // This clock starts at 10 seconds and the others at 30, so a best time under 30 can only come
  // from this game.
  script += "restore " + game("g9", decidedLayout(), 5, 109, 10) + "\n" + win;
  script += "restore " + game("g10", decidedLayout(), 6, 110) + "\n" + win;
  script += "statistics\nwait 1\ndump " + file("all.json").string() + "\nshot " + file("stats-en.png").string() +
            "\ntapnode nextkind\nwait 1\ndump " + file("easy.json").string() + "\nquit\n";
  ASSERT_EQ(runScript(script, "720x1280", "LANG=en_US.UTF-8"), 0) << errors();

  const GameStats stats = readStats();
  const CategoryStats& all = stats.totals(StatsAll);
  EXPECT_EQ(all.played, 10);
  EXPECT_EQ(all.won, 7);
  EXPECT_EQ(all.winPercent(), 70);
  // The loss in g8 leaves g9 and g10 as the current streak of 2; g5, g6 and g7 between the two
  // losses make the best streak of 3.
  EXPECT_EQ(all.currentStreak, 2);
  EXPECT_EQ(all.bestStreak, 3);
  EXPECT_EQ(all.hints, 2);
  EXPECT_EQ(all.assistedWins, 2);
  // Each of the seven wins plays sixteen cards home. The lost and abandoned games lasted one move
  // each and would pull the figure below 16 if they were averaged in.
  EXPECT_EQ(all.averageMoves(), 16);
  EXPECT_GE(all.bestSeconds, 10);
  EXPECT_LT(all.bestSeconds, 30) << "the master game started its clock at 10 s";
  struct Kind {
    int category, played, won;
  };
  // Levels 1 to 6 of the snapshots map to these categories in order. The rows add up to the totals
  // above: 10 played and 7 won.
  for (const Kind& kind : {Kind{StatsEasy, 2, 2}, Kind{StatsNormal, 2, 0}, Kind{StatsHard, 2, 2},
                           Kind{StatsExpert, 2, 1}, Kind{StatsMaster, 1, 1}, Kind{StatsRandom, 1, 1}}) {
    EXPECT_EQ(stats.totals(kind.category).played, kind.played) << kind.category;
    EXPECT_EQ(stats.totals(kind.category).won, kind.won) << kind.category;
  }
  // The list runs oldest first, so index 1 is g2, 2 is g3 and 3 is g4. The size is asserted
  // because the lines below index into it.
  ASSERT_EQ(stats.recent().size(), 10u);
  EXPECT_EQ(stats.recent()[2].outcome, GameOutcome::Lost);
  EXPECT_EQ(stats.recent()[3].outcome, GameOutcome::Abandoned);
  EXPECT_TRUE(stats.recent()[1].assisted);
  EXPECT_EQ(stats.recent()[1].hints, 1);

  // The page shows the same figures.
  const std::string page = readWholeFile(file("all.json"));
  for (const char* shown : {"\"All games\"", "\"70%\"", "\"Win rate\"", "\"Last 100 games\"", "RecentGamesChart",
                            "WinRateChart", "DailyCalendar"}) {
    EXPECT_NE(page.find(shown), std::string::npos) << shown;
  }
  // One tap on nextkind goes from all games to the easy ones, where 2 wins of 2 give 100%.
  const std::string easy = readWholeFile(file("easy.json"));
  EXPECT_NE(easy.find("\"Easy\""), std::string::npos);
  EXPECT_NE(easy.find("\"100%\""), std::string::npos);
  EXPECT_TRUE(fs::exists(file("stats-en.png")));
  keepShot("stats-en.png");

  // The same page in Chinese, and a reset that asks first.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "statistics\nwait 1\nshot " + file("stats-zh.png").string() + "\ntapnode reset\nwait 1\n" +
                          "dump " + file("ask.json").string() + "\ntapnode confirmreset\nwait 1\ndump " +
                          file("reset.json").string() + "\nquit\n",
                      "720x1280", "LANG=zh_CN.UTF-8"),
            0)
      << errors();
  // This dump was taken before confirmreset was tapped, so it shows the question still open.
  EXPECT_NE(readWholeFile(file("ask.json")).find("ConfirmLayer"), std::string::npos);
  keepShot("stats-zh.png");
  EXPECT_EQ(readStats().totals(StatsAll), CategoryStats{});
}

TEST_F(ExtrasProgramTest, ALostPositionShowsTheMarkAndGoesBackToOneTheSolverWins) {
  const std::string path = game("fatal", fatalLayout(), 2, 201);
  // The mark is switched on before the restore. The first dump catches it on the untouched
  // position, the second after the fatal 8H and the back key, and the last after the way back was
  // taken.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "setting KSettingWinnabilityMark 1\nrestore " + path +
                          "\nwait 1\nsettlepage\ndump " + file("before.json").string() + "\ntapcard 8H\nwait 1\nsettlepage\n" +
                          "key back\nwait 1\ndump " + file("lost.json").string() + "\nshot " +
                          file("lost.png").string() + "\ntapnode backtowinnable\nsettlepage\nwait 2\nsettlepage\nlayout " +
                          file("back.txt").string() + "\ndump " + file("back.json").string() + "\nquit\n",
                      "720x1280", "LANG=en_US.UTF-8"),
            0)
      << errors();
  EXPECT_NE(readWholeFile(file("before.json")).find("Can win"), std::string::npos);
  const std::string lost = readWholeFile(file("lost.json"));
  EXPECT_NE(lost.find("\"● Lost\""), std::string::npos);
  EXPECT_NE(lost.find("Back to the last winnable position"), std::string::npos);
  keepShot("lost.png");

  const Endgame back = layoutFile("back.txt");
  // Only one move was played, so the last winnable position has to be the starting one.
  EXPECT_EQ(formatLayoutText(back), formatLayoutText(fatalLayout()));
  // A separate solver run confirms the program's verdict. The limits of two million positions and
  // 60 seconds are wide so that the answer does not hang on a tight budget.
  AiRobot robot;
  WinnabilityBudget generous;
  generous.positions = 2'000'000;
  generous.time = std::chrono::seconds(60);
  EXPECT_EQ(checkWinnability(robot, back, generous), Winnability::Winnable);
  EXPECT_NE(readWholeFile(file("back.json")).find("Can win"), std::string::npos);
}

TEST_F(ExtrasProgramTest, AHintThatFindsNoWayOffersTheWayBackWithoutTheMark) {
  const std::string path = game("fatal", fatalLayout(), 2, 202);
  // The script never turns the winnability mark on; here the offer has to come from tapping hint
  // in the dead position.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "restore " + path + "\nwait 1\ntapcard 8H\nwait 1\nkey back\nwait 1\ntapnode hint\n" +
                          "settlepage\nwait 1\ndump " + file("hinted.json").string() + "\ntapnode backtowinnable\n" +
                          "settlepage\nwait 2\nsettlepage\nlayout " + file("back.txt").string() + "\nquit\n",
                      "720x1280", "LANG=en_US.UTF-8"),
            0)
      << errors();
  const std::string hinted = readWholeFile(file("hinted.json"));
  EXPECT_NE(hinted.find("Back to the last winnable position"), std::string::npos);
  EXPECT_EQ(formatLayoutText(layoutFile("back.txt")), formatLayoutText(fatalLayout()));
}

TEST_F(ExtrasProgramTest, AGameTakenBackAfterNoMoveWasLeftIsAbandonedNotLost) {
  const std::string first = game("fatal", fatalLayout(), 2, 401);
  const std::string second = game("next", decidedLayout(), 2, 402);
  // The undo reopens the game after its last move had run out, and restoring the second game then
  // leaves it unfinished.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "restore " + first + "\nwait 1\ntapcard 8H\nwait 1\nkey back\nwait 1\ntapnode undo\n" +
                      "wait 1\nrestore " + second + "\nwait 1\nquit\n"),
            0)
      << errors();
  const GameStats stats = readStats();
  // The one record belongs to the first game, deal 401. The second is restored but never played,
  // so quitting must not record it.
  ASSERT_EQ(stats.recent().size(), 1u);
  EXPECT_EQ(stats.recent()[0].outcome, GameOutcome::Abandoned);
  EXPECT_EQ(stats.recent()[0].deal, 401);
}

TEST_F(ExtrasProgramTest, RedoWalksForwardAndSurvivesASaveAndRestore) {
  const std::string path = game("redo", fatalLayout(), 2, 301);
  // 7H to the last free cell, then 9H to the column it left; both undone.
  ASSERT_EQ(runScript(waitPastSplash(0.5) + "restore " + path + "\nwait 1\ntapcard 7H\nwait 1\ntapcard 9H\nwait 1\nlayout " +
                          file("played.txt").string() + "\ntapnode undo\nwait 1\ntapnode undo\nwait 1\nlayout " +
                          file("undone.txt").string() + "\nquit\n"),
            0)
      << errors();
  EXPECT_EQ(formatLayoutText(layoutFile("undone.txt")), formatLayoutText(fatalLayout()));
  // The undone moves have to be in the saved game, because the next run has no other source for
  // them.
  EXPECT_NE(readWholeFile(root() / "lastgame.plist").find("<key>redo</key>"), std::string::npos);

  // Holding undo redoes the first move, the redo command (Ctrl+Y's) the second.
  const char* undo = "892 125";  // the toolbar's undo button, above the desktop's 1-pixel banner
  // Nothing is restored here: the program resumes the game the first run left. A drag that starts
  // and ends on the same point for 0.8 seconds acts as a long press.
  ASSERT_EQ(runScript(waitPastSplash(1) + "drag " + undo + " " + undo + " 0.8\nwait 1\nredo\nwait 1\nlayout " +
                      file("redone.txt").string() + "\nquit\n"),
            0)
      << errors();
  // Both files come from the layout command, so their raw text can be compared. A match needs both
  // moves redone, 7H before 9H, since 9H moves into the column 7H empties.
  EXPECT_EQ(readWholeFile(file("redone.txt")), readWholeFile(file("played.txt")));
}

}  // namespace
