/*
 * Builds a button from up to two stretched pictures and a title, all children of a transparent
 * layer. createButton stores the picture names before init, because init calls reloadTheme, which
 * reads them to make the faces. Touches arrive through the two callbacks given to
 * installButtonTouch: one switches the faces through showPressed, the other runs the selector.
 */
#include "widgets/Image9SpriteButton.h"

#include "shell/ImagePath.h"
#include "widgets/ButtonTouch.h"

namespace vorlane {

using namespace engine;

Ref<Image9SpriteButton> Image9SpriteButton::createButton(Size size, const std::string& normalImage,
                                                         const std::string& pressedImage, const std::string& title,
                                                         Color colour, Selector selector) {
  auto button = makeRef<Image9SpriteButton>(size);
  button->normalImage_ = normalImage;
  button->pressedImage_ = pressedImage;
  if (!button->init(title, colour)) return nullptr;
  button->selector_ = std::move(selector);
  return button;
}

Image9SpriteButton::Image9SpriteButton(Size size) : ColorLayer({0, 0, 0, 0}, size) {
  setIgnoresAnchorForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
}

bool Image9SpriteButton::init(const std::string& title, Color colour) {
  Size size = contentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  reloadTheme();
  title_ = Label::create(title, kTitleFontSize, colour);
  title_->setAlignment(HAlign::Centre);
  title_->setPosition(size.width / 2, size.height / 2);
  // Order 1 keeps the title above the faces at 0, also when reloadTheme adds new faces later.
  addChild(title_, 1);
  Image9SpriteButton* self = this;
  installButtonTouch(*this, {[self](bool pressed) { self->showPressed(pressed); },
                             [self] {
                               // The selector may drop the last other reference to the button;
                               // this one keeps it alive until the call returns.
                               Ref<Image9SpriteButton> keep(self);
                               if (self->selector_) self->selector_();
                             }});
  return true;
}

Ref<NineSliceSprite> Image9SpriteButton::makeFace(const std::string& image) const {
  if (image.empty()) return nullptr;
  auto face = NineSliceSprite::createWithCentreSquare(getImagePathWidthName(image));
  if (!face) return nullptr;
  face->setContentSize(contentSize());
  face->setPosition(contentSize().width / 2, contentSize().height / 2);
  return face;
}

void Image9SpriteButton::reloadTheme() {
  // The old faces must be detached before the fields are overwritten, or they would stay on screen
  // as children.
  if (normalFace_) normalFace_->removeFromParent();
  if (pressedFace_) pressedFace_->removeFromParent();
  normalFace_ = makeFace(normalImage_);
  pressedFace_ = makeFace(pressedImage_);
  if (normalFace_) addChild(normalFace_, 0);
  if (pressedFace_) addChild(pressedFace_, 0);
  // Applies the current state to the new faces, so a reload during a press still shows the pressed
  // picture.
  showPressed(pressed_);
}

void Image9SpriteButton::showPressed(bool pressed) {
  pressed_ = pressed;
  // Without a pressed picture this is false even during a press, so the normal face stays visible.
  const bool pressedShown = pressed && pressedFace_;
  if (normalFace_) normalFace_->setVisible(!pressedShown);
  if (pressedFace_) pressedFace_->setVisible(pressedShown);
}

}  // namespace vorlane
