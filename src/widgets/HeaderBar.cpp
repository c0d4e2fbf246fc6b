/*
 * Fills a header bar with its shared parts and computes where right-hand buttons go. The bar needs
 * its width set beforehand, because the background, title and button positions are all taken from
 * it.
 */
#include "widgets/HeaderBar.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"

namespace vorlane::header {

using namespace engine;

Ref<Label> build(Node& bar, const std::string& title, Selector back) {
  const float width = bar.contentSize().width;
  bar.addChild(ColorLayer::create(kit::kHeaderBackground, {width, kHeight}), -1);

  if (auto arrow = Sprite::create(getImagePathWidthName("goback-btn.png"))) {
    arrow->setPosition(kBackArrowInset + arrow->contentSize().width / 2, kMiddle);
    arrow->setName("back-arrow");
    bar.addChild(arrow);
  }
  // This button has no picture of its own; it lies over the arrow and takes the touches, from 0 to
  // 200 across and 20 to 220 up.
  if (auto hit = ImageButton::createButton(kBackHitArea, "", "", std::move(back))) {
    hit->setPosition(kBackHitCentre);
    hit->setName("back");
    bar.addChild(hit, 1);
  }

  auto label = Label::create(title, kTitleFontSize, kit::kTitleText);
  label->setBold(true);
  label->setAlignment(HAlign::Centre);
  label->setPosition(width / 2, kMiddle);
  label->setName("title");
  bar.addChild(label);
  return label;
}

Point rightButtonCentre(const Node& bar, int n) {
  const float width = bar.contentSize().width;
  // On a bar 1080 wide, button 1 is centred at 1080 - 81 = 999 and button 2 at 999 - 167 = 832.
  return {width - kRightButtonWidth / 2 - (n - 1) * (kRightButtonWidth + kRightButtonGap), kMiddle};
}

}  // namespace vorlane::header
