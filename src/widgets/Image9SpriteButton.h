#pragma once
// A button whose face is a nine-patch picture stretched to the button's size, with a centred
// title. The pressed picture replaces the face while a finger is on it. Centred on its position.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class Image9SpriteButton : public engine::ColorLayer {
 public:
  static constexpr float kTitleFontSize = 64;

  // `colour` is the title's colour; the layer itself stays transparent around the face.
  static engine::Ref<Image9SpriteButton> createButton(engine::Size size, const std::string& normalImage,
                                                      const std::string& pressedImage, const std::string& title,
                                                      engine::Color colour, Selector selector);
  explicit Image9SpriteButton(engine::Size size);
  const char* kind() const override { return "Image9SpriteButton"; }
  std::string text() const override { return title_ ? title_->text() : std::string(); }

  void reloadTheme();
  bool isPressed() const { return pressed_; }

 private:
  bool init(const std::string& title, engine::Color colour);
  engine::Ref<engine::NineSliceSprite> makeFace(const std::string& image) const;
  void showPressed(bool pressed);

  std::string normalImage_, pressedImage_;
  engine::Ref<engine::NineSliceSprite> normalFace_, pressedFace_;
  engine::Ref<engine::Label> title_;
  Selector selector_;
  bool pressed_ = false;
};

}  // namespace vorlane
