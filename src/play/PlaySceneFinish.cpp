// Finishing a decided game: once every card left can go home without a choice, a button under
// the status bar sends them all (or, by the setting, they go at once), with the usual flight.

#include "play/PlayScene.h"

#include "widgets/TextButton.h"

namespace vorlane {

void PlayScene::offerFinish(bool show) {
  if (!finishButton_) return;
  finishButton_->setVisible(show);
  if (show && backButton_) backButton_->setVisible(false);
}

}  // namespace vorlane
