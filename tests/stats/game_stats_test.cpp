// The statistics record: what each kind of game end does to the totals, the last 100 games,
// the deal of the day's calendar and streak, and the file with its damaged-file fallback.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/PropertyList.h"
#include "stats/DailyDeal.h"
#include "stats/GameStatsFile.h"

namespace vorlane {
namespace {

// One game for play() to act out. hints is the number of noteHint calls to make, not a flag, and
// answer defaults to false so that rows without an answer page can stop after five values.
struct Game {
  int category;
  GameOutcome outcome;
  int seconds;
  int moves;
  int hints;
  bool answer = false;
};

// Plays the games one after another on page 0, each with its own deal number from 1 up. The move
// comes first because hints, the answer page and the finish belong to a game that a move has
// begun; without it finishGame would count nothing. Every game is finished before the next starts,
// so none is cut off as abandoned by its successor.
GameStats play(const std::vector<Game>& games) {
  GameStats stats;
  int deal = 1;
  for (const Game& game : games) {
    stats.noteMove(0, game.category, deal++);
    for (int h = 0; h < game.hints; ++h) stats.noteHint(0);
    if (game.answer) stats.noteAnswerShown(0);
    stats.finishGame(0, game.outcome, game.seconds, game.moves);
  }
  return stats;
}

// The six games are, in order, won, won, lost (hard), won, abandoned, won. The easy kind sees them
// without the loss, which is why its streaks differ from those over all kinds.
TEST(GameStats, TotalsStreaksAndAveragesPerKindAndForAll) {
  const GameStats stats = play({
      {StatsEasy, GameOutcome::Won, 100, 80, 0},
      {StatsEasy, GameOutcome::Won, 60, 90, 2},   // assisted
      {StatsHard, GameOutcome::Lost, 300, 120, 1},
      {StatsEasy, GameOutcome::Won, 200, 100, 0},
      {StatsEasy, GameOutcome::Abandoned, 0, 0, 0},
      {StatsEasy, GameOutcome::Won, 90, 70, 0, true},  // assisted by the answer page
  });
  const CategoryStats& easy = stats.totals(StatsEasy);
  EXPECT_EQ(easy.played, 5);
  EXPECT_EQ(easy.won, 4);
  EXPECT_EQ(easy.winPercent(), 80);
  // The abandoned fifth game ends the run of three, and the last win starts a new one at 1.
  EXPECT_EQ(easy.currentStreak, 1);
  EXPECT_EQ(easy.bestStreak, 3) << "the hard loss is another kind of game";
  // The 60 second win was made with two hints, so assisted wins count for the best time too.
  EXPECT_EQ(easy.bestSeconds, 60);
  EXPECT_EQ(easy.averageSeconds(), 113);  // 450 / 4, rounded
  // Wins only: 80 + 90 + 100 + 70 = 340 moves over 4 wins. With the abandoned game in the divisor
  // it would be 68.
  EXPECT_EQ(easy.averageMoves(), 85);
  EXPECT_EQ(easy.hints, 2);
  EXPECT_EQ(easy.assistedWins, 2);

  const CategoryStats& all = stats.totals(StatsAll);
  EXPECT_EQ(all.played, 6);
  EXPECT_EQ(all.won, 4);
  // 4 of 6 is 66.67, rounded to the nearest whole percent.
  EXPECT_EQ(all.winPercent(), 67);
  // Over all kinds the hard loss splits the wins into runs of 2, 1 and 1.
  EXPECT_EQ(all.bestStreak, 2);
  EXPECT_EQ(all.hints, 3);
  EXPECT_EQ(stats.totals(StatsHard).winPercent(), 0);
  EXPECT_EQ(stats.totals(StatsMaster), CategoryStats{});
  // An assertion rather than an expectation, since the lines below index into the list.
  ASSERT_EQ(stats.recent().size(), 6u);
  EXPECT_TRUE(stats.recent()[1].assisted);
  EXPECT_FALSE(stats.recent()[2].assisted) << "a lost game is not an assisted win";
}

// The first argument of noteMove and finishGame picks the page a game is played on, and each page
// holds its own game in progress. A game enters the played count at its first move, not when it
// ends.
TEST(GameStats, AGameCountsOnceFromItsFirstMoveAndAnotherGameAbandonsIt) {
  GameStats stats;
  stats.finishGame(0, GameOutcome::Won, 10, 10);
  EXPECT_EQ(stats.totals(StatsAll).played, 0) << "no move, no game";
  stats.noteMove(0, StatsNormal, 5);
  // The same deal again on the same page is a further move of the same game, so played stays at 1.
  stats.noteMove(0, StatsNormal, 5);
  EXPECT_EQ(stats.totals(StatsAll).played, 1);
  // A numbered deal on a page of its own leaves the game underneath in play.
  stats.noteMove(1, StatsNumbered, 5);
  EXPECT_EQ(stats.totals(StatsAll).played, 2);
  EXPECT_TRUE(stats.recent().empty());
  // A different deal on page 0 closes deal 5 there as abandoned and counts the new game, which
  // takes played from 2 to 3 and puts the first entry in the recent list.
  stats.noteMove(0, StatsNormal, 6);
  EXPECT_EQ(stats.totals(StatsAll).played, 3);
  ASSERT_EQ(stats.recent().size(), 1u);
  EXPECT_EQ(stats.recent()[0].outcome, GameOutcome::Abandoned);
  EXPECT_EQ(stats.recent()[0].deal, 5);
  // An unknown category is turned away before it can count.
  stats.noteMove(0, 99, 1);
  EXPECT_EQ(stats.totals(StatsAll).played, 3) << "no such kind of game";
  EXPECT_NE(stats.inProgress(1), nullptr);
}

// Each game's seconds are its place in the series, so the ends of the list show which games were
// kept: of 1 to 130 the oldest 30 are dropped, leaving 31 to 130. The totals still cover all 130.
TEST(GameStats, KeepsTheLast100Games) {
  std::vector<Game> games;
  for (int i = 0; i < 130; ++i) games.push_back({StatsNormal, GameOutcome::Won, i + 1, 50, 0});
  const GameStats stats = play(games);
  ASSERT_EQ(stats.recent().size(), GameStats::kRecentGames);
  EXPECT_EQ(stats.recent().front().seconds, 31);
  EXPECT_EQ(stats.recent().back().seconds, 130);
  EXPECT_EQ(stats.totals(StatsNormal).played, 130);
}

TEST(GameStats, DailyCalendarAndStreaks) {
  GameStats stats;
  // Three days in a row across the turn of the year, then a gap on 2 January and a single win on
  // the 3rd.
  for (int day : {20261230, 20261231, 20270101, 20270103}) {
    stats.noteMove(0, StatsDaily, 7, day);
    stats.finishGame(0, GameOutcome::Won, 100, 90);
  }
  stats.noteMove(0, StatsDaily, 8, 20270104);
  stats.finishGame(0, GameOutcome::Lost, 100, 90);
  EXPECT_EQ(stats.dailyWins(), (std::vector<int>{20261230, 20261231, 20270101, 20270103}));
  struct Case {
    int today;
    int streak;
  };
  // A streak counts back from today, or from yesterday if today has no win yet. On 2 January the
  // three days up to the 1st still stand; on the 4th, a lost day, the win of the 3rd gives 1; on
  // the 5th neither that day nor the day before was won, so it is 0. A day of 0 is no date and
  // gives 0.
  const Case cases[] = {{20270101, 3}, {20270102, 3}, {20270103, 1}, {20270104, 1}, {20270105, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(stats.dailyStreak(c.today), c.streak) << c.today;
  EXPECT_EQ(stats.bestDailyStreak(), 3);
  // 2024 is a leap year, so both directions have to pass through 29 February.
  EXPECT_EQ(dayNumberAfter(20240228, 1), 20240229);
  EXPECT_EQ(dayNumberAfter(20240301, -1), 20240229);
  EXPECT_FALSE(isValidDayNumber(20230229));
}

TEST(DailyDeal, TheSameDateGivesTheSameDealAndDaysDiffer) {
  EXPECT_EQ(chooseDailyDeal(20261224), chooseDailyDeal(20261224));
  // The level follows the weekday: 21 December 2026 is a Monday.
  const int levels[] = {1, 2, 3, 4, 5, 2, 3};
  // Plain addition on the day number works here only because 21 to 27 December stay within one
  // month; the loop over the year below needs dayNumberAfter.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(chooseDailyDeal(20261221 + i).level, levels[i]) << i;
  std::set<int> indexes;
  for (int day = 20260101; day != 20270101; day = dayNumberAfter(day, 1)) {
    const auto choice = chooseDailyDeal(day);
    ASSERT_GE(choice.index, 0);
    ASSERT_LT(choice.index, kDailyListSize);
    indexes.insert(choice.index);
  }
  // The loop covers 365 days, so at most 14 of them may repeat an index used before.
  EXPECT_GT(indexes.size(), 350u) << "a year should hardly repeat a deal";
  // Fixed figures: a change here would give players a different deal on a date already past.
  EXPECT_EQ(chooseDailyDeal(20261224), (DailyDealChoice{4, 5922}));
  // A number that is no date falls back to the deal of 1 January 2000 instead of failing.
  EXPECT_EQ(chooseDailyDeal(-5), chooseDailyDeal(20000101));
}

// Gives each test an empty folder and the path where the record's file would be, without creating
// the file. The process id and test name in the folder's name keep test processes running side by
// side apart.
class StatsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vorlane-stats-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left behind.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / kStatsFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load.
  void writeText(const std::string& text) { std::ofstream(path_) << text; }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(StatsFileTest, RoundTripsEverythingIncludingTheGameInProgress) {
  // No file exists yet: that is a normal first start, not a load problem.
  GameStatsFile file = GameStatsFile::load(path_);
  EXPECT_TRUE(file.loadProblem().empty());
  // A reference into the file object, so what is assigned through it is what save() writes.
  GameStats& stats = file.stats();
  stats = play({{StatsEasy, GameOutcome::Won, 100, 80, 1}, {StatsNumbered, GameOutcome::Lost, 50, 20, 0}});
  stats.noteMove(StatsDaily, 42, 20261224);
  stats.noteHint(0);
  ASSERT_TRUE(file.save());
  const GameStatsFile again = GameStatsFile::load(path_);
  EXPECT_TRUE(again.loadProblem().empty()) << again.loadProblem();
  EXPECT_EQ(again.stats(), stats);
}

// Each case spoils a copy of a properly saved file in one way. Loading must then report a problem,
// start from an empty record and move the bad file aside under the damaged suffix.
TEST_F(StatsFileTest, ADamagedFileIsKeptAsideAndAFreshRecordStarts) {
  GameStatsFile good = GameStatsFile::load(path_);
  good.stats() = play({{StatsEasy, GameOutcome::Won, 100, 80, 1}});
  ASSERT_TRUE(good.save());
  std::ifstream in(path_);
  const std::string valid((std::istreambuf_iterator<char>(in)), {});
  // Changes the first match only. If the text is not found, the expectation reports it and the
  // valid text comes back unchanged.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "garbage"},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"a count that is not a number", replaced("<string>100</string>", "<string>many</string>")},
      {"a negative count", replaced("<string>100</string>", "<string>-100</string>")},
      {"another version", replaced("<string>1</string>", "<string>7</string>")},
  };
  for (const auto& [what, text] : cases) {
    // Written anew for every case, because the load before has moved the file away.
    writeText(text);
    const GameStatsFile loaded = GameStatsFile::load(path_);
    EXPECT_FALSE(loaded.loadProblem().empty()) << what;
    EXPECT_EQ(loaded.stats(), GameStats{}) << what;
    EXPECT_FALSE(std::filesystem::exists(path_)) << what;
    std::ifstream kept(path_ + kStatsDamagedSuffix);
    // All cases share one name for the kept file, so finding this case's text there also shows
    // that a newer damaged file replaces an older one.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text) << what << ": the bad file is kept";
  }
}

}  // namespace
}  // namespace vorlane
