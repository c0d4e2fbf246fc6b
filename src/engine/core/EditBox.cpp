#include "engine/core/EditBox.h"

#include "engine/core/Engine.h"

namespace vorlane::engine {
namespace {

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

  auto touches = TouchListener::create();
  touches->onBegan = [this](const Touch& t) {
    // Every touch is looked at so that a tap elsewhere ends editing, but only ours is claimed.
    if (hitTest(t.location)) return true;
    if (editing_) endEditing();
    return false;
  };
  touches->onEnded = [this](const Touch& t) {
    if (hitTest(t.location)) beginEditing();
  };
  addTouchListener(touches);

  auto keys = KeyListener::create();
  keys->onText = [this](const std::string& typed) {
    if (editing_) insert(typed);
  };
  keys->onTextBackspace = [this] {
    if (editing_) eraseLast();
  };
  keys->onKeyReleased = [this](int code) {
    if (!editing_) return;
    if (code == keys::kEnter && delegate_) delegate_->editBoxReturn(*this);
    if (code == keys::kEnter || code == keys::kBack) endEditing();
  };
  addKeyListener(keys);
  refresh();
}

EditBox::~EditBox() {
  if (g_focused == this) g_focused = nullptr;
}

void EditBox::setValue(const std::string& text) {
  text_.clear();
  insert(text);
  if (text.empty()) refresh();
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
  if (g_focused && g_focused != this) g_focused->endEditing();
  g_focused = this;
  editing_ = true;
  if (Engine* engine = Engine::current()) engine->setTextInputActive(true);
  if (delegate_) delegate_->editBoxEditingDidBegin(*this);
}

void EditBox::endEditing() {
  if (!editing_) return;
  editing_ = false;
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

void EditBox::insert(const std::string& typed) {
  std::string accepted;
  std::size_t count = characterCount(text_);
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
  if (accepted.empty()) return;
  text_ += accepted;
  refresh();
  if (delegate_) delegate_->editBoxTextChanged(*this, text_);
}

void EditBox::eraseLast() {
  if (text_.empty()) return;
  std::size_t end = text_.size() - 1;
  while (end > 0 && isContinuation(text_[end])) --end;
  text_.erase(end);
  refresh();
  if (delegate_) delegate_->editBoxTextChanged(*this, text_);
}

void EditBox::refresh() {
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
