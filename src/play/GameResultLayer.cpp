/*
 * Builds the win dialog and routes its buttons. The content hangs in a fixed-size box that is
 * scaled as one piece, so positions are worked out in design pixels, from the panel's edges
 * downwards: title, then points, then play again, then next. The order in init matters, since
 * later parts are placed from the measured size of earlier ones. The answered_ flag is shared by
 * the button actions, so the delegate hears of one choice at most.
 */
#include "play/GameResultLayer.h"

#include "engine/core/Engine.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr Size kButtonFallback{640, 150};
constexpr float kButtonFontSize = 72;

// A won saved game shares the title of normal play.
const char* titleKey(GameType type) { return type == GameTypeFight ? "GAME_RESULT_FIGHT_WIN" : "GAME_RESULT_WIN"; }

}  // namespace

Ref<GameResultLayer> GameResultLayer::create(GameType type, const std::string& text, ResultDialogDelegate* delegate,
                                             bool hasNext) {
  auto dialog = makeRef<GameResultLayer>();
  dialog->type_ = type;
  dialog->delegate_ = delegate;
  dialog->hasNext_ = hasNext;
  // The type and hasNext must be set before init, which reads them to choose the title, the layout
  // and the buttons.
  if (!dialog->init(text)) return nullptr;
  return dialog;
}

std::string GameResultLayer::localized(const std::string& key) const {
  const std::string text = LocalizableUtil::getInstance()->getStringForKey(key);
  // A missing translation shows its key, so a label is never blank for that reason.
  return text.empty() ? key : text;
}

bool GameResultLayer::init(const std::string& text) {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  setName("result");
  const Size visible = contentSize();

  // The whole dialog is drawn for a 1440 wide screen; narrower ones shrink it.
  box_ = Node::create();
  box_->setName("resultbox");
  box_->setContentSize({kBoxWidth, kBoxHeight});
  box_->setAnchorPoint({0.5f, 0.5f});
  // A 1080 wide screen gives a scale of 0.75; wider screens than the box leave it at full size.
  // The centred anchor makes it shrink towards the middle.
  if (visible.width <= kBoxWidth) box_->setScale(visible.width / kBoxWidth);
  box_->setPosition(visible.width / 2, visible.height / 2);
  addChild(box_);
  buildPanel();

  const float centreX = kBoxWidth / 2;
  // With the box 2560 and the panel 1350 high, the panel's top lies at 1280 + 675 = 1955 and its
  // bottom at 605.
  const float panelTop = kBoxHeight / 2 + kPanelHeight / 2;
  const float panelBottom = kBoxHeight / 2 - kPanelHeight / 2;
  const float lower = hasNext_ ? 0 : kLowerWithoutNext;

  cup_ = Sprite::create(getImagePathWidthName("win_cup.png"));
  if (cup_) {
    cup_->setName("cup");
    // Half the height is added because the position is the picture's centre: the cup's bottom edge
    // stays at 1955 - 483 = 1472 whatever its height.
    cup_->setPosition(centreX, panelTop - kCupBottomBelowPanelTop + cup_->contentSize().height / 2);
    box_->addChild(cup_, 1);
  }

  title_ = Label::create(localized(titleKey(type_)), 110, kTitleColour);
  title_->setName("title");
  title_->setBold(true);
  title_->setAlignment(HAlign::Centre);
  // The title's top is at 1378 with a next button and at 1298 without one. What follows is
  // measured from the title and so moves down with it.
  const float titleTop = panelTop - kTitleTopBelowPanelTop - lower;
  const float titleBottom = titleTop - title_->contentSize().height;
  title_->setPosition(centreX, (titleTop + titleBottom) / 2);
  box_->addChild(title_, 1);

  if (!text.empty()) {
    score_ = Label::create(text, 100, kScoreColour);
    score_->setName("score");
    score_->setAlignment(HAlign::Centre);
    const Size size = score_->contentSize();
    const float top = titleBottom - kScoreGapBelowTitle;
    score_->setPosition(centreX, top - size.height / 2);
    box_->addChild(score_, 1);
    if (type_ == GameTypeNormal) {
      caption_ = Label::create(localized("GAME_RESULT_SCORE_TEXT"), 45, kScoreColour);
      caption_->setName("scorecaption");
      caption_->setAnchorPoint({0, 0});
      // Anchored at its lower left corner, the caption starts just right of the points and shares
      // their bottom edge.
      caption_->setPosition(centreX + size.width / 2 + kCaptionGap, top - size.height);
      box_->addChild(caption_, 1);
    }
  }

  // Measured from the title and not from the points, so the button stays put whether or not there
  // are points to show.
  playAgainButton_ = addTextButton("frame_btn_back1.png", "GAME_RESULT_PLAY_AGAIN_TITLE", kPlayAgainColour,
                                   titleBottom - kPlayAgainGapBelowTitle, [this] { playAgain(); });
  playAgainButton_->setName("playagain");
  if (hasNext_) {
    // Taken from the finished button, because its height comes from its picture.
    const float playAgainBottom = playAgainButton_->boundingBox().minY();
    nextButton_ = addTextButton("win_next_btn.png", "GAME_RESULT_NEXT_GAME", kit::kWhite,
                                playAgainBottom - kNextGapBelowPlayAgain, [this] { nextOne(); });
    nextButton_->setName("next");
  }

  closeButton_ = ImageButton::createButton({kCloseButtonSide, kCloseButtonSide}, "dlg-close.png",
                                           "dlg-close-press.png", [this] { hideDialog(); });
  closeButton_->setName("close");
  // The centre lies at 605 - 170 - 65 = 370, outside the panel but still inside the box, so it
  // scales with the rest.
  closeButton_->setPosition(centreX, panelBottom - kCloseGapBelowPanel - kCloseButtonSide / 2);
  box_->addChild(closeButton_, 1);
  return true;
}

// May be called again to replace the text; an empty text leaves an earlier summary as it is. It
// needs a dialog that create() has built, since it reads the title's place.
void GameResultLayer::showSummary(const std::string& text) {
  if (text.empty()) return;
  if (!summary_) {
    summary_ = Label::create(text, 46, {120, 120, 120, 255});
    summary_->setName("summary");
    summary_->setAlignment(HAlign::Centre);
    box_->addChild(summary_, 1);
  } else {
    summary_->setText(text);
  }
  // Under the points when there are some, else where they would be: always above play again.
  const float half = summary_->contentSize().height / 2;
  const float titleBottom = title_->position().y - title_->contentSize().height / 2;
  const float top = score_ ? score_->position().y - score_->contentSize().height / 2 - kSummaryGap
                           : titleBottom - kScoreGapBelowTitle;
  // Placed anew on each call, because a new text may have another height and the top edge has to
  // stay fixed.
  summary_->setPosition(kBoxWidth / 2, top - half);
}

void GameResultLayer::buildPanel() {
  // The picture's stretchable centre is one pixel, so its rounded corners keep their size.
  auto picture = NineSliceSprite::create(getImagePathWidthName("win_dlg_back.png"), Rect{102, 125, 1, 1});
  if (picture) {
    panel_ = picture;
  } else {
    // Without its picture the panel is a plain white card, so the dialog still reads.
    panel_ = ColorLayer::create(kit::kWhite, {kPanelWidth, kPanelHeight});
    // Lets the card be positioned by its centre, as the picture is, so the shared lines below suit
    // both.
    panel_->setIgnoresAnchorForPosition(false);
    panel_->setAnchorPoint({0.5f, 0.5f});
  }
  panel_->setName("panel");
  panel_->setContentSize({kPanelWidth, kPanelHeight});
  panel_->setPosition(kBoxWidth / 2, kBoxHeight / 2);
  box_->addChild(panel_, 0);
}

Ref<ImageButton> GameResultLayer::addTextButton(const std::string& picture, const std::string& key, Color colour,
                                                float top, Selector selector) {
  // The button takes the size of its picture, which carries the button's shape.
  const Ref<Sprite> face = Sprite::create(getImagePathWidthName(picture));
  const Size size = face ? face->contentSize() : kButtonFallback;
  auto button = ImageButton::createButton(size, picture, picture, std::move(selector));
  auto label = Label::create(localized(key), kButtonFontSize, colour);
  label->setAlignment(HAlign::Centre);
  label->setPosition(size.width / 2, size.height / 2);
  button->addChild(label, 1);
  button->setPosition(kBoxWidth / 2, top - size.height / 2);
  box_->addChild(button, 1);
  return button;
}

void GameResultLayer::playAgain() {
  if (answered_) return;
  // Set before the delegate is called, so a second tap or a call made from within the delegate
  // does nothing.
  answered_ = true;
  // The delegate may drop the last other reference to this dialog, and close() still has to run
  // afterwards.
  Ref<GameResultLayer> keep(this);
  if (delegate_) delegate_->resultDlgRestartGame();
  close();
}

void GameResultLayer::nextOne() {
  // This method is public, so it checks hasNext_ itself and does not rely on the button being
  // absent.
  if (answered_ || !hasNext_) return;
  answered_ = true;
  Ref<GameResultLayer> keep(this);
  if (delegate_) delegate_->resultDlgGotoNextGame();
  close();
}

void GameResultLayer::hideDialog() {
  // Marks the dialog as answered, so a tap on play again or next that arrives after closing never
  // reaches the delegate.
  answered_ = true;
  close();
}

}  // namespace vorlane
