// The statistics of the games played on this page, and the deal of the day.
//
// A game is counted from its first move; a win is recorded with its time, moves and hints; a
// new deal or a restart before the end records the game as lost (after no move was left) or
// abandoned. Each kind of page keeps its game in a slot of its own in the record.

#include "play/PlayScene.h"

#include <ctime>

#include <fmt/format.h>

#include "content/GameEntry.h"
#include "engine/core/Log.h"
#include "stats/DailyDeal.h"
#include "stats/GameStatsFile.h"
#include "stats/StatsScene.h"
#include "engine/core/Engine.h"

namespace vorlane {

int PlayScene::statsSlot() const { return static_cast<int>(feature_); }

int PlayScene::statsCategory() const {
  switch (feature_) {
    case FeatureWindowsFreeCell: return StatsNumbered;
    case FeatureGuanka: return StatsStage;
    case FeatureNormal:
      if (dailyDay_ != 0) return StatsDaily;
      [[fallthrough]];
    default:
      return isStatsCategory(level_) && level_ <= StatsRandom ? level_ : StatsNormal;
  }
}

void PlayScene::statsNoteMoves(int moves) {
  const bool grew = moves > lastMoveCount_;
  // A move taken back after no move was left: the game goes on.
  if (moves < lastMoveCount_) noMoveShown_ = false;
  lastMoveCount_ = moves;
  if (feature_ == FeatureBrowse || !board_ || moves <= 0 || !grew) return;
  GameStatsFile& record = GameStatsFile::shared();
  const GameInProgress* before = record.stats().inProgress(statsSlot());
  const bool known = before != nullptr && before->deal == dealNumber_ && before->category == statsCategory();
  if (known) return;
  record.stats().noteMove(statsSlot(), statsCategory(), dealNumber_, dailyDay_);
  for (; hintsBeforeFirstMove_ > 0; --hintsBeforeFirstMove_) record.stats().noteHint(statsSlot());
  if (answerBeforeFirstMove_) record.stats().noteAnswerShown(statsSlot());
  answerBeforeFirstMove_ = false;
  record.save();
}

void PlayScene::noteHintForStats() {
  GameStatsFile& record = GameStatsFile::shared();
  if (record.stats().inProgress(statsSlot()) == nullptr) {
    ++hintsBeforeFirstMove_;
    return;
  }
  record.stats().noteHint(statsSlot());
  record.save();
}

void PlayScene::noteAnswerForStats() {
  GameStatsFile& record = GameStatsFile::shared();
  if (record.stats().inProgress(statsSlot()) == nullptr) {
    answerBeforeFirstMove_ = true;
    return;
  }
  record.stats().noteAnswerShown(statsSlot());
  record.save();
}

bool PlayScene::restoreForScript(const std::string& path) {
  if (feature_ != FeatureNormal || !board_) return false;
  statsGameLeft();
  hintsBeforeFirstMove_ = 0;
  answerBeforeFirstMove_ = false;
  dailyDay_ = 0;
  if (!restoreFromFile(path)) return false;
  // A win before it stopped the clock; the restored game runs its own from its stored time.
  timerLayer_->enableTimer(true);
  applyDisplaySettings();
  timerResume();
  return true;
}

void PlayScene::statsGameLeft() {
  if (feature_ == FeatureBrowse) return;
  GameStatsFile& record = GameStatsFile::shared();
  if (record.stats().inProgress(statsSlot()) == nullptr) return;
  const int seconds = timerLayer_ ? timerLayer_->getTimerBySeconds() : 0;
  const int moves = board_ ? static_cast<int>(board_->model().history().size()) : 0;
  record.stats().finishGame(statsSlot(), noMoveShown_ ? GameOutcome::Lost : GameOutcome::Abandoned, seconds, moves);
  record.save();
  noMoveShown_ = false;
}

void PlayScene::statsGameWon() {
  if (feature_ == FeatureBrowse || !board_) return;
  GameStatsFile& record = GameStatsFile::shared();
  const int moves = static_cast<int>(board_->model().history().size());
  // A game restored with its moves made in an earlier run still counts.
  if (record.stats().inProgress(statsSlot()) == nullptr) {
    lastMoveCount_ = 0;
    statsNoteMoves(std::max(1, moves));
  }
  record.stats().finishGame(statsSlot(), GameOutcome::Won, timerLayer_ ? timerLayer_->getTimerBySeconds() : 0, moves);
  record.save();
  noMoveShown_ = false;
}

std::string PlayScene::resultSummary() const {
  if (!board_) return {};
  const auto& recent = GameStatsFile::shared().stats().recent();
  const int hints = !recent.empty() && recent.back().outcome == GameOutcome::Won ? recent.back().hints : 0;
  const bool assisted = !recent.empty() && recent.back().assisted;
  const std::string time = TimerLayer::formatSeconds(timerLayer_ ? timerLayer_->getTimerBySeconds() : 0);
  const std::string help = hints > 0 ? fmt::format("{}{}", localized("RESULT_HINTS_USED"), hints)
                                     : localized(assisted ? "RESULT_ANSWER_USED" : "RESULT_NO_HINTS");
  return fmt::format("{}{}    {}{}    {}", localized("RESULT_TIME"), time, localized("RESULT_MOVES"),
                     board_->model().history().size(), help);
}

void PlayScene::openStatistics() {
  auto scene = StatsScene::createScene();
  if (StatsScene::findIn(scene.get()) == nullptr) return;
  playSound("btn");
  engine::Engine::current()->pages().push(scene, engine::PageTransition::slideInFromRight(kSlideSeconds));
}

bool PlayScene::startDailyDeal(bool animated) {
  if (feature_ != FeatureNormal || !board_) return false;
  const int today = localDayNumber(std::time(nullptr));
  const DailyDealChoice choice = chooseDailyDeal(today);
  GameEntry* catalogue = GameEntry::getInstance();
  const std::string entry = catalogue ? catalogue->getPuzzleAt(choice.level, choice.index) : std::string();
  const std::size_t comma = entry.find(',');
  int deal = 0;
  try {
    deal = std::stoi(entry.substr(0, comma));
  } catch (const std::exception&) {
    deal = 0;
  }
  if (deal < 1) {
    engine::logError(fmt::format("no deal of the day for {}: puzzle entry '{}'", today, entry));
    return false;
  }
  cancelBreakEngine();
  level_ = choice.level;
  dealNumber_ = deal;
  breakTime_ = kBreakTimeThreshold;
  board_->model().updateBoardWith(feature_, dealNumber_, animated);
  startFreshTimer();
  dailyDay_ = today;
  if (levelLabel_) levelLabel_->setText(localized("DAILY_DEAL_LABEL"));
  // The deal of the day pays like a deal of its level, until it is won that day.
  addScore_ = !GameStatsFile::shared().stats().wonDaily(today);
  return true;
}

}  // namespace vorlane
