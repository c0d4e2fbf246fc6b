/*
 * Edits UTF-8 text held in text_ with two byte offsets, caret_ and anchor_, that bound the
 * selection. The listeners set up in the constructor call the editing methods, which change the
 * text and offsets first, then redraw through refresh() or placeCaret(), and tell the delegate
 * last. The boundary helpers move the offsets by whole characters. g_focused lets a box that
 * begins editing end the other one first.
 */
#include "engine/core/EditBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"

#include <algorithm>

namespace vorlane::engine {
namespace {

// In UTF-8 each byte after a character's first has the form 10xxxxxx, so the top two bits tell it
// from a start byte.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += isContinuation(c) ? 0 : 1;
  return n;
}

// The edit box that has the keyboard; only one at a time.
EditBox* g_focused = nullptr;

}  // namespace

Ref<EditBox> EditBox::create(Size size, float fontSize) { return makeRef<EditBox>(size, fontSize); }

EditBox::EditBox(Size size, float fontSize) {
  setContentSize(size);
  label_ = Label::create("", fontSize, fontColor_);
  label_->setBoxSize(size);
  label_->setAlignment(HAlign::Left, VAlign::Middle);
  label_->setAnchorPoint({0, 0});
  addChild(label_);
  selectionNode_ = ColorLayer::create({120, 170, 230, 110}, {0, size.height * 0.7f});
  selectionNode_->setName("selection");
  selectionNode_->setVisible(false);
  // Over the text, translucent, so the label stays the first child.
  addChild(selectionNode_);
  // The bar is never thinner than 3: a font size of 28 would give 2 and gets 3, while 70 gives 5.
  caretNode_ = ColorLayer::create({51, 51, 51, 255}, {std::max(3.0f, fontSize / 14), fontSize * 1.1f});
  caretNode_->setName("caret");
  caretNode_->setVisible(false);
  addChild(caretNode_);

  auto touches = TouchListener::create();
  touches->onBegan = [this](const Touch& t) {
    // Every touch is looked at so that a tap elsewhere ends editing, but only ours is claimed.
    if (hitTest(t.location)) return true;
    // The touch stays unclaimed, so the tap that ends editing still reaches whatever it landed on.
    if (editing_) endEditing();
    return false;
  };
  touches->onEnded = [this](const Touch& t) {
    // The release has to be on the box as well: a finger that slides off before lifting does not
    // start editing.
    if (hitTest(t.location)) beginEditing();
  };
  addTouchListener(touches);

  auto keys = KeyListener::create();
  // The engine offers typed text to the key listeners of the whole page, so each box has to check
  // that it is the one editing.
  keys->onText = [this](const std::string& typed) {
    if (editing_) insert(typed);
  };
  keys->onTextBackspace = [this] {
    if (editing_) eraseLast();
  };
  keys->onKeyPressed = [this](int code) {
    if (editing_) editingKey(code);
  };
  keys->onKeyReleased = [this](int code) {
    if (!editing_) return;
    // The delegate hears of Enter while isEditing() is still true. If it ends editing itself, the
    // endEditing() below returns at once.
    if (code == keys::kEnter && delegate_) delegate_->editBoxReturn(*this);
    if (code == keys::kEnter || code == keys::kBack) endEditing();
  };
  addKeyListener(keys);
  refresh();
}

EditBox::~EditBox() {
  // Otherwise the next box to begin editing would call endEditing() on a destroyed one.
  if (g_focused == this) g_focused = nullptr;
}

// Goes through insert(), so line breaks, the digits filter and the length limit are handled as for
// typing, and the delegate is told of the change.
void EditBox::setValue(const std::string& text) {
  text_.clear();
  caret_ = anchor_ = 0;
  insert(text);
  // insert() returns early when given nothing, so clearing the text has to bring the placeholder
  // back here.
  if (text.empty()) refresh();
}

std::size_t EditBox::caretPosition() const { return characterCount(text_.substr(0, caret_)); }
std::size_t EditBox::selectionAnchor() const { return characterCount(text_.substr(0, anchor_)); }

// Steps back one byte, then on to the character's start: in "aé" (bytes 61 C3 A9), 3 gives 1 and 1
// gives 0.
std::size_t EditBox::previousBoundary(std::size_t at) const {
  if (at == 0) return 0;
  std::size_t i = at - 1;
  while (i > 0 && isContinuation(text_[i])) --i;
  return i;
}

std::size_t EditBox::nextBoundary(std::size_t at) const {
  if (at >= text_.size()) return text_.size();
  std::size_t i = at + 1;
  while (i < text_.size() && isContinuation(text_[i])) ++i;
  return i;
}

// With extend the anchor stays put, so the selection grows or shrinks from where it began; without
// it the selection collapses.
void EditBox::moveCaret(std::size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
  placeCaret();
}

void EditBox::editingKey(int code) {
  const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  switch (code) {
    // A plain arrow drops the selection at its near edge instead of moving a character: with
    // anchor 1 and caret 4, Left gives 1 and Right gives 4.
    case keys::kLeft: moveCaret(hasSelection() ? from : previousBoundary(caret_), false); break;
    case keys::kRight: moveCaret(hasSelection() ? to : nextBoundary(caret_), false); break;
    case keys::kShiftLeft: moveCaret(previousBoundary(caret_), true); break;
    case keys::kShiftRight: moveCaret(nextBoundary(caret_), true); break;
    case keys::kHome: moveCaret(0, false); break;
    case keys::kEnd: moveCaret(text_.size(), false); break;
    case keys::kShiftHome: moveCaret(0, true); break;
    case keys::kShiftEnd: moveCaret(text_.size(), true); break;
    case keys::kSelectAll:
      anchor_ = 0;
      moveCaret(text_.size(), true);
      break;
    case keys::kDelete: eraseNext(); break;
    default: break;
  }
}

void EditBox::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  refresh();
}

void EditBox::setFontColor(Color color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setPlaceholderColor(Color color) {
  placeholderColor_ = color;
  refresh();
}

void EditBox::setPasswordMode(bool on) {
  passwordMode_ = on;
  refresh();
}

void EditBox::beginEditing() {
  if (editing_) return;
  // Must come before the lines below: the other box clears g_focused and turns text input off as
  // it ends, and this box then sets both.
  if (g_focused && g_focused != this) g_focused->endEditing();
  g_focused = this;
  editing_ = true;
  // What is there already is selected: typing replaces it, an arrow key keeps it.
  anchor_ = 0;
  caret_ = text_.size();
  placeCaret();
  if (Engine* engine = Engine::current()) engine->setTextInputActive(true);
  if (delegate_) delegate_->editBoxEditingDidBegin(*this);
}

void EditBox::endEditing() {
  if (!editing_) return;
  // Cleared before the delegate is called, so a nested endEditing() does nothing, and before
  // placeCaret(), which hides both bars when not editing.
  editing_ = false;
  anchor_ = caret_;
  placeCaret();
  if (g_focused == this) {
    g_focused = nullptr;
    if (Engine* engine = Engine::current()) engine->setTextInputActive(false);
  }
  if (delegate_) delegate_->editBoxEditingDidEnd(*this);
}

void EditBox::onExit() {
  // A box taken off the screen must not keep the keyboard.
  endEditing();
  Node::onExit();
}

// Returns false when nothing was selected, so the callers can erase a single character instead.
// Redrawing is left to them.
bool EditBox::eraseSelection() {
  if (!hasSelection()) return false;
  const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  text_.erase(from, to - from);
  caret_ = anchor_ = from;
  return true;
}

// Takes whole characters until the limit. With a limit of 5 and "23" selected in "12345", count
// starts at 3, so typing "789" accepts "78" and leaves "17845" with the caret at 3.
void EditBox::insert(const std::string& typed) {
  std::string accepted;
  const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  // The selection goes with what replaces it, so it does not count against the limit.
  std::size_t count = characterCount(text_) - characterCount(text_.substr(from, to - from));
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t len = 1;
    while (i + len < typed.size() && isContinuation(typed[i + len])) ++len;
    std::string ch = typed.substr(i, len);
    i += len;
    if (ch == "\n" || ch == "\r") continue;  // one line only
    if (mode_ == InputMode::Digits && (ch.size() != 1 || ch[0] < '0' || ch[0] > '9')) continue;
    if (maxLength_ && count >= maxLength_) break;
    accepted += ch;
    ++count;
  }
  // Input that is wholly rejected leaves the selection alone: a letter typed in digits mode does
  // not delete what is selected.
  if (accepted.empty()) return;
  eraseSelection();
  text_.insert(caret_, accepted);
  caret_ += accepted.size();
  anchor_ = caret_;
  refresh();
  if (delegate_) delegate_->editBoxTextChanged(*this, text_);
}

void EditBox::eraseLast() {
  if (!eraseSelection()) {
    if (caret_ == 0) return;
    const std::size_t from = previousBoundary(caret_);
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
  }
  refresh();
  if (delegate_) delegate_->editBoxTextChanged(*this, text_);
}

void EditBox::eraseNext() {
  if (!eraseSelection()) {
    if (caret_ >= text_.size()) return;
    // The bytes removed lie after the caret, so neither offset has to move.
    text_.erase(caret_, nextBoundary(caret_) - caret_);
  }
  refresh();
  if (delegate_) delegate_->editBoxTextChanged(*this, text_);
}

// Measures the text up to a byte offset as it is displayed, which in password mode means one dot
// per character, not per byte. Without an engine there is no measurer and the width is 0.
float EditBox::shownWidth(std::size_t bytes) const {
  Engine* engine = Engine::current();
  if (engine == nullptr || bytes == 0) return 0;
  std::string shown;
  if (passwordMode_) {
    for (std::size_t i = 0, n = characterCount(text_.substr(0, bytes)); i < n; ++i) shown += "\u25CF";
  } else {
    shown = text_.substr(0, bytes);
  }
  return engine->textMeasurer().measure(label_->style(), shown, 0).width;
}

void EditBox::placeCaret() {
  caret_ = std::min(caret_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
  const float height = contentSize().height;
  // Keeps the caret inside the box when the text is wider: in a box of 200 with a caret of 3, text
  // 250 wide puts it at 197.
  const float caretX = std::min(shownWidth(caret_), contentSize().width - caretNode_->contentSize().width);
  caretNode_->setPosition(std::max(0.0f, caretX), (height - caretNode_->contentSize().height) / 2);
  caretNode_->setVisible(editing_);
  if (editing_ && hasSelection()) {
    const float a = shownWidth(std::min(anchor_, caret_)), b = shownWidth(std::max(anchor_, caret_));
    const float right = std::min(b, contentSize().width);
    // A selection that starts past the right edge would get a negative width: a start of 250
    // against an edge of 200 gives -50, drawn as 0.
    selectionNode_->setContentSize({std::max(0.0f, right - a), selectionNode_->contentSize().height});
    selectionNode_->setPosition(a, (height - selectionNode_->contentSize().height) / 2);
    selectionNode_->setVisible(true);
  } else {
    selectionNode_->setVisible(false);
  }
}

void EditBox::refresh() {
  placeCaret();
  // The placeholder is shown as it is, even in password mode, since this returns before the dots
  // are made.
  if (text_.empty()) {
    label_->setText(placeholder_);
    label_->setColor(placeholderColor_);
    return;
  }
  std::string shown;
  if (passwordMode_) {
    for (std::size_t i = 0, n = characterCount(text_); i < n; ++i) shown += "\u25CF";
  } else {
    shown = text_;
  }
  label_->setText(shown);
  label_->setColor(fontColor_);
}

}  // namespace vorlane::engine
