// Notices: the transient one fades in, stays and fades out, restarting when shown again; the
// scrollable one is modal and goes with a tap.

#include <gtest/gtest.h>

#include <string>

#include "WidgetTestSupport.h"
#include "widgets/InforNotifyLayer.h"
#include "widgets/InforNotifyLayer1.h"
#include "widgets/WidgetKit.h"

namespace vorlane {
namespace {

using namespace engine;

// Steps the engine's clock by hand and reads opacity and parent to follow a notice through its
// life, so no test waits in real time. The transient notice is checked at fixed moments of its
// cycle, and again after a second text has restarted it. The scrollable one is checked with
// touches and by comparing the height of its view with that of its text.
TEST(InforNotifyLayerTest, DisappearsAfterItsFadeCycle) {
  testing::OffscreenFixture f;
  auto notice = InforNotifyLayer::showText("Saved");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->parent(), f.page.get());
  EXPECT_EQ(notice->zOrder(), kDialogDepth);
  const Point centre = notice->worldRect().centre();
  EXPECT_NEAR(centre.x, f.engine.visibleSize().width / 2, 0.5);
  EXPECT_NEAR(centre.y, f.engine.visibleSize().height / 2, 0.5);
  EXPECT_EQ(notice->label()->opacity(), 0) << "starts transparent";

  // The steps add up: 0.45 is past the fade in, 1.55 still in the hold, 1.90 in the fade out and
  // 2.05 past the end.
  f.engine.advance(0.45);
  EXPECT_EQ(notice->label()->opacity(), 255) << "faded in";
  EXPECT_EQ(notice->background()->opacity(), 255);
  f.engine.advance(1.1);
  EXPECT_EQ(notice->label()->opacity(), 255) << "held";
  f.engine.advance(0.35);
  EXPECT_NE(notice->parent(), nullptr) << "still fading out";
  f.engine.advance(0.15);
  EXPECT_EQ(notice->parent(), nullptr) << "gone once both parts have faded";
}

TEST(InforNotifyLayerTest, ShowingAgainReplacesTheTextAndRestartsTheCycle) {
  testing::OffscreenFixture f;
  auto notice = InforNotifyLayer::showText("First");
  // Late in the first cycle, so that its removal would fall well inside the second one if it were
  // still pending.
  f.engine.advance(1.8);
  notice->showText("Second", {700, 1200}, true);
  EXPECT_EQ(notice->text(), "Second");
  EXPECT_EQ(notice->label()->opacity(), 0);
  // 1.9 seconds into the second cycle but 3.7 after the first began, long past the 2.05 by which
  // the first would have removed the notice.
  f.engine.advance(1.9);
  EXPECT_NE(notice->parent(), nullptr) << "the first cycle's end does not remove the second";
  f.engine.advance(0.15);
  EXPECT_EQ(notice->parent(), nullptr);
}

TEST(InforNotifyLayerTest, WithoutAutoRemoveStaysTransparentOnThePage) {
  testing::OffscreenFixture f;
  auto notice = InforNotifyLayer::create();
  f.page->addChild(notice, kDialogDepth);
  notice->showText("Kept", {700, 1200}, false);
  // Longer than the 2.05 seconds after which a notice with auto remove is gone.
  f.engine.advance(2.5);
  EXPECT_EQ(notice->parent(), f.page.get());
  EXPECT_EQ(notice->label()->opacity(), 0);
}

TEST(InforNotifyLayerTest, LongTextWrapsAtHalfTheScreenAndTheBackFitsIt) {
  testing::OffscreenFixture f;
  const std::string text = "This notice carries far more words than fit on one line of half the screen";
  auto notice = InforNotifyLayer::showText(text);
  const Size label = notice->label()->contentSize();
  // One unit of tolerance for rounding in the measured width.
  EXPECT_LE(label.width, f.engine.visibleSize().width / 2 + 1);
  EXPECT_GT(label.height, 100) << "wrapped over several lines";
  // The back is 60 larger than the text in both directions, so a label of 700 x 200 gives a notice
  // of 760 x 260.
  EXPECT_EQ(notice->contentSize(), (Size{label.width + 60, label.height + 60}));
  EXPECT_EQ(notice->background()->contentSize(), notice->contentSize());
}

TEST(InforNotifyLayer1Test, IsModalAndGoesWithATapButNotWithAScroll) {
  testing::OffscreenFixture f;
  int under = 0;
  auto listener = TouchListener::create();
  listener->onBegan = [&](const Touch&) {
    ++under;
    return true;
  };
  f.page->addTouchListener(listener);

  std::string text;
  // Enough lines to be taller than the view, so the drag below really has something to scroll.
  for (int i = 0; i < 40; ++i) text += "Line of a long notice\n";
  auto notice = InforNotifyLayer1::create(text);
  notice->showOn(*f.page);
  EXPECT_EQ(notice->tag(), kDialogTag);

  const Point middle = notice->scrollView().worldRect().centre();
  f.drag(middle, middle + Point{0, 300});
  EXPECT_EQ(notice->parent(), f.page.get()) << "a scroll keeps it";
  f.tap({40, 40});
  EXPECT_EQ(notice->parent(), nullptr) << "a tap anywhere dismisses it";
  // Covers the drag and also the dismissing tap: the touch that closes the notice must not reach
  // the page as well.
  EXPECT_EQ(under, 0);
}

TEST(InforNotifyLayer1Test, ScrollsWithinHalfTheScreenAndShortTextsFitExactly) {
  testing::OffscreenFixture f;
  const float half = f.engine.visibleSize().height / 2;
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "Line\n";
  const struct {
    std::string text;
    // True when the text is taller than half the screen, so that the view stops growing and
    // scrolls.
    bool limited;
  } cases[] = {{"One short line", false}, {longText, true}};
  for (const auto& c : cases) {
    auto notice = InforNotifyLayer1::create(c.text);
    const float textHeight = notice->label().contentSize().height;
    const float viewHeight = notice->scrollView().contentSize().height;
    if (c.limited) {
      // Makes sure the long text really exceeds the limit; otherwise the next check would not test
      // the cut.
      EXPECT_GT(textHeight, half);
      EXPECT_FLOAT_EQ(viewHeight, half);
    } else {
      EXPECT_FLOAT_EQ(viewHeight, textHeight);
    }
    // Lines wrap at three fifths of the screen width, 864 of 1440, with one unit for rounding.
    EXPECT_LE(notice->label().contentSize().width, f.engine.visibleSize().width * 3 / 5 + 1);
  }
}

}  // namespace
}  // namespace vorlane
