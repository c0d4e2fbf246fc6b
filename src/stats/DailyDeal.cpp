/*
 * Turns a date number into a level by its weekday and into a list index by mixing its day count
 * since 1970; localDayNumber makes such a number from local time. Nothing else enters the choice,
 * so changing the mix constants or the weekday table changes the deals of past and future dates
 * alike.
 */
#include "stats/DailyDeal.h"

#include <chrono>
#include <cstdint>

#include "stats/GameStats.h"

namespace vorlane {
namespace {

// A fixed 64-bit mix: the same numbers on every machine and compiler, unlike std::hash or the
// C library's generator.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

DailyDealChoice chooseDailyDeal(int day) {
  if (!isValidDayNumber(day)) day = 20000101;
  using namespace std::chrono;
  const year_month_day date{year{day / 10000}, month{static_cast<unsigned>(day / 100 % 100)},
                            std::chrono::day{static_cast<unsigned>(day % 100)}};
  const sys_days days{date};
  // Monday 1 ... Sunday 7.
  const unsigned weekday = year_month_weekday{days}.weekday().iso_encoding();
  // ISO weekdays start at 1, so entry 0 only fills the place.
  static constexpr int kLevelByWeekday[8] = {2, 1, 2, 3, 4, 5, 2, 3};
  DailyDealChoice choice;
  choice.level = kLevelByWeekday[weekday];
  // Days before 1970 give a negative count; it wraps to a large unsigned value, so the remainder
  // below stays within 0 to 14999.
  const auto count = static_cast<std::uint64_t>(days.time_since_epoch().count());
  choice.index = static_cast<int>(mix(count) % kDailyListSize);
  return choice;
}

int localDayNumber(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace vorlane
