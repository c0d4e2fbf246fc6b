/*
 * Keeps a text's measured size in step with the settings that shape it. Setters for text, font,
 * alignment, box and wrap width store the value and run relayout(), which measures the text and
 * derives the node's content size; a colour change only marks the scene as changed. Drawing passes
 * the same wrap width as the measurement, so both break lines at one width.
 */
#include "engine/core/Label.h"

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"

namespace vorlane::engine {

Ref<Label> Label::create(const std::string& text, float fontSize, Color color) {
  TextStyle style;
  // Zero, negative and NaN sizes all fail the comparison and become 1.
  style.size = fontSize > 0 ? fontSize : 1;
  return makeRef<Label>(text, style, color);
}

Label::Label(std::string text, TextStyle style, Color color)
    : text_(std::move(text)), style_(std::move(style)), color_(color) {
  setKindAnchor({0.5f, 0.5f});
  relayout();
}

void Label::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontSize(float size) {
  style_.size = size > 0 ? size : 1;
  relayout();
}

void Label::setFontName(const std::string& font) {
  style_.font = font;
  relayout();
}

void Label::setBold(bool bold) {
  style_.bold = bold;
  relayout();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
  style_.align = horizontal;
  valign_ = vertical;
  relayout();
}

void Label::setColor(Color color) {
  color_ = color;
  markSceneChanged();
}

void Label::setBoxSize(Size box) {
  box_ = {box.width > 0 ? box.width : 0, box.height > 0 ? box.height : 0};
  relayout();
}

void Label::setWrapWidth(float width) {
  wrapWidth_ = width > 0 ? width : 0;
  relayout();
}

float Label::effectiveWrapWidth() const { return box_.width > 0 ? box_.width : wrapWidth_; }

void Label::relayout() {
  Engine* engine = Engine::current();
  EstimatingTextMeasurer estimate;
  // Without a current engine the stack-local estimator measures instead, so this reference must
  // not outlive the call.
  TextMeasurer& measurer = engine ? engine->textMeasurer() : static_cast<TextMeasurer&>(estimate);
  textSize_ = measurer.measure(style_, text_, effectiveWrapWidth());
  // Each side is chosen alone: a 300 by 0 box around text measured at 280 by 90 gives 300 by 90.
  setContentSize({box_.width > 0 ? box_.width : textSize_.width, box_.height > 0 ? box_.height : textSize_.height});
  markSceneChanged();
}

void Label::draw(Canvas& canvas, const Transform& world, float opacity) const {
  if (text_.empty()) return;
  Size size = contentSize();
  canvas.drawText(world, style_, text_, effectiveWrapWidth(), {0, 0, size.width, size.height}, valign_,
                  color_, opacity);
}

}  // namespace vorlane::engine
