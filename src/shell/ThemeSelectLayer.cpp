/*
 * Builds the theme dialog as a full-size close button with a panel of pictures above it, and
 * handles the choices made there. Each preview lies under an invisible button whose tag is its
 * index, and that index is also the stored value. A click stores the index, moves the marker and
 * schedules a notice a moment later; onExit sends a notice that is still waiting. The layout runs
 * from top to bottom, each row placed from the bottom edge of the one above.
 */
#include "shell/ThemeSelectLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "shell/ThemeChoice.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using namespace engine;

namespace {

// Distances are in panel units with y growing upwards, so a heading top of 981 lies 99 below the
// panel's top edge at 1080.
constexpr float kLeftMargin = 120;
constexpr float kHeadingTop = 981;
constexpr float kHeadingFontSize = 65;
constexpr float kPreviewGapBelowHeading = 20;
constexpr float kCardPreviewGap = 42;
constexpr float kBackgroundHeadingGap = 80;
constexpr float kBackgroundPreviewGap = 30;
constexpr float kPanelRaise = 150;
// The order matters: the index of a picture is the card style it stands for.
constexpr const char* kCardPreviewNames[] = {"card/h_13_1.png", "card/h_13.png"};

std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

// A heading whose left edge is at the panel's margin and whose top edge is at `top`.
Ref<Label> heading(const char* key, float top) {
  auto label = Label::create(localized(key), kHeadingFontSize, kit::kTitleText);
  label->setName(key);
  const Size size = label->contentSize();
  label->setPosition(size.width / 2 + kLeftMargin, top - size.height / 2);
  return label;
}

// Takes the position as the node's centre and ignores any scale.
float bottomOf(const Node& node) { return node.position().y - node.contentSize().height / 2; }

}  // namespace

Ref<ThemeSelectLayer> ThemeSelectLayer::create() {
  auto layer = makeRef<ThemeSelectLayer>();
  if (!layer->initLayer()) return nullptr;
  return layer;
}

Ref<ImageButton> ThemeSelectLayer::createTransparentBtnWith(Size size, int tag, SenderSelector handler) {
  Ref<ImageButton> button = ImageButton::createButton(size, "", "", {}, tag);
  if (!button) return nullptr;
  // The button is created first because its callback needs its address. The callback holds a plain
  // pointer, since a Ref kept inside the button's own callback would keep the button alive for
  // good.
  ImageButton* self = button.get();
  button->updateSelector([self, handler = std::move(handler)] {
    if (handler) handler(self);
  });
  return button;
}

// The result is not null even for a missing picture, and initLayer relies on that when it uses the
// previews and markers unchecked.
Ref<Sprite> ThemeSelectLayer::addPicture(const std::string& name, int zOrder) {
  Ref<Sprite> sprite = Sprite::create(getImagePathWidthName(name));
  // A missing picture keeps its place empty rather than failing the dialog.
  if (!sprite) sprite = makeRef<Sprite>(SpriteFrame{});
  panel_->addChild(sprite, zOrder);
  return sprite;
}

bool ThemeSelectLayer::initLayer() {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  // The table behind stays undimmed, so a new background or card style shows at once.
  if (mask()) mask()->removeFromParent();
  setIgnoresAnchorForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  const Size visible = Engine::current()->visibleSize();
  setContentSize(visible);
  setTag(kDialogTag);
  setName("theme-dialog");

  // Covers the whole visible area below the content layer; presses in the panel's inner area are
  // kept from it by the swallowing listener added further down.
  closeButton_ = ImageButton::createButton(visible, "", "", [this] { buttonClicked(); });
  if (!closeButton_) return false;
  closeButton_->setName("theme-close");
  closeButton_->setPosition(visible.width / 2, visible.height / 2);
  addChild(closeButton_, 0);

  contentLayer_ = Layer::create();
  contentLayer_->setContentSize(visible);
  contentLayer_->setIgnoresAnchorForPosition(false);
  contentLayer_->setAnchorPoint({0.5f, 0.5f});
  contentLayer_->setPosition(visible.width / 2, visible.height / 2);
  // Scales so that the 1200 wide inner area leaves 20 units free on either side: at a width of 800
  // the scale is 760 / 1200, about 0.63, and the inner area becomes 760 wide.
  if (visible.width < kDesignWidth) contentLayer_->setScale((visible.width - 40) / kDesignWidth);
  addChild(contentLayer_, 1);

  Ref<NineSliceSprite> panel = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("theme-back.png"));
  if (panel) {
    panel_ = panel;
  } else {
    auto plain = ColorLayer::create(kit::kWhite, kPanelSize);
    // Gives the plain layer a centred anchor, so the shared setPosition below centres it on the
    // given point.
    plain->setIgnoresAnchorForPosition(false);
    plain->setAnchorPoint({0.5f, 0.5f});
    panel_ = plain;
  }
  panel_->setName("theme-panel");
  panel_->setContentSize(kPanelSize);
  panel_->setPosition(visible.width / 2, visible.height / 2 + kPanelRaise);
  contentLayer_->addChild(panel_);

  auto inner = TouchListener::create();
  inner->swallowsTouches = true;
  inner->onBegan = [this](const Touch& touch) { return backTouchedBegan(touch); };
  panel_->addTouchListener(inner);

  // Read before the markers are placed, because the two update methods take their positions from
  // these fields.
  cardType_ = themeCardType();
  backgroundType_ = themeBackgroundType();

  cardLabel_ = heading("THEME_DIALOG_LABEL_CARD", kHeadingTop);
  panel_->addChild(cardLabel_, 1);
  for (int i = 0; i < 2; ++i) cardPreviews_.push_back(addPicture(kCardPreviewNames[i], 1));
  const float w0 = cardPreviews_[0]->contentSize().width, w1 = cardPreviews_[1]->contentSize().width;
  const float cardY = bottomOf(*cardLabel_) - kPreviewGapBelowHeading - cardPreviews_[0]->contentSize().height / 2;
  cardPreviews_[0]->setPosition(w0 / 2 + kLeftMargin, cardY);
  // With both cards 200 wide the centres are at 220 and 462: the first card ends at 320 and the
  // second starts at 362, which leaves the gap of 42.
  cardPreviews_[1]->setPosition(w0 + kLeftMargin + kCardPreviewGap + w1 / 2, cardY);
  for (int i = 0; i < 2; ++i) {
    cardPreviews_[i]->setName("card-preview" + std::to_string(i));
    auto button = createTransparentBtnWith(cardPreviews_[i]->contentSize(), i, [this](Node* sender) { cardClicked(sender); });
    button->setName("card-style" + std::to_string(i));
    button->setPosition(cardPreviews_[i]->position());
    // Pictures are at level 1, the marker at 2 and the buttons at 3, so the marker does not cover
    // a button.
    panel_->addChild(button, 3);
    cardButtons_.push_back(button);
  }
  cardMarker_ = addPicture("theme_select_card.png", 2);
  cardMarker_->setName("card-marker");
  updateCardSelect();

  // Measured from the second card preview, which therefore has to be in position by now.
  backgroundLabel_ = heading("THEME_DIALOG_LABEL_BACKGROUND", bottomOf(*cardPreviews_[1]) - kBackgroundHeadingGap);
  panel_->addChild(backgroundLabel_, 1);
  for (int i = 0; i < kThemeBackgroundCount; ++i) {
    Ref<Sprite> preview = addPicture(themeBackgroundPreviewImage(i), 1);
    const Size size = preview->contentSize();
    const float y = bottomOf(*backgroundLabel_) - kPreviewGapBelowHeading - size.height / 2;
    // For previews 180 wide the step is 210, so the third one (i = 2) is centred at 420 + 120 + 90
    // = 630.
    preview->setPosition(i * (size.width + kBackgroundPreviewGap) + kLeftMargin + size.width / 2, y);
    preview->setName("background-preview" + std::to_string(i));
    backgroundPreviews_.push_back(preview);
  }
  backgroundMarker_ = addPicture("theme_select_back.png", 2);
  backgroundMarker_->setName("background-marker");
  for (int i = 0; i < kThemeBackgroundCount; ++i) {
    auto button = createTransparentBtnWith(backgroundPreviews_[i]->contentSize(), i,
                                           [this](Node* sender) { backgroundClicked(sender); });
    button->setName("background" + std::to_string(i));
    button->setPosition(backgroundPreviews_[i]->position());
    panel_->addChild(button, 3);
    backgroundButtons_.push_back(button);
  }
  updateBackgroundSelect();

  panel_->setOpacity(0);
  panel_->runAction(FadeIn::create(kFadeSeconds));
  // Runs after the last addChild, so that every child of the panel gets a fade of its own.
  for (const Ref<Node>& child : panel_->children()) {
    child->setOpacity(1);
    child->runAction(FadeIn::create(kFadeSeconds));
  }
  return true;
}

void ThemeSelectLayer::showOn(Node& page) {
  const Size size = page.contentSize();
  // The layer's anchor is its middle, so half the page's size centres it.
  setPosition(size.width / 2, size.height / 2);
  DialogBase::showOn(page);
}

bool ThemeSelectLayer::backTouchedBegan(const Touch& touch) {
  if (!panel_ || !panel_->isVisibleInTree()) return false;
  // The touch is converted to panel units first, so the test holds at any scale of the content
  // layer. Returning true claims the touch.
  return kInnerArea.contains(panel_->toLocal(touch.location));
}

void ThemeSelectLayer::buttonClicked() { close(); }

void ThemeSelectLayer::onExit() {
  // Keeps the layer alive to the end of the method, even if a receiver of the notices drops
  // another reference to it.
  Ref<ThemeSelectLayer> keep(this);
  if (isScheduled("theme.card")) {
    // Cancelled before the notice is sent by hand, so the timer cannot send it a second time.
    unschedule("theme.card");
    notifyCardChanged(0);
  }
  if (isScheduled("theme.background")) {
    unschedule("theme.background");
    notifyBoardChanged(0);
  }
  DialogBase::onExit();
}

void ThemeSelectLayer::cardClicked(Node* sender) {
  if (sender == nullptr) return;
  const int g = sender->tag();
  // Clicking the current style again stores nothing and sends no notice.
  if (g < 0 || g >= kThemeCardStyleCount || g == cardType_) return;
  cardType_ = g;
  // Stored before the notice goes out, so a receiver that calls themeCardType reads the new style.
  FcUserDefault::saveInt(g, prefs::kThemeCardType.key, true);
  updateCardSelect();
  scheduleOnce("theme.card", [this](float dt) { notifyCardChanged(dt); }, kNotifyDelay);
}

void ThemeSelectLayer::backgroundClicked(Node* sender) {
  if (sender == nullptr) return;
  const int g = sender->tag();
  if (g < 0 || g >= kThemeBackgroundCount || g == backgroundType_) return;
  // Follows the same order as cardClicked: field, storage, marker, then the delayed notice under a
  // timer name of its own, so both kinds of choice can be waiting at once.
  backgroundType_ = g;
  FcUserDefault::saveInt(g, prefs::kThemeBackgroundType.key, true);
  updateBackgroundSelect();
  scheduleOnce("theme.background", [this](float dt) { notifyBoardChanged(dt); }, kNotifyDelay);
}

void ThemeSelectLayer::updateCardSelect() {
  if (!cardMarker_ || cardPreviews_.size() < 2) return;
  cardMarker_->setPosition(cardPreviews_[cardType_ != 0 ? 1 : 0]->position());
}

void ThemeSelectLayer::updateBackgroundSelect() {
  // The field is used as an index below, so it is checked against the previews that exist.
  if (!backgroundMarker_ || backgroundType_ < 0 || backgroundType_ >= static_cast<int>(backgroundPreviews_.size()))
    return;
  backgroundMarker_->setPosition(backgroundPreviews_[backgroundType_]->position());
}

// The notice is posted without the new value; a receiver has to look it up.
void ThemeSelectLayer::notifyCardChanged(float) { Engine::current()->notifications().post(kNotificationCardChanged); }

void ThemeSelectLayer::notifyBoardChanged(float) {
  Engine::current()->notifications().post(kNotificationBoardChanged);
}

}  // namespace vorlane
