#pragma once
// A text field of several lines. A tap on it starts editing and puts the caret where it
// landed (a drag selects); a tap elsewhere or the back key ends editing. Typed text (UTF-8,
// any script) goes in at the caret and replaces the selection; Enter starts a new line. Lines
// wrap at the field's width, after a space where the line has one, else between characters.
// The arrows, Home and End move the caret (with Shift they extend the selection), Backspace
// and Delete erase, Ctrl+A selects everything, Ctrl+C, X and V copy, cut and paste through the
// engine's clipboard. When the text is taller than the field, the lines shown follow the
// caret, and the mouse wheel looks through the rest. While empty, the field shows its
// placeholder in the placeholder's colour.
//
// Positions (caret, selection ends, line ranges) are byte offsets into value() that always
// fall between whole characters.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

namespace vorlane::engine {

class TextEditor;

class TextEditorDelegate {
 public:
  virtual ~TextEditorDelegate() = default;
  virtual void textEditorEditingDidBegin(TextEditor&) {}
  virtual void textEditorTextChanged(TextEditor&, const std::string&) {}
  virtual void textEditorEditingDidEnd(TextEditor&) {}
};

class TextEditor : public Node {
 public:
  // One laid-out line: [begin, end) of value(), without the line break that may follow it.
  struct Line {
    std::size_t begin = 0, end = 0;
    friend bool operator==(const Line&, const Line&) = default;
  };
  static constexpr Color kSelectionColour{173, 206, 250, 255};
  static constexpr float kCaretWidth = 4;
  static constexpr float kBlinkSeconds = 0.5f;

  static Ref<TextEditor> create(Size size, float fontSize);
  TextEditor(Size size, float fontSize);
  ~TextEditor() override;
  const char* kind() const override { return "TextEditor"; }
  std::string text() const override { return text_; }

  const std::string& value() const { return text_; }
  // Replaces the text (cleaned as typed text is); the caret goes to its end.
  void setValue(const std::string& text);
  void setPlaceholder(const std::string& placeholder);
  void setFontColor(Color color);
  void setPlaceholderColor(Color color);
  // Longest text in bytes; 0 means no limit. Input that would pass it is cut at a character.
  void setMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
  void setDelegate(TextEditorDelegate* delegate) { delegate_ = delegate; }

  bool isEditing() const { return editing_; }
  void beginEditing();
  void endEditing();

  // --- Caret and selection -------------------------------------------------------------------
  std::size_t caret() const { return caret_; }
  bool hasSelection() const { return anchor_ != caret_; }
  std::size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }
  // Moves the caret (snapped back to a character boundary); extending keeps the anchor.
  void setCaret(std::size_t position, bool extendSelection = false);

  // --- What the keys do ----------------------------------------------------------------------
  // Inserts at the caret, replacing the selection. Invalid UTF-8 and control characters are
  // dropped, CR LF and CR become LF, a tab a space.
  void insertText(const std::string& typed);
  void deleteBackward();
  void deleteForward();
  void handleEditKey(EditKey key, bool extendSelection);

  // --- Layout --------------------------------------------------------------------------------
  const std::vector<Line>& lines() const { return lines_; }
  // The line the caret is on.
  std::size_t caretLine() const { return lineOf(caret_); }
  std::size_t firstVisibleLine() const { return firstVisible_; }
  std::size_t visibleLineCount() const;
  float lineHeight() const { return lineHeight_; }
  // The caret's place in the field's own coordinates (its top), for tests and hit checks.
  Point caretPoint() const;
  // The position nearest to a point in the field's own coordinates.
  std::size_t positionAt(Point local) const;
  bool caretShown() const { return caretBar_ && caretBar_->isVisible(); }
  // Moves the lines shown by about `distance` design pixels (positive: further down the text),
  // as the mouse wheel does; the caret stays where it is.
  void scrollLines(float distance);

  void onExit() override;

 private:
  void relayout();
  void wrapParagraph(std::size_t begin, std::size_t end);
  void refreshView();
  void scrollToCaret();
  void changed();
  void restartBlink();
  bool caretInView() const;
  float widthOf(std::size_t begin, std::size_t end) const;
  std::size_t lineOf(std::size_t position) const;
  // Whether the line ends at a line break or the end of the text (not at a wrap).
  bool endsParagraph(const Line& line) const;
  // The last position the caret may take on a line.
  std::size_t lastCaretPosition(std::size_t line) const;
  std::size_t positionInLine(std::size_t line, float x) const;
  std::size_t previousBoundary(std::size_t position) const;
  std::size_t nextBoundary(std::size_t position) const;
  void replaceSelection(const std::string& clean);

  std::string text_, placeholder_;
  TextStyle style_;
  Color fontColor_{51, 51, 51, 255}, placeholderColor_{213, 213, 213, 255};
  std::size_t maxBytes_ = 0;
  std::size_t caret_ = 0, anchor_ = 0;
  // Up and Down keep aiming at the column they started from.
  float goalX_ = -1;
  std::vector<Line> lines_;
  std::size_t firstVisible_ = 0;
  float lineHeight_ = 1;
  bool editing_ = false;
  TextEditorDelegate* delegate_ = nullptr;  // non-owning
  Ref<Node> content_;
  Ref<ColorLayer> caretBar_;
};

}  // namespace vorlane::engine
