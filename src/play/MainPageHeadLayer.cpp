/*
 * Builds the strip of buttons at the head of a page and turns presses into delegate calls.
 * createHead checks the type, and init sizes the strip and puts everything into box_, which has a
 * fixed height and is scaled down as a whole when the strip is narrow. The type picks the left
 * button and the right ones: four for normal, three for close, none for goback. Without a delegate
 * the buttons appear but do nothing.
 */
#include "play/MainPageHeadLayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "widgets/ImageButton.h"
#include "widgets/TextButton.h"

namespace vorlane {

using namespace engine;

namespace {
// Black at 76 of 255, about 30 percent opaque, so what lies behind shows through.
constexpr Color kBackground{0, 0, 0, 76};
constexpr Color kTitleColour{238, 238, 238, 255};
constexpr Size kTextButtonSize{250, 240};
constexpr float kGobackMargin = 60;
}  // namespace

Ref<MainPageHeadLayer> MainPageHeadLayer::createHead(MainPageHeaderType type, MainPageHeadLayerDelegate* delegate,
                                                     float width) {
  // An enum can carry a number outside its names; refusing it here lets the switch in
  // addLeftButton do without a default.
  if (type != MainHeaderNormal && type != MainHeaderClose && type != MainHeaderGoback) {
    logError("header: unknown header type " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  auto head = makeRef<MainPageHeadLayer>(type, delegate);
  if (!head->init(width)) return nullptr;
  return head;
}

// The size stays empty until init sets it, so a header has to come from createHead to be usable.
MainPageHeadLayer::MainPageHeadLayer(MainPageHeaderType type, MainPageHeadLayerDelegate* delegate)
    : ColorLayer(kBackground, {}), type_(type), delegate_(delegate) {}

bool MainPageHeadLayer::init(float width) {
  Engine* engine = Engine::current();
  if (!engine) return false;
  // Zero or a negative width asks for the full visible width.
  if (width <= 0) width = engine->visibleSize().width;
  // Shrinks but never enlarges. At half of kBoxWidth the scale is 0.5 and the strip is half as
  // high; at twice kBoxWidth it stays 1 and only the width grows.
  scale_ = width < kBoxWidth ? width / kBoxWidth : 1;
  setContentSize({width, kBoxHeight * scale_});
  setName("header");

  box_ = Node::create();
  // Dividing by the scale makes the scaled box exactly as wide as the strip, so distances measured
  // from the box's right edge end at the strip's edge too.
  box_->setContentSize({width / scale_, kBoxHeight});
  box_->setScale(scale_);
  addChild(box_);

  title_ = Label::create("", 72, kTitleColour);
  title_->setBold(true);
  title_->setAlignment(HAlign::Centre);
  title_->setBoxSize(box_->contentSize());
  title_->setName("headtitle");
  title_->setPosition(box_->contentSize().width / 2, kBoxHeight / 2);
  box_->addChild(title_);

  addLeftButton();
  if (type_ != MainHeaderGoback) setHeaderBtn();
  return true;
}

void MainPageHeadLayer::addLeftButton() {
  Ref<Node> button;
  switch (type_) {
    case MainHeaderNormal: {
      // As wide as its picture, which carries the words in the player's language, and as
      // high as the header, so the whole strip is easy to hit.
      const Ref<Sprite> picture = Sprite::create(getImagePathWidthName("newgame.png"));
      // If the picture cannot be loaded, the text button's width is used so the position can still
      // be worked out.
      const float width = picture ? picture->contentSize().width : kTextButtonSize.width;
      button = ImageButton::createButton({width, kBoxHeight}, "newgame.png", "newgame.png",
                                         [this] { newgameRealBtnClicked(); });
      if (button) {
        button->setName("newgame");
        // Positions are button centres: a picture 300 wide is placed at kLeftMargin + 150, which
        // puts its left edge on the margin.
        button->setPosition(kLeftMargin + width / 2, kBoxHeight / 2);
      }
      break;
    }
    case MainHeaderClose: {
      const std::string close = LocalizableUtil::getInstance()->getStringForKey("CLOSE");
      // A missing translation falls back to the English word, so the button is not left blank.
      button = TextButton::createButton(kTextButtonSize, close.empty() ? "Close" : close, {0, 0, 0, 0},
                                        {255, 255, 255, 255}, 70, [this](Node*) { winFreeCellCloseBtnClicked(); });
      if (button) {
        button->setName("close");
        button->setPosition(kLeftMargin + kTextButtonSize.width / 2, kBoxHeight / 2);
      }
      break;
    }
    case MainHeaderGoback:
      button = ImageButton::createButton(kTextButtonSize, "goback-white.png", "goback-white.png",
                                         [this] { gobackButtonClicked(); });
      if (button) {
        button->setName("goback");
        button->setPosition(kGobackMargin + kTextButtonSize.width / 2, kBoxHeight / 2);
      }
      break;
  }
  // A button that could not be made is left out and the header is still built.
  if (button) box_->addChild(button, 1);
}

// `fromRight` runs from the box's right edge to the button's centre: 100 in a box 1200 wide gives
// x = 1100. The handler is a member pointer, so one function can wire every right button. The
// returned pointer is only borrowed, and null means no button was made.
Node* MainPageHeadLayer::addRightButton(const char* name, const char* image, const char* pressed, float fromRight,
                                        void (MainPageHeadLayer::*handler)()) {
  auto button = ImageButton::createButton({kRightButtonWidth, kBoxHeight}, image, pressed,
                                          [this, handler] { (this->*handler)(); });
  if (!button) return nullptr;
  button->setName(name);
  button->setPosition(box_->contentSize().width - fromRight, kBoxHeight / 2);
  box_->addChild(button, 1);
  return button.get();
}

void MainPageHeadLayer::setHeaderBtn() {
  // Each place is measured from the edge, not from a neighbour, so a button that fails leaves a
  // gap and the others stay put.
  addRightButton("menu", "menu.png", "menu-press.png", kMenuFromRight, &MainPageHeadLayer::menuBtnClicked);
  addRightButton("ranking", "ranking.png", "ranking-press.png", kRankingFromRight, &MainPageHeadLayer::rankBtnClicked);
  addRightButton("theme", "theme.png", "theme-press.png", kThemeFromRight, &MainPageHeadLayer::themeBtnClicked);
  if (type_ == MainHeaderNormal)
    addRightButton("stages", "chuangguan.png", "chuangguan-press.png", kStagesFromRight,
                   &MainPageHeadLayer::guankaBtnClicked);
}

// Finds the button by the name addRightButton gave it, so the names must match; otherwise the
// header's lower right corner is used. The point lies on the box's bottom edge, moved left by
// `shift`. That shift is in box units and shrinks with the header: at scale 0.5, 100 moves it 50
// in the header's own units.
Point MainPageHeadLayer::anchorBelow(const char* name, float shift) const {
  const Node* button = box_->childByName(name);
  if (!button) return toWorld({contentSize().width, 0});
  const Point centre = button->position();
  return box_->toWorld({centre.x - shift, 0});
}

void MainPageHeadLayer::newgameRealBtnClicked() {
  if (delegate_) delegate_->mainHeaderDelegateNewGame();
}

void MainPageHeadLayer::winFreeCellCloseBtnClicked() {
  if (delegate_) delegate_->mainHeaderDelegateWinFreeCell();
}

void MainPageHeadLayer::gobackButtonClicked() {
  if (delegate_) delegate_->mainHeadDelegateGoback();
}

void MainPageHeadLayer::menuBtnClicked() {
  if (delegate_) delegate_->mainHeaderDelegateMenu(anchorBelow("menu", kMenuAnchorShift));
}

void MainPageHeadLayer::rankBtnClicked() {
  if (delegate_) delegate_->mainHeaderDelegatePlayerRank();
}

void MainPageHeadLayer::themeBtnClicked() {
  if (delegate_) delegate_->mainHeaderDelegateThemeChange();
}

void MainPageHeadLayer::guankaBtnClicked() {
  // No shift here: the point is straight below the button's centre, unlike the menu's.
  if (delegate_) delegate_->mainHeaderDelegateGuanka(anchorBelow("stages", 0));
}

}  // namespace vorlane
