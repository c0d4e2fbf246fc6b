#pragma once
// A one-line text field. A tap on it starts editing (the keyboard's text goes to it), a tap
// elsewhere, Enter or the back key ends it. It shows its placeholder in its own colour while
// empty, and dots instead of the text in password mode. Digits mode drops everything but 0-9.
//
// While editing it shows a caret. Editing starts with the text already there selected, so
// typing replaces it; Home, End and the arrow keys move the caret (with Shift they extend the
// selection), Ctrl+A selects everything, Backspace and Delete take the selection or the
// character before or after the caret.

#include <cstddef>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/Node.h"

namespace vorlane::engine {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox&) {}
  virtual void editBoxTextChanged(EditBox&, const std::string&) {}
  virtual void editBoxEditingDidEnd(EditBox&) {}
  virtual void editBoxReturn(EditBox&) {}
};

class EditBox : public Node {
 public:
  enum class InputMode { Any, Digits };

  static Ref<EditBox> create(Size size, float fontSize);
  EditBox(Size size, float fontSize);
  ~EditBox() override;
  const char* kind() const override { return "EditBox"; }

  const std::string& value() const { return text_; }
  void setValue(const std::string& text);
  std::string text() const override { return passwordMode_ ? std::string() : text_; }

  void setPlaceholder(const std::string& placeholder);
  void setFontColor(Color color);
  void setPlaceholderColor(Color color);
  void setInputMode(InputMode mode) { mode_ = mode; }
  void setPasswordMode(bool on);
  // Longest text in characters; 0 means no limit.
  void setMaxLength(std::size_t characters) { maxLength_ = characters; }
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

  bool isEditing() const { return editing_; }
  // Caret and selection as character positions (0 to the text's length); the selection runs
  // from the anchor to the caret and is empty when they meet.
  std::size_t caretPosition() const;
  std::size_t selectionAnchor() const;
  bool hasSelection() const { return anchor_ != caret_; }
  const Node* caretNode() const { return caretNode_.get(); }
  const Node* selectionNode() const { return selectionNode_.get(); }
  void beginEditing();
  void endEditing();
  // The caret after the last character, nothing selected (editing carried over from another box).
  void placeCaretAtEnd() { moveCaret(text_.size(), false); }

  void onExit() override;

 private:
  void insert(const std::string& typed);
  void eraseLast();
  void eraseNext();
  bool eraseSelection();
  void editingKey(int code);
  void moveCaret(std::size_t to, bool extend);
  void refresh();
  void placeCaret();
  // Byte offsets of the character before and after `at`.
  std::size_t previousBoundary(std::size_t at) const;
  std::size_t nextBoundary(std::size_t at) const;
  float shownWidth(std::size_t bytes) const;

  Ref<Label> label_;
  Ref<Node> caretNode_, selectionNode_;
  std::size_t caret_ = 0, anchor_ = 0;  // byte offsets into text_
  std::string text_, placeholder_;
  Color fontColor_{51, 51, 51, 255}, placeholderColor_{213, 213, 213, 255};
  InputMode mode_ = InputMode::Any;
  bool passwordMode_ = false;
  std::size_t maxLength_ = 0;
  bool editing_ = false;
  EditBoxDelegate* delegate_ = nullptr;  // non-owning
};

}  // namespace vorlane::engine
