// Keeping the game in play: the automatic snapshots of normal play and of the current stage.

#include "play/PlayScene.h"

#include "engine/core/Log.h"
#include "play/SnapshotFiles.h"

namespace vorlane {

using namespace engine;

PlayFields PlayScene::playFields() const {
  PlayFields fields;
  fields.dealNumber = dealNumber_;
  fields.level = level_;
  fields.breakTime = breakTime_;
  fields.timerSeconds = timerLayer_ ? timerLayer_->getTimerBySeconds() : 0;
  fields.addScore = addScore_;
  return fields;
}

void PlayScene::saveCurrentBoard() {
  if (feature_ != FeatureNormal || !board_ || waitingForPuzzles_) return;
  // Nothing dealt yet (the packs never arrived): there is no game to keep.
  if (!board_->model().isGameOver() && !hasGameInPlay()) return;
  const SnapshotStatus status = savePlaySnapshot(board_->model(), playFields());
  if (!status) logError(std::string(kPlaySnapshotFileName) + ": " + status.error().message);
}

void PlayScene::saveGuankaFight() {
  if (feature_ != FeatureGuanka || !board_ || !guankaItem_.isCurrent) return;
  const SnapshotStatus status = saveStageSnapshot(board_->model(), guankaItem_.dealNumber,
                                                  timerLayer_ ? timerLayer_->getTimerBySeconds() : 0);
  if (!status) logError(std::string(kStageSnapshotFileName) + ": " + status.error().message);
}

bool PlayScene::hasGameInPlay() const {
  if (!board_ || board_->model().isGameOver()) return false;
  Endgame layout;
  board_->model().getEndgamesFromBoard(layout);
  for (const auto& row : layout) {
    for (const auto& card : row) {
      if (card != kEmptySlot && !card.empty()) return true;
    }
  }
  return false;
}

}  // namespace vorlane
