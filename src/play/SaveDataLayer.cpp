#include "play/SaveDataLayer.h"

#include "engine/core/Engine.h"
#include "play/SnapshotFiles.h"
#include "shell/LocalizableUtil.h"
#include "storage/Utility.h"

namespace vorlane {

using namespace engine;

namespace {
std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }
}  // namespace

Ref<SaveDataLayer> SaveDataLayer::create(const std::string& title, const std::string& message,
                                         const std::string& buttonText, SaveDataDelegate* delegate) {
  auto dialog = makeRef<SaveDataLayer>(delegate);
  if (!dialog->init(title, message, buttonText)) return nullptr;
  return dialog;
}

bool SaveDataLayer::init(const std::string& title, const std::string& message, const std::string& buttonText) {
  FieldDialog::Look look;
  look.title = title;
  look.note = message;
  look.buttonText = buttonText;
  look.noteFontSize = 60;
  look.noteGapBelowField = 80;
  look.setUpField = [](EditBox& field) {
    field.setName("savename");
    field.setMaxLength(kMaxNameLength);
    // A quick save needs no typing: the game's name and the time.
    field.setValue(localized("VORLANE") + Utility::getNowInterval());
  };
  if (!initFieldDialog(look)) return false;
  button_->setName("save");
  if (closeButton_) closeButton_->setName("saveclose");
  return true;
}

void SaveDataLayer::saveButtonClicked() {
  if (saved_) return;
  const std::string text = edit_->value();
  if (text.empty()) return;
  if (!delegate_) {
    close();
    return;
  }
  // The text becomes the file's name: one that could leave the saves folder or that the file
  // system cannot hold is refused here, with the text kept for correcting.
  if (!checkSavedGameName(text)) {
    showAlertWithText(localized("SAVE_DATA_BAD_NAME"));
    edit_->beginEditing();
    return;
  }
  if (delegate_->gameFileExistWithName(text)) {
    showAlertWithText(localized("SAVE_DATA_ALREADY_EXIST"));
    edit_->beginEditing();
    return;
  }
  Ref<SaveDataLayer> keep(this);
  if (!delegate_->startSaveGameWithName(text)) {
    // The delegate has said it failed; the player may try another name.
    edit_->beginEditing();
    return;
  }
  saved_ = true;
  close();
}

void SaveDataLayer::showAlertWithText(const std::string& text) {
  if (!notify_ || text.empty()) return;
  // Hung just below the panel, so a long notice covers at most the close button, never the
  // field or the button.
  const Point panelBottom = content_->toWorld({0, panel_->position().y});
  notify_->showText(text, panelBottom, false);
  const Size size = notify_->contentSize();
  notify_->setPosition(panelBottom.x - size.width / 2, panelBottom.y - kNoticeGap - size.height);
}

}  // namespace vorlane
