// The game clock counts on the engine's clock only while started and enabled, and a tap
// pauses the game or starts the clock again.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "play/TimerLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Below an hour only minutes and seconds show, so 3599 gives "59:59" and 3600 is the first value
// with an hours field. A negative count reads as zero.
TEST(TimerLayerTest, ShowsMinutesAndSecondsThenHours) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "01:00:00"}, {-5, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(TimerLayer::formatSeconds(c.seconds), c.text) << c.seconds;
}

class TimerLayerClockTest : public ::testing::Test {
 protected:
  // The page runs before the timer joins it. The callback only counts its calls in pauses_, so a
  // test can tell a pause request from a plain stop.
  TimerLayerClockTest() {
    engine_.pages().run(page_);
    timer_ = TimerLayer::create([this] { ++pauses_; }, 100, 1);
    page_->addChild(timer_);
  }
  // Declared first, so it is destroyed last, after the references to the page and the timer.
  Engine engine_;
  Ref<Scene> page_ = Scene::create();
  Ref<TimerLayer> timer_;
  int pauses_ = 0;
};

TEST_F(TimerLayerClockTest, CountsOnlyWhileStartedAndEnabled) {
  engine_.advance(3);
  EXPECT_EQ(timer_->getTimerBySeconds(), 0) << "not started";
  timer_->startTimer();
  timer_->startTimer();  // a second start must not count twice as fast
  engine_.advance(2.5);
  // 2.5 s read as 2 whole seconds; counting twice as fast would give 5.
  EXPECT_EQ(timer_->getTimerBySeconds(), 2);
  timer_->stopTimer();
  engine_.advance(5);
  EXPECT_EQ(timer_->getTimerBySeconds(), 2);

  timer_->enableTimer(false);
  timer_->startTimer();
  engine_.advance(5);
  EXPECT_EQ(timer_->getTimerBySeconds(), 2) << "a disabled clock does not count";
  timer_->layerButtonClicked();
  EXPECT_FALSE(timer_->isRunning()) << "nor does a tap start it";

  timer_->enableTimer(true);
  timer_->setTimerStartSeconds(3599);
  timer_->startTimer();
  // One whole second passes, so 3599 becomes 3600 and the text gains its hours field.
  engine_.advance(1.1);
  EXPECT_EQ(timer_->text(), "01:00:00");
  timer_->resetTimer();
  EXPECT_EQ(timer_->getTimerBySeconds(), 0);
  EXPECT_FALSE(timer_->isRunning());
}

TEST_F(TimerLayerClockTest, TapStopsAndAsksForThePauseThenStartsAgain) {
  timer_->startTimer();
  timer_->layerButtonClicked();
  EXPECT_FALSE(timer_->isRunning());
  EXPECT_EQ(pauses_, 1);
  timer_->layerButtonClicked();
  EXPECT_TRUE(timer_->isRunning());
  // The tap that restarts the clock must not call the callback, so the count stays at 1.
  EXPECT_EQ(pauses_, 1);
}

}  // namespace
}  // namespace vorlane
