/*
 * Builds a menu from a list of items, lays it out as a sheet or a list, and brings its different
 * endings together. Creation filters the items, sets up a full-page touch area behind the panel
 * and makes one row for each item, so a row's index is also its item's index. Popups and
 * drop-downs go from a tap straight to finish(), while a sheet remembers the choice, slides down
 * and reaches finish() through boardDownFinish(). The state moves from Open, through Hiding for a
 * sliding sheet, to Done, and the handlers check it so that a late or repeated event does nothing.
 */
#include "play/MenuLayer.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "widgets/ButtonTouch.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kPressedRowImage = "menu-item-press-1.png";

// One row's touch area: a picture stretched over the row that shows when it is pressed, and
// the item's text. Its content rectangle is the hit area.
class MenuRow : public Node {
 public:
  const char* kind() const override { return "MenuRow"; }
  std::string text() const override { return label ? label->text() : std::string(); }

  // The scale is worked out again after each change of frame, because the normal and pressed
  // pictures may differ in size. A 10 by 10 picture on a row of 1440 by 170 gets scales of 144 and
  // 17. A picture with no size is left unscaled, which avoids dividing by zero.
  void stretch(const SpriteFrame& frame) {
    if (!face || !frame) return;
    face->setFrame(frame);
    const Size own = face->contentSize();
    if (own.width > 0 && own.height > 0)
      face->setScale(contentSize().width / own.width, contentSize().height / own.height);
  }
  // Without a pressed picture the normal one stays, so the row does not go blank under a finger.
  void showPressed(bool pressed) { stretch(pressed && pressedFrame ? pressedFrame : normalFrame); }

  // Stays null when the normal picture cannot be loaded; the row then shows only its text but
  // still takes touches.
  Ref<Sprite> face;
  Ref<Label> label;
  SpriteFrame normalFrame, pressedFrame;
};

// A picture stretched over a rectangle of the page, for full-screen touch areas; a bare node
// of that size when the picture is missing.
Ref<Node> stretchedArea(const std::string& image, Size size) {
  Ref<Node> area;
  if (auto sprite = Sprite::create(getImagePathWidthName(image))) {
    const Size own = sprite->contentSize();
    if (own.width > 0 && own.height > 0) sprite->setScale(size.width / own.width, size.height / own.height);
    sprite->setPosition(size.width / 2, size.height / 2);
    area = sprite;
  } else {
    area = Node::create();
    area->setContentSize(size);
  }
  return area;
}

Ref<Node> separator(float width) { return ColorLayer::create(kit::kSeparatorGrey, {width, MenuLayer::kSeparatorHeight}); }

}  // namespace

Ref<MenuLayer> MenuLayer::create(std::vector<Ref<SdMenuItem>> items, MenuLayerDelegate* delegate, MenuType type,
                                 Point anchor, float sheetWidth) {
  if (type != MenuPopup && type != MenuSheet && type != MenuDropDown) {
    logError("menu: unknown menu type " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  // Null entries must go before the layout reads titles, and a list of nothing but nulls then
  // counts as empty. The sheet's height relies on there being at least one item.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (items.empty()) {
    logError("menu: no items to show");
    return nullptr;
  }
  auto menu = makeRef<MenuLayer>(std::move(items), delegate, type);
  // Has to be set before init(), which lays the sheet out with it.
  menu->sheetWidth_ = sheetWidth;
  if (!menu->init(anchor)) return nullptr;
  return menu;
}

MenuLayer::MenuLayer(std::vector<Ref<SdMenuItem>> items, MenuLayerDelegate* delegate, MenuType type)
    : items_(std::move(items)), delegate_(delegate), type_(type) {}

bool MenuLayer::init(Point anchor) {
  if (!DialogBase::init(kDimming)) return false;
  setTag(kDialogTag);
  const Size visible = contentSize();

  // Everything that is not a row lands here and dismisses the menu.
  Ref<Node> outside = stretchedArea("transparent.png", visible);
  outside->setName("menu.outside");
  auto listener = TouchListener::create();
  listener->swallowsTouches = true;
  listener->onBegan = [](const Touch&) { return true; };
  MenuLayer* self = this;  // the menu owns the area, which owns the listener
  listener->onEnded = [self](const Touch&) { self->backButtonClicked(); };
  outside->addTouchListener(listener);
  // The depths put the panel (1) and the arrow (2) in front of this area (0), whatever order they
  // are added in.
  addChild(outside, 0);

  if (type_ == MenuSheet) {
    layOutSheet();
  } else {
    layOutList(anchor);
  }
  panel_->setName("menu.panel");
  addChild(panel_, 1);
  return true;
}

// Must be called once for each item in index order: each call appends to rows_, and row() and
// menuItemClicked() use the same index for rows_ and items_.
Ref<Node> MenuLayer::makeRow(int index, Size size, float fontSize, const char* normalImage, Point textAt,
                             Point textAnchor) {
  const SdMenuItem& item = *items_[static_cast<std::size_t>(index)];
  auto row = makeRef<MenuRow>();
  // The size comes first, since showPressed() below stretches the picture to it.
  row->setContentSize(size);
  row->setName("menu.row." + std::to_string(index));
  row->normalFrame = loadImageFrame(getImagePathWidthName(normalImage));
  row->pressedFrame = loadImageFrame(getImagePathWidthName(kPressedRowImage));
  if (row->normalFrame) {
    row->face = Sprite::createWithFrame(row->normalFrame);
    row->face->setPosition(size.width / 2, size.height / 2);
    row->addChild(row->face, -1);
    row->showPressed(false);
  }
  row->label = Label::create(item.title, fontSize, item.isMoreApp == 1 ? kMoreAppText : kit::kTitleText);
  row->label->setAnchorPoint(textAnchor);
  row->label->setPosition(textAt);
  row->addChild(row->label);

  MenuRow* face = row.get();  // the row owns the listener that holds these pointers
  MenuLayer* self = this;
  installButtonTouch(*row, {[face](bool pressed) { face->showPressed(pressed); },
                            [self, index] {
                              // The click can take the menu off the page and drop its last other
                              // reference, so this one keeps the menu, and with it this handler,
                              // alive until the call returns.
                              Ref<MenuLayer> keep(self);
                              self->menuItemClicked(index);
                            }});
  rows_.push_back(row);
  return row;
}

void MenuLayer::layOutSheet() {
  Size visible = contentSize();
  // A landscape page's sheet is as wide as its table, in the middle.
  const float left = sheetWidth_ > 0 && sheetWidth_ < visible.width ? std::floor((visible.width - sheetWidth_) / 2) : 0;
  // On a page 2400 wide, a sheet of 1440 starts at 480. A sheet width of 0, or one not narrower
  // than the page, keeps the full width from the left edge.
  if (left > 0) visible.width = sheetWidth_;
  // Row heights follow their texts, so measure every text first.
  std::vector<float> heights;
  for (const auto& item : items_)
    heights.push_back(Label::create(item->title, kSheetFontSize)->contentSize().height + kSheetRowPadding);
  float height = 0;
  for (float h : heights) height += h;
  // Separators lie only between rows. Three texts 80 high give rows of 170 and a panel of 3 * 170
  // + 2 * 3 = 516.
  height += kSeparatorHeight * static_cast<float>(items_.size() - 1);
  panelHeight_ = height;

  panel_ = ColorLayer::create(kit::kWhite, {visible.width, height});
  // Rows are placed by their lower edge while top moves down from the panel's height. In a panel
  // of 516 with rows of 170 they land at 346, 173 and 0.
  float top = height;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const float h = heights[static_cast<std::size_t>(i)];
    Ref<Node> row = makeRow(i, {visible.width, h}, kSheetFontSize, "menu-item-normal-1.png",
                            {visible.width / 2, h / 2}, {0.5f, 0.5f});
    row->setPosition(0, top - h);
    panel_->addChild(row, 1);
    top -= h;
    if (i + 1 < static_cast<int>(items_.size())) {
      top -= kSeparatorHeight;
      Ref<Node> line = separator(visible.width);
      line->setPosition(0, top);
      panel_->addChild(line, 2);
    }
  }
  // Below the lower edge until show() brings it up.
  panel_->setPosition(left, -height);
}

void MenuLayer::layOutList(Point anchor) {
  const Size visible = contentSize();
  std::vector<float> heights;
  float widest = 0;
  for (const auto& item : items_) {
    const Size text = Label::create(item->title, kListFontSize)->contentSize();
    heights.push_back(text.height);
    widest = std::max(widest, text.width);
  }
  const float width =
      std::max(widest + kListWidthPadding, type_ == MenuPopup ? kPopupMinWidth : kDropDownMinWidth);
  float height = 2 * kListEndMargin;
  // Unlike the sheet, the last row also counts a separator, though none is drawn there. Two texts
  // 70 high give 60 + 2 * 173 = 406, with the last row at 33, which is the end margin plus 3.
  for (float h : heights) height += h + kListRowPadding + kSeparatorHeight;
  panelHeight_ = height;

  panel_ = Node::create();
  panel_->setContentSize({width, height});
  // The picture draws its card inside a margin of shadow; the card is what the rows measure from.
  float shadow = kBackShadow;
  Ref<Node> back = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("menu-back.png"));
  if (!back) {
    // The plain card has no shadow, so it takes exactly the panel's size. It is anchored at its
    // centre because both kinds of background are positioned by their middle below.
    shadow = 0;
    back = ColorLayer::create(kit::kWhite, {width, height});
    back->setIgnoresAnchorForPosition(false);
    back->setAnchorPoint({0.5f, 0.5f});
  }
  back->setContentSize({width + 2 * shadow, height + 2 * shadow});
  back->setPosition(width / 2, height / 2);
  panel_->addChild(back, 0);

  float top = height - kListEndMargin;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const float h = heights[static_cast<std::size_t>(i)] + kListRowPadding;
    Ref<Node> row = makeRow(i, {width, h}, kListFontSize, "transparent1.png", {kListTextInset, h / 2}, {0, 0.5f});
    row->setPosition(0, top - h);
    panel_->addChild(row, 1);
    top -= h + kSeparatorHeight;
    if (i + 1 < static_cast<int>(items_.size())) {
      Ref<Node> line = separator(width - 2 * kListEndMargin);
      line->setPosition(kListEndMargin, top);
      panel_->addChild(line, 2);
    }
  }

  if (type_ == MenuPopup) {
    panel_->setPosition(visible.width / 2 - width / 2, visible.height / 2 - height / 2);
    return;
  }
  // The arrow's top edge touches the anchor and the panel hangs from its lower edge: with the
  // anchor at 2000 and an arrow 20 high, the arrow's centre is at 1990 and the panel's top at
  // 1980. Without the picture the panel starts at the anchor itself.
  float panelTop = anchor.y;
  arrow_ = Sprite::create(getImagePathWidthName("menu-arrow.png"));
  if (arrow_) {
    const float arrowHeight = arrow_->contentSize().height;
    arrow_->setName("menu.arrow");
    arrow_->setPosition(anchor.x, anchor.y - arrowHeight / 2);
    addChild(arrow_, 2);
    panelTop -= arrowHeight;
  }
  // A drop-down near the left edge slides right rather than leave the screen.
  const float left = std::max(0.0f, anchor.x + kArrowOverhang - width);
  // For a panel 580 wide, an anchor at 1330 gives a left edge of 775; an anchor at 300 would give
  // -255 and is held at 0.
  panel_->setPosition(left, panelTop - height);
}

Node* MenuLayer::row(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(index)].get();
}

void MenuLayer::show() {
  if (type_ != MenuSheet || state_ != State::Open) return;
  panel_->stopAllActions();
  panel_->runAction(EaseOut::create(MoveTo::create(kSlideSeconds, {panel_->position().x, 0}), kSlideRate));
}

void MenuLayer::menuItemClicked(int index) {
  if (state_ != State::Open || index < 0 || index >= rowCount()) return;
  Ref<SdMenuItem> item = items_[static_cast<std::size_t>(index)];
  if (type_ == MenuSheet) {
    // Stored before the slide starts, because boardDownFinish() reads it to learn whether a row
    // was chosen or the menu dismissed.
    chosen_ = item;
    hideSelf();
    return;
  }
  finish(item.get(), nullptr, true);
}

void MenuLayer::backButtonClicked() {
  if (state_ != State::Open) return;
  if (type_ == MenuSheet) {
    hideSelf();
    return;
  }
  finish(nullptr, nullptr, true);
}

void MenuLayer::hideSelf() {
  if (state_ != State::Open) return;
  if (type_ != MenuSheet) {
    finish(nullptr, nullptr, true);
    return;
  }
  // Set before the slide, so further taps on rows or outside are ignored while the sheet moves.
  state_ = State::Hiding;
  if (mask()) mask()->setVisible(false);
  // Ends a slide up that may still be running; the way down then starts from wherever the panel
  // has got to.
  panel_->stopAllActions();
  MenuLayer* self = this;  // the panel's actions die with the menu
  panel_->runAction(Sequence::create({EaseIn::create(MoveTo::create(kSlideSeconds, {panel_->position().x, -panelHeight_}), kSlideRate),
                                      Delay::create(kAfterSlideSeconds),
                                      CallBack::create([self] { self->boardDownFinish(); })}));
}

void MenuLayer::boardDownFinish() {
  if (state_ == State::Done) return;
  Ref<SdMenuItem> item = chosen_;
  if (!item) {
    finish(nullptr, nullptr, true);
    return;
  }
  // The stage ladder opens a page of its own, which decides what follows the menu.
  const std::string ladder = LocalizableUtil::getInstance()->getStringForKey("NEW_GAME_MENU_LEVEL");
  // The ladder item is known only by its title, so that title must be the text of this same key.
  // Its action still runs; only the delegate's call is left out.
  const bool isLadder = !ladder.empty() && item->title == ladder;
  finish(item.get(), item.get(), !isLadder);
}

void MenuLayer::hideSelfImediately() {
  // Checks only for Done, so it can also cut short a slide down; an item already chosen is then
  // not run.
  if (state_ == State::Done) return;
  finish(nullptr, nullptr, true);
}

void MenuLayer::exitDialogByBackKey() {
  // Done keeps a slide still under way from running the chosen item or calling the delegate.
  state_ = State::Done;
  close();
}

// The item to run and the item to report are separate: a popup or drop-down runs its item but
// reports null, and a sheet passes the same item for both. State becomes Done first, so an action
// that calls back into the menu cannot finish it twice.
void MenuLayer::finish(SdMenuItem* item, SdMenuItem* told, bool tellDelegate) {
  state_ = State::Done;
  // Closing may release the menu, yet its members are still needed below.
  Ref<MenuLayer> keep(this);
  Ref<SdMenuItem> keepItem(item);
  // Off the page before anything runs, so a dialog or menu the item opens is the only one.
  panel_->stopAllActions();
  close();
  if (item && item->action) {
    // A copy, so the action's argument stays the same even if the action changes the item.
    const std::string payload = item->payload;
    item->action(payload);
  }
  // Called last, after the action, so a delegate that is given must still exist by then; null is
  // allowed.
  if (tellDelegate && delegate_) delegate_->didMenuHideFinished(told);
}

}  // namespace vorlane
