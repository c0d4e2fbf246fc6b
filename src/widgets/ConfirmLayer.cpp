/*
 * Builds a confirmation panel from the bottom up and reports the answer. Creation stores the
 * delegate and context, then init stacks the button, message and title while a running height
 * grows, and sizes the panel from the result. Both click handlers share one answered flag, so
 * whichever comes first wins and later clicks do nothing.
 */
#include "widgets/ConfirmLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"
#include "widgets/PanelText.h"

namespace vorlane {

using namespace engine;

Ref<ConfirmLayer> ConfirmLayer::create(const std::string& title, const std::string& message,
                                       const std::string& okText, ConfirmLayerDelegate* delegate,
                                       Ref<RefCounted> context) {
  auto dialog = makeRef<ConfirmLayer>();
  // Kept as a plain pointer, so the delegate must stay alive until the dialog has been answered or
  // is gone.
  dialog->delegate_ = delegate;
  dialog->context_ = std::move(context);
  if (!dialog->init(title, message, okText)) return nullptr;
  return dialog;
}

bool ConfirmLayer::init(const std::string& title, const std::string& message, const std::string& okText) {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  const Size visible = contentSize();

  content_ = Node::create();
  content_->setAnchorPoint({0.5f, 0.5f});
  // Narrow screens shrink the whole dialog rather than cut its sides off.
  if (visible.width < kPanelDesignWidth) content_->setScale((visible.width - 60) / kPanelDesignWidth);
  addChild(content_);

  // The running top edge of what is stacked so far. With an OK button it starts at 175 + 3 = 178,
  // without one at 0.
  float height = 0;
  if (!okText.empty()) {
    okButton_ = TextButton::createButton({kPanelDesignWidth, kOkButtonHeight}, okText, kit::kOkButtonBackground,
                                         kit::kOkButtonText, 72, [this](Node*) { okClicked(); });
    okButton_->setPosition(kPanelDesignWidth / 2, kOkButtonHeight / 2);
    content_->addChild(okButton_, 1);
    auto separator = ColorLayer::create(kit::kSeparatorGrey, {kPanelDesignWidth, 3});
    separator->setPosition(0, kOkButtonHeight);
    content_->addChild(separator, 1);
    height = kOkButtonHeight + 3;
  }
  if (!message.empty()) message_ = stackPanelText(*content_, message, 60, kit::kSecondaryText, 80, height);
  if (!title.empty()) title_ = stackPanelText(*content_, title, 72, kit::kTitleText, 92, height);

  float panelHeight = height + 92;
  if (panelHeight < kMinPanelHeight) {
    // Short content is centred in the spare room: a height of 270 gives (550 - 270) / 2 = 140.
    // Only the labels move; the button and separator stay at the bottom edge.
    const float lift = (kMinPanelHeight - panelHeight) / 2;
    for (Label* label : {message_.get(), title_.get()})
      if (label) label->setPosition(label->position() + Point{0, lift});
    panelHeight = kMinPanelHeight;
  }

  auto panel = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("dlg-back.png"));
  if (panel) {
    panel_ = panel;
  } else {
    // Without its picture the panel is a plain white card, so the dialog still reads.
    panel_ = ColorLayer::create(kit::kWhite, {kPanelDesignWidth, panelHeight});
    // The card is placed by its centre like the picture, so the shared position below suits both.
    panel_->setIgnoresAnchorForPosition(false);
    panel_->setAnchorPoint({0.5f, 0.5f});
  }
  panel_->setContentSize({kPanelDesignWidth, panelHeight});
  panel_->setPosition(kPanelDesignWidth / 2, panelHeight / 2);
  content_->addChild(panel_, 0);

  content_->setContentSize({kPanelDesignWidth, panelHeight});
  content_->setPosition(visible.width / 2, visible.height / 2);

  closeButton_ = ImageButton::createButton({kCloseButtonSide, kCloseButtonSide}, "dlg-close.png",
                                           "dlg-close-press.png", [this] { closeClicked(); });
  // The content's origin is the panel's lower left corner, so the centre lands at -200 - 65 =
  // -265, below the panel.
  closeButton_->setPosition(kPanelDesignWidth / 2, -kCloseButtonGap - kCloseButtonSide / 2);
  content_->addChild(closeButton_, 1);
  return true;
}

void ConfirmLayer::okClicked() {
  if (answered_) return;
  answered_ = true;
  // The delegate may take the dialog off its page during the call; this reference keeps it alive
  // until close() has run.
  Ref<ConfirmLayer> keep(this);
  if (delegate_) delegate_->didDialogOKClicked(context_.get());
  close();
}

void ConfirmLayer::closeClicked() {
  if (answered_) return;
  answered_ = true;
  Ref<ConfirmLayer> keep(this);
  // Here the dialog leaves the page before the delegate hears of it, the reverse of okClicked. The
  // reference above keeps delegate_ and context_ readable afterwards.
  close();
  if (delegate_) delegate_->didDialogExitClicked(context_.get());
}

}  // namespace vorlane
