#include "play/TimerLayer.h"

#include <fmt/format.h>

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kTickKey = "timer.tick";
}

Ref<TimerLayer> TimerLayer::create(float fontSize, Color colour) { return makeRef<TimerLayer>(fontSize, colour); }

TimerLayer::TimerLayer(float fontSize, Color colour) {
  setName("timer");
  label_ = Label::create(formatSeconds(0), fontSize, colour);
  addChild(label_);
}

std::string TimerLayer::text() const { return formatSeconds(seconds_); }

std::string TimerLayer::formatSeconds(int seconds) {
  if (seconds < 0) seconds = 0;
  const int hours = seconds / 3600;
  const int minutes = seconds / 60 % 60;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds % 60);
  return fmt::format("{}:{:02}", minutes, seconds % 60);
}

void TimerLayer::enableTimer(bool enabled) {
  enabled_ = enabled;
  setVisible(enabled);
  if (!enabled) stopTimer();
}

void TimerLayer::resetTimer() {
  seconds_ = 0;
  show();
}

void TimerLayer::startTimer() {
  if (!enabled_ || running_) return;
  running_ = true;
  schedule(kTickKey, [this](float) { tick(); }, 1.0f, 1.0f);
}

void TimerLayer::stopTimer() {
  if (!running_) return;
  running_ = false;
  unschedule(kTickKey);
}

void TimerLayer::setTimerStartSeconds(int seconds) {
  seconds_ = seconds < 0 ? 0 : seconds;
  show();
}

void TimerLayer::tick() {
  // A game left open for years must not wrap into negative time.
  if (seconds_ < 2147483647) ++seconds_;
  show();
}

void TimerLayer::show() { label_->setText(formatSeconds(seconds_)); }

}  // namespace vorlane
