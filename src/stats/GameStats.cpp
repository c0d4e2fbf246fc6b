/*
 * Follows each game through its slot: noteMove opens it and counts it as played, noteHint and
 * noteAnswerShown mark it, and finishGame closes it and adds the result to both the overall totals
 * and its category. Marking or finishing a slot without a game does nothing. Daily wins are a
 * sorted list of YYYYMMDD numbers, and the lookups and streaks depend on that order.
 */
#include "stats/GameStats.h"

#include <algorithm>
#include <chrono>

namespace vorlane {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Splits 20240229 into 2024, 2 and 29 without checking that such a date exists.
year_month_day toDate(int number) {
  return year_month_day{year{number / 10000}, month{static_cast<unsigned>(number / 100 % 100)},
                        day{static_cast<unsigned>(number % 100)}};
}

int toNumber(const year_month_day& date) {
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

void addGame(CategoryStats& stats, const PlayedGame& game) {
  if (game.outcome == GameOutcome::Won) {
    ++stats.won;
    ++stats.currentStreak;
    stats.bestStreak = std::max(stats.bestStreak, stats.currentStreak);
    // Zero means no best time yet, so the first win sets it, and a later win timed at 0 seconds
    // cannot replace a real time.
    if (stats.bestSeconds == 0 || (game.seconds > 0 && game.seconds < stats.bestSeconds))
      stats.bestSeconds = game.seconds;
    stats.wonSeconds += game.seconds;
    stats.wonMoves += game.moves;
    if (game.assisted) ++stats.assistedWins;
  } else {
    stats.currentStreak = 0;
  }
  stats.hints += game.hints;
}

}  // namespace

// 20230229 passes the range test but fails ok(), as that February has 28 days.
bool isValidDayNumber(int day) { return day > 19000000 && day < 30000000 && toDate(day).ok(); }

// Goes through a count of days, because adding to the number itself breaks at month ends: 20240229
// plus 1 must give 20240301. The number has to be a real date.
int dayNumberAfter(int number, int delta) {
  const std::chrono::sys_days days{toDate(number)};
  return toNumber(year_month_day{days + std::chrono::days{delta}});
}

void GameStats::noteMove(int slot, int category, int deal, int dailyDay) {
  if (!isStatsCategory(category)) return;
  if (const GameInProgress* game = inProgress(slot)) {
    if (game->category == category && game->deal == deal && game->dailyDay == dailyDay) return;
    // The old game was already counted as played, so it gets its outcome before the entry is
    // overwritten; this also ends the current win streak.
    finishGame(slot, GameOutcome::Abandoned, 0, 0);
  }
  current_[slot] = GameInProgress{category, deal, 0, false, dailyDay};
  ++totals_[StatsAll].played;
  ++totals_[static_cast<std::size_t>(category)].played;
}

const GameInProgress* GameStats::inProgress(int slot) const {
  const auto found = current_.find(slot);
  return found == current_.end() ? nullptr : &found->second;
}

void GameStats::noteHint(int slot) {
  if (const auto found = current_.find(slot); found != current_.end()) ++found->second.hints;
}

void GameStats::noteAnswerShown(int slot) {
  if (const auto found = current_.find(slot); found != current_.end()) found->second.answerShown = true;
}

void GameStats::finishGame(int slot, GameOutcome outcome, int seconds, int moves) {
  const auto found = current_.find(slot);
  if (found == current_.end()) return;
  // A copy, because erasing the entry would leave a reference dangling.
  const GameInProgress game = found->second;
  current_.erase(found);
  const bool won = outcome == GameOutcome::Won;
  const PlayedGame played{game.category, game.deal, outcome, std::max(0, seconds), std::max(0, moves), game.hints,
                          won && (game.hints > 0 || game.answerShown)};
  addGame(totals_[StatsAll], played);
  addGame(totals_[static_cast<std::size_t>(game.category)], played);
  recent_.push_back(played);
  if (recent_.size() > kRecentGames) recent_.erase(recent_.begin(), recent_.end() - kRecentGames);
  if (won && game.dailyDay != 0 && isValidDayNumber(game.dailyDay) && !wonDaily(game.dailyDay)) {
    // Inserting at the lower bound keeps the list sorted for the binary search in wonDaily.
    dailyWins_.insert(std::lower_bound(dailyWins_.begin(), dailyWins_.end(), game.dailyDay), game.dailyDay);
  }
}

const CategoryStats& GameStats::totals(int category) const {
  static const CategoryStats kNone;
  if (category < 0 || category >= kStatsCategoryCount) return kNone;
  return totals_[static_cast<std::size_t>(category)];
}

bool GameStats::wonDaily(int day) const { return std::binary_search(dailyWins_.begin(), dailyWins_.end(), day); }

int GameStats::dailyStreak(int today) const {
  if (!isValidDayNumber(today)) return 0;
  // While today is unwon the count starts at yesterday, so a streak of 5 still shows as 5 until
  // the day has passed.
  int day = wonDaily(today) ? today : dayNumberAfter(today, -1);
  int streak = 0;
  while (wonDaily(day)) {
    ++streak;
    day = dayNumberAfter(day, -1);
  }
  return streak;
}

int GameStats::bestDailyStreak() const {
  int best = 0;
  int run = 0;
  for (std::size_t i = 0; i < dailyWins_.size(); ++i) {
    // Wins on 20240131, 20240201 and 20240203 give runs of 1, 2 and 1, so the best is 2.
    run = (i > 0 && dayNumberAfter(dailyWins_[i - 1], 1) == dailyWins_[i]) ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

void GameStats::setRecent(std::vector<PlayedGame> games) {
  recent_ = std::move(games);
  if (recent_.size() > kRecentGames) recent_.erase(recent_.begin(), recent_.end() - kRecentGames);
}

void GameStats::setDailyWins(std::vector<int> days) {
  // Invalid days go first, since the streak methods do date arithmetic on the entries. Sorting has
  // to precede unique, which removes only neighbouring duplicates.
  days.erase(std::remove_if(days.begin(), days.end(), [](int d) { return !isValidDayNumber(d); }), days.end());
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  dailyWins_ = std::move(days);
}

}  // namespace vorlane
