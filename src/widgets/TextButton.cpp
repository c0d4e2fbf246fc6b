/*
 * Draws a coloured face with a centred text and recolours the text while pressed. The constructor
 * sets the geometry and makes the face; init attaches it, adds the label and connects touches to
 * showPressed and the selector. The setters for text and colour use the label without a check, so
 * they need init to have succeeded.
 */
#include "widgets/TextButton.h"

#include "widgets/ButtonTouch.h"

namespace vorlane {

using namespace engine;

Ref<TextButton> TextButton::createButton(Size size, const std::string& text, Color colour, Color textColour,
                                         float fontSize, SenderSelector selector, int tag) {
  auto button = makeRef<TextButton>(size, colour);
  if (!button->init(text, textColour, fontSize)) return nullptr;
  button->selector_ = std::move(selector);
  button->setTag(tag);
  return button;
}

TextButton::TextButton(Size size, Color colour) {
  setContentSize(size);
  setIgnoresAnchorForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  face_ = ColorLayer::create(colour, size);
  face_->setVisible(colour.a > 0);
}

bool TextButton::init(const std::string& text, Color textColour, float fontSize) {
  Size size = contentSize();
  // Refuses an empty area or font size before adding children; createButton then returns null.
  if (size.width <= 0 || size.height <= 0 || fontSize <= 0) return false;
  normalText_ = textColour;
  addChild(face_, -1);
  label_ = Label::create(text, fontSize, textColour);
  label_->setAlignment(HAlign::Centre);
  label_->setPosition(size.width / 2, size.height / 2);
  addChild(label_);
  TextButton* self = this;
  installButtonTouch(*this, {[self](bool pressed) { self->showPressed(pressed); },
                             [self] {
                               // The call may remove the button (a dialog closing itself).
                               Ref<TextButton> keep(self);
                               // selector_ is read at the moment of the tap, so a change through
                               // updateSelector applies from the next one.
                               if (self->selector_) self->selector_(self);
                             }});
  return true;
}

std::string TextButton::text() const { return label_ ? label_->text() : std::string(); }

void TextButton::setText(const std::string& text) { label_->setText(text); }

void TextButton::updateText(const std::string& text, float fontSize) {
  label_->setText(text);
  // A size of zero or less keeps the present font size and changes only the text.
  if (fontSize > 0) label_->setFontSize(fontSize);
}

void TextButton::setTextColor(Color normal, Color pressed) {
  normalText_ = normal;
  pressedText_ = pressed;
  // Recolours at once by the current state, so a change made during a press shows the new pressed
  // colour, and the release brings the new normal one.
  label_->setColor(pressed_ ? pressedText_ : normalText_);
}

void TextButton::showPressed(bool pressed) {
  pressed_ = pressed;
  label_->setColor(pressed ? pressedText_ : normalText_);
}

}  // namespace vorlane
