/*
 * Turns statistics into three chart nodes. Each static create() works out the whole layout at
 * once, storing plain rectangles in the node and adding its texts as label children; draw() then
 * only replays those rectangles in the order they were stored. A chart is therefore a snapshot:
 * when the figures or the size change, a new node has to be created. Coordinates start at the
 * bottom left with y growing upwards, so axis captions sit at a y below the plot's.
 */
#include "stats/StatsCharts.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Canvas.h"

namespace vorlane {

using namespace engine;

namespace {

// Has to stay above 2, because the draw methods tell an axis from a 1.5 thick grid line by its
// thickness alone.
constexpr float kAxisWidth = 3;
constexpr float kLabelFont = 30;

// The chart keeps the label as a child, so most callers drop the returned reference; it serves
// those that still want to adjust the label, as the win-rate chart does with long names.
Ref<Label> addLabel(Node& chart, const std::string& text, float font, Point position, Point anchor,
                    Color color = kChartText) {
  auto label = Label::create(text, font, color);
  label->setAnchorPoint(anchor);
  label->setPosition(position.x, position.y);
  chart.addChild(label);
  return label;
}

Color outcomeColor(GameOutcome outcome) {
  switch (outcome) {
    case GameOutcome::Won: return kChartWon;
    case GameOutcome::Lost: return kChartLost;
    case GameOutcome::Abandoned: return kChartAbandoned;
  }
  // Reached only by a value outside the three outcomes, which is then shown like an abandoned
  // game.
  return kChartAbandoned;
}

}  // namespace

// Negative input counts as 0 and gives "0:00". For 3725 seconds the hour form applies: 3725 / 3600
// = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05".
std::string formatStatsTime(int seconds) {
  seconds = std::max(0, seconds);
  if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

Ref<RecentGamesChart> RecentGamesChart::create(Size size, const std::vector<PlayedGame>& games,
                                               const std::string& emptyText) {
  auto chart = makeRef<RecentGamesChart>();
  // Must come before layout(), which reads its measurements from contentSize().
  chart->setContentSize(size);
  chart->layout(games, emptyText);
  return chart;
}

void RecentGamesChart::layout(const std::vector<PlayedGame>& games, const std::string& emptyText) {
  const Size size = contentSize();
  // Room on the left for the time scale, below for the game numbers.
  const float left = 130;
  const float bottom = 50;
  const float top = 20;
  const Rect plot{left, bottom, size.width - left - 10, size.height - bottom - top};
  grid_.push_back({plot.x, plot.y, plot.width, kAxisWidth});
  grid_.push_back({plot.x, plot.y, kAxisWidth, plot.height});
  // The axes are already stored, so an empty chart still shows its frame around the text.
  if (games.empty()) {
    addLabel(*this, emptyText, 40, {plot.x + plot.width / 2, plot.y + plot.height / 2}, {0.5f, 0.5f});
    return;
  }
  // Starting at 60 keeps the scale at one minute or more, so the division by scaleTop below is
  // sound even when every game has 0 seconds. Rounding up leaves exact minutes alone: 60 stays 60,
  // while 61 gives 120 / 60 * 60 = 120.
  int longest = 60;
  for (const PlayedGame& game : games) longest = std::max(longest, game.seconds);
  // A round top for the scale: whole minutes.
  const int scaleTop = (longest + 59) / 60 * 60;
  // Bars stand on the axis, so the scale runs over the height above it.
  const float room = plot.height - kAxisWidth;
  // One line at half the scale and one at its top; a scale of 120 seconds is labelled "1:00" and
  // "2:00".
  for (int i = 1; i <= 2; ++i) {
    const float y = plot.y + kAxisWidth + room * i / 2;
    grid_.push_back({plot.x, y, plot.width, 1.5f});
    addLabel(*this, formatStatsTime(scaleTop * i / 2), kLabelFont, {plot.x - 12, y}, {1, 0.5f});
  }
  // The slot width comes from the fixed capacity and not from games.size(), so bars keep their
  // width and fill up from the left as games are added. The list may hold at most kRecentGames
  // entries to stay inside the plot.
  const float slot = plot.width / static_cast<float>(GameStats::kRecentGames);
  const float barWidth = std::max(2.0f, slot * 0.7f);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const PlayedGame& game = games[i];
    // A game left without a time still shows as a short bar of its colour.
    const float height = std::max(room * 0.04f, room * game.seconds / scaleTop);
    bars_.push_back({{plot.x + kAxisWidth + slot * i + (slot - barWidth) / 2, plot.y + kAxisWidth, barWidth, height},
                     outcomeColor(game.outcome)});
  }
  addLabel(*this, "1", kLabelFont, {plot.x + slot / 2, plot.y - 8}, {0.5f, 1});
  // The newest game's number, once it stands clear of the first one's.
  if (games.size() >= 5)
    addLabel(*this, fmt::format("{}", games.size()), kLabelFont, {plot.x + slot * (games.size() - 0.5f), plot.y - 8},
             {0.5f, 1});
}

void RecentGamesChart::draw(Canvas& canvas, const Transform& world, float opacity) const {
  // The upright axis is thin in width and the grid lines are thin in height, so both sides are
  // tested: 3 by anything long is an axis, 1.5 high is grid. Bars follow afterwards and cover the
  // lines.
  for (const Rect& line : grid_) canvas.fillRect(world, line, line.height > 2 && line.width > 2 ? kChartAxis : kChartGrid, opacity);
  for (const Bar& bar : bars_) canvas.fillRect(world, bar.rect, bar.color, opacity);
}

Ref<WinRateChart> WinRateChart::create(Size size, const std::vector<Entry>& entries) {
  auto chart = makeRef<WinRateChart>();
  chart->setContentSize(size);
  const float left = 90;
  const float bottom = 60;
  const float top = 50;
  const Rect plot{left, bottom, size.width - left - 10, size.height - bottom - top};
  chart->grid_.push_back({plot.x, plot.y, plot.width, kAxisWidth});
  const float room = plot.height - kAxisWidth;
  for (int percent : {50, 100}) {
    const float y = plot.y + kAxisWidth + room * percent / 100;
    chart->grid_.push_back({plot.x, y, plot.width, 1.5f});
    addLabel(*chart, fmt::format("{}%", percent), kLabelFont, {plot.x - 12, y}, {1, 0.5f});
  }
  // Returning here also keeps the slot width below from being divided by zero entries.
  if (entries.empty()) return chart;
  const float slot = plot.width / static_cast<float>(entries.size());
  const float barWidth = slot * 0.56f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const float x = plot.x + slot * i + (slot - barWidth) / 2;
    const float height = room * entry.percent / 100;
    // A kind with games but no wins gets a stump 4 high and "0%", which sets it apart from a kind
    // not yet played, shown as a dash without a bar.
    if (entry.played > 0) {
      chart->bars_.push_back({{x, plot.y + kAxisWidth, barWidth, std::max(height, 4.0f)}, kChartWon});
      addLabel(*chart, fmt::format("{}%", entry.percent), kLabelFont,
               {x + barWidth / 2, plot.y + kAxisWidth + std::max(height, 4.0f) + 6}, {0.5f, 0});
    } else {
      addLabel(*chart, "-", kLabelFont, {x + barWidth / 2, plot.y + 10}, {0.5f, 0});
    }
    auto name = addLabel(*chart, entry.name, 28, {x + barWidth / 2, plot.y - 10}, {0.5f, 1});
    // A long name shrinks to its slot rather than run into its neighbours.
    if (name->contentSize().width > slot - 6) name->setScale((slot - 6) / name->contentSize().width);
  }
  return chart;
}

void WinRateChart::draw(Canvas& canvas, const Transform& world, float opacity) const {
  // Height alone decides here, since this chart has no upright axis.
  for (const Rect& line : grid_) canvas.fillRect(world, line, line.height > 2 ? kChartAxis : kChartGrid, opacity);
  for (const auto& bar : bars_) canvas.fillRect(world, bar.rect, bar.color, opacity);
}

Ref<DailyCalendar> DailyCalendar::create(Size size, int month, const GameStats& stats, int today,
                                         const std::string& weekdays) {
  using namespace std::chrono;
  auto calendar = makeRef<DailyCalendar>();
  calendar->setContentSize(size);
  // Splits YYYYMM: 202612 gives year 2026 and month 12. An impossible month such as 202613 fails
  // ok() and leaves the calendar empty, with no won days.
  const year_month first{year{month / 100}, std::chrono::month{static_cast<unsigned>(month % 100)}};
  if (!first.ok()) return calendar;
  const unsigned lastDay = static_cast<unsigned>((first / last).day());
  // Monday 0 ... Sunday 6.
  const unsigned offset = year_month_weekday{sys_days{first / 1}}.weekday().iso_encoding() - 1;

  std::istringstream names(weekdays);
  std::vector<std::string> initials;
  for (std::string word; names >> word;) initials.push_back(word);
  const float columnWidth = size.width / 7;
  const float headerHeight = 50;
  // Six rows are enough for any month: the latest cell is 6 + 31 - 1 = 36, and 36 / 7 = 5 is the
  // sixth row.
  const float rowHeight = (size.height - headerHeight) / 6;
  const float side = std::min(columnWidth, rowHeight) * 0.86f;
  // Missing initials leave their columns untitled and surplus ones are ignored.
  for (std::size_t d = 0; d < 7 && d < initials.size(); ++d) {
    addLabel(*calendar, initials[d], 30, {columnWidth * (d + 0.5f), size.height - headerHeight / 2}, {0.5f, 0.5f});
  }
  for (unsigned day = 1; day <= lastDay; ++day) {
    // Cells count from the top left. December 2026 starts on a Tuesday, so offset is 1 and the
    // 31st falls in cell 31: column 3 (Thursday), row 4.
    const unsigned cell = offset + day - 1;
    const float cx = columnWidth * (cell % 7 + 0.5f);
    const float cy = size.height - headerHeight - rowHeight * (cell / 7 + 0.5f);
    // Same YYYYMMDD form as today and the stored daily wins, for example 202612 * 100 + 24 =
    // 20261224.
    const int number = month * 100 + static_cast<int>(day);
    const bool won = stats.wonDaily(number);
    calendar->wonDays_ += won ? 1 : 0;
    const Rect square{cx - side / 2, cy - side / 2, side, side};
    // Stored before the day's own square, which is then drawn over it and leaves a border 5 wide.
    if (number == today) {
      // Today gets a frame around its square.
      calendar->cells_.push_back({{square.x - 5, square.y - 5, square.width + 10, square.height + 10}, kChartAxis});
    }
    calendar->cells_.push_back({square, won ? kChartWon : Color{228, 228, 228, 255}});
    addLabel(*calendar, fmt::format("{}", day), 30, {cx, cy}, {0.5f, 0.5f}, won ? Color{255, 255, 255, 255} : kChartText);
  }
  return calendar;
}

void DailyCalendar::draw(Canvas& canvas, const Transform& world, float opacity) const {
  for (const Cell& cell : cells_) canvas.fillRect(world, cell.rect, cell.color, opacity);
}

}  // namespace vorlane
