#include "play/SaveDataLayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "play/SnapshotFiles.h"
#include "shell/ImagePath.h"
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

Ref<Label> SaveDataLayer::addText(const std::string& text, float fontSize, Color colour, float gapBelow, float& top) {
  if (text.empty()) return nullptr;
  auto label = Label::create(text, fontSize, colour);
  label->setAlignment(HAlign::Centre);
  label->setWrapWidth(kTextWrapWidth);
  const float h = label->contentSize().height;
  label->setPosition(kPanelDesignWidth / 2, top + gapBelow + h / 2);
  panel_->addChild(label, 1);
  top += gapBelow + h;
  return label;
}

bool SaveDataLayer::init(const std::string& title, const std::string& message, const std::string& buttonText) {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  const Size visible = contentSize();

  notify_ = InforNotifyLayer::create();
  if (notify_) addChild(notify_, kNoticeDepth);

  // The content layer's origin is the screen's centre; narrow screens shrink it whole.
  content_ = Node::create();
  content_->setPosition(visible.width / 2, visible.height / 2);
  if (visible.width < kPanelDesignWidth) content_->setScale((visible.width - 60) / kPanelDesignWidth);
  addChild(content_);
  panel_ = Node::create();
  content_->addChild(panel_);

  button_ = TextButton::createButton({kPanelDesignWidth, kButtonHeight}, buttonText, kit::kOkButtonBackground,
                                     kit::kOkButtonText, 72, [this](Node*) { saveButtonClicked(); });
  if (!button_) return false;
  button_->setName("save");
  button_->setPosition(kPanelDesignWidth / 2, kButtonHeight / 2);
  panel_->addChild(button_, 1);
  auto separator = ColorLayer::create(kit::kSeparatorGrey, {kPanelDesignWidth, 3});
  separator->setPosition(0, kButtonHeight);
  panel_->addChild(separator, 1);

  const Point fieldCentre{kPanelDesignWidth / 2, kFieldBottom + kFieldSize.height / 2};
  if (auto field = Sprite::create(getImagePathWidthName("textfield_bg.png"))) {
    const Size own = field->contentSize();
    if (own.width > 0 && own.height > 0) field->setScale(kFieldSize.width / own.width, kFieldSize.height / own.height);
    field->setPosition(fieldCentre);
    panel_->addChild(field, 1);
  }
  edit_ = EditBox::create({kEditSize.width - 2 * kEditInset, kEditSize.height}, 60);
  edit_->setName("savename");
  edit_->setFontColor(kit::kSecondaryText);
  edit_->setPlaceholderColor(kit::kSecondaryText);
  edit_->setMaxLength(kMaxNameLength);
  edit_->setPosition(fieldCentre.x - kEditSize.width / 2 + kEditInset, fieldCentre.y - kEditSize.height / 2);
  edit_->setValue(localized("VORLANE") + Utility::getNowInterval());
  edit_->setDelegate(this);
  panel_->addChild(edit_, 2);

  float top = kFieldBottom + kFieldSize.height;
  addText(message, 60, kit::kSecondaryText, 80, top);
  addText(title, 72, kit::kTitleText, 92, top);
  const float panelHeight = std::trunc(top + 92);

  Ref<Node> back = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("dlg-back.png"));
  if (!back) {
    back = ColorLayer::create(kit::kWhite, {kPanelDesignWidth, panelHeight});
    back->setIgnoresAnchorForPosition(false);
    back->setAnchorPoint({0.5f, 0.5f});
  }
  back->setContentSize({kPanelDesignWidth, panelHeight});
  back->setPosition(kPanelDesignWidth / 2, panelHeight / 2);
  panel_->addChild(back, 0);
  panel_->setContentSize({kPanelDesignWidth, panelHeight});
  panel_->setPosition(-kPanelDesignWidth / 2, kPanelLift - panelHeight / 2);

  closeButton_ = ImageButton::createButton({kCloseButtonSide, kCloseButtonSide}, "dlg-close.png",
                                           "dlg-close-press.png", [this] { exitButtonClicked(); });
  if (closeButton_) {
    closeButton_->setName("saveclose");
    const float panelBottom = kPanelLift - std::trunc(panelHeight / 2);
    closeButton_->setPosition(0, panelBottom - kCloseButtonDrop);
    content_->addChild(closeButton_, 1);
  }
  return true;
}

void SaveDataLayer::onEnterTransitionFinished() {
  DialogBase::onEnterTransitionFinished();
  // Typing goes to the name at once; Backspace edits it instead of closing the dialog.
  edit_->beginEditing();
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
