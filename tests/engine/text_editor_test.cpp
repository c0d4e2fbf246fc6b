// The multi-line text field on the portable engine with the estimating text measurer: at font
// size 10 every character is 6 wide and a line 12 high, so a field 60 wide holds 10 characters
// a line and one 36 high shows three lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Clipboard.h"
#include "engine/core/TextEditor.h"

namespace vorlane::engine {
namespace {

using Line = TextEditor::Line;

// Keeps the calls in one list in the order they arrive, with the new text as part of the entry, so
// order and content can be compared together.
struct RecordingEditorDelegate : TextEditorDelegate {
  std::vector<std::string> events;
  void textEditorEditingDidBegin(TextEditor&) override { events.push_back("begin"); }
  void textEditorTextChanged(TextEditor&, const std::string& t) override { events.push_back("text:" + t); }
  void textEditorEditingDidEnd(TextEditor&) override { events.push_back("end"); }
};

class TextEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = TextEditor::create({60, 36}, 10);
    editor->setPosition(100, 100);  // the field covers (100..160, 100..136)
    editor->setPlaceholder("Say something");
    editor->setDelegate(&delegate);
    f.page->addChild(editor);
    installClipboard(nullptr);
    // The clipboard is shared by the whole process; without this, text copied by one test could be
    // pasted in the next.
    clipboard().setText("");
  }
  void tap(Point p) {
    f.engine.touchBegan(p);
    f.engine.touchEnded(p);
  }
  // The lines as text, for readable expectations.
  std::vector<std::string> shownLines() const {
    std::vector<std::string> out;
    // begin and end are byte offsets into the value. A line's range includes the spaces hanging at
    // a wrap but not the line break that ends it.
    for (const Line& l : editor->lines()) out.push_back(editor->value().substr(l.begin, l.end - l.begin));
    return out;
  }
  void key(EditKey k, bool shift = false) { f.engine.editKey(k, shift); }

  // Comes before the engine and the editor so that it is destroyed last, as the editor is given a
  // plain pointer to it.
  RecordingEditorDelegate delegate;
  testing::EngineFixture f;
  Ref<TextEditor> editor;
};

TEST_F(TextEditorTest, TapStartsEditingTypingAndEnterMakeLinesTapElsewhereEnds) {
  // Typed text goes to whatever is being edited; before the first tap that is nothing, so the x is
  // lost and not held back for later.
  f.engine.textTyped("x");
  EXPECT_EQ(editor->value(), "") << "not editing yet";
  EXPECT_NE(editor->descendantByName("placeholder"), nullptr);
  tap({110, 130});
  ASSERT_TRUE(editor->isEditing());
  EXPECT_TRUE(f.engine.textInputActive());
  EXPECT_TRUE(editor->caretShown());
  f.engine.textTyped("Hi");
  f.engine.keyPressed(keys::kEnter);
  f.engine.textTyped("你好");
  EXPECT_EQ(editor->value(), "Hi\n你好");
  EXPECT_EQ(editor->descendantByName("placeholder"), nullptr);
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"Hi", "你好"}));
  // The character removed is three bytes long in UTF-8; taking a single byte would leave broken
  // text.
  f.engine.textBackspace();
  EXPECT_EQ(editor->value(), "Hi\n你") << "backspace removes a whole character";
  tap({1000, 1000});
  EXPECT_FALSE(editor->isEditing());
  EXPECT_FALSE(f.engine.textInputActive());
  EXPECT_FALSE(editor->caretShown());
  EXPECT_EQ(delegate.events.front(), "begin");
  // Only the two ends of the log are compared, since one entry for each change of the text lies
  // between them.
  EXPECT_EQ(delegate.events.back(), "end");
}

TEST_F(TextEditorTest, LinesWrapAfterASpaceOrBetweenCharacters) {
  // Ten characters fill a line. In "hello world again", "hello " and "world" would need 11, so the
  // break falls after the first space and that space stays on the upper line. A Chinese character
  // counts as one character here, although it takes three bytes.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"short", {"short"}},
      {"exactly10c", {"exactly10c"}},
      {"hello world again", {"hello ", "world ", "again"}},
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},                    // no space: cut between characters
      {"一二三四五六七八九十一二", {"一二三四五六七八九十", "一二"}},  // Chinese wraps anywhere
      {"ab\n\ncd\n", {"ab", "", "cd", ""}},                               // empty lines and a final break
      {"word      next", {"word      ", "next"}},                        // spaces at the wrap hang
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    editor->setValue(c.text);
    EXPECT_EQ(shownLines(), c.lines);
  }
}

TEST_F(TextEditorTest, InputIsCleanedAndKeptWithinTheLimit) {
  // Both kinds of carriage return become a line feed, a tab becomes a space, and other control
  // characters are dropped. Bytes that are not valid UTF-8 are dropped too, including an encoded
  // surrogate and an overlong form, while the good text around them stays. A valid four-byte
  // character passes unchanged.
  const struct {
    std::string typed;
    std::string kept;
  } cases[] = {
      {"a\r\nb\rc", "a\nb\nc"},
      {"tab\there", "tab here"},
      {std::string("bell\x07") + "x", "bellx"},
      {"bad\xff\xfe utf8", "bad utf8"},
      {"cut \xe4\xbd", "cut "},          // a character cut short
      {"\xed\xa0\x80surrogate", "surrogate"},
      {"\xc0\xafoverlong", "overlong"},
      {"emoji \xf0\x9f\x98\x80", "emoji \xf0\x9f\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    editor->setValue("");
    editor->insertText(c.typed);
    EXPECT_EQ(editor->value(), c.kept);
  }
  editor->setValue("");
  // The limit counts bytes, not characters, and text that does not fit is cut at a character
  // boundary.
  editor->setMaxBytes(7);
  editor->insertText("ab你好");  // 2 + 3 + 3 bytes: the second character does not fit
  EXPECT_EQ(editor->value(), "ab你");
  // 5 + 2 bytes reach the limit of 7 exactly, which is still allowed.
  editor->insertText("cd");
  EXPECT_EQ(editor->value(), "ab你cd");
  editor->insertText("e");
  EXPECT_EQ(editor->value(), "ab你cd") << "full";
  editor->setCaret(2);
  // The second argument extends the selection from the old caret, so bytes 2 to 5 are selected.
  editor->setCaret(5, true);  // "你" selected: replacing it frees its room
  // Without the three selected bytes 4 are in use and 3 are free, so "xyz" goes in and the w is
  // dropped.
  editor->insertText("xyzw");
  EXPECT_EQ(editor->value(), "abxyzcd");
}

TEST_F(TextEditorTest, CaretMovesByCharacterLineAndLineEnds) {
  // The lines start at bytes 0, 6, 12 and 18, and the text ends at 20. All caret numbers below are
  // such byte offsets.
  editor->setValue("hello world again\nok");  // lines: "hello ", "world ", "again", "ok"
  editor->beginEditing();
  EXPECT_EQ(editor->caret(), editor->value().size());
  EXPECT_EQ(editor->caretLine(), 3u);
  // The caret was in column 2 of "ok", so it lands at 12 + 2 = 14.
  key(EditKey::Up);
  EXPECT_EQ(editor->caretLine(), 2u);
  EXPECT_EQ(editor->caret(), 14u) << "the same column on the line above";
  key(EditKey::Home);
  EXPECT_EQ(editor->caret(), 12u);
  key(EditKey::Left);
  EXPECT_EQ(editor->caret(), 11u);
  EXPECT_EQ(editor->caretLine(), 1u) << "before the hanging space of the wrapped line";
  // Offset 12 is both the end of "world " and the start of "again", and it counts as the latter.
  // End therefore stops one character short, at 11, to stay on its line.
  key(EditKey::End);
  EXPECT_EQ(editor->caret(), 11u) << "a wrapped line ends before the next one starts";
  key(EditKey::Up);
  key(EditKey::Up);
  EXPECT_EQ(editor->caret(), 0u) << "up on the first line goes to the start";
  key(EditKey::Right);
  key(EditKey::Right);
  EXPECT_EQ(editor->caret(), 2u);
  // From offset 2 the caret goes to 8, 14 and 20. The fourth press finds no line below and must
  // leave it at the end.
  key(EditKey::Down);
  key(EditKey::Down);
  key(EditKey::Down);
  key(EditKey::Down);
  EXPECT_EQ(editor->caret(), editor->value().size()) << "down on the last line goes to the end";

  editor->setValue("你好吗");
  key(EditKey::Left);
  EXPECT_EQ(editor->caret(), 6u) << "a whole character back";
  // Offset 4 lies inside the second character, which takes bytes 3 to 5, so the caret is moved
  // back to its start.
  editor->setCaret(4);
  EXPECT_EQ(editor->caret(), 3u) << "never inside a character";
}

TEST_F(TextEditorTest, ShiftSelectsTypingReplacesAndTheClipboardCopiesCutsPastes) {
  editor->setValue("one two");
  editor->beginEditing();
  key(EditKey::Home);
  key(EditKey::Right, true);
  key(EditKey::Right, true);
  key(EditKey::Right, true);
  EXPECT_EQ(editor->selectedText(), "one");
  key(EditKey::Copy);
  EXPECT_EQ(clipboard().text(), "one");
  // Drops the selection as well as moving the caret; otherwise the paste would replace "one" and
  // not add to the end.
  key(EditKey::End);
  EXPECT_FALSE(editor->hasSelection());
  key(EditKey::Paste);
  EXPECT_EQ(editor->value(), "one twoone");
  key(EditKey::SelectAll);
  EXPECT_EQ(editor->selectedText(), "one twoone");
  key(EditKey::Cut);
  EXPECT_EQ(editor->value(), "");
  EXPECT_EQ(clipboard().text(), "one twoone");

  clipboard().setText("line 1\r\nline 2\x01");
  key(EditKey::Paste);
  EXPECT_EQ(editor->value(), "line 1\nline 2") << "pasted text is cleaned like typed text";
  // The text is 13 bytes long and the caret is at its end, so two steps back select bytes 11 and
  // 12.
  key(EditKey::Left, true);
  key(EditKey::Left, true);
  EXPECT_EQ(editor->selectedText(), " 2");
  key(EditKey::Left);
  EXPECT_EQ(editor->caret(), 11u) << "left without shift collapses to the selection's start";
  // Selects only the space at byte 11, which the typed X then replaces.
  key(EditKey::Right, true);
  f.engine.textTyped("X");
  EXPECT_EQ(editor->value(), "line 1\nlineX2");
  key(EditKey::Right, true);
  key(EditKey::Delete);
  EXPECT_EQ(editor->value(), "line 1\nlineX");
  // Goes to the start of the second line at byte 7, not to the start of the text. Delete then
  // takes the l after the caret, and backspace takes the line break before it.
  key(EditKey::Home);
  key(EditKey::Delete);
  EXPECT_EQ(editor->value(), "line 1\nineX");
  f.engine.textBackspace();
  EXPECT_EQ(editor->value(), "line 1ineX") << "backspace at a line's start joins the lines";
}

TEST_F(TextEditorTest, TallTextScrollsToKeepTheCaretInView) {
  editor->beginEditing();
  for (int i = 0; i < 5; ++i) {
    f.engine.textTyped("line" + std::to_string(i));
    // No Enter after the last text, as it would open a sixth, empty line.
    if (i < 4) f.engine.keyPressed(keys::kEnter);
  }
  EXPECT_EQ(editor->lines().size(), 5u);
  EXPECT_EQ(editor->visibleLineCount(), 3u);
  EXPECT_EQ(editor->firstVisibleLine(), 2u) << "the caret's line is the last one shown";
  key(EditKey::Up);
  key(EditKey::Up);
  key(EditKey::Up);
  EXPECT_EQ(editor->firstVisibleLine(), 1u);
  // A tap on the top line shown puts the caret there.
  tap({100 + 3 * 6 + 1, 134});
  EXPECT_EQ(editor->caretLine(), 1u);
  EXPECT_EQ(editor->caret(), 6u + 3u);
  // A drag selects from where it went down.
  f.engine.touchBegan({101, 134});
  f.engine.touchMoved({124, 110});
  f.engine.touchEnded({124, 110});
  EXPECT_EQ(editor->selectedText(), "line1\nline2\nline");
}

TEST_F(TextEditorTest, TheWheelLooksThroughALongTextWithoutMovingTheCaret) {
  editor->setValue("a\nb\nc\nd\ne\nf");
  editor->beginEditing();
  ASSERT_EQ(editor->firstVisibleLine(), 3u);
  const std::size_t caret = editor->caret();
  f.engine.scrollWheel({130, 118}, {0, -kWheelNotch});
  EXPECT_LT(editor->firstVisibleLine(), 3u);
  EXPECT_EQ(editor->caret(), caret);
  EXPECT_FALSE(editor->caretShown()) << "the caret's line is out of view";
  // Much more than the text is tall, to show that the view is clamped.
  f.engine.scrollWheel({130, 118}, {0, -100 * kWheelNotch});
  EXPECT_EQ(editor->firstVisibleLine(), 0u) << "it stops at the first line";
  f.engine.textTyped("g");
  EXPECT_EQ(editor->firstVisibleLine(), 3u) << "typing brings the caret back into view";
  EXPECT_TRUE(editor->caretShown());
}

TEST_F(TextEditorTest, TheBackKeyEndsEditingWithoutReachingThePageAndLeavingGivesUpTheKeyboard) {
  int pageBacks = 0;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { pageBacks += code == keys::kBack; };
  f.page->addKeyListener(keys);
  editor->beginEditing();
  // The editor uses up the first release to end editing. The second one has no editing to end and
  // reaches the page, which also proves that the page's listener works.
  f.engine.keyReleased(keys::kBack);
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(pageBacks, 0);
  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(pageBacks, 1);

  editor->beginEditing();
  // Just past one blink period, so the caret is in its hidden half.
  f.engine.advance(TextEditor::kBlinkSeconds + 0.02);
  EXPECT_FALSE(editor->caretShown()) << "the caret blinks";
  f.engine.textTyped("a");
  EXPECT_TRUE(editor->caretShown()) << "and shows at once after a change";
  // The editor is still editing here. Taking it off the page has to release the engine's text
  // input without a call to endEditing.
  editor->removeFromParent();
  EXPECT_FALSE(f.engine.textInputActive());
}

}  // namespace
}  // namespace vorlane::engine
