// The end of a game: the result dialog and its points, no move left, and the rating prompt.

#include "play/PlayScene.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "online/ScoreUtility.h"
#include "play/GameResultLayer.h"
#include "play/PlayDialogId.h"
#include "play/RatingPromptSchedule.h"
#include "play/ReqCommentLayer.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "storage/Utility.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/TextButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

void PlayScene::notifyGameWinToMainPage(bool, GameOverType type) {
  // Stepping to the end of an answer wins nothing.
  if (feature_ == FeatureBrowse) return;
  if (type == GameOverWin) {
    // A won game's clock stays still, even when tapped, until a new deal or a restart.
    if (timerLayer_) {
      timerLayer_->enableTimer(false);
      timerLayer_->stopTimer();
    }
    // The game is over: the next start must not bring it back.
    if (feature_ == FeatureNormal) saveCurrentBoard();
    statsGameWon();
    showWinResult();
    playSound("win");
    HostBridge::showFullScreenAds();
  } else if (type == GameOverNoMove) {
    noMoveShown_ = true;
    showNoMoveLeft();
    playSound("invalid");
    HostBridge::showFullScreenAds();
  }
}

void PlayScene::showWinResult() {
  Ref<GameResultLayer> dialog;
  switch (feature_) {
    case FeatureNormal:
    case FeatureWindowsFreeCell: {
      const bool hasNext = !(feature_ == FeatureWindowsFreeCell && dealNumber_ >= kLastDealNumber);
      // A numbered deal pays only while it is not among the recent wins.
      const bool earns = addScore_ && (feature_ != FeatureWindowsFreeCell || addWindowsFreeCellWinNumber(dealNumber_));
      const int points = earns ? ScoreUtility::getScoreValueByDifficulty(level_) : 0;
      dialog = GameResultLayer::create(GameTypeNormal, earns ? fmt::format("+{}", points) : std::string(), this,
                                       hasNext);
      if (dialog) dialog->showSummary(resultSummary());
      if (dialog) dialog->showOn(*this);
      if (earns) {
        ScoreUtility* keeper = ScoreUtility::getInstance();
        keeper->setScore(keeper->getScore() + points);
        keeper->startUpdateUserStatus();
      }
      return;
    }
    case FeatureGuanka: {
      const int progress = ScoreUtility::getInstance()->getGuankaIndex();
      // Only the first win of a stage names it: that is the stage the player just conquered.
      const std::string text = progress == guankaItem_.position ? stageNameText() : std::string();
      dialog = GameResultLayer::create(GameTypeFight, text, this, progress < guankaItem_.lastPosition);
      if (dialog) dialog->showSummary(resultSummary());
      if (dialog) dialog->showOn(*this);
      // The stage list moves the player's progress on, so the next stage is open by the time
      // the player asks for it.
      Engine::current()->notifications().post(kStageFinishedNotification,
                                              {{"n", fmt::format("{}", guankaItem_.position)}});
      return;
    }
    case FeatureLoadGame:
      dialog = GameResultLayer::create(GameTypeLoad, "", this, false);
      if (dialog) dialog->showSummary(resultSummary());
      if (dialog) dialog->showOn(*this);
      return;
    default:
      return;
  }
}

std::string PlayScene::stageNameText() const {
  return fmt::format("{}{}{}", localized("DI"), guankaItem_.position + 1, localized("GUAN"));
}

void PlayScene::showNoMoveLeft() {
  // The clock keeps running: the player may still take moves back instead.
  auto dialog = ConfirmLayer::create("", localized("GAME_RESULT_NO_POSSIBLE_MOVE"), localized("GAME_RESULT_RESTART"),
                                     this, makeRef<DialogId>(kDialogRestart));
  if (!dialog) return;
  // Undo as well as restart: the full-width restart button gives up its left half.
  if (TextButton* restart = dialog->okButton()) {
    const Size size = restart->contentSize();
    ConfirmLayer* confirm = dialog.get();
    auto undo = TextButton::createButton({size.width / 2, size.height}, localized("GAME_RESULT_UNDO"),
                                         kit::kOkButtonBackground, kit::kOkButtonText, 72, [this, confirm](Node*) {
                                           Ref<ConfirmLayer> keep(confirm);
                                           confirm->closeClicked();
                                           noMoveShown_ = false;
                                           if (board_) board_->model().withdraw();
                                         });
    undo->setName("dialogundo");
    undo->setPosition(size.width / 4, restart->position().y);
    auto again = TextButton::createButton({size.width / 2, size.height}, restart->text(), kit::kOkButtonBackground,
                                          kit::kOkButtonText, 72, [confirm](Node*) {
                                            Ref<ConfirmLayer> keep(confirm);
                                            confirm->okClicked();
                                          });
    again->setName("dialogrestart");
    again->setPosition(size.width * 3 / 4, restart->position().y);
    auto divider = ColorLayer::create(kit::kSeparatorGrey, {3, size.height});
    divider->setPosition(size.width / 2 - 1.5f, restart->position().y - size.height / 2);
    restart->parent()->addChild(undo, 2);
    restart->parent()->addChild(again, 2);
    restart->parent()->addChild(divider, 2);
    restart->setVisible(false);
  }
  addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

bool PlayScene::addWindowsFreeCellWinNumber(int number) { return wonDeals_.addWindowsFreeCellWinNumber(number); }

void PlayScene::resultDlgRestartGame() {
  if (board_) restartNow();
  // A deal replayed after winning it earns nothing; a stage won again earns nothing anyway.
  if (feature_ == FeatureNormal || feature_ == FeatureWindowsFreeCell) addScore_ = false;
}

void PlayScene::resultDlgGotoNextGame() {
  switch (feature_) {
    case FeatureGuanka: {
      if (guankaItem_.position >= guankaItem_.lastPosition) return;
      const Ref<GuankaItem> next =
          guankaSource_ ? guankaSource_->getGuankaAtIndex(guankaItem_.position + 1) : Ref<GuankaItem>();
      if (next) {
        guankaItem_ = PlayStage::from(*next);
        realNewGameFightWith(guankaItem_, true);
      } else {
        logError(fmt::format("stage {} is not available; the finished game stays", guankaItem_.position + 2));
      }
      playSound("start");
      return;
    }
    case FeatureWindowsFreeCell: {
      if (dealNumber_ >= kLastDealNumber) return;
      const int next = dealNumber_ + 1;
      realNewGameWindowsFreeCellWith(next, true);
      addScore_ = true;
      FcUserDefault::save(prefs::kWindowsFcGameNumber, next);
      playSound("start");
      return;
    }
    case FeatureNormal:
      if (level_ == LevelRandom) {
        realNewGamePlayRandomWith(true);
      } else {
        realNewGamePlayWithLevel(level_, true);
      }
      addScore_ = true;
      playSound("start");
      return;
    default:
      return;
  }
}

void PlayScene::awakeUserComment(float) {
  const std::string stored = FcUserDefault::read(prefs::kWakeUserComment);
  const long now = Utility::getNowIntervalInt();
  switch (ratingPromptStep(stored, now)) {
    case RatingPromptStep::Schedule:
      FcUserDefault::save(prefs::kWakeUserComment, ratingPromptDueValue(now));
      return;
    case RatingPromptStep::Show:
      if (auto prompt = ReqCommentLayer::createLayer()) prompt->showOn(*this);
      return;
    case RatingPromptStep::Wait:
    case RatingPromptStep::Never:
      return;
  }
}

}  // namespace vorlane
