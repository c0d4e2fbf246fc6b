/*
 * Shows one sprite, swaps its frame on a press, and tells a tap from a long press. The start of a
 * press arms a one-shot timer in showPressed and the release cancels it. If the timer fires first,
 * longPressFired_ makes the tap callback return without running the selector.
 */
#include "widgets/ImageButton.h"

#include "shell/ImagePath.h"
#include "widgets/ButtonTouch.h"

namespace vorlane {

using namespace engine;

Ref<ImageButton> ImageButton::createButton(Size size, const std::string& normalImage,
                                           const std::string& pressedImage, Selector selector, int tag) {
  auto button = makeRef<ImageButton>(size);
  if (!button->init(normalImage, pressedImage)) return nullptr;
  button->selector_ = std::move(selector);
  button->setTag(tag);
  return button;
}

ImageButton::ImageButton(Size size) {
  setContentSize(size);
  setIgnoresAnchorForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
}

bool ImageButton::init(const std::string& normalImage, const std::string& pressedImage) {
  if (contentSize().width <= 0 || contentSize().height <= 0) return false;
  normalImage_ = normalImage;
  pressedImage_ = pressedImage;
  reloadTheme();
  ImageButton* self = this;
  installButtonTouch(*this, {[self](bool pressed) { self->showPressed(pressed); },
                             [self] {
                               Ref<ImageButton> keep(self);
                               // The flag is cleared when the next press begins, not on release,
                               // so it still holds here after the finger has lifted.
                               if (self->longPressFired_) return;
                               if (self->selector_) self->selector_();
                             }});
  return true;
}

void ImageButton::reloadTheme() {
  // A missing picture leaves the hit area working; the loader has already logged the file.
  normalFrame_ = normalImage_.empty() ? SpriteFrame{} : loadImageFrame(getImagePathWidthName(normalImage_));
  pressedFrame_ = pressedImage_.empty() ? SpriteFrame{} : loadImageFrame(getImagePathWidthName(pressedImage_));
  // Without a normal frame there is no sprite, even if the pressed frame loaded; showPressed then
  // only tracks the press.
  if (!normalFrame_) {
    if (face_) face_->removeFromParent();
    face_.reset();
    return;
  }
  if (!face_) {
    face_ = Sprite::createWithFrame(normalFrame_);
    face_->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(face_);
  }
  showPressed(pressed_);
}

void ImageButton::showPressed(bool pressed) {
  // Only the change from up to down counts. reloadTheme passes the unchanged state, so a reload
  // during a press neither clears the flag nor restarts the timer.
  if (pressed && !pressed_) {
    longPressFired_ = false;
    if (longSelector_) {
      scheduleOnce("button.longpress", [this](float) {
        if (!pressed_) return;
        longPressFired_ = true;
        Ref<ImageButton> keep(this);
        if (longSelector_) longSelector_();
      }, longPressSeconds_);
    }
  } else if (!pressed) {
    // With the default 0.5 s, a release after 0.3 s cancels the timer, longPressFired_ stays false
    // and the tap goes through.
    unschedule("button.longpress");
  }
  pressed_ = pressed;
  if (!face_) return;
  face_->setFrame(pressed && pressedFrame_ ? pressedFrame_ : normalFrame_);
}

}  // namespace vorlane
