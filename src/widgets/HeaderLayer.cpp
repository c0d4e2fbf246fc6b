/*
 * Creates a page header as wide as the screen and manages its single right-hand slot. Both enable
 * methods empty the slot before filling it, so a new button replaces the old one whatever its
 * kind.
 */
#include "widgets/HeaderLayer.h"

#include "engine/core/Engine.h"
#include "widgets/HeaderBar.h"

namespace vorlane {

using namespace engine;

Ref<HeaderLayer> HeaderLayer::create() {
  auto layer = makeRef<HeaderLayer>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool HeaderLayer::init() {
  Engine* engine = Engine::current();
  if (!engine) return false;
  setContentSize({engine->visibleSize().width, header::kHeight});
  // The back selector may be set after creation, so the arrow calls through the member.
  title_ = header::build(*this, "", [this] {
    if (back_) back_();
  });
  return true;
}

void HeaderLayer::enableRightButtonWith(const std::string& image, Selector selector) {
  disableRightButton();
  auto button = ImageButton::createButton({header::kRightButtonWidth, header::kHeight}, image, "", std::move(selector));
  // The slot was emptied above, so a failed creation leaves the header with no right button.
  if (!button) return;
  button->setPosition(header::rightButtonCentre(*this, 1));
  right_ = button;
  addChild(right_, 1);
}

void HeaderLayer::enableRightTextButtonWith(const std::string& text, Selector selector) {
  disableRightButton();
  // Text gets twice a picture button's width, 324, and its right edge meets the bar's edge.
  const Size size{header::kRightButtonWidth * 2, header::kHeight};
  auto button = TextButton::createButton(size, text, {0, 0, 0, 0}, kit::kTitleText, 60,
                                         [selector = std::move(selector)](Node*) {
                                           if (selector) selector();
                                         });
  if (!button) return;
  button->setPosition(contentSize().width - size.width / 2, header::kMiddle);
  right_ = button;
  addChild(right_, 1);
}

void HeaderLayer::disableRightButton() {
  // The header and right_ each hold a reference, so both have to let go.
  if (right_) right_->removeFromParent();
  right_.reset();
}

}  // namespace vorlane
