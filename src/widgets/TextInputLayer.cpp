/*
 * Builds a text field in one step: createInput constructs the layer, then init adds the backing,
 * the icon and the edit box, and a null result means the size left no room. The icon's width
 * decides where the edit box starts. Both accessors for the text and the delegate go through
 * edit_, which init sets last.
 */
#include "widgets/TextInputLayer.h"

#include "shell/ImagePath.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

Ref<TextInputLayer> TextInputLayer::createInput(Size size, const std::string& icon, const std::string& placeholder) {
  auto layer = makeRef<TextInputLayer>(size);
  if (!layer->init(icon, placeholder)) return nullptr;
  return layer;
}

TextInputLayer::TextInputLayer(Size size) : ColorLayer({0, 0, 0, 0}, size) {
  setIgnoresAnchorForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
}

bool TextInputLayer::init(const std::string& icon, const std::string& placeholder) {
  const Size size = contentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  addChild(ColorLayer::create(kit::kWhite, size), -1);

  float iconRight = kIconInset;
  if (!icon.empty()) icon_ = Sprite::create(getImagePathWidthName(icon));
  if (icon_) {
    const float w = icon_->contentSize().width;
    icon_->setPosition(kIconInset + w / 2, size.height / 2);
    addChild(icon_);
    iconRight = kIconInset + w;
  }

  // Leaves one inset between icon and box: a 1000-wide layer with a 60-wide icon has iconRight 100
  // and editWidth 860, so the box runs from 140 to the right edge.
  const float editWidth = size.width - kIconInset - iconRight;
  if (editWidth <= 0) return false;
  edit_ = EditBox::create({editWidth, size.height / 2}, kFontSize);
  edit_->setFontColor(kit::kTitleText);
  edit_->setPlaceholderColor(kit::kSeparatorGrey);
  edit_->setInputMode(EditBox::InputMode::Any);
  edit_->setPlaceholder(placeholder);
  edit_->setPosition(size.width - editWidth, size.height / 4);
  addChild(edit_);
  return true;
}

std::string TextInputLayer::getEditText() const { return edit_ ? edit_->value() : std::string(); }

void TextInputLayer::setEditDelegate(EditBoxDelegate* delegate) {
  if (edit_) edit_->setDelegate(delegate);
}

}  // namespace vorlane
