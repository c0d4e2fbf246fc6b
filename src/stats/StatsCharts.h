#pragma once
// The statistics page's charts, drawn as rectangles by the renderer itself, so they are sharp
// at any window size: the last games as bars (height the time taken, colour the outcome), the
// win rate of each kind of game as bars, and a month of the deal of the day with its won days.
// Each is a node of a fixed design size; its texts are labels among its children.

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "stats/GameStats.h"

namespace vorlane {

inline constexpr engine::Color kChartWon{74, 171, 140, 255};
inline constexpr engine::Color kChartLost{232, 98, 80, 255};
inline constexpr engine::Color kChartAbandoned{170, 170, 170, 255};
inline constexpr engine::Color kChartAxis{150, 150, 150, 255};
inline constexpr engine::Color kChartGrid{222, 222, 222, 255};
inline constexpr engine::Color kChartText{102, 102, 102, 255};

// "m:ss", or "h:mm:ss" from an hour on.
std::string formatStatsTime(int seconds);

class RecentGamesChart : public engine::Node {
 public:
  static engine::Ref<RecentGamesChart> create(engine::Size size, const std::vector<PlayedGame>& games,
                                              const std::string& emptyText);
  const char* kind() const override { return "RecentGamesChart"; }
  void draw(engine::Canvas& canvas, const engine::Transform& world, float opacity) const override;

  // For tests: the bars in drawing order.
  struct Bar {
    engine::Rect rect;
    engine::Color color;
  };
  const std::vector<Bar>& bars() const { return bars_; }

 private:
  void layout(const std::vector<PlayedGame>& games, const std::string& emptyText);
  std::vector<Bar> bars_;
  std::vector<engine::Rect> grid_;
};

class WinRateChart : public engine::Node {
 public:
  struct Entry {
    std::string name;
    int played = 0;
    int percent = 0;
  };
  static engine::Ref<WinRateChart> create(engine::Size size, const std::vector<Entry>& entries);
  const char* kind() const override { return "WinRateChart"; }
  void draw(engine::Canvas& canvas, const engine::Transform& world, float opacity) const override;
  const std::vector<RecentGamesChart::Bar>& bars() const { return bars_; }

 private:
  std::vector<RecentGamesChart::Bar> bars_;
  std::vector<engine::Rect> grid_;
};

// One month: weekday initials, then a square per day, filled where the deal of the day was won
// and outlined for today.
class DailyCalendar : public engine::Node {
 public:
  // `month` as YYYYMM; `weekdays` seven initials, Monday first, separated by spaces.
  static engine::Ref<DailyCalendar> create(engine::Size size, int month, const GameStats& stats, int today,
                                           const std::string& weekdays);
  const char* kind() const override { return "DailyCalendar"; }
  void draw(engine::Canvas& canvas, const engine::Transform& world, float opacity) const override;
  int wonDaysShown() const { return wonDays_; }

 private:
  struct Cell {
    engine::Rect rect;
    engine::Color color;
  };
  std::vector<Cell> cells_;
  int wonDays_ = 0;
};

}  // namespace vorlane
