// The statistics page on the offscreen target: the figures of the kind on show, the arrows and
// the arrow keys stepping through the kinds, and a reset that asks first.

#include <gtest/gtest.h>

#include "../shell/ShellPageFixture.h"
#include "stats/GameStatsFile.h"
#include "stats/StatsCharts.h"
#include "stats/StatsScene.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Fills the process-wide record with one easy win, one easy loss and one hard win, each of 90
// seconds. It resets first, because another test in the same process may have left games in it.
class StatsPageTest : public ShellPageFixture {
 protected:
  StatsPageTest() {
    GameStats& stats = GameStatsFile::shared().stats();
    stats.reset();
    for (auto [category, outcome] : {std::pair{StatsEasy, GameOutcome::Won}, std::pair{StatsEasy, GameOutcome::Lost},
                                     std::pair{StatsHard, GameOutcome::Won}}) {
      stats.noteMove(0, category, 1);
      stats.finishGame(0, outcome, 90, 100);
    }
  }
  // The body runs before dir_ is destroyed, so the emptied record is still saved into the test's
  // own folder.
  ~StatsPageTest() override {
    GameStatsFile::shared().stats().reset();
    GameStatsFile::shared().save();
  }
  // May give null when the scene holds no statistics page, so a test should check it before use.
  StatsScene* open() { return StatsScene::findIn(start(StatsScene::createScene())); }

  PlayTestDir dir_;  // the record's file goes to a folder of the test's own
};

TEST_F(StatsPageTest, ShowsTheKindOnShowAndStepsThroughTheKindsByArrowsAndKeys) {
  StatsScene* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->category(), StatsAll);
  EXPECT_EQ(page->figure("STATS_PLAYED"), "3");
  // 2 wins of 3 games, rounded up from 66.67.
  EXPECT_EQ(page->figure("STATS_WIN_RATE"), "67%");
  EXPECT_EQ(page->figure("STATS_BEST_TIME"), "1:30");

  screen_.engine.keyReleased(keys::kRight);
  EXPECT_EQ(page->category(), StatsEasy);
  EXPECT_EQ(page->figure("STATS_PLAYED"), "2");
  EXPECT_EQ(page->figure("STATS_WIN_RATE"), "50%");
  screen_.engine.keyReleased(keys::kLeft);
  // From the easy kind the first press returns to all kinds, and the second goes past the
  // beginning to the last kind.
  screen_.engine.keyReleased(keys::kLeft);
  EXPECT_EQ(page->category(), StatsDaily) << "the kinds go round";
  // Without a win there is no best time, and a dash stands in for it.
  EXPECT_EQ(page->figure("STATS_BEST_TIME"), "-");
  ASSERT_NE(page->recentChart(), nullptr);
  EXPECT_TRUE(page->recentChart()->bars().empty()) << "no deal of the day played";
}

TEST_F(StatsPageTest, ResetAsksFirstThenEmptiesTheRecord) {
  StatsScene* page = open();
  page->askReset();
  // The cast gives null both when no dialog is open and when it is of another type.
  auto* dialog = dynamic_cast<ConfirmLayer*>(page->openDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GameStatsFile::shared().stats().totals(StatsAll).played, 3) << "nothing gone before the answer";
  dialog->okClicked();
  EXPECT_EQ(GameStatsFile::shared().stats().totals(StatsAll).played, 0);
  // The open page shows the emptied record at once, without being opened again.
  EXPECT_EQ(page->figure("STATS_PLAYED"), "0");
}

}  // namespace
}  // namespace vorlane
