// The busy spinner and the status layers that carry it.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/StatusLayers.h"
#include "widgets/WidgetKit.h"

namespace vorlane {
namespace {

using namespace engine;

// Advances the clock in fixed steps and compares the frame shown with the one due at that moment,
// then checks the layers that carry the spinner. A spinner turns and is visible from start to
// stop; by default it is hidden outside that time. The wait and loading layers come with a spinner
// already started, so their tests never start it themselves.
TEST(ActivityIndicatorTest, AnimatesItsTwelveFramesInTurnWhileStarted) {
  testing::OffscreenFixture f;
  auto spinner = ActivityIndicator::create();
  ASSERT_TRUE(spinner);
  spinner->setPosition(700, 1200);
  f.page->addChild(spinner);
  EXPECT_EQ(spinner->shownFrame(), 0);
  EXPECT_FALSE(spinner->sprite()->isVisible()) << "hidden while stopped";
  EXPECT_EQ(spinner->getActivitySize(), (Size{120, 120}));

  spinner->startAnimating();
  EXPECT_TRUE(spinner->sprite()->isVisible());
  // Sample the middle of each tenth of a second.
  f.engine.advance(0.05);
  // Two full turns of 12 and two frames more, so the wrap is seen twice: step 25 is sampled at
  // 2.55 seconds and shows frame 25 % 12 = 1.
  for (int frame = 0; frame < 26; ++frame) {
    EXPECT_EQ(spinner->shownFrame(), frame % 12) << "at " << frame / 10.0 << " s";
    f.engine.advance(0.1);
  }

  spinner->startAnimating();
  EXPECT_EQ(spinner->sprite()->runningActionCount(), 1u) << "starting again does not stack a second cycle";

  spinner->stopAnimating();
  // Read after the stop, so the check holds whichever frame the spinner stops on.
  const int stoppedAt = spinner->shownFrame();
  f.engine.advance(0.5);
  EXPECT_EQ(spinner->shownFrame(), stoppedAt);
  EXPECT_FALSE(spinner->sprite()->isVisible());
  EXPECT_FALSE(spinner->isAnimating());

  // Takes effect at once on a spinner that is already stopped, without another start or stop.
  spinner->setHidesWhenStopped(false);
  EXPECT_TRUE(spinner->sprite()->isVisible()) << "shown while stopped when told not to hide";
}

TEST(StatusLayersTest, WaitLayerCentresAStartedSpinnerOverItsText) {
  testing::OffscreenFixture f;
  auto wait = WaitLayer::createLayer("Loading rankings");
  ASSERT_TRUE(wait);
  wait->setPosition(720, 1280);
  f.page->addChild(wait);
  const Size visible = f.engine.visibleSize();
  EXPECT_EQ(wait->contentSize(), (Size{visible.width / 2, visible.height / 3}));
  EXPECT_EQ(wait->worldRect().centre(), (Point{720, 1280})) << "placed by its centre";
  ASSERT_TRUE(wait->spinner());
  EXPECT_TRUE(wait->spinner()->isAnimating());
  // At 0.15 seconds one frame change is due; a second cycle running beside the first could turn it
  // further.
  f.engine.advance(0.15);
  EXPECT_EQ(wait->spinner()->shownFrame(), 1) << "started before it joined the page, turning once on it";
  EXPECT_EQ(wait->spinner()->worldRect().centre(), (Point{720, 1280}));
  // The unchecked cast relies on the label being the last child added; another child after it
  // would make this pointer wrong.
  auto* label = static_cast<Label*>(wait->children().back().get());
  EXPECT_EQ(label->color(), kit::kAccentGreen);
  // The text is 100 below the middle: the layer is a third of 2560 high, about 853.3, so the
  // label's y is about 326.7.
  EXPECT_EQ(label->position().y, wait->contentSize().height / 2 - 100);
}

TEST(StatusLayersTest, ErrorLayerShowsAndReplacesItsText) {
  testing::OffscreenFixture f;
  auto error = ErrorLayer::createLayer("Network error");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text(), "Network error");
  // The new text must replace the old one on the same layer, with nothing appended.
  error->setText("Try again later");
  EXPECT_EQ(error->text(), "Try again later");
}

TEST(StatusLayersTest, LoadingLayerCoversTheScreenWithASpinner) {
  testing::OffscreenFixture f;
  auto loading = LoadingLayer::create();
  ASSERT_TRUE(loading);
  // The layer is not on any page here, so it must take its size from the screen when it is
  // created.
  EXPECT_EQ(loading->contentSize(), f.engine.visibleSize());
  ASSERT_TRUE(loading->spinner());
  EXPECT_TRUE(loading->spinner()->isAnimating());
}

}  // namespace
}  // namespace vorlane
