/*
 * Builds the rating panel from the bottom up: buttons first, then the message, then the title, and
 * last the background, whose height depends on where the texts ended. Everything hangs on
 * content_, so scaling and centring that one node moves the whole dialog. The button handlers and
 * exitDialog share answered_, which makes a button tap after any of them do nothing.
 */
#include "play/ReqCommentLayer.h"

#include <cmath>

#include "engine/core/Sprite.h"
#include "host/HostBridge.h"
#include "play/RatingPromptSchedule.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr float kButtonWidth = ReqCommentLayer::kPanelWidth / 2;
}  // namespace

Ref<ReqCommentLayer> ReqCommentLayer::createLayer() {
  auto dialog = makeRef<ReqCommentLayer>();
  if (!dialog->init()) return nullptr;
  return dialog;
}

// Adds to content_, which must exist by then, and leaves placing to the caller, since only the
// wrapped label knows its height. An empty string adds nothing, and init then closes the gap.
Ref<Label> ReqCommentLayer::addText(const std::string& key, float fontSize, Color colour) {
  const std::string text = LocalizableUtil::getInstance()->getStringForKey(key);
  if (text.empty()) return nullptr;
  auto label = Label::create(text, fontSize, colour);
  label->setAlignment(HAlign::Centre);
  label->setWrapWidth(kTextWrapWidth);
  content_->addChild(label, 1);
  return label;
}

bool ReqCommentLayer::init() {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  setName("reqcomment");
  const Size visible = contentSize();

  content_ = Node::create();
  content_->setName("reqcommentcontent");
  content_->setAnchorPoint({0.5f, 0.5f});
  // A view 1000 wide gives 940 / 1150, a scale of about 0.82, leaving 30 free on either side.
  if (visible.width < kPanelWidth) content_->setScale((visible.width - 60) / kPanelWidth);
  addChild(content_);

  LocalizableUtil* strings = LocalizableUtil::getInstance();
  okButton_ = TextButton::createButton({kButtonWidth, kButtonHeight}, strings->getStringForKey("REQ_COMMENT_OK"),
                                       kOkColour, kit::kOkButtonText, 72, [this](Node*) { okButtonClicked(); });
  okButton_->setName("rate");
  okButton_->setPosition(kButtonWidth / 2, kButtonHeight / 2);
  content_->addChild(okButton_, 1);
  latterButton_ = TextButton::createButton({kButtonWidth, kButtonHeight}, strings->getStringForKey("REQ_COMMENT_CANCEL"),
                                           kCancelColour, kit::kOkButtonText, 72,
                                           [this](Node*) { latterButtonClicked(); });
  latterButton_->setName("later");
  latterButton_->setPosition(kButtonWidth + kButtonWidth / 2, kButtonHeight / 2);
  content_->addChild(latterButton_, 1);

  auto between = ColorLayer::create(kit::kSeparatorGrey, {3, kButtonHeight});
  between->setPosition(kButtonWidth, 0);
  content_->addChild(between, 2);
  auto above = ColorLayer::create(kit::kSeparatorGrey, {kPanelWidth, 3});
  above->setPosition(0, kButtonHeight);
  content_->addChild(above, 2);

  // The texts stack upwards from the buttons; the panel ends a margin above the last one.
  float top = kTextBase;
  message_ = addText("REQ_COMMENT_TEXT", 60, kit::kSecondaryText);
  if (message_) {
    const float height = message_->contentSize().height;
    // Placed by its centre: a message 140 high sits at 258 + 70 = 328 and moves top to 398.
    message_->setPosition(kPanelWidth / 2, kMessageBottom + height / 2);
    top = kMessageBottom + height;
  }
  title_ = addText("REQ_COMMENT_TITLE", 72, kit::kTitleText);
  if (title_) {
    // With top at 398 the title starts at floor(428.67) = 428; if it is 80 high, top becomes 508
    // and the panel 600 high.
    const float bottom = std::floor(top + kTitleGap);
    const float height = title_->contentSize().height;
    title_->setPosition(kPanelWidth / 2, bottom + height / 2);
    top = bottom + height;
  }
  const float panelHeight = std::floor(top + kPanelTopMargin);

  auto picture = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("dlg-back.png"));
  if (picture) {
    panel_ = picture;
  } else {
    panel_ = ColorLayer::create(kit::kWhite, {kPanelWidth, panelHeight});
    // Makes the plain layer sit by its centre, as the shared setPosition below expects of either
    // kind of panel.
    panel_->setIgnoresAnchorForPosition(false);
    panel_->setAnchorPoint({0.5f, 0.5f});
  }
  panel_->setName("panel");
  panel_->setContentSize({kPanelWidth, panelHeight});
  panel_->setPosition(kPanelWidth / 2, panelHeight / 2);
  // Added last but at order 0, so it stays behind the buttons and texts at 1 and the separators at
  // 2.
  content_->addChild(panel_, 0);

  content_->setContentSize({kPanelWidth, panelHeight});
  content_->setPosition(visible.width / 2, visible.height / 2);
  return true;
}

void ReqCommentLayer::okButtonClicked() {
  if (answered_) return;
  answered_ = true;
  // Holds the dialog until the handler returns, as close() may drop the last other reference. The
  // answer is saved before the rating page opens, so it does not depend on the player coming back.
  Ref<ReqCommentLayer> keep(this);
  FcUserDefault::save(prefs::kWakeUserComment, kRatingPromptNever);
  HostBridge::openRating();
  close();
}

void ReqCommentLayer::latterButtonClicked() {
  if (answered_) return;
  answered_ = true;
  Ref<ReqCommentLayer> keep(this);
  FcUserDefault::save(prefs::kWakeUserComment, kRatingPromptNever);
  close();
}

void ReqCommentLayer::exitDialog() {
  // Stops a button tap that arrives during closing from storing "-1".
  answered_ = true;
  close();
}

}  // namespace vorlane
