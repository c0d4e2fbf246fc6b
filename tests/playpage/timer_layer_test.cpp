// The game clock counts whole seconds on the engine's clock, only while started and enabled.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "play/TimerLayer.h"

namespace vorlane {
namespace {

using namespace engine;

TEST(TimerLayerTest, FormatsMinutesAndHours) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {-5, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(TimerLayer::formatSeconds(c.seconds), c.text) << c.seconds;
}

TEST(TimerLayerTest, CountsOnlyWhileStartedAndEnabled) {
  Engine engine;
  auto page = Scene::create();
  engine.pages().run(page);
  auto timer = TimerLayer::create(40, {255, 255, 255, 255});
  page->addChild(timer);

  engine.advance(3);
  EXPECT_EQ(timer->getTimerBySeconds(), 0) << "not started";
  timer->startTimer();
  timer->startTimer();  // a second start must not count twice as fast
  engine.advance(2.5);
  EXPECT_EQ(timer->getTimerBySeconds(), 2);
  timer->stopTimer();
  engine.advance(5);
  EXPECT_EQ(timer->getTimerBySeconds(), 2);

  timer->enableTimer(false);
  timer->startTimer();
  engine.advance(5);
  EXPECT_EQ(timer->getTimerBySeconds(), 2) << "a disabled timer does not count";
  EXPECT_FALSE(timer->isVisible());

  timer->enableTimer(true);
  timer->setTimerStartSeconds(100);
  timer->startTimer();
  engine.advance(1.01);
  EXPECT_EQ(timer->text(), "1:41");
  timer->resetTimer();
  EXPECT_EQ(timer->getTimerBySeconds(), 0);
}

}  // namespace
}  // namespace vorlane
