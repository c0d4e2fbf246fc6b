// Starting games: by the page's kind at first, then by level, at random, by number or by stage.

#include "play/PlayScene.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "play/SnapshotFiles.h"
#include "stats/GameStatsFile.h"
#include "solver/EngineWrapper.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "storage/Utility.h"

namespace vorlane {

using namespace engine;

namespace {

// Starts each kind of game: startByFeature picks a restore, a catalogue deal, a numbered deal, a
// stage or a delayed solve, and applies the display settings afterwards. A fresh deal drops any
// running timing request, updates the board model, then resets the clock and the per-game counters
// through startFreshTimer. Restored games skip that reset and take their clock and state from the
// file. breakTime_ comes from the catalogue, stage or saved game, or for random and numbered deals
// from a default that a background solve may later replace.
const char* levelKey(int level) {
  switch (level) {
    case LevelEasy: return "SETTING_LEVEL_VALUE_EASY";
    case LevelNormal: return "SETTING_LEVEL_VALUE_NORMAL";
    case LevelHard: return "SETTING_LEVEL_VALUE_HARD";
    case LevelExpert: return "SETTING_LEVEL_VALUE_EXPERT";
    case LevelMaster: return "SETTING_LEVEL_VALUE_MASTER";
    case LevelRandom: return "SETTING_LEVEL_VALUE_RANDOM";
    default: return nullptr;
  }
}

// A catalogue entry is "deal,second,breaktime"; anything else starts no game.
bool splitEntry(const std::string& entry, int& deal, int& breakTime) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Splits at every comma and keeps empty fields, so "12,,40" has three fields while "12,3,40,"
  // has four and is refused.
  while (true) {
    const std::size_t comma = entry.find(',', start);
    fields.push_back(entry.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 3) return false;
  char* end = nullptr;
  const long first = std::strtol(fields[0].c_str(), &end, 10);
  // The end pointer must reach the terminator, so "12a" is refused, and the range check keeps the
  // later cast to int exact. The empty test is separate because parsing an empty string also ends
  // on the terminator.
  if (fields[0].empty() || *end != '\0' || first < 1 || first > 2147483647L) return false;
  const long third = std::strtol(fields[2].c_str(), &end, 10);
  if (fields[2].empty() || *end != '\0' || third < 0 || third > 2147483647L) return false;
  // The outputs are written only once both numbers have passed, so a refused entry leaves them as
  // they were. "1234,7,560" gives deal 1234 and break time 560; the middle field is counted but
  // not parsed.
  deal = static_cast<int>(first);
  breakTime = static_cast<int>(third);
  return true;
}


}  // namespace

void PlayScene::startByFeature() {
  switch (feature_) {
    case FeatureNormal:
      startNormalPlay();
      startGetMoreAppParam();
      break;
    case FeatureWindowsFreeCell: {
      wonDeals_ = WonDealRecord::load(WonDealRecord::defaultPath());
      if (!wonDeals_.loadProblem().empty()) logError(wonDeals_.loadProblem());
      realNewGameWindowsFreeCellWith(dealNumber_, false);
      addScore_ = true;
      break;
    }
    case FeatureGuanka: {
      bool continued = false;
      // Only the current stage may resume from its snapshot. If the restore fails, continued stays
      // false and the stage is dealt afresh below.
      if (guankaItem_.isCurrent) {
        const auto restored = restoreStageFile(stageSnapshotPath(), board_->model(), guankaItem_.dealNumber);
        if (restored) {
          dealNumber_ = guankaItem_.dealNumber;
          breakTime_ = guankaItem_.breakTime;
          timerLayer_->setTimerStartSeconds(restored.value().table.timerSeconds);
          // Positions count from zero and the label from one: position 4 with last position 19
          // reads "5/20".
          levelLabel_->setText(std::to_string(guankaItem_.position + 1) + "/" +
                               std::to_string(guankaItem_.lastPosition + 1));
          continued = true;
        }
      }
      if (!continued) realNewGameFightWith(guankaItem_, false);
      break;
    }
    case FeatureBrowse:
      scheduleOnce("play.solve", [this](float dt) { startSolveTheEndgame(dt); }, kSolveDelay);
      HostBridge::showFullScreenAds();
      break;
    case FeatureLoadGame:
      levelLabel_->setText("");
      if (!restoreFromFile(loadFilePath_)) {
        requestShowNotifyDlgWithText(localized("LOAD_GAME_FAILED").empty() ? "This saved game cannot be opened."
                                                                            : localized("LOAD_GAME_FAILED"));
      }
      // A loaded game never earns points, whatever its file says.
      addScore_ = false;
      break;
    default:
      break;
  }
  // Runs after the switch because timerResume starts the clock only when a game is already in
  // play.
  applyDisplaySettings();
}

// Tries three sources in order: the saved game, a catalogue deal if the puzzles are already
// unpacked, and otherwise a wait for the notification that they are. A restored game keeps the
// addScore_ value from its file, while the fresh deals set it to true.
void PlayScene::startNormalPlay() {
  if (restoreFromFile(playSnapshotPath())) return;
  if (FcUserDefault::read(prefs::kPuzzleExtractedSucc) != 0) {
    realNewGamePlayWithLevel(FcUserDefault::readInt(prefs::kLastPlayLevel.key, 2), false);
    addScore_ = true;
    return;
  }
  waitingForPuzzles_ = true;
  Engine::current()->notifications().addObserver(this, puzzlekeys::kPuzzleReadFinished,
                                                 [this](const Notification&) { puzzlesReadFinished(); });
}

void PlayScene::puzzlesReadFinished() {
  waitingForPuzzles_ = false;
  // The observer is removed before dealing, so a repeated notification cannot replace the game
  // that starts here.
  Engine::current()->notifications().removeObserver(this, puzzlekeys::kPuzzleReadFinished);
  realNewGamePlayWithLevel(FcUserDefault::readInt(prefs::kLastPlayLevel.key, prefs::kLastPlayLevelAfterUnpacking),
                           false);
  addScore_ = true;
}

// Returns false both for a missing file, which is normal and silent, and for one that cannot be
// restored, which is logged. The page's own fields are changed only after the restore has
// succeeded.
bool PlayScene::restoreFromFile(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return false;
  auto restored = restoreGameFile(path, board_->model(), feature_);
  if (!restored) {
    logError(restored.error().message + "; starting a fresh game");
    return false;
  }
  const GameSnapshot& game = restored.value();
  level_ = game.level;
  dealNumber_ = game.dealNumber;
  breakTime_ = game.breakTime;
  addScore_ = game.addScore;
  timerLayer_->setTimerStartSeconds(game.table.timerSeconds);
  if (feature_ == FeatureNormal) setGameLevelLabel(level_);
  lastMoveCount_ = static_cast<int>(board_->model().history().size());
  // The deal of the day is known again from the record of the game in progress.
  if (const GameInProgress* game = GameStatsFile::shared().stats().inProgress(statsSlot());
      game != nullptr && game->deal == dealNumber_ && game->dailyDay != 0 && feature_ == FeatureNormal) {
    dailyDay_ = game->dailyDay;
    // Comes after setGameLevelLabel so that the daily title replaces the level name.
    levelLabel_->setText(localized("DAILY_DEAL_LABEL"));
  }
  updateMoveNumLabel(static_cast<int>(board_->model().history().size()));
  return true;
}

void PlayScene::applyDisplaySettings() {
  if (feature_ == FeatureBrowse) return;
  applyTimerSetting();
  applyMoveNumSetting();
  if (isRunning()) timerResume();
}

void PlayScene::startFreshTimer() {
  // A fresh timer means a fresh deal or a restart: the game before it has ended.
  statsGameLeft();
  dailyDay_ = 0;
  lastMoveCount_ = 0;
  hintsBeforeFirstMove_ = 0;
  answerBeforeFirstMove_ = false;
  timerLayer_->stopTimer();
  // The timer setting only hides the clock: a hidden clock still times the game.
  timerLayer_->enableTimer(true);
  timerLayer_->resetTimer();
  // A page still being built starts its clock when it comes on screen.
  if (isRunning()) timerLayer_->startTimer();
}

void PlayScene::realNewGamePlayWithLevel(int level, bool animated) {
  GameEntry* catalogue = GameEntry::getInstance();
  const std::string entry = catalogue ? catalogue->getNextPuzzle(level) : std::string();
  // With no entry for the level, the game on the table and its timing request are left untouched.
  if (entry.empty()) return;
  level_ = level;
  int deal = 0;
  int ticks = 0;
  if (!splitEntry(entry, deal, ticks)) {
    logError("puzzle entry '" + entry + "' is not deal,second,breaktime; no game started");
    return;
  }
  // The old timing request goes first, so its late answer cannot overwrite the break time taken
  // from the catalogue.
  cancelBreakEngine();
  dealNumber_ = deal;
  breakTime_ = ticks;
  if (!board_) return;
  board_->model().updateBoardWith(feature_, dealNumber_, animated);
  startFreshTimer();
  setGameLevelLabel(level_);
}

void PlayScene::realNewGamePlayRandomWith(bool) {
  cancelBreakEngine();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The remainder is 0 to 1999998, so the deal number lies between 8000000 and 9999998.
  dealNumber_ = std::rand() % 1999999 + 8000000;
  level_ = LevelRandom;
  if (board_) {
    board_->model().updateBoardWith(feature_, dealNumber_, true);
    startFreshTimer();
    setGameLevelLabel(level_);
  }
  // The default is set before timing starts, because a finished solve overwrites it with the
  // measured time.
  breakTime_ = kBreakTimeThreshold;
  startTimingDeal();
}

void PlayScene::realNewGameWindowsFreeCellWith(int number, bool animated) {
  cancelBreakEngine();
  dealNumber_ = number;
  if (levelLabel_) {
    std::string game = localized("GAME");
    levelLabel_->setText((game.empty() ? "Game" : game) + " #" + std::to_string(number));
  }
  level_ = LevelNormal;
  if (board_) {
    board_->model().updateBoardWith(feature_, number, animated);
    startFreshTimer();
  }
  breakTime_ = kBreakTimeThreshold;
  startTimingDeal();
}

// Deals by number with animation and reports success only if the model's first column then holds
// cards. Numbers below 1 are refused without touching the current game.
bool PlayScene::dealForScript(int number) {
  if (!board_ || number < 1) return false;
  realNewGameWindowsFreeCellWith(number, true);
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  return !layout.empty() && !layout[0].empty();
}

void PlayScene::realNewGameFightWith(const PlayStage& stage, bool animated) {
  // A stage without text starts nothing and leaves the current game and its timing request alone.
  if (stage.text.empty()) return;
  cancelBreakEngine();
  level_ = stage.level;
  if (!board_) return;
  dealNumber_ = stage.dealNumber;
  breakTime_ = stage.breakTime;
  board_->model().updateBoardWith(feature_, dealNumber_, animated);
  startFreshTimer();
  if (levelLabel_) {
    levelLabel_->setText(std::to_string(stage.position + 1) + "/" + std::to_string(stage.lastPosition + 1));
  }
}

void PlayScene::startTimingDeal() {
  breakEngine_ = EngineWrapper::createWithNumber(dealNumber_, false, this);
  if (!breakEngine_) return;
  // Read just before solve() so the measured time covers the whole request, including any wait for
  // the worker.
  breakStartTime_ = Utility::getMillSecond();
  if (!breakEngine_->solve()) {
    // No worker: the deal keeps the default effort.
    breakEngine_.reset();
  }
}

void PlayScene::cancelBreakEngine() {
  if (!breakEngine_) return;
  // The worker keeps the request alive; the flag makes sure its answer is dropped.
  breakEngine_->cancelled = true;
  breakEngine_.reset();
}

// Only normal and browse pages show a level name. An unknown level keeps the present text, and a
// missing translation shows the key itself.
void PlayScene::setGameLevelLabel(int level) {
  if (!levelLabel_ || (feature_ != FeatureNormal && feature_ != FeatureBrowse)) return;
  if (const char* key = levelKey(level)) {
    const std::string name = localized(key);
    levelLabel_->setText(name.empty() ? key : name);
  }
}

}  // namespace vorlane
