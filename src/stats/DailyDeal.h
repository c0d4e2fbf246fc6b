#pragma once
// The deal of the day: one of the shipped, solver-checked puzzles, chosen from the calendar
// date alone, so every player gets the same deal on the same date without asking a server.
// The level follows the weekday (Monday easy up to Friday master, a normal deal on Saturday
// and a hard one on Sunday); the puzzle within the level's list of 15000 comes from a fixed
// mix of the date.

#include <ctime>

namespace vorlane {

struct DailyDealChoice {
  int level = 2;   // 1 easy to 5 master
  int index = 0;   // 0 to 14999, in the level's list
  friend bool operator==(const DailyDealChoice&, const DailyDealChoice&) = default;
};

inline constexpr int kDailyListSize = 15000;

// `day` as YYYYMMDD; a day that is no date gives the choice of 1 January 2000.
DailyDealChoice chooseDailyDeal(int day);
// The local calendar date of `now` as YYYYMMDD.
int localDayNumber(std::time_t now);

}  // namespace vorlane
