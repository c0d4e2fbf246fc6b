#pragma once
// The statistics page: for all games or one kind of game (chosen with the arrows beside its
// name) the games played and won, the win rate, the current and best streak, the best and
// average time, the average moves, the hints used and the assisted wins; a chart of the last
// 100 games, the win rate of each kind of game, and a month of the deal of the day with its
// won days and streak. "Reset statistics" asks first, then empties the record.
//
//   engine.pages().push(StatsScene::createScene(), PageTransition::slideInFromRight(0.4f));

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "shell/SceneBase2.h"
#include "widgets/ConfirmLayerDelegate.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/TextButton.h"

namespace vorlane {

class DailyCalendar;
class RecentGamesChart;
class WinRateChart;

class StatsScene : public SceneBase2, public ConfirmLayerDelegate {
 public:
  static engine::Ref<engine::Scene> createScene();
  static StatsScene* findIn(engine::Node* scene);
  const char* kind() const override { return "StatsScene"; }

  bool init();
  // The kinds the arrows step through: all games, the six levels, numbered deals, stages and
  // the deal of the day.
  void showCategory(int category);
  void stepCategory(int delta);
  void stepMonth(int delta);
  int category() const { return category_; }
  int month() const { return month_; }
  // Asks before it empties the record.
  void askReset();
  void resetNow();

  // The figures on show, by their caption key, for tests.
  std::string figure(const std::string& key) const;
  RecentGamesChart* recentChart() const { return recent_.get(); }
  WinRateChart* rateChart() const { return rates_.get(); }
  DailyCalendar* calendar() const { return calendar_.get(); }

  // Left and right step through the kinds of game, as the arrows do; the back key goes back.
  void onKeyReleased(int keyCode) override;

  void didDialogOKClicked(engine::RefCounted* context) override;
  void didDialogExitClicked(engine::RefCounted* context) override;
  // The window was resized: the header and the body are made again for the new size.
  void visibleSizeDidChange() override;

 private:
  bool buildHeader();
  void rebuild();
  void buildFigures(float top);
  void buildCharts(float top);
  std::string localized(const std::string& key) const;
  std::string categoryName(int category) const;

  int category_ = 0;
  int month_ = 0;  // YYYYMM of the calendar
  int today_ = 0;
  float scale_ = 1;
  engine::Ref<PageHeaderLayer> header_;
  engine::Ref<engine::Node> body_;  // everything that a change of kind or month rebuilds
  engine::Ref<RecentGamesChart> recent_;
  engine::Ref<WinRateChart> rates_;
  engine::Ref<DailyCalendar> calendar_;
  std::vector<std::pair<std::string, engine::Ref<engine::Label>>> figures_;
};

}  // namespace vorlane
