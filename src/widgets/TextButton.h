#pragma once
// A button with a coloured face and a text. Centred on its position. While pressed the text
// takes its pressed colour. Fires with itself as the sender.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class TextButton : public engine::Layer {
 public:
  static constexpr engine::Color kDefaultPressedText{150, 150, 150, 255};

  // A background of alpha 0 leaves the face transparent.
  static engine::Ref<TextButton> createButton(engine::Size size, const std::string& text, engine::Color colour,
                                              engine::Color textColour, float fontSize,
                                              SenderSelector selector, int tag = engine::Node::kNoTag);
  TextButton(engine::Size size, engine::Color colour);
  const char* kind() const override { return "TextButton"; }
  std::string text() const override;

  void setText(const std::string& text);
  // Sets the text and the font size together, keeping the colours.
  void updateText(const std::string& text, float fontSize);
  void setTextColor(engine::Color normal, engine::Color pressed = kDefaultPressedText);
  void updateSelector(SenderSelector selector) { selector_ = std::move(selector); }
  // Text buttons draw no pictures; present so every button answers a theme change alike.
  void reloadTheme() {}

  bool isPressed() const { return pressed_; }
  engine::Label& label() { return *label_; }
  engine::ColorLayer& face() { return *face_; }

 private:
  bool init(const std::string& text, engine::Color textColour, float fontSize);
  void showPressed(bool pressed);

  engine::Ref<engine::ColorLayer> face_;
  engine::Ref<engine::Label> label_;
  engine::Color normalText_, pressedText_ = kDefaultPressedText;
  SenderSelector selector_;
  bool pressed_ = false;
};

}  // namespace vorlane
