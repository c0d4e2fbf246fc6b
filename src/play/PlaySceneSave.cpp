// Saving the game on the table under a name, from the save dialog.

#include "play/PlayScene.h"

#include "engine/core/Log.h"
#include "play/SaveDataLayer.h"
#include "play/SnapshotFiles.h"
#include "widgets/InforNotifyLayer.h"

namespace vorlane {

using namespace engine;

bool PlayScene::gameFileExistWithName(const std::string& name) { return vorlane::gameFileExistWithName(name); }

bool PlayScene::startSaveGameWithName(const std::string& name) {
  if (!board_) return false;
  const SnapshotStatus status = saveGameWithName(name, board_->model(), playFields());
  if (!status) logError("saving \"" + name + "\": " + status.error().message);
  const std::string notice = localized(status ? "Done" : "Fail");
  // The dialog closes after a save but stays open after a failure, covering the page's notices:
  // then it tells the player itself.
  auto* dialog = dynamic_cast<SaveDataLayer*>(openDialog());
  if (!status && dialog) {
    dialog->showAlertWithText(notice);
  } else {
    requestShowNotifyDlgWithText(notice);
  }
  return static_cast<bool>(status);
}

}  // namespace vorlane
