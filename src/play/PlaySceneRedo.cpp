// Redo: the undone moves made again, from a long press on undo or the redo keys.

#include "play/PlayScene.h"

namespace vorlane {

bool PlayScene::redoMove() {
  if (!board_ || feature_ == FeatureBrowse) return false;
  return board_->model().redo();
}

void PlayScene::toolbarLayerRedo() { redoMove(); }

}  // namespace vorlane
