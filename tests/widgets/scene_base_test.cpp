// The page base: going back by switch type, by levels, and the back key closing an open dialog
// before it goes back.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "shell/SceneBase2.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/InforNotifyLayer1.h"

namespace vorlane {
namespace {

using namespace engine;

// Pushes pages on the engine's page stack, sends them back by key, by call or by levels, and
// checks the depth, the top scene and the transition. The page type counts its goback calls before
// passing them to the base, which shows whether the back key went through the page or was used up
// by a dialog. The fixture starts with one page on the stack, so a single push gives depth 2.
// Transitions are followed by advancing the clock to the middle and then past the end.
struct TestPage : SceneBase2 {
  int gobacks = 0;
  static Ref<TestPage> create(SceneSwitchType type) {
    auto page = makeRef<TestPage>();
    // A page whose init fails is dropped and null returned, so callers never get a half built one.
    return page->init(type) ? page : nullptr;
  }
  // Counts calls in every phase, also those the base then ignores, so a count alone does not prove
  // that a page was popped.
  void goback(Node* sender, TouchPhase phase) override {
    ++gobacks;
    SceneBase2::goback(sender, phase);
  }
};

struct CountingDelegate : ConfirmLayerDelegate {
  int ok = 0, exit = 0;
  void didDialogOKClicked(RefCounted*) override { ++ok; }
  void didDialogExitClicked(RefCounted*) override { ++exit; }
};

class SceneBaseTest : public ::testing::Test {
 protected:
  // Pushes a page of `type` without a transition and answers it.
  TestPage& push(SceneSwitchType type) {
    auto page = TestPage::create(type);
    f.engine.pages().push(makePageScene(page));
    // The local Ref ends here, so the reference relies on the pushed scene to keep the page alive.
    return *page;
  }
  Scene* top() { return f.engine.pages().top(); }
  testing::OffscreenFixture f;
};

TEST_F(SceneBaseTest, PageHasTheGreyBackgroundOverTheVisibleArea) {
  TestPage& page = push(SceneSwitchSlideFromLeft);
  ASSERT_NE(page.pageBackground(), nullptr);
  EXPECT_EQ(page.pageBackground()->color(), (Color{237, 237, 237, 255}));
  EXPECT_EQ(page.pageBackground()->contentSize(), f.engine.visibleSize());
  EXPECT_EQ(f.colourAt({700, 1300}), (Color{237, 237, 237, 255}));
}

TEST_F(SceneBaseTest, AResizedWindowShowsAPageWholeInTheMiddleWithItsBackgroundEverywhere) {
  TestPage& page = push(SceneSwitchSlideFromLeft);
  auto button = Node::create();
  button->setContentSize({200, 100});
  button->setPosition(1240, 2460);  // the top right corner of a 1440 x 2560 page
  page.addChild(button);
  const struct {
    int width, height;
    Rect expected;  // the button's world rectangle
  } cases[] = {
      {1280, 800, {(4096 - 1440) / 2.0f + 1240, 2460, 200, 100}},   // wider: in the middle
      {600, 1280, {1240 * 1200 / 1440.0f, 0, 200 * 1200 / 1440.0f, 100 * 1200 / 1440.0f}},  // narrower: smaller
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    f.engine.setFrameSize(c.width, c.height);
    // Called after the frame has its new size, since the page fits itself to the visible size of
    // that moment.
    page.visibleSizeDidChange();
    const Rect r = button->worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.5);
    EXPECT_NEAR(r.width, c.expected.width, 0.5);
    EXPECT_NEAR(r.height, c.expected.height, 0.5);
    EXPECT_LE(r.x + r.width, f.engine.visibleSize().width + 0.5) << "on the screen";
    EXPECT_LE(r.y + r.height, 2560.5);
    // The background must cover the whole screen in world units, although the page that carries it
    // has been moved or shrunk.
    const Rect back = page.pageBackground()->worldRect();
    EXPECT_NEAR(back.x, 0, 0.5);
    EXPECT_NEAR(back.y, 0, 0.5);
    EXPECT_NEAR(back.width, f.engine.visibleSize().width, 0.5);
    EXPECT_NEAR(back.height, 2560, 0.5);
  }
  // The other way to fit: the page takes the size of the screen and returns to scale 1, undoing
  // the shrinking left by the 600 pixel case.
  page.stretchToVisibleSize();
  EXPECT_FLOAT_EQ(page.scaleX(), 1);
  EXPECT_EQ(page.contentSize(), f.engine.visibleSize());
}

TEST_F(SceneBaseTest, BackKeyClosesTheOpenDialogBeforeGoingBack) {
  TestPage& page = push(SceneSwitchSlideFromLeft);
  CountingDelegate delegate;
  auto dialog = ConfirmLayer::create("Title", "Message", "OK", &delegate);
  dialog->showOn(page);
  // The page has to find the dialog itself, as the back key depends on it.
  ASSERT_EQ(page.openDialog(), dialog.get());

  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(dialog->parent(), nullptr) << "the dialog is closed";
  EXPECT_EQ(f.engine.pages().depth(), 2) << "and the page stays";
  EXPECT_EQ(page.gobacks, 0);
  EXPECT_EQ(delegate.ok + delegate.exit, 0) << "closed with no call";

  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(page.gobacks, 1) << "the next back key goes back through the page's own goback";
  EXPECT_EQ(f.engine.pages().depth(), 1);
}

TEST_F(SceneBaseTest, BackKeyAlsoClosesDialogsShownOnTheRunningScene) {
  TestPage& page = push(SceneSwitchSlideFromLeft);
  auto notice = InforNotifyLayer1::create("A longer notice");
  // Shown on the scene and not on the page, so the search for an open dialog must look beyond the
  // page's own children.
  notice->showOn(*top());
  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(notice->parent(), nullptr);
  EXPECT_EQ(page.gobacks, 0);
  EXPECT_EQ(f.engine.pages().depth(), 2);
}

TEST_F(SceneBaseTest, OtherKeysAndOtherTouchPhasesDoNothing) {
  TestPage& page = push(SceneSwitchSlideFromLeft);
  f.engine.keyReleased(keys::kEnter);
  EXPECT_EQ(page.gobacks, 0);
  // A goback from a touch acts only when the touch has ended; the depth of 2 below shows that
  // these phases pop nothing.
  for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled}) page.goback(nullptr, phase);
  EXPECT_EQ(f.engine.pages().depth(), 2);
}

// Where the incoming page is part way through the transition, and what the fade shows.
struct GobackCase {
  // Kept as an int so the table can also hold 4 and -1, for which goback must do nothing.
  int type;
  bool goesBack;
  // The page below is on top straight away, with no transition to sample.
  bool atOnce;
  bool incomingLeftOfScreen;
  bool incomingAboveScreen;
  bool fades;
  float seconds;
};

TEST_F(SceneBaseTest, EachSwitchTypeGoesBackWithItsTransition) {
  const GobackCase cases[] = {
      {0, true, false, false, false, true, 0.7f},
      {1, true, false, true, false, false, 0.4f},
      {2, true, false, false, true, false, 0.4f},
      {3, true, true, false, false, false, 0},
      {4, false, false, false, false, false, 0},
      {-1, false, false, false, false, false, 0},
  };
  for (const GobackCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case pops its page and leaves its own transition behind, so each gets a fresh engine.
    testing::OffscreenFixture local;
    Scene* below = local.engine.pages().top();
    auto page = TestPage::create(static_cast<SceneSwitchType>(c.type));
    local.engine.pages().push(makePageScene(page));

    page->goback(nullptr, TouchPhase::Ended);
    if (!c.goesBack) {
      EXPECT_EQ(local.engine.pages().depth(), 2);
      EXPECT_FALSE(local.engine.pages().inTransition());
      continue;
    }
    // The stack changes as soon as goback is called; the transition only affects what is drawn on
    // the way.
    EXPECT_EQ(local.engine.pages().top(), below);
    EXPECT_EQ(local.engine.pages().inTransition(), !c.atOnce);
    if (c.atOnce) continue;

    local.engine.advance(c.seconds / 2);
    EXPECT_TRUE(local.engine.pages().inTransition()) << "still running half way";
    // Comparing with the flag also checks the opposite: a page that fades in must not be shifted
    // to the left. The next line does the same for the vertical, where above the screen means a
    // positive y.
    EXPECT_EQ(below->position().x < 0, c.incomingLeftOfScreen);
    EXPECT_EQ(below->position().y > 0, c.incomingAboveScreen);
    EXPECT_EQ(local.engine.pages().fadeOverlay() > 0, c.fades);

    // The extra 0.05 puts the clock clearly past the end, at 0.45 for the slides and 0.75 for the
    // fade.
    local.engine.advance(c.seconds / 2 + 0.05);
    EXPECT_FALSE(local.engine.pages().inTransition()) << "over after its duration";
    EXPECT_EQ(below->position(), (Point{0, 0}));
  }
}

TEST_F(SceneBaseTest, GoingBackByLevelsPopsThatManyPagesWithOneTransition) {
  Scene* bottom = top();
  push(SceneSwitchSlideFromLeft);
  Scene* second = top();
  push(SceneSwitchSlideFromLeft);
  TestPage& third = push(SceneSwitchSlideFromLeft);

  // Four pages are on the stack, so only three lie below this one and four levels cannot be
  // popped. The request is refused as a whole and not cut down to three.
  third.gobackByLevel(4);
  EXPECT_EQ(f.engine.pages().depth(), 4) << "fewer pages below than asked: nothing happens";

  third.gobackByLevel(2);
  EXPECT_EQ(f.engine.pages().depth(), 2);
  EXPECT_EQ(top(), second);
  EXPECT_TRUE(f.engine.pages().inTransition());
  // Half of the 0.4 second slide; the following 0.3 brings the total to 0.5, past its end.
  f.engine.advance(0.2);
  EXPECT_LT(second->position().x, 0) << "the page two levels down slides in from the left";
  f.engine.advance(0.3);
  EXPECT_FALSE(f.engine.pages().inTransition());
  EXPECT_NE(top(), bottom);
}

TEST_F(SceneBaseTest, GoingBackByLevelsWithoutTransitionPopsStraightDown) {
  // The page returned to has a sliding type, yet no transition runs, so its own type does not
  // decide.
  push(SceneSwitchSlideFromLeft);
  Scene* second = top();
  push(SceneSwitchNone);
  TestPage& third = push(SceneSwitchNone);
  third.gobackByLevel(2);
  EXPECT_EQ(top(), second);
  EXPECT_FALSE(f.engine.pages().inTransition());
}

TEST_F(SceneBaseTest, GoingBackFromTheLastPageEndsTheApplication) {
  auto page = TestPage::create(SceneSwitchSlideFromLeft);
  // Run and not pushed, so there is no page to return to and going back has to ask the engine to
  // quit.
  f.engine.pages().run(makePageScene(page));
  page->goback(nullptr, TouchPhase::Ended);
  EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
}  // namespace vorlane
