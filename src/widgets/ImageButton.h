#pragma once
// A button drawn as a picture, centred in a hit area of the given size (which may be larger
// than the picture, for small icons). Centred on its position. Picture names are bare
// ("menu.png"); the language folder is chosen on loading and again on reloadTheme.

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class ImageButton : public engine::Layer {
 public:
  static engine::Ref<ImageButton> createButton(engine::Size size, const std::string& normalImage,
                                               const std::string& pressedImage, Selector selector,
                                               int tag = engine::Node::kNoTag);
  explicit ImageButton(engine::Size size);
  const char* kind() const override { return "ImageButton"; }

  void reloadTheme();
  void updateSelector(Selector selector) { selector_ = std::move(selector); }
  // Holding the button this long fires `selector` instead of the tap's; none switches it off.
  void setLongPressSelector(Selector selector, float seconds = kLongPressSeconds) {
    longSelector_ = std::move(selector);
    longPressSeconds_ = seconds;
  }
  static constexpr float kLongPressSeconds = 0.5f;
  bool isPressed() const { return pressed_; }
  // The picture on show; none when it could not be loaded.
  engine::Sprite* face() const { return face_.get(); }

 private:
  bool init(const std::string& normalImage, const std::string& pressedImage);
  void showPressed(bool pressed);

  std::string normalImage_, pressedImage_;
  engine::Ref<engine::Sprite> face_;
  engine::SpriteFrame normalFrame_, pressedFrame_;
  Selector selector_;
  Selector longSelector_;
  float longPressSeconds_ = kLongPressSeconds;
  bool longPressFired_ = false;  // the press in progress has fired its long action
  bool pressed_ = false;
};

}  // namespace vorlane
