#pragma once
// The game clock in the status bar: whole seconds since the deal started, shown as m:ss
// (h:mm:ss past an hour). It counts on the engine's clock, so it stops with the page's timers
// and a paused game does not run it.

#include "engine/core/Label.h"
#include "engine/core/Layer.h"

namespace vorlane {

class TimerLayer : public engine::Layer {
 public:
  static engine::Ref<TimerLayer> create(float fontSize, engine::Color colour);
  TimerLayer(float fontSize, engine::Color colour);
  const char* kind() const override { return "TimerLayer"; }
  std::string text() const override;

  // A disabled timer is hidden and does not count.
  void enableTimer(bool enabled);
  bool isEnabled() const { return enabled_; }
  void resetTimer();
  void startTimer();
  void stopTimer();
  bool isRunning() const { return running_; }
  // A restored game goes on from its saved time; negative values count as 0.
  void setTimerStartSeconds(int seconds);
  int getTimerBySeconds() const { return seconds_; }

  static std::string formatSeconds(int seconds);

 private:
  void tick();
  void show();

  engine::Ref<engine::Label> label_;
  int seconds_ = 0;
  bool enabled_ = true;
  bool running_ = false;
};

}  // namespace vorlane
