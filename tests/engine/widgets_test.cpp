/*
 * Exercises two widgets through the engine's touch, key and text input: a scrolling view and a
 * one-line edit box. The scrolling tests drag a finger and read the container's offset, which is
 * negative at the top and rises towards 0 as the content moves up. The edit box tests tap to start
 * editing, send keys and text, and compare the value, the caret and the recorded delegate calls.
 * Animations move only when a test advances the engine's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/EditBox.h"
#include "engine/core/ScrollView.h"

namespace vorlane::engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = ScrollView::create({400, 500});
    view->setPosition(100, 100);
    // The content is 2000 high in a view of 500, so the offset runs from 500 - 2000 = -1500 at the
    // top to 0 at the end.
    view->setInnerSize({400, 2000});
    f.page->addChild(view);
  }
  // Moves in equal steps and finishes exactly at the end point; the fixture has no clock step in
  // here, so no animation runs during the drag.
  void drag(Point from, Point to, int steps = 10) {
    f.engine.touchBegan(from);
    for (int i = 1; i <= steps; ++i) f.engine.touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    f.engine.touchEnded(to);
  }
  testing::EngineFixture f;
  Ref<ScrollView> view;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndScrollsWithTheFinger) {
  EXPECT_EQ(view->contentOffset(), (Point{0, -1500})) << "the container's top at the view's top";
  EXPECT_EQ(view->minOffset(), (Point{0, -1500}));
  // 15 pixels stay below the distance at which a touch becomes a scroll.
  drag({300, 200}, {300, 215});
  EXPECT_EQ(view->contentOffset(), (Point{0, -1500})) << "a tap-sized movement does not scroll";
  // Once the scroll starts, the whole 300 pixels of vertical movement count, with nothing lost to
  // the starting distance. The 50 pixels sideways must leave x at 0.
  drag({300, 200}, {250, 500});
  // Sideways movement is ignored by a vertical view.
  EXPECT_NEAR(view->contentOffset().y, -1500 + 300, 1e-3);
  EXPECT_EQ(view->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, OverscrollBouncesBackOrStopsAtTheEnd) {
  drag({300, 400}, {300, 200});  // pull down past the top
  EXPECT_LT(view->contentOffset().y, -1500);
  // At full speed the finger's 200 pixels would give -1700, so the offset must stay above that.
  EXPECT_GT(view->contentOffset().y, -1500 - 200) << "half speed beyond the end";
  f.engine.advance(0.25);
  EXPECT_EQ(view->contentOffset(), (Point{0, -1500})) << "sprung back";

  view->setBounces(false);
  // With bouncing off the offset is clamped during the drag itself, so the check needs no time to
  // pass.
  drag({300, 400}, {300, 200});
  EXPECT_EQ(view->contentOffset(), (Point{0, -1500}));
}

TEST_F(ScrollViewTest, ShortContentCannotScrollAndTapsDoNotMoveIt) {
  view->setInnerSize({400, 300});
  // 500 - 300 would give a positive 200; the minimum is capped at 0, which leaves no range to
  // scroll in.
  EXPECT_EQ(view->minOffset(), (Point{0, 0}));
  drag({300, 200}, {300, 210});
  EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
  // Long enough to count as a scroll, unlike the drag before it. Any stretch it causes has to be
  // gone once the spring has run.
  drag({300, 200}, {300, 400});
  f.engine.advance(0.25);
  EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
}

// One ordered log for all four calls, so a test can check that one came before another.
struct RecordingDelegate : EditBoxDelegate {
  std::vector<std::string> events;
  void editBoxEditingDidBegin(EditBox&) override { events.push_back("begin"); }
  void editBoxTextChanged(EditBox&, const std::string& t) override { events.push_back("text:" + t); }
  void editBoxEditingDidEnd(EditBox&) override { events.push_back("end"); }
  void editBoxReturn(EditBox&) override { events.push_back("return"); }
};

class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box = EditBox::create({600, 100}, 64);
    // The box covers (100, 100) to (700, 200): the taps at (150, 150) are inside it and those at
    // (1000, 1000) outside.
    box->setPosition(100, 100);
    box->setPlaceholder("Name");
    box->setDelegate(&delegate);
    f.page->addChild(box);
  }
  void tap(Point p) {
    f.engine.touchBegan(p);
    f.engine.touchEnded(p);
  }
  RecordingDelegate delegate;
  testing::EngineFixture f;
  Ref<EditBox> box;
};

TEST_F(EditBoxTest, APrefilledTextIsSelectedSoTypingReplacesIt) {
  box->setValue("617");
  // Starting to edit by a tap selects the whole value, which is why a single typed 9 replaces all
  // three digits.
  tap({150, 150});
  ASSERT_TRUE(box->isEditing());
  EXPECT_TRUE(box->hasSelection());
  EXPECT_TRUE(box->caretNode()->isVisible());
  EXPECT_TRUE(box->selectionNode()->isVisible());
  EXPECT_GT(box->selectionNode()->contentSize().width, 0);
  f.engine.textTyped("9");
  EXPECT_EQ(box->value(), "9");
  EXPECT_FALSE(box->selectionNode()->isVisible());
  EXPECT_EQ(box->caretPosition(), 1u);
  tap({1000, 1000});
  EXPECT_FALSE(box->caretNode()->isVisible()) << "no caret once editing ends";
}

TEST_F(EditBoxTest, EditingKeysMoveTheCaretAndSelectAndDelete) {
  // Each case starts with the whole text selected by the tap. A first Left or Right therefore only
  // collapses the selection to one of its ends, while End and Home drop it and place the caret.
  // For example, End then Left puts the caret between b and c, and X gives "abXc" with the caret
  // at 3.
  struct Case {
    const char* start;
    std::vector<int> keys;
    const char* typed;  // typed after the keys; empty: nothing
    const char* value;
    std::size_t caret;
  } cases[] = {
      {"abc", {keys::kLeft}, "", "abc", 0},                    // off the selection to its start
      {"abc", {keys::kRight}, "X", "abcX", 4},                  // to its end
      {"abc", {keys::kEnd, keys::kLeft}, "X", "abXc", 3},
      {"abc", {keys::kHome}, "X", "Xabc", 1},
      {"abc", {keys::kEnd, keys::kShiftLeft, keys::kShiftLeft}, "X", "aX", 2},
      {"abc", {keys::kHome, keys::kShiftEnd}, "X", "X", 1},
      {"abc", {keys::kHome, keys::kDelete}, "", "bc", 0},
      {"abc", {keys::kHome, keys::kRight, keys::kShiftRight, keys::kDelete}, "", "ac", 1},
      {"abc", {keys::kEnd, keys::kSelectAll, keys::kDelete}, "", "", 0},
      {"abc", {keys::kEnd, keys::kDelete}, "", "abc", 3},  // nothing after the caret
      {"Zoë你", {keys::kEnd, keys::kLeft, keys::kShiftLeft}, "e", "Zoe你", 3},  // whole characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Ends the edit of the previous case, so that the tap below begins a new one and selects
    // everything again.
    box->endEditing();
    box->setValue(c.start);
    tap({150, 150});
    for (int key : c.keys) f.engine.keyPressed(key);
    if (*c.typed) f.engine.textTyped(c.typed);
    EXPECT_EQ(box->value(), c.value);
    EXPECT_EQ(box->caretPosition(), c.caret);
  }
  // Backspace takes the character before the caret, or the selection.
  box->endEditing();
  box->setValue("abc");
  tap({150, 150});
  // Left collapses the selection to the start and Right steps over the a, so backspace removes the
  // a.
  f.engine.keyPressed(keys::kLeft);
  f.engine.keyPressed(keys::kRight);
  f.engine.textBackspace();
  EXPECT_EQ(box->value(), "bc");
  f.engine.keyPressed(keys::kSelectAll);
  f.engine.textBackspace();
  EXPECT_EQ(box->value(), "");
}

TEST_F(EditBoxTest, ReplacingASelectionCountsAgainstTheLimitWithoutIt) {
  box->setInputMode(EditBox::InputMode::Digits);
  box->setMaxLength(3);
  box->setValue("123");
  tap({150, 150});
  // The selected "123" is about to go and does not use up the limit of 3. The first three typed
  // digits fit and the 7 is dropped.
  f.engine.textTyped("4567");
  EXPECT_EQ(box->value(), "456");
}

TEST_F(EditBoxTest, TapStartsEditingTypedTextArrivesAndTapElsewhereEnds) {
  EXPECT_EQ(box->value(), "");
  // Finds the box's label as a child without a tag; the same label later shows the password dots.
  EXPECT_EQ(box->childByTag(Node::kNoTag)->text(), "Name") << "placeholder while empty";
  f.engine.textTyped("x");
  EXPECT_EQ(box->value(), "") << "not editing yet";
  tap({150, 150});
  EXPECT_TRUE(box->isEditing());
  EXPECT_TRUE(f.engine.textInputActive());
  f.engine.textTyped("Zoë");
  f.engine.textTyped("你");
  f.engine.textBackspace();
  f.engine.textBackspace();
  EXPECT_EQ(box->value(), "Zo") << "backspace removes whole characters";
  tap({1000, 1000});
  EXPECT_FALSE(box->isEditing());
  EXPECT_FALSE(f.engine.textInputActive());
  // The x typed before the tap leaves no entry, and each later change reports the full new value,
  // not just the part typed.
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "text:Zoë", "text:Zoë你", "text:Zoë", "text:Zo", "end"}));
}

TEST_F(EditBoxTest, DigitsModeLimitsAndPasswordMasking) {
  box->setInputMode(EditBox::InputMode::Digits);
  box->setMaxLength(5);
  box->beginEditing();
  // Letters, the minus sign and the line break are filtered out first, and the limit of 5 then
  // applies to the digits that remain: 12345678 becomes 12345.
  f.engine.textTyped("12a3-4\n5678");
  EXPECT_EQ(box->value(), "12345");
  box->setPasswordMode(true);
  EXPECT_EQ(box->text(), "") << "a password never shows in dumps";
  // One dot for each of the five characters, so the length can be seen but not the content.
  EXPECT_EQ(box->childByTag(Node::kNoTag)->text(), "\u25CF\u25CF\u25CF\u25CF\u25CF");
}

TEST_F(EditBoxTest, BackKeyWhileEditingEndsEditingWithoutReachingThePage) {
  int pageBacks = 0;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { pageBacks += code == keys::kBack; };
  f.page->addKeyListener(keys);
  box->beginEditing();
  f.engine.keyReleased(keys::kBack);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(pageBacks, 0);
  // Editing has ended, so the same key now goes on to the page.
  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(pageBacks, 1);

  box->beginEditing();
  // Enter reports the return first and the end of editing after it, so a delegate hears the return
  // before the edit is over.
  f.engine.keyReleased(keys::kEnter);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(delegate.events.back(), "end");
  EXPECT_EQ(delegate.events[delegate.events.size() - 2], "return");
}

TEST_F(EditBoxTest, LeavingTheScreenGivesUpTheKeyboard) {
  box->beginEditing();
  // Removed while still editing: the engine must not go on sending text to a box that has left the
  // page.
  box->removeFromParent();
  EXPECT_FALSE(f.engine.textInputActive());
}

}  // namespace
}  // namespace vorlane::engine
