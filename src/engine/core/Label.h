#pragma once
// A text in the system font. Its content size is the rendered text's size, unless a box is set:
// a box width fixes the width and wraps the text at it, a box height fixes the height, and the
// text is aligned inside the box. A wrap width alone wraps without fixing the size. Labels are
// anchored at their centre.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TextMeasurer.h"

namespace vorlane::engine {

class Label : public Node {
 public:
  static Ref<Label> create(const std::string& text, float fontSize, Color color = {255, 255, 255, 255});
  Label(std::string text, TextStyle style, Color color);
  const char* kind() const override { return "Label"; }

  std::string text() const override { return text_; }
  void setText(const std::string& text);
  const TextStyle& style() const { return style_; }
  void setFontSize(float size);
  void setFontName(const std::string& font);
  void setBold(bool bold);
  void setAlignment(HAlign horizontal, VAlign vertical = VAlign::Middle);
  HAlign horizontalAlignment() const { return style_.align; }
  VAlign verticalAlignment() const { return valign_; }
  Color color() const { return color_; }
  void setColor(Color color);
  // 0 for either side means "follow the text".
  void setBoxSize(Size box);
  Size boxSize() const { return box_; }
  void setWrapWidth(float width);
  // The width the text wraps at: the box width, else the wrap width, else 0 (no wrapping).
  float effectiveWrapWidth() const;
  // The laid-out text's own size, whatever the box.
  Size textSize() const { return textSize_; }

  void draw(Canvas& canvas, const Transform& world, float opacity) const override;

 private:
  void relayout();

  std::string text_;
  TextStyle style_;
  Color color_;
  VAlign valign_ = VAlign::Middle;
  Size box_;
  float wrapWidth_ = 0;
  Size textSize_;
};

}  // namespace vorlane::engine
