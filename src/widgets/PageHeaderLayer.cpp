/*
 * Builds a page's top bar with the header helpers, which supply the title and the places of the
 * picture buttons, and manages the optional buttons on the right. Each button has its own slot,
 * and adding to a filled slot detaches the old button first. The add methods return a plain
 * pointer that the caller does not own, or null when no button could be made.
 */
#include "widgets/PageHeaderLayer.h"

#include "engine/core/Engine.h"
#include "widgets/HeaderBar.h"

namespace vorlane {

using namespace engine;

Ref<PageHeaderLayer> PageHeaderLayer::createHeader(Selector back, const std::string& title) {
  auto layer = makeRef<PageHeaderLayer>();
  if (!layer->init(std::move(back), title)) return nullptr;
  return layer;
}

bool PageHeaderLayer::init(Selector back, const std::string& title) {
  Engine* engine = Engine::current();
  if (!engine) return false;
  setContentSize({engine->visibleSize().width, header::kHeight});
  title_ = header::build(*this, title, std::move(back));
  return true;
}

ImageButton* PageHeaderLayer::putImageButton(Ref<ImageButton>& slot, int n, const std::string& normal,
                                             const std::string& pressed, Selector selector) {
  // Once the slot is overwritten the old button could no longer be reached, so it leaves the bar
  // first. If the new one cannot be made, the place stays empty.
  if (slot) slot->removeFromParent();
  slot = ImageButton::createButton({header::kRightButtonWidth, header::kHeight}, normal, pressed,
                                   std::move(selector));
  if (!slot) return nullptr;
  slot->setPosition(header::rightButtonCentre(*this, n));
  addChild(slot, 1);
  return slot.get();
}

ImageButton* PageHeaderLayer::AddRightImageButton_1(const std::string& normal, const std::string& pressed,
                                                    Selector selector) {
  return putImageButton(right1_, 1, normal, pressed, std::move(selector));
}

ImageButton* PageHeaderLayer::AddRightImageButton_2(const std::string& normal, const std::string& pressed,
                                                    Selector selector) {
  return putImageButton(right2_, 2, normal, pressed, std::move(selector));
}

TextButton* PageHeaderLayer::AddRightTextButton(const std::string& text, SenderSelector selector) {
  if (rightText_) rightText_->removeFromParent();
  // Wider than a picture button so words fit; its right edge keeps the picture button's margin.
  const Size size{header::kRightButtonWidth * 2, header::kHeight};
  rightText_ = TextButton::createButton(size, text, {0, 0, 0, 0}, kit::kTitleText, kTextButtonFontSize,
                                        std::move(selector));
  if (!rightText_) return nullptr;
  // The button is placed by its centre, so half its width from the bar's end sets its right edge
  // flush with the bar: on a bar 1080 wide, a 400 wide button is centred at 880.
  rightText_->setPosition(contentSize().width - size.width / 2, header::kMiddle);
  addChild(rightText_, 1);
  return rightText_.get();
}

void PageHeaderLayer::setRightTextBtnText(const std::string& text) {
  // Does nothing until AddRightTextButton has made a button; the text is not remembered for later.
  if (rightText_) rightText_->setText(text);
}

void PageHeaderLayer::setRightTextBtnSelector(SenderSelector selector) {
  // Swaps only the action, and like the text it is dropped when there is no button.
  if (rightText_) rightText_->updateSelector(std::move(selector));
}

// Asks the header helper rather than right1_, so it gives a position even before a button is
// added.
Point PageHeaderLayer::getAnchorPosForRight_1() const { return header::rightButtonCentre(*this, 1); }

}  // namespace vorlane
