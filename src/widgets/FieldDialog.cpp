/*
 * Lays out a one-field dialog from a Look and starts editing once the dialog has entered. The
 * content node is centred on the screen and holds the close button and a panel node, whose own
 * origin is its lower left corner. Button, field, note and title are stacked upwards on the panel,
 * and the background is made last because its height depends on them. The button and the field's
 * return both end in saveButtonClicked.
 */
#include "widgets/FieldDialog.h"

#include <cmath>

#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"
#include "widgets/PanelText.h"

namespace vorlane {

using namespace engine;

bool FieldDialog::initFieldDialog(const Look& look) {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  const Size visible = contentSize();

  notify_ = InforNotifyLayer::create();
  if (notify_) addChild(notify_, kNoticeDepth);

  // The content layer's origin is the screen's centre; narrow screens shrink it whole.
  content_ = Node::create();
  content_->setPosition(visible.width / 2, visible.height / 2);
  // The scaled width is the screen's less 60, which leaves 30 on either side.
  if (visible.width < kPanelDesignWidth) content_->setScale((visible.width - 60) / kPanelDesignWidth);
  addChild(content_);
  panel_ = Node::create();
  content_->addChild(panel_);

  button_ = TextButton::createButton({kPanelDesignWidth, kButtonHeight}, look.buttonText, kit::kOkButtonBackground,
                                     kit::kOkButtonText, 72, [this](Node*) { saveButtonClicked(); });
  if (!button_) return false;
  button_->setPosition(kPanelDesignWidth / 2, kButtonHeight / 2);
  panel_->addChild(button_, 1);
  auto separator = ColorLayer::create(kit::kSeparatorGrey, {kPanelDesignWidth, 3});
  separator->setPosition(0, kButtonHeight);
  panel_->addChild(separator, 1);

  const Point fieldCentre{kPanelDesignWidth / 2, kFieldBottom + kFieldSize.height / 2};
  if (auto field = Sprite::create(getImagePathWidthName("textfield_bg.png"))) {
    const Size own = field->contentSize();
    // Stretches the picture to the field size on each axis; the check avoids dividing by zero for
    // an empty picture.
    if (own.width > 0 && own.height > 0) field->setScale(kFieldSize.width / own.width, kFieldSize.height / own.height);
    field->setPosition(fieldCentre);
    panel_->addChild(field, 1);
  }
  edit_ = EditBox::create({kEditSize.width - 2 * kEditInset, kEditSize.height}, 60);
  edit_->setFontColor(kit::kSecondaryText);
  edit_->setPlaceholderColor(kit::kSecondaryText);
  // The edit box is placed by its lower left corner. With the field centre at 258 + 65 = 323, y is
  // 323 - 45 = 278, which leaves 20 above and below the 90 high box in the 130 high field.
  edit_->setPosition(fieldCentre.x - kEditSize.width / 2 + kEditInset, fieldCentre.y - kEditSize.height / 2);
  if (look.setUpField) look.setUpField(*edit_);
  // Attached after setUpField, so filling in the first value cannot call back into this dialog.
  edit_->setDelegate(this);
  panel_->addChild(edit_, 2);

  // Stacking goes on from the field's upper edge, 258 + 130 = 388.
  float top = kFieldBottom + kFieldSize.height;
  note_ = stackPanelText(*panel_, look.note, look.noteFontSize, kit::kSecondaryText, look.noteGapBelowField, top);
  title_ = stackPanelText(*panel_, look.title, 72, kit::kTitleText, 92, top);
  const float panelHeight = std::trunc(top + 92);

  Ref<Node> back = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("dlg-back.png"));
  if (!back) {
    // Without its picture the panel is a plain white card, so the dialog still reads.
    back = ColorLayer::create(kit::kWhite, {kPanelDesignWidth, panelHeight});
    back->setIgnoresAnchorForPosition(false);
    back->setAnchorPoint({0.5f, 0.5f});
  }
  back->setContentSize({kPanelDesignWidth, panelHeight});
  back->setPosition(kPanelDesignWidth / 2, panelHeight / 2);
  panel_->addChild(back, 0);
  panel_->setContentSize({kPanelDesignWidth, panelHeight});
  // Puts the panel's middle 250 above the screen's centre: a height of 800 spans -150 to 650.
  panel_->setPosition(-kPanelDesignWidth / 2, kPanelLift - panelHeight / 2);

  closeButton_ = ImageButton::createButton({kCloseButtonSide, kCloseButtonSide}, "dlg-close.png",
                                           "dlg-close-press.png", [this] { exitButtonClicked(); });
  if (closeButton_) {
    // The same lower edge, in the content's coordinates: for a height of 800 it is -150, and the
    // button's centre is at -480.
    const float panelBottom = kPanelLift - std::trunc(panelHeight / 2);
    closeButton_->setPosition(0, panelBottom - kCloseButtonDrop);
    content_->addChild(closeButton_, 1);
  }
  return true;
}

void FieldDialog::onEnterTransitionFinished() {
  DialogBase::onEnterTransitionFinished();
  // Needs the field that a successful initFieldDialog creates.
  edit_->beginEditing();
}

}  // namespace vorlane
