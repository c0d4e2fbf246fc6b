/*
 * Covers the visible area with a dimming layer, a back picture and a scrolling text, and claims
 * touches until a tap removes it. create builds the notice detached, showOn attaches it to a page,
 * and dismiss takes it off again.
 */
#include "widgets/InforNotifyLayer1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

Ref<InforNotifyLayer1> InforNotifyLayer1::create(const std::string& text) {
  auto layer = makeRef<InforNotifyLayer1>();
  if (!layer->init(text)) return nullptr;
  return layer;
}

bool InforNotifyLayer1::init(const std::string& text) {
  Engine* engine = Engine::current();
  if (!engine) return false;
  const Size visible = engine->visibleSize();
  setContentSize(visible);
  setPosition(engine->visibleOrigin());
  setTag(kDialogTag);
  setZOrder(kDialogDepth);

  // The page is dimmed so the text does not mix with what shows through the back.
  addChild(ColorLayer::create(kit::kNoticeMask, visible), -1);

  label_ = Label::create(text, kFontSize, kit::kWhite);
  label_->setAlignment(HAlign::Left);
  // The wrap width must be set before the size is read, since the height depends on where the
  // lines break.
  label_->setWrapWidth(visible.width * 3 / 5);
  const Size textSize = label_->contentSize();
  // On a screen 1920 high, a text of 600 gets a view of 600, while one of 1500 gets 960 and has to
  // be scrolled.
  const Size viewSize{textSize.width, std::min(textSize.height, visible.height / 2)};

  scroll_ = ScrollView::create(viewSize, ScrollView::Direction::Vertical);
  scroll_->setBounces(true);
  scroll_->setInnerSize(textSize);
  label_->setPosition(textSize.width / 2, textSize.height / 2);
  scroll_->container().addChild(label_);
  scroll_->setPosition((visible.width - viewSize.width) / 2, (visible.height - viewSize.height) / 2);
  addChild(scroll_, 1);

  // Order 0 puts the back between the dimming layer at -1 and the text at 1. If the picture is
  // missing, the notice works without it.
  if (auto back = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("infor-notify-back.png"))) {
    back->setContentSize({viewSize.width + 2 * kBackMargin, viewSize.height + 2 * kBackMargin});
    back->setPosition(visible.width / 2, visible.height / 2);
    addChild(back, 0);
  }

  // The whole screen is the dismiss button; a touch that scrolled the text is not a tap.
  auto touches = TouchListener::create();
  touches->swallowsTouches = true;
  touches->onBegan = [](const Touch&) { return true; };
  touches->onEnded = [this](const Touch& t) {
    const Point moved = t.location - t.startLocation;
    // Measures the straight distance from where the touch began to where it ended: 3 across and 4
    // up count as 5.
    if (std::hypot(moved.x, moved.y) <= ScrollView::kDragThreshold) dismiss();
  };
  addTouchListener(touches);
  return true;
}

void InforNotifyLayer1::showOn(Node& page) { page.addChild(Ref<Node>(this), kDialogDepth); }

void InforNotifyLayer1::dismiss() {
  // Leaving the parent may release the last reference, so the notice holds itself until this
  // method is done.
  Ref<InforNotifyLayer1> keep(this);
  removeFromParent();
}

}  // namespace vorlane
