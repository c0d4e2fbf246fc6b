/*
 * Holds UTF-8 text with a caret and an anchor as byte offsets, wraps it into lines_ and draws the
 * visible lines as labels. Touch and key listeners turn input into caret moves or edits. Edits
 * meet in changed, which lays the text out again, scrolls, redraws and tells the delegate; a caret
 * move only scrolls and redraws, since the lines still hold. Whatever alters text_ must therefore
 * pass through changed before lines_ is read again. g_focused lets one field at a time have text
 * input, and beginEditing and endEditing hand it over.
 */
#include "engine/core/TextEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"

namespace vorlane::engine {
namespace {

// Continuation bytes have the form 10xxxxxx; the boundary steps below rely on text_ holding only
// well-formed characters.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at `i`, or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, a cut end).
std::size_t utf8Length(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t len = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    // The second byte's range rules out overlong forms after E0 and surrogates after ED: ED A0 80
    // would be U+D800 and fails here.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    // After F0 a lower second byte would be overlong; after F4 a higher one would pass U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the second byte is read, as the string may end inside the character.
  if (i + len > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (!isContinuation(byte(i + k))) return 0;
  return len;
}

// The text as the field keeps it: whole characters only, one kind of line break, no controls.
std::string cleaned(const std::string& typed) {
  std::string out;
  out.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size();) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    if (c == '\r') {
      out += '\n';
      // A CR LF pair counts as one break, so both bytes are skipped together.
      i += (i + 1 < typed.size() && typed[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c == '\t') {
      out += ' ';
      ++i;
      continue;
    }
    if (c == '\n') {
      out += '\n';
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      ++i;
      continue;
    }
    const std::size_t len = utf8Length(typed, i);
    // Only one byte is dropped, so reading resumes at the next possible start: in E2 82 41 the
    // first two bytes go and the letter A stays.
    if (len == 0) {
      ++i;
      continue;
    }
    out.append(typed, i, len);
    i += len;
  }
  return out;
}

// The longest prefix of `clean` that fits in `room` bytes without cutting a character.
std::size_t fittingPrefix(const std::string& clean, std::size_t room) {
  if (clean.size() <= room) return clean.size();
  // clean[end] is the first byte left out; if it is a continuation byte, the cut would split a
  // character. A one-byte letter followed by a two-byte one, with room for 2, gives 1.
  std::size_t end = room;
  while (end > 0 && isContinuation(static_cast<unsigned char>(clean[end]))) --end;
  return end;
}

// The one field that has the keyboard.
TextEditor* g_focused = nullptr;

}  // namespace

Ref<TextEditor> TextEditor::create(Size size, float fontSize) { return makeRef<TextEditor>(size, fontSize); }

TextEditor::TextEditor(Size size, float fontSize) {
  setContentSize(size);
  style_.size = fontSize;
  content_ = Node::create();
  addChild(content_);
  // The caret is a child of the field, not of content_, because refreshView empties content_ each
  // time.
  caretBar_ = ColorLayer::create(fontColor_, {kCaretWidth, 1});
  caretBar_->setVisible(false);
  addChild(caretBar_, 2);

  auto touches = TouchListener::create();
  touches->onBegan = [this](const Touch& t) {
    // Every touch is looked at so that a tap elsewhere ends editing; only ours is claimed.
    if (!hitTest(t.location) || !isPointInsideClipping(t.location)) {
      if (editing_) endEditing();
      return false;
    }
    beginEditing();
    // This also sets the anchor, so the moves that follow select from where the touch began.
    setCaret(positionAt(toLocal(t.location)));
    return true;
  };
  touches->onMoved = [this](const Touch& t) { setCaret(positionAt(toLocal(t.location)), true); };
  // The wheel looks through a long text without moving the caret; typing brings the caret back.
  touches->onScroll = [this](Point at, Point delta) {
    // When all lines fit there is nothing to scroll, and the wheel is left unclaimed.
    if (!hitTest(at) || lines_.size() <= visibleLineCount()) return false;
    scrollLines(delta.y);
    return true;
  };
  addTouchListener(touches);

  auto keys = KeyListener::create();
  keys->onText = [this](const std::string& typed) {
    if (editing_) insertText(typed);
  };
  keys->onTextBackspace = [this] {
    if (editing_) deleteBackward();
  };
  keys->onEditKey = [this](EditKey key, bool extend) {
    if (editing_) handleEditKey(key, extend);
  };
  keys->onKeyPressed = [this](int code) {
    if (editing_ && code == keys::kEnter) insertText("\n");
  };
  keys->onKeyReleased = [this](int code) {
    if (editing_ && code == keys::kBack) endEditing();
  };
  addKeyListener(keys);
  // Gives lines_ its first entry, even for empty text; the caret code indexes lines_ without
  // checking for an empty list.
  relayout();
}

TextEditor::~TextEditor() {
  // Keeps g_focused from pointing at a destroyed field. The delegate is not told here.
  if (g_focused == this) {
    g_focused = nullptr;
    if (Engine* engine = Engine::current()) engine->setTextInputActive(false);
  }
}

void TextEditor::setValue(const std::string& text) {
  const std::string clean = cleaned(text);
  // The limit is applied after cleaning, since cleaning can shorten the text. The delegate hears
  // of this change just as it does of typing.
  text_ = clean.substr(0, maxBytes_ ? fittingPrefix(clean, maxBytes_) : clean.size());
  caret_ = anchor_ = text_.size();
  changed();
}

void TextEditor::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  refreshView();
}

void TextEditor::setFontColor(Color color) {
  fontColor_ = color;
  caretBar_->setColor(color);
  refreshView();
}

void TextEditor::setPlaceholderColor(Color color) {
  placeholderColor_ = color;
  refreshView();
}

void TextEditor::beginEditing() {
  if (editing_) return;
  // The old field must finish first: its endEditing switches text input off, and this field then
  // switches it on again.
  if (g_focused && g_focused != this) g_focused->endEditing();
  g_focused = this;
  editing_ = true;
  if (Engine* engine = Engine::current()) engine->setTextInputActive(true);
  restartBlink();
  if (delegate_) delegate_->textEditorEditingDidBegin(*this);
}

void TextEditor::endEditing() {
  if (!editing_) return;
  // Cleared before anything else, so a nested call returns at once.
  editing_ = false;
  unschedule("caret-blink");
  caretBar_->setVisible(false);
  anchor_ = caret_;
  refreshView();
  if (g_focused == this) {
    g_focused = nullptr;
    if (Engine* engine = Engine::current()) engine->setTextInputActive(false);
  }
  // The delegate comes last, when focus is already released, so it may start editing in another
  // field.
  if (delegate_) delegate_->textEditorEditingDidEnd(*this);
}

void TextEditor::onExit() {
  // A field taken off the screen must not keep the keyboard.
  endEditing();
  Node::onExit();
}

void TextEditor::setCaret(std::size_t position, bool extendSelection) {
  position = std::min(position, text_.size());
  // An offset inside a character moves back to its first byte. The end of the text is already a
  // boundary and has no byte to look at.
  while (position > 0 && position < text_.size() && isContinuation(static_cast<unsigned char>(text_[position])))
    --position;
  caret_ = position;
  if (!extendSelection) anchor_ = position;
  // Forgets the column kept for Up and Down; handleEditKey puts it back after a vertical move.
  goalX_ = -1;
  scrollToCaret();
  restartBlink();
  refreshView();
}

// Expects text already cleaned and cut to the limit, as neither is checked here. An empty string
// deletes the selection, and with no selection this is a plain insert.
void TextEditor::replaceSelection(const std::string& clean) {
  const std::size_t start = selectionStart();
  text_.replace(start, selectionEnd() - start, clean);
  caret_ = anchor_ = start + clean.size();
  changed();
}

void TextEditor::insertText(const std::string& typed) {
  std::string clean = cleaned(typed);
  if (maxBytes_) {
    // Selected bytes are about to go, so they count as room: with a limit of 10, 9 bytes of text
    // and 3 selected, 6 are kept and 4 may come in.
    const std::size_t kept = text_.size() - (selectionEnd() - selectionStart());
    // The comparison keeps the unsigned subtraction from wrapping when the limit was lowered below
    // the text's present size.
    const std::size_t room = maxBytes_ > kept ? maxBytes_ - kept : 0;
    clean.resize(fittingPrefix(clean, room));
  }
  // Input that leaves nothing to insert also leaves the selection untouched.
  if (clean.empty()) return;
  replaceSelection(clean);
}

void TextEditor::deleteBackward() {
  if (hasSelection()) return replaceSelection("");
  if (caret_ == 0) return;
  // Selects the character before the caret and deletes that selection. The step is one code point,
  // so a letter with a separate combining accent takes two presses.
  anchor_ = previousBoundary(caret_);
  replaceSelection("");
}

void TextEditor::deleteForward() {
  if (hasSelection()) return replaceSelection("");
  if (caret_ >= text_.size()) return;
  anchor_ = nextBoundary(caret_);
  replaceSelection("");
}

void TextEditor::handleEditKey(EditKey key, bool extend) {
  const std::size_t line = caretLine();
  switch (key) {
    case EditKey::Left:
      // Without extending, Left and Right first collapse a selection to its near end instead of
      // moving a character.
      if (hasSelection() && !extend) return setCaret(selectionStart());
      return setCaret(previousBoundary(caret_), extend);
    case EditKey::Right:
      if (hasSelection() && !extend) return setCaret(selectionEnd());
      return setCaret(nextBoundary(caret_), extend);
    case EditKey::Up:
    case EditKey::Down: {
      // A run of Up or Down keeps its first x: from 80, passing a line only 30 wide stops at that
      // line's end, and the next long line is entered near 80 again.
      const float goal = goalX_ >= 0 ? goalX_ : widthOf(lines_[line].begin, caret_);
      std::size_t target;
      if (key == EditKey::Up) {
        // Up on the first line goes to the start of the text, and Down on the last goes to its
        // end.
        target = line == 0 ? 0 : positionInLine(line - 1, goal);
      } else {
        target = line + 1 >= lines_.size() ? text_.size() : positionInLine(line + 1, goal);
      }
      setCaret(target, extend);
      // Must follow setCaret, which resets the goal.
      goalX_ = goal;
      return;
    }
    case EditKey::Home:
      return setCaret(lines_[line].begin, extend);
    case EditKey::End:
      return setCaret(lastCaretPosition(line), extend);
    case EditKey::Delete:
      return deleteForward();
    case EditKey::SelectAll:
      anchor_ = 0;
      caret_ = text_.size();
      scrollToCaret();
      return refreshView();
    case EditKey::Copy:
      if (hasSelection()) clipboard().setText(selectedText());
      return;
    case EditKey::Cut:
      if (!hasSelection()) return;
      clipboard().setText(selectedText());
      return replaceSelection("");
    case EditKey::Paste:
      // Pasted text takes the same way as typed text, so it is cleaned and limited too.
      return insertText(clipboard().text());
  }
}

void TextEditor::changed() {
  goalX_ = -1;
  // Layout comes first because scrolling and the blink look the caret up in lines_; the redraw
  // then needs the new firstVisible_.
  relayout();
  scrollToCaret();
  restartBlink();
  refreshView();
  if (delegate_) delegate_->textEditorTextChanged(*this, text_);
}

void TextEditor::restartBlink() {
  if (!editing_) return;
  // Shows the caret at once after a move or an edit, whatever phase the blink was in.
  caretBar_->setVisible(caretInView());
  schedule(
      "caret-blink", [this](float) { caretBar_->setVisible(!caretBar_->isVisible() && caretInView()); }, kBlinkSeconds,
      kBlinkSeconds);
}

bool TextEditor::caretInView() const {
  const std::size_t line = caretLine();
  return line >= firstVisible_ && line < firstVisible_ + visibleLineCount();
}

void TextEditor::scrollLines(float distance) {
  if (distance == 0) return;
  const long lines = std::max(1L, std::lround(std::fabs(distance) / lineHeight_));
  const std::size_t shown = visibleLineCount();
  const std::size_t last = lines_.size() > shown ? lines_.size() - shown : 0;
  if (distance > 0) {
    firstVisible_ = std::min(last, firstVisible_ + static_cast<std::size_t>(lines));
  } else {
    firstVisible_ = firstVisible_ > static_cast<std::size_t>(lines) ? firstVisible_ - static_cast<std::size_t>(lines) : 0;
  }
  // Updated now rather than at the next blink, so the bar doesn't linger when its line scrolls
  // away.
  if (editing_) caretBar_->setVisible(caretInView());
  refreshView();
}

// --- Layout --------------------------------------------------------------------------------------

float TextEditor::widthOf(std::size_t begin, std::size_t end) const {
  if (end <= begin) return 0;
  Engine* engine = Engine::current();
  // Without an engine all widths are 0, so lines are then cut only by the character bound in
  // wrapParagraph.
  if (!engine) return 0;
  return engine->textMeasurer().measure(style_, text_.substr(begin, end - begin), 0).width;
}

void TextEditor::relayout() {
  if (Engine* engine = Engine::current()) lineHeight_ = std::max(1.0f, engine->textMeasurer().measure(style_, "Ag", 0).height);
  lines_.clear();
  std::size_t begin = 0;
  while (true) {
    // Each break starts another paragraph, even at the very end: a text of two letters and a break
    // gives the lines [0, 2) and [3, 3), so the caret has a line to stand on.
    const std::size_t brk = text_.find('\n', begin);
    const std::size_t end = brk == std::string::npos ? text_.size() : brk;
    wrapParagraph(begin, end);
    if (brk == std::string::npos) break;
    begin = brk + 1;
  }
}

void TextEditor::wrapParagraph(std::size_t begin, std::size_t end) {
  const float width = contentSize().width;
  // No glyph is narrower than a fifth of the font size, so a line never holds more characters
  // than this: the search for each line's end measures short texts only, however long the
  // paragraph.
  const std::size_t mostPerLine = std::max<std::size_t>(1, static_cast<std::size_t>(width / (style_.size / 5)) + 1);
  // For a width of 200 and a font size of 20, the bound above is 200 / 4 + 1 = 51 characters.
  std::size_t pos = begin;
  if (pos == end) {
    lines_.push_back({begin, end});
    return;
  }
  std::vector<std::size_t> cuts;
  while (pos < end) {
    // The character boundaries after pos, as far as a line could reach.
    cuts.clear();
    for (std::size_t k = nextBoundary(pos); cuts.size() < mostPerLine; k = nextBoundary(k)) {
      cuts.push_back(k);
      if (k >= end) break;
    }
    if (cuts.back() >= end && widthOf(pos, end) <= width) {
      lines_.push_back({pos, end});
      return;
    }
    // Binary search for the longest piece that fits, relying on width growing with length.
    std::size_t lo = 0, hi = cuts.size() - 1;  // cuts[lo] always kept: one character at least
    while (lo < hi) {
      // Rounding up makes mid larger than lo, so the loop ends even when only two candidates
      // remain.
      const std::size_t mid = (lo + hi + 1) / 2;
      if (widthOf(pos, cuts[mid]) <= width) lo = mid;
      else hi = mid - 1;
    }
    std::size_t cut = cuts[lo];
    // Reached when the last remaining character alone is wider than the field; it still gets its
    // line.
    if (cut >= end) {
      lines_.push_back({pos, end});
      return;
    }
    if (text_[cut] == ' ') {
      // Spaces at the wrap hang at the end of the line rather than start the next.
      while (cut < end && text_[cut] == ' ') ++cut;
    } else {
      // Goes back to just after the last space of this line. In "one two three" with a cut at 10,
      // the space at 7 moves it to 8, so "three" starts the next line. A space before pos belongs
      // to an earlier line and is ignored, which keeps every line non-empty.
      const std::size_t space = text_.rfind(' ', cut - 1);
      if (space != std::string::npos && space >= pos && space + 1 < cut) cut = space + 1;
    }
    lines_.push_back({pos, cut});
    pos = cut;
  }
}

bool TextEditor::endsParagraph(const Line& line) const {
  return line.end >= text_.size() || text_[line.end] == '\n';
}

// At a wrap, one line's end is the next line's begin, and that offset counts as the next line's:
// with [0, 8) and [8, 13), 8 is on the second line. At a line break or the text's end it stays on
// the line that ends there.
std::size_t TextEditor::lineOf(std::size_t position) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (position >= l.begin && (position < l.end || (position == l.end && endsParagraph(l)))) return i;
  }
  return lines_.empty() ? 0 : lines_.size() - 1;
}

std::size_t TextEditor::lastCaretPosition(std::size_t line) const {
  const Line& l = lines_[line];
  if (endsParagraph(l) || l.end == l.begin) return l.end;
  // The end of a wrapped line belongs to the next line, so End stops one character earlier: 7 on
  // [0, 8). Otherwise the caret would jump down a line.
  return previousBoundary(l.end);
}

// Compares x with the width up to each boundary on the line. On a tie the earlier position wins,
// and an x past the text gives the last allowed position.
std::size_t TextEditor::positionInLine(std::size_t line, float x) const {
  const Line& l = lines_[line];
  const std::size_t last = lastCaretPosition(line);
  std::size_t best = l.begin;
  float bestDistance = std::fabs(x);
  for (std::size_t k = l.begin; k < last;) {
    k = nextBoundary(k);
    const float distance = std::fabs(widthOf(l.begin, k) - x);
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

// Steps back at least one byte, then over continuation bytes to a character's first byte; at 0 it
// stays.
std::size_t TextEditor::previousBoundary(std::size_t position) const {
  if (position == 0) return 0;
  --position;
  while (position > 0 && isContinuation(static_cast<unsigned char>(text_[position]))) --position;
  return position;
}

std::size_t TextEditor::nextBoundary(std::size_t position) const {
  if (position >= text_.size()) return text_.size();
  ++position;
  while (position < text_.size() && isContinuation(static_cast<unsigned char>(text_[position]))) ++position;
  return position;
}

std::size_t TextEditor::visibleLineCount() const {
  // A line that fits only in part isn't counted: height 50 with lines of 20 gives 2. At least one
  // is shown even in a field lower than a line.
  return std::max<std::size_t>(1, static_cast<std::size_t>(contentSize().height / lineHeight_));
}

void TextEditor::scrollToCaret() {
  const std::size_t line = caretLine();
  const std::size_t shown = visibleLineCount();
  if (line < firstVisible_) firstVisible_ = line;
  if (line >= firstVisible_ + shown) firstVisible_ = line + 1 - shown;
  const std::size_t last = lines_.size() > shown ? lines_.size() - shown : 0;
  // After a deletion this pulls the view back up, so no empty room stays below the text while
  // lines are hidden above.
  firstVisible_ = std::min(firstVisible_, last);
}

Point TextEditor::caretPoint() const {
  const std::size_t line = caretLine();
  // Spaces hanging at a wrap can reach past the field, so x is capped to keep the bar inside.
  const float x = std::min(widthOf(lines_[line].begin, caret_), contentSize().width - kCaretWidth);
  // Negative when the caret's line is scrolled off above; both values become floats first because
  // an unsigned difference would wrap.
  const float row = static_cast<float>(line) - static_cast<float>(firstVisible_);
  return {x, contentSize().height - row * lineHeight_};
}

std::size_t TextEditor::positionAt(Point local) const {
  const float fromTop = contentSize().height - local.y;
  // With height 100 and lines of 20, a y of 55 is 45 below the top and so in row 2. Points above
  // the field count as row 0, and those below the text as the last line.
  const float row = std::floor(std::max(0.0f, fromTop) / lineHeight_);
  const std::size_t line = std::min(lines_.size() - 1, firstVisible_ + static_cast<std::size_t>(row));
  return positionInLine(line, local.x);
}

// Rebuilds the visible nodes from scratch, so call it after any change to text, selection, scroll
// or colour. It places the caret bar but leaves its visibility to the blink code.
void TextEditor::refreshView() {
  content_->removeAllChildren();
  const Size size = contentSize();
  const std::size_t shown = visibleLineCount();
  const bool empty = text_.empty();
  if (empty && !placeholder_.empty()) {
    auto hint = Label::create(placeholder_, style_.size, placeholderColor_);
    hint->setWrapWidth(size.width);
    hint->setAnchorPoint({0, 1});
    hint->setPosition(0, size.height);
    hint->setName("placeholder");
    content_->addChild(hint);
  }
  const std::size_t from = selectionStart(), to = selectionEnd();
  for (std::size_t i = firstVisible_; i < lines_.size() && i < firstVisible_ + shown && !empty; ++i) {
    const Line& l = lines_[i];
    const float top = size.height - static_cast<float>(i - firstVisible_) * lineHeight_;
    // Also lets in lines that the selection only touches; the width check below drops those bands.
    // An empty line inside the selection still gets one, from the room added for its break.
    if (from < to && from <= l.end && to >= l.begin) {
      const std::size_t a = std::max(from, l.begin), b = std::min(to, l.end);
      // A selected line break shows as a little room after the line's text.
      float right = widthOf(l.begin, b);
      if (to > l.end && endsParagraph(l)) right += style_.size / 3;
      const float left = widthOf(l.begin, a);
      if (right > left) {
        // The right edge is held to the field's width, since hanging spaces may reach past it.
        auto band = ColorLayer::create(kSelectionColour, {std::min(right, size.width) - left, lineHeight_});
        band->setPosition(left, top - lineHeight_);
        content_->addChild(band, -1);
      }
    }
    if (l.end > l.begin) {
      auto label = Label::create(text_.substr(l.begin, l.end - l.begin), style_.size, fontColor_);
      label->setAnchorPoint({0, 1});
      label->setPosition(0, top);
      content_->addChild(label);
    }
  }
  const Point caretAt = caretPoint();
  caretBar_->setContentSize({kCaretWidth, lineHeight_});
  caretBar_->setPosition(caretAt.x, caretAt.y - lineHeight_);
}

}  // namespace vorlane::engine
