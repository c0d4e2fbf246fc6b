// The three buttons: pressed face while the finger is down, a call on a tap, none when the
// finger leaves the button or the touch is cancelled.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WidgetTestSupport.h"
#include "widgets/Image9SpriteButton.h"
#include "widgets/ImageButton.h"
#include "engine/core/ScrollView.h"
#include "widgets/ButtonTooltip.h"
#include "widgets/TextButton.h"

namespace vorlane {
namespace {

using namespace engine;

// Lets one test drive three unrelated button classes. `pressed` works through a raw pointer, so it
// may be called only while `button` keeps the object alive.
struct Made {
  Ref<Node> button;
  std::function<bool()> pressed;
};

// `make` ties the new button's callback to the caller's counter by reference, so the counter must
// still exist whenever the button is tapped.
struct Kind {
  const char* name;
  std::function<Made(int& calls)> make;
};

const Kind kKinds[] = {
    {"TextButton",
     [](int& calls) {
       // Counts only when the button passes a sender, so a call with a null node shows up as a
       // missing tap.
       auto b = TextButton::createButton({400, 200}, "Delete", {75, 196, 185, 255}, {236, 236, 236, 255}, 72,
                                         [&calls](Node* from) { calls += from != nullptr; });
       TextButton* raw = b.get();
       // Asks for the flag and the label's colour together, so a button that only notes the press
       // without showing it fails.
       return Made{b, [raw] { return raw->isPressed() && raw->label().color() == TextButton::kDefaultPressedText; }};
     }},
    {"ImageButton",
     [](int& calls) {
       auto b = ImageButton::createButton({166, 166}, "menu.png", "menu-press.png", [&calls] { ++calls; });
       ImageButton* raw = b.get();
       // Remembers the path before any touch. Pressed then means that the face shows a different
       // picture from this one.
       const std::string normal = raw->face()->frame().texture->path();
       return Made{b, [raw, normal] { return raw->isPressed() && raw->face()->frame().texture->path() != normal; }};
     }},
    {"Image9SpriteButton",
     [](int& calls) {
       auto b = Image9SpriteButton::createButton({500, 160}, "blue-btn.png", "blue-btn-press.png", "Play",
                                                 {255, 255, 255, 255}, [&calls] { ++calls; });
       Image9SpriteButton* raw = b.get();
       return Made{b, [raw] { return raw->isPressed(); }};
     }},
};

// Each kind gets a new engine and a new counter. The count reaches 1 at the first tap and must
// stay there through every later gesture.
TEST(ButtonTest, ReportsATapInsideButNotADragThatLeavesIt) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    testing::OffscreenFixture f;
    int calls = 0;
    Made made = kind.make(calls);
    ASSERT_TRUE(made.button);
    made.button->setPosition(700, 1200);
    f.page->addChild(made.button);
    const Point centre = made.button->worldRect().centre();
    EXPECT_EQ(centre, (Point{700, 1200})) << "centred on its position";

    f.engine.touchBegan(centre);
    EXPECT_TRUE(made.pressed()) << "pressed face while down";
    // A finger is never quite still: a shift of 10 by 5 stays on the button and is still a tap.
    f.engine.touchMoved(centre + Point{10, 5});
    f.engine.touchEnded(centre + Point{10, 5});
    EXPECT_FALSE(made.pressed()) << "normal face again";
    EXPECT_EQ(calls, 1) << "a tap inside";

    // The tallest of the three reaches 100 above its centre, so 400 up ends well outside.
    f.drag(centre, centre + Point{0, 400});
    EXPECT_EQ(calls, 1) << "dragged off the button";
    EXPECT_FALSE(made.pressed());

    f.engine.touchBegan(centre);
    // The system may take a touch away. The pressed face must go as on a release, but without the
    // call.
    f.engine.touchCancelled();
    EXPECT_EQ(calls, 1) << "a cancelled touch";
    EXPECT_FALSE(made.pressed());

    f.tap(centre + Point{0, 300});
    EXPECT_EQ(calls, 1) << "a tap beside it";

    made.button->setVisible(false);
    f.tap(centre);
    EXPECT_EQ(calls, 1) << "a hidden button";
  }
}

TEST(ButtonTest, TextButtonPassesItselfAndTakesNewTextsAndSelectors) {
  testing::OffscreenFixture f;
  Node* sender = nullptr;
  auto button = TextButton::createButton({300, 150}, "One", {0, 0, 0, 0}, {51, 51, 51, 255}, 60,
                                         [&](Node* from) { sender = from; }, 42);
  EXPECT_EQ(button->tag(), 42);
  // The background given has alpha 0, so the face is hidden instead of being drawn invisibly. The
  // button still takes taps, as the next lines show.
  EXPECT_FALSE(button->face().isVisible()) << "a clear background draws nothing";
  button->setPosition(400, 400);
  f.page->addChild(button);
  f.tap({400, 400});
  EXPECT_EQ(sender, button.get());

  int second = 0;
  // Replaces the first callback instead of adding to it.
  button->updateSelector([&](Node*) { ++second; });
  button->setText("Two");
  button->setTextColor({255, 0, 0, 255}, {0, 0, 255, 255});
  f.tap({400, 400});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(button->text(), "Two");
  // The first colour is for the normal state and the second for the pressed one, so after the
  // release the label is red.
  EXPECT_EQ(button->label().color(), (Color{255, 0, 0, 255}));
}

// The callback drops both references the test knows of, the page's and its own, while the button
// is still handling the touch.
TEST(ButtonTest, AButtonThatRemovesItselfWhenTappedIsSafe) {
  testing::OffscreenFixture f;
  Ref<TextButton> button;
  int calls = 0;
  // Assigned to a variable declared earlier, because the lambda captures `button` by reference and
  // resets it.
  button = TextButton::createButton({300, 150}, "Go", {10, 10, 10, 255}, {255, 255, 255, 255}, 60, [&](Node* from) {
    ++calls;
    from->removeFromParent();
    // Must come last: the running lambda belongs to the button, so nothing after this may rely on
    // either.
    button.reset();
  });
  button->setPosition(400, 400);
  f.page->addChild(button);
  f.tap({400, 400});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(f.page->children().empty());
}

TEST(ButtonTest, ImageButtonWithAMissingPictureStillTakesTaps) {
  testing::OffscreenFixture f;
  int calls = 0;
  auto button = ImageButton::createButton({100, 100}, "no-such-picture.png", "", [&] { ++calls; });
  ASSERT_TRUE(button);
  // There is no face node at all, so callers must check before using it. The touch area comes from
  // the size given, not from the picture.
  EXPECT_EQ(button->face(), nullptr);
  button->setPosition(300, 300);
  f.page->addChild(button);
  f.tap({300, 300});
  EXPECT_EQ(calls, 1);
}

TEST(ButtonTest, FactoriesRefuseEmptySizes) {
  testing::OffscreenFixture f;
  // One side of zero is enough for a null result; the third case has both.
  EXPECT_FALSE(TextButton::createButton({0, 100}, "x", {}, {}, 60, {}));
  EXPECT_FALSE(ImageButton::createButton({100, 0}, "menu.png", "", {}));
  EXPECT_FALSE(Image9SpriteButton::createButton({0, 0}, "blue-btn.png", "", "", {}, {}));
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

TEST(ButtonTest, InAScrollingListADragScrollsAndATapStillPresses) {
  testing::OffscreenFixture f;
  auto list = ScrollView::create({600, 800});
  list->setPosition(400, 800);
  // The content is three times as tall as the view, so there is room to scroll.
  list->setInnerSize({600, 2400});
  f.page->addChild(list);
  int calls = 0;
  auto button = TextButton::createButton({400, 150}, "Delete", {75, 196, 185, 255}, {236, 236, 236, 255}, 60,
                                         [&](Node*) { ++calls; });
  button->setPosition(300, 2400 - 100);  // near the top of the content, on screen at the start
  list->container().addChild(button);

  const Point on = button->worldRect().centre();
  f.tap(on);
  EXPECT_EQ(calls, 1);

  const Point offsetBefore = list->contentOffset();
  // Sixty is less than the button's half height of 75, so the finger is still over the button at
  // the end. Only the scrolling can explain the missing press.
  f.drag(on, on + Point{0, 60});
  EXPECT_NE(list->contentOffset(), offsetBefore) << "the list scrolled under the finger";
  EXPECT_EQ(calls, 1) << "a scroll that ends on the button does not press it";
  EXPECT_FALSE(button->isPressed());
}

TEST(ButtonTest, EveryNamedButtonGetsItsNameAsATooltipKey) {
  // Gives an empty text for one key and an answer for the rest, so a missing translation can be
  // told from a missing key.
  const auto lookup = [](const std::string& key) { return key == "TOOLTIP_NEW_GAME" ? std::string() : "text of " + key; };
  const auto source = buttonTooltipSource(lookup);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    testing::OffscreenFixture f;
    int calls = 0;
    Made made = kind.make(calls);
    ASSERT_TRUE(made.button);
    EXPECT_EQ(buttonTooltipKey(*made.button), "") << "an unnamed button has none";
    made.button->setName("undo");
    EXPECT_EQ(source(*made.button), "text of TOOLTIP_UNDO");
    made.button->setName("new-game");
    // The key is the name in capitals with dashes turned into underscores, after TOOLTIP_:
    // new-game becomes TOOLTIP_NEW_GAME.
    EXPECT_EQ(buttonTooltipKey(*made.button), "TOOLTIP_NEW_GAME");
    EXPECT_EQ(source(*made.button), "") << "no text: no tooltip";
  }
  auto plain = Node::create();
  plain->setName("undo");
  EXPECT_EQ(buttonTooltipKey(*plain), "") << "only buttons";
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

TEST(ButtonTest, ImageButtonHeldDownFiresItsLongPressInsteadOfTheTap) {
  testing::OffscreenFixture f;
  int taps = 0;
  int holds = 0;
  auto button = ImageButton::createButton({166, 166}, "menu.png", "menu-press.png", [&] { ++taps; });
  button->setLongPressSelector([&] { ++holds; });
  button->setPosition(700, 1200);
  f.page->addChild(button);
  const engine::Point centre{700, 1200};

  f.engine.touchBegan(centre);
  // The hold fires from a timer while the finger is still down, so the clock has to run before the
  // release.
  f.engine.advance(ImageButton::kLongPressSeconds + 0.1f);
  f.engine.touchEnded(centre);
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(taps, 0) << "the release after a long press is no tap";

  f.engine.touchBegan(centre);
  f.engine.advance(ImageButton::kLongPressSeconds / 2);
  f.engine.touchEnded(centre);
  // Together with the half before the release this is one and a half times the hold time. A timer
  // left running would have fired by now.
  f.engine.advance(ImageButton::kLongPressSeconds);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(holds, 1) << "a short press is a tap, and its timer is gone";
}

}  // namespace
}  // namespace vorlane
