#pragma once
// The player's statistics: totals per kind of game and for all games, the last 100 games, the
// game in progress and the days whose deal of the day was won. Kept in "statistics.plist" in
// the data folder (see GameStatsFile.h), apart from every other file.
//
// A game counts as played once its first move is made (noteMove); it ends won, lost (no move
// left) or abandoned (a new game or a restart before the end), which the play page reports
// with finishGame. A win that used a hint or the answer page is marked as assisted.
//
// Each page that plays games has a slot of its own (the play page's kind: normal play, a
// numbered deal, a stage, a saved game), since a numbered deal opened on top of the normal
// game leaves that game in play underneath.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// What kind of game: the five levels and random (their level numbers), numbered deals,
// stages and the deal of the day.
enum StatsCategory : int {
  StatsAll = 0,
  StatsEasy = 1,
  StatsNormal = 2,
  StatsHard = 3,
  StatsExpert = 4,
  StatsMaster = 5,
  StatsRandom = 6,
  StatsNumbered = 7,
  StatsStage = 8,
  StatsDaily = 9,
};
inline constexpr int kStatsCategoryCount = 10;
constexpr bool isStatsCategory(int c) { return c >= StatsEasy && c < kStatsCategoryCount; }

enum class GameOutcome : int { Won = 0, Lost = 1, Abandoned = 2 };

struct CategoryStats {
  int played = 0;
  int won = 0;
  int currentStreak = 0;  // wins in a row up to the last game
  int bestStreak = 0;
  int bestSeconds = 0;    // the fastest win; 0 before the first
  std::int64_t wonSeconds = 0;  // sums over won games, for the averages
  std::int64_t wonMoves = 0;
  std::int64_t hints = 0;       // hints used in every game
  int assistedWins = 0;

  // 0 to 100; 0 before the first game.
  int winPercent() const { return played > 0 ? static_cast<int>((100LL * won + played / 2) / played) : 0; }
  int averageSeconds() const { return won > 0 ? static_cast<int>((wonSeconds + won / 2) / won) : 0; }
  int averageMoves() const { return won > 0 ? static_cast<int>((wonMoves + won / 2) / won) : 0; }
  friend bool operator==(const CategoryStats&, const CategoryStats&) = default;
};

struct PlayedGame {
  int category = StatsNormal;
  int deal = 0;
  GameOutcome outcome = GameOutcome::Lost;
  int seconds = 0;
  int moves = 0;
  int hints = 0;
  bool assisted = false;
  friend bool operator==(const PlayedGame&, const PlayedGame&) = default;
};

struct GameInProgress {
  int category = StatsNormal;
  int deal = 0;
  int hints = 0;
  bool answerShown = false;
  int dailyDay = 0;  // the deal of the day's date as YYYYMMDD, 0 for other games
  friend bool operator==(const GameInProgress&, const GameInProgress&) = default;
};

class GameStats {
 public:
  static constexpr std::size_t kRecentGames = 100;

  // The first move of a game starts it (played + 1). A move of the game in progress changes
  // nothing; a move of another game first ends the one in progress as abandoned.
  void noteMove(int slot, int category, int deal, int dailyDay = 0);
  void noteHint(int slot);
  void noteAnswerShown(int slot);
  // Ends the slot's game in progress; nothing happens when there is none.
  void finishGame(int slot, GameOutcome outcome, int seconds, int moves);
  void reset() { *this = GameStats(); }

  const CategoryStats& totals(int category) const;
  const std::vector<PlayedGame>& recent() const { return recent_; }  // oldest first
  const GameInProgress* inProgress(int slot) const;
  const std::map<int, GameInProgress>& gamesInProgress() const { return current_; }
  // Sorted, each day once.
  const std::vector<int>& dailyWins() const { return dailyWins_; }
  bool wonDaily(int day) const;
  // Days in a row with the deal of the day won, up to `today` (or up to yesterday while today's
  // is not won yet).
  int dailyStreak(int today) const;
  int bestDailyStreak() const;

  // For the file reader.
  CategoryStats& mutableTotals(int category) { return totals_[static_cast<std::size_t>(category)]; }
  void setRecent(std::vector<PlayedGame> games);
  void setInProgress(int slot, GameInProgress game) { current_[slot] = game; }
  void setDailyWins(std::vector<int> days);

  friend bool operator==(const GameStats&, const GameStats&) = default;

 private:
  std::array<CategoryStats, kStatsCategoryCount> totals_{};
  std::vector<PlayedGame> recent_;
  std::map<int, GameInProgress> current_;  // by slot
  std::vector<int> dailyWins_;
};

// Calendar days as YYYYMMDD numbers.
int dayNumberAfter(int day, int delta);
bool isValidDayNumber(int day);

}  // namespace vorlane
