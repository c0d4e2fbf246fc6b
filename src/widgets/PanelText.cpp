/*
 * Adds a wrapped label to a panel and advances a running height, so that repeated calls stack
 * upwards.
 */
#include "widgets/PanelText.h"

#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

Ref<Label> stackPanelText(Node& panel, const std::string& text, float fontSize, Color colour, float gapBelow,
                          float& top) {
  if (text.empty()) return nullptr;
  auto label = Label::create(text, fontSize, colour);
  label->setAlignment(HAlign::Centre);
  label->setWrapWidth(kPanelTextWrapWidth);
  const float h = label->contentSize().height;
  // With `top` 100, `gapBelow` 20 and a height of 40, the centre lands at 140 and `top` becomes
  // 160.
  label->setPosition(kPanelDesignWidth / 2, top + gapBelow + h / 2);
  panel.addChild(label, 1);
  top += gapBelow + h;
  return label;
}

}  // namespace vorlane
