// The game clock and the player's pause.

#include "play/PlayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "widgets/ImageButton.h"

namespace vorlane {

using namespace engine;

void PlayScene::timerPause() {
  if (timerLayer_) timerLayer_->stopTimer();
}

void PlayScene::timerResume() {
  if (feature_ == FeatureBrowse) return;
  // No clock before the first deal (the packs may still be unpacking) nor after the end.
  if (timerLayer_ && hasGameInPlay() && !childByTag(kPauseMaskTag)) timerLayer_->startTimer();
}

void PlayScene::pauseGame() {
  if (childByTag(kPauseMaskTag) || !board_) return;
  const Size visible = Engine::current()->visibleSize();
  auto mask = ColorLayer::create({0, 0, 0, 76}, visible);
  mask->setName("pausemask");
  // The paused table must not take a touch.
  auto touches = TouchListener::create();
  touches->swallowsTouches = true;
  touches->onBegan = [](const Touch&) { return true; };
  mask->addTouchListener(touches);
  auto play = ImageButton::createButton({400, 400}, "play-big.png", "play-big.png", [this] { resumeGame(); });
  play->setName("resume");
  play->setPosition(visible.width / 2, visible.height / 2);
  mask->addChild(play);
  addChild(mask, kNoticeDepth - 1, kPauseMaskTag);
  timerLayer_->stopTimer();
  board_->pauseBoard();
}

void PlayScene::resumeGame() {
  if (Node* mask = childByTag(kPauseMaskTag)) {
    // The mask goes after its button's handler has returned.
    scheduleOnce("play.unmask", [mask = Ref<Node>(mask)](float) { mask->removeFromParent(); }, 0);
    mask->setTag(kNoTag);
  }
  if (board_) board_->resumeBoard();
  timerResume();
}

}  // namespace vorlane
