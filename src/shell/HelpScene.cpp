/*
 * Builds the scrolling rules page: a fixed header over stacked texts and a sample table drawn with
 * real card nodes. initPage() loads the background, lays the page out and then subscribes to theme
 * and table-side changes. layoutPage() computes the shared sizes and the board geometry in util_,
 * which buildContent() and layoutBoardPicture() then read, so that order matters. A resize
 * discards header, content and cards and runs layoutPage() again, while theme changes update the
 * existing sprites in place. cleanup() ends the subscriptions.
 */
#include "shell/HelpScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "shell/ThemeChoice.h"
#include "table/TableSettings.h"
#include "widgets/ImageButton.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kSectionGap = 70;      // between a section's text and the next section's title
constexpr float kTitleGap = 15;        // between a title and its text
constexpr float kCaptionGap = 20;      // between the picture and the captions above it
constexpr float kBottomMargin = 60;    // below the last text, so it never sits on the window's edge
constexpr float kTitleFontSize = 80;
constexpr float kTextFontSize = 60;
constexpr float kCaptionFontSize = 60;

std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

}  // namespace

// The outer index is the column and the inner one the row, with later rows drawn on top. Each code
// is rank then suit: "TD" is split by buildContent() into rank 'T' and suit 'D'.
const std::vector<std::vector<const char*>>& HelpScene::sampleColumns() {
  static const std::vector<std::vector<const char*>> columns{
      {"TD", "AC"}, {"QH", "2C"}, {"4H", "QC"}, {"AS", "AD"},
      {"7H", "TC"}, {"7C", "QS"}, {"AH", "TH"}, {"2S", "7D"},
  };
  return columns;
}

Ref<Scene> HelpScene::createScene() {
  auto page = makeRef<HelpScene>();
  if (!page->initPage()) return nullptr;
  return makePageScene(page);
}

void HelpScene::show() {
  Engine* engine = Engine::current();
  // Pushes nothing if the help page is already the running one, so repeated requests don't stack
  // copies of it.
  if (engine == nullptr || findIn(engine->runningPage()) != nullptr) return;
  if (auto page = createScene()) engine->pages().push(page, PageTransition::slideInFromRight(kSlideSeconds));
}

HelpScene* HelpScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<HelpScene*>(scene)) return page;
  // Only direct children are searched; a page nested deeper is not found.
  for (const Ref<Node>& child : scene->children())
    if (auto* page = dynamic_cast<HelpScene*>(child.get())) return page;
  return nullptr;
}

bool HelpScene::initPage() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("help");
  loadBackground();
  layoutPage();

  // Subscribing comes last because the handlers use the sprites and captions that layoutPage()
  // creates. Each handler captures this and relies on cleanup() to remove it.
  NotificationCenter& centre = Engine::current()->notifications();
  centre.addObserver(this, kNotificationBoardChanged, [this](const Notification&) { loadBackground(); });
  centre.addObserver(this, kNotificationCardChanged, [this](const Notification&) { reloadCardFaces(); });
  centre.addObserver(this, kSettingFreeCellIsRightChanged, [this](const Notification&) {
    // The geometry is reset first, since layoutBoardPicture() takes its rectangles from util_. The
    // nodes stay and only move.
    util_.resetBoard();
    layoutBoardPicture();
  });
  return true;
}

void HelpScene::layoutPage() {
  const Size visible = Engine::current()->visibleSize();
  // Header sizes are designed for a width of 1440 and only ever shrink: a width of 1080 gives
  // 0.75, and 1440 or more gives 1. The body's font sizes don't use this factor.
  scale_ = visible.width < 1440 ? visible.width / 1440 : 1.0f;
  contentWidth_ = std::min(visible.width, kContentWidthCap);
  util_.initWithBoardSize({contentWidth_ - kSideInset, kBoardHeight}, &settings_);
  buildHeader();
  buildContent();
}

void HelpScene::visibleSizeDidChange() {
  SceneBase2::visibleSizeDidChange();
  // Everything is made again for the new size, at the same distance from the top.
  const float fromTop =
      scroll_ ? scroll_->innerSize().height + scroll_->contentOffset().y - scroll_->contentSize().height : 0;
  // The builders add new nodes and overwrite these references, so the old header and scroll view
  // must be detached here or they would stay on the page.
  if (header_) header_->removeFromParent();
  if (scroll_) scroll_->removeFromParent();
  // The card nodes show the cards: they go before their models.
  cardNodes_.clear();
  cardPlaces_.clear();
  // buildContent() appends to these lists, and layoutBoardPicture() takes the first eight cell
  // sprites by index, so leftovers would be placed instead of the new ones.
  cellSprites_.clear();
  cards_.clear();
  layoutBackground();
  layoutPage();
  // Offset 0 shows the end of the content and negative values show what is higher up. With inner
  // height 3000, view height 1000 and offset -1500, fromTop is 500; if the new inner height is
  // 3400, the offset becomes 500 - 2400 = -1900. The clamp covers content that has become too
  // short for the old position.
  scroll_->setContentOffset({0, std::clamp(fromTop - (scroll_->innerSize().height - scroll_->contentSize().height),
                                           scroll_->minOffset().y, 0.0f)});
}

void HelpScene::cleanup() {
  if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
  SceneBase2::cleanup();
}

void HelpScene::loadBackground() {
  const std::string file = getImagePathWidthName(themeBackgroundImage());
  if (background_) {
    background_->setImage(file);
    return;
  }
  background_ = Sprite::create(file);
  // Without a picture the page still works, and background_ stays null, so the next board change
  // tries to create the sprite again.
  if (!background_) return;
  background_->setName("background");
  addChild(background_, -1);
  layoutBackground();
}

void HelpScene::layoutBackground() {
  if (!background_) return;
  const Size visible = Engine::current()->visibleSize();
  // Cover the page whatever the window's shape, as the play page does.
  const Size picture = background_->contentSize();
  if (picture.width > 0 && picture.height > 0) {
    // The larger ratio fills both directions and lets the other one overflow: a 1000x2000 picture
    // in a 1500x2000 window is scaled by 1.5 to 1500x3000. The size check above avoids dividing by
    // zero.
    background_->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
  }
  background_->setPosition(visible.width / 2, visible.height / 2);
}

void HelpScene::buildHeader() {
  const Size visible = Engine::current()->visibleSize();
  const float height = kHeaderHeight * scale_;
  auto bar = ColorLayer::create({0, 0, 0, 76}, {visible.width, height});
  bar->setName("header");
  bar->setPosition(0, visible.height - height);
  addChild(bar, 4);
  header_ = bar;

  auto back = ImageButton::createButton({250, kHeaderHeight}, "goback-white.png", "goback-white.png",
                                        [this] { goback(this, TouchPhase::Ended); });
  if (back) {
    back->setName("back");
    back->setScale(scale_);
    // Half of the button's 250 width plus a margin of 60, both scaled, gives its centre.
    back->setPosition((60 + 125) * scale_, height / 2);
    bar->addChild(back, 1);
  }
  auto title = Label::create(localized("MENU_TITLE_GAME_RULE"), 72 * scale_, kText);
  title->setBold(true);
  title->setName("title");
  title->setPosition(visible.width / 2, height / 2);
  bar->addChild(title);
}

void HelpScene::buildContent() {
  const Size visible = Engine::current()->visibleSize();
  const float viewHeight = visible.height - kHeaderHeight * scale_;
  const float textWidth = contentWidth_ - kSideInset;
  scroll_ = ScrollView::create({visible.width, viewHeight});
  scroll_->setName("help-content");
  scroll_->setBounces(true);
  addChild(scroll_, 1);
  Node& content = scroll_->container();

  // The content is stacked from the bottom up, so the calls below run in reverse reading order and
  // each title follows its own text. If the first text is 300 high, it spans 60 to 360 and its
  // title starts at 375.
  float y = kBottomMargin;
  // A label whose bottom edge is at y, centred across the page; y moves to its top.
  const auto stack = [&](const char* key, float fontSize, bool bold, HAlign align, float gapBelow) {
    y += gapBelow;
    auto label = Label::create(localized(key), fontSize, kText);
    label->setName(key);
    label->setBold(bold);
    label->setAlignment(align);
    label->setBoxSize({textWidth, 0});
    // The height is read only after font weight and box width are set, because y must advance by
    // the label's final height.
    const float h = label->contentSize().height;
    label->setPosition(visible.width / 2, y + h / 2);
    content.addChild(label);
    y += h;
    return label;
  };
  stack("HELP_SCORE", kTextFontSize, false, HAlign::Left, 0);
  stack("HELP_TITLE_SCORE", kTitleFontSize, true, HAlign::Centre, kTitleGap);
  stack("HELP_MOVE", kTextFontSize, false, HAlign::Left, kSectionGap);
  stack("HELP_TITLE_MOVE", kTitleFontSize, true, HAlign::Centre, kTitleGap);
  stack("HELP_RULE_TEXT", kTextFontSize, false, HAlign::Left, kSectionGap);
  stack("HELP_TITLE_RULE", kTitleFontSize, true, HAlign::Centre, kTitleGap);
  stack("HELP_TARGET", kTextFontSize, false, HAlign::Left, kSectionGap);
  stack("HELP_TITLE_GOAL", kTitleFontSize, true, HAlign::Centre, kTitleGap);
  stack("HELP_COLUMN_TEXT", kCaptionFontSize, true, HAlign::Centre, kSectionGap);

  boardPicture_ = Layer::create();
  boardPicture_->setName("help-board");
  // The width equals the one given to util_ in layoutPage(), so rectangles from util_ can be used
  // directly as positions inside this layer.
  boardPicture_->setContentSize({textWidth, kBoardHeight});
  boardPicture_->setPosition((visible.width - textWidth) / 2, y);
  content.addChild(boardPicture_);
  y += kBoardHeight + kCaptionGap;

  // The order is relied on: layoutBoardPicture() takes indexes 0 to 3 as free cells and 4 to 7 as
  // stack cells.
  for (const char* name : {"card/freecell.png", "card/freecell.png", "card/freecell.png", "card/freecell.png",
                           "card/stack_h.png", "card/stack_c.png", "card/stack_d.png", "card/stack_s.png"}) {
    Ref<Sprite> sprite = Sprite::create(getImagePathWidthName(name));
    // An empty sprite holds the place of a picture that fails to load, so the indexes after it
    // don't shift.
    if (!sprite) sprite = makeRef<Sprite>(SpriteFrame{});
    boardPicture_->addChild(sprite, 0);
    cellSprites_.push_back(sprite);
  }
  const auto& columns = sampleColumns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (std::size_t row = 0; row < columns[c].size(); ++row) {
      const std::string code = columns[c][row];
      auto card = Card::cardWithSuitRank(BoardUtil::transformSuitFromEngineChar(code[1]),
                                         BoardUtil::transformRankFromEngineChar(code[0]));
      if (!card) continue;
      auto node = CardNode::cardWithSuitRank(*card, util_, getImagePathWidthName, themeCardType());
      if (!node) continue;
      boardPicture_->addChild(node, 1 + static_cast<int>(row));
      // The three lists grow together, only for cards that got a node, so one index fits all of
      // them. cards_ keeps the model alive for its node.
      cards_.push_back(std::move(card));
      cardNodes_.push_back(node);
      cardPlaces_.emplace_back(static_cast<int>(c), static_cast<int>(row));
    }
  }

  // The two captions stand side by side on one line, each over its half of the picture.
  const auto caption = [&](const char* key) {
    auto label = Label::create(localized(key), kCaptionFontSize, kText);
    label->setName(key);
    label->setBold(true);
    label->setAnchorPoint({0.5f, 0});
    // Only y is final here; layoutBoardPicture() sets x, because the captions swap sides with the
    // cells.
    label->setPosition(0, y);
    content.addChild(label);
    return label;
  };
  freeCellCaption_ = caption("HELP_FREECELL_TEXT");
  stackCaption_ = caption("HELP_STACK_TEXT");
  y += std::max(freeCellCaption_->contentSize().height, stackCaption_->contentSize().height) + kCaptionGap;

  // This has to wait until the cells, cards and both captions exist, as it uses them without null
  // checks.
  layoutBoardPicture();
  // The inner height never drops below the view's, so view height minus inner height stays at or
  // below 0, the upper limit used when scroll offsets are clamped.
  scroll_->setInnerSize({visible.width, std::max(viewHeight, y)});
}

void HelpScene::layoutBoardPicture() {
  const float cardWidth = util_.cardWidth();
  const auto place = [cardWidth](Sprite& sprite, const TableRect& rect) {
    const Size size = sprite.contentSize();
    // Scaling follows the width alone, keeping the picture's proportions; an empty placeholder has
    // width 0 and is left unscaled.
    if (size.width > 0) sprite.setScale(cardWidth / size.width);
    sprite.setPosition(rect.x + rect.width / 2, rect.y + rect.height / 2);
  };
  for (int k = 0; k < 4; ++k) {
    place(*cellSprites_[k], util_.getFreeCellRect(k));
    place(*cellSprites_[4 + k], util_.getStackCellRect(k));
  }
  for (std::size_t i = 0; i < cardNodes_.size(); ++i) {
    cardNodes_[i]->resize();
    cardNodes_[i]->setShowRect(util_.getColumnRect(cardPlaces_[i].first, cardPlaces_[i].second));
    cardNodes_[i]->normalizeToShowRect();
  }
  const float left = (Engine::current()->visibleSize().width - contentWidth_) / 2;
  const bool freeCellsRight = util_.freeCellIsRight();
  // The captions sit at the quarter points of the centred content. With a 2000-wide window and
  // contentWidth_ at 1200, left is 400 and the centres are 700 and 1300.
  freeCellCaption_->setPosition(left + contentWidth_ * (freeCellsRight ? 0.75f : 0.25f),
                                freeCellCaption_->position().y);
  stackCaption_->setPosition(left + contentWidth_ * (freeCellsRight ? 0.25f : 0.75f), stackCaption_->position().y);
}

void HelpScene::reloadCardFaces() {
  const int type = themeCardType();
  for (const Ref<CardNode>& node : cardNodes_) node->updateCardSprite(type);
}

void HelpScene::onKeyReleased(int keyCode) {
  // The arrows scroll only while no dialog is open; otherwise they go to the base class like other
  // keys. Down raises the offset towards 0, the end of the text, and the clamp stops it at both
  // ends.
  if (openDialog() == nullptr && scroll_ && (keyCode == keys::kUp || keyCode == keys::kDown)) {
    const float step = keyCode == keys::kDown ? engine::kWheelNotch : -engine::kWheelNotch;
    const Point offset = scroll_->contentOffset();
    scroll_->setContentOffset({0, std::clamp(offset.y + step, scroll_->minOffset().y, 0.0f)});
    return;
  }
  SceneBase2::onKeyReleased(keyCode);
}

}  // namespace vorlane
