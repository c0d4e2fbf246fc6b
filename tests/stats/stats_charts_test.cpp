// The statistics charts: a bar per recent game coloured by its outcome and as tall as its time,
// win-rate bars in proportion, and the calendar's won days.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "stats/StatsCharts.h"

namespace vorlane {
namespace {

using namespace engine;

// The games run oldest first with times of 120, 60, 0 and 240 seconds, so the last bar should be
// twice the first.
TEST(StatsCharts, RecentGamesAreBarsOfTheirOutcomeAndTime) {
  Engine engine;
  engine.setFrameSize(720, 1280);
  const std::vector<PlayedGame> games = {
      {StatsEasy, 1, GameOutcome::Won, 120, 80, 0, false},
      {StatsEasy, 2, GameOutcome::Lost, 60, 40, 0, false},
      {StatsEasy, 3, GameOutcome::Abandoned, 0, 0, 0, false},
      {StatsEasy, 4, GameOutcome::Won, 240, 90, 0, false},
  };
  auto chart = RecentGamesChart::create({1340, 380}, games, "none");
  const auto& bars = chart->bars();
  ASSERT_EQ(bars.size(), games.size());
  EXPECT_EQ(bars[0].color, kChartWon);
  EXPECT_EQ(bars[1].color, kChartLost);
  EXPECT_EQ(bars[2].color, kChartAbandoned);
  EXPECT_NEAR(bars[3].rect.height, 2 * bars[0].rect.height, 0.5f) << "twice the time, twice the height";
  // The abandoned game has 0 seconds; in strict proportion its bar would have no height and could
  // not be seen.
  EXPECT_GT(bars[2].rect.height, 0) << "a game without a time still shows";
  // Strictly greater, so neighbouring bars neither overlap nor touch.
  for (std::size_t i = 1; i < bars.size(); ++i) EXPECT_GT(bars[i].rect.x, bars[i - 1].rect.maxX()) << "oldest first";
  for (const auto& bar : bars) EXPECT_LE(bar.rect.maxY(), chart->contentSize().height);

  EXPECT_TRUE(RecentGamesChart::create({1340, 380}, {}, "none")->bars().empty());
}

// B has no games played and gets no bar, so bars()[1] belongs to C, and its 50 percent is half the
// height of A's 100.
TEST(StatsCharts, WinRateBarsAreInProportionAndUnplayedKindsHaveNone) {
  Engine engine;
  engine.setFrameSize(720, 1280);
  auto chart = WinRateChart::create({1340, 330}, {{"A", 4, 100}, {"B", 0, 0}, {"C", 2, 50}});
  ASSERT_EQ(chart->bars().size(), 2u);
  EXPECT_NEAR(chart->bars()[0].rect.height, 2 * chart->bars()[1].rect.height, 0.5f);
}

TEST(StatsCharts, TheCalendarFillsTheWonDaysOfItsMonthOnly) {
  Engine engine;
  engine.setFrameSize(720, 1280);
  GameStats stats;
  // One win on each side of December 2026, so a calendar that ignored the month would show 4 days
  // instead of 2.
  stats.setDailyWins({20261130, 20261201, 20261224, 20270101});
  EXPECT_EQ(DailyCalendar::create({1000, 500}, 202612, stats, 20261224, "M T W T F S S")->wonDaysShown(), 2);
  EXPECT_EQ(DailyCalendar::create({1000, 500}, 202611, stats, 20261224, "M T W T F S S")->wonDaysShown(), 1);
  EXPECT_EQ(formatStatsTime(65), "1:05");
  // 3725 is 3600 + 2 * 60 + 5; the minutes get a leading zero once hours stand before them.
  EXPECT_EQ(formatStatsTime(3725), "1:02:05");
}

}  // namespace
}  // namespace vorlane
