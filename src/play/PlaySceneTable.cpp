// What the table asks of the page, and the toolbar's table actions.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "play/PlayDialogId.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

void PlayScene::requestShowNotifyDlgWithText(const std::string& text) {
  if (!notifyLayer_) return;
  const Size visible = Engine::current()->visibleSize();
  notifyLayer_->showText(text, {visible.width / 2, visible.height / 2}, false);
  // A hint that finds no way to win offers the way back, like the mark does.
  if (text == localized(kTextHintFailNoSolution)) showBackButton(true);
}

void PlayScene::showOrHideThinkingLabel(bool show) {
  if (!thinkingLabel_) return;
  // Only deals the solver finds hard take long enough for the label to mean anything.
  thinkingLabel_->setVisible(show && breakTime_ >= kBreakTimeThreshold);
}

void PlayScene::updateMoveNumLabel(int moves) {
  statsNoteMoves(moves);
  updateMoveNumberLabel(localized("MAIN_PAGE_MOVE_PREFIX") + std::to_string(moves));
}

void PlayScene::updateMoveNumberLabel(const std::string& text) {
  if (moveLabel_) moveLabel_->setText(text);
}

void PlayScene::showOrHideToolbar() {
  if (!toolbar_ || feature_ == FeatureBrowse) return;
  bool willShow = false;
  if (!toolbar_->showOrHideToolbar(willShow)) return;
  if (willShow && foldSprite_) foldSprite_->setVisible(false);
}

void PlayScene::showOrHideToolbarFinished(bool shown) {
  if (foldSprite_) foldSprite_->setVisible(!shown);
}

void PlayScene::toolbarLayerRestart() {
  if (!board_) return;
  if (board_->model().history().empty()) {
    restartNow();
    return;
  }
  playSound("btn");
  auto dialog = ConfirmLayer::create("", localized("RESTART_GAME_TITLE"), localized("OK"), this,
                                     makeRef<DialogId>(kDialogRestart));
  if (dialog) addChild(dialog, kNoticeDepth + 1, kDialogTag);
}

void PlayScene::restartNow() {
  if (!board_) return;
  const int day = dailyDay_;  // the same deal again, still the deal of the day
  startFreshTimer();
  dailyDay_ = day;
  board_->model().restart();
  playSound("start");
}

void PlayScene::toolbarLayerHint() {
  if (board_ && board_->model().hintGame()) noteHintForStats();
}

void PlayScene::toolbarLayerUndo() {
  if (board_) board_->model().withdraw();
}

}  // namespace vorlane
