// Laying the page out again when the window is resized: the page is built anew at the new
// size around the same game (its table with its history, clock, counters and labels), as
// starting at that size would build it.

#include "play/PlayScene.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/SnapshotBoard.h"
#include "widgets/PageHeaderLayer.h"
#include "widgets/StatusLayers.h"

namespace vorlane {

using namespace engine;

void PlayScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  loadBackground();
  if (feature_ == FeatureBrowse) {
    answerPageSizeDidChange();
    return;
  }
  if (!board_) return;

  // What the game is now. A move in flight lands first, so the table and its history agree.
  SnapshotResult<GameSnapshot> game = snapshotFromBoard(board_->model(), playFields());
  const bool clockRunning = timerLayer_ && timerLayer_->isRunning();
  const int seconds = timerLayer_ ? timerLayer_->getTimerBySeconds() : 0;
  const bool paused = childByTag(kPauseMaskTag) != nullptr;
  const std::string level = levelLabel_ ? levelLabel_->text() : std::string();
  const std::string moves = moveLabel_ ? moveLabel_->text() : std::string();
  const bool thinking = thinkingLabel_ && thinkingLabel_->isVisible();

  // Dialogs, the pause mask and the parts of the old size go; a dialog is opened again by the
  // player if wanted.
  if (Node* dialog = openDialog()) dialog->removeFromParent();
  if (Node* mask = childByTag(kPauseMaskTag)) mask->removeFromParent();
  for (Node* part : std::initializer_list<Node*>{headLayer_.get(), statusBar_.get(), thinkingLabel_.get(), board_.get(),
                                                 toolbar_.get(), foldSprite_.get()}) {
    if (part != nullptr) part->removeFromParent();
  }
  headLayer_ = nullptr;
  foldSprite_ = nullptr;

  placeColumn();
  setHeadBar();
  buildStatusBar();
  buildBoard();
  setToolbar(ToolbarPlaying);

  if (game) {
    const SnapshotStatus restored = restoreOnBoard(game.value().table, board_->model(), feature_);
    if (!restored) logError("the game could not be laid out again: " + restored.error().message);
  } else if (!waitingForPuzzles_) {
    logError("the game could not be laid out again: " + game.error().message);
  }
  timerLayer_->setTimerStartSeconds(seconds);
  applyDisplaySettings();
  levelLabel_->setText(level);
  moveLabel_->setText(moves);
  thinkingLabel_->setVisible(thinking);
  if (paused) {
    pauseGame();
  } else if (clockRunning) {
    timerResume();
  } else {
    timerPause();
  }
}

void PlayScene::answerPageSizeDidChange() {
  // The header, the status bar and the toolbar are made again for the new width around the same
  // step counter; the table keeps its cards and the step shown, centred under them.
  const std::string counter = moveLabel_ ? moveLabel_->text() : std::string();
  const bool hadToolbar = toolbar_ != nullptr;
  for (Node* part : std::initializer_list<Node*>{answerHeader_.get(), statusBar_.get(), thinkingLabel_.get(),
                                                 toolbar_.get()}) {
    if (part != nullptr) part->removeFromParent();
  }
  toolbar_ = nullptr;
  placeColumn();
  setNormalHeaderBar();
  buildStatusBar();
  moveLabel_->setText(counter);
  const Size visible = Engine::current()->visibleSize();
  const Point centre{visible.width / 2, visible.height / 2};
  if (waitLayer_) waitLayer_->setPosition(centre);
  if (errorLayer_) errorLayer_->setPosition(centre);
  if (board_) board_->setPosition(std::floor((visible.width - board_->contentSize().width) / 2), 0);
  if (hadToolbar) setToolbar(ToolbarAnswer);
}

}  // namespace vorlane
