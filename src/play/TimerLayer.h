#pragma once
// The game clock in the status bar: a state icon (pause while running, play while stopped) and
// the elapsed time as mm:ss, hh:mm:ss past an hour. It counts on the engine's clock, so it
// advances only while its page runs. Tapping it stops a running clock and asks the page to
// pause the game, or starts a stopped one.

#include <functional>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace vorlane {

class TimerLayer : public engine::Layer {
 public:
  static constexpr float kTickSeconds = 0.2f;
  static constexpr float kGap = 18;
  static constexpr float kFontSize = 36;

  // `pause` runs when a tap stops the running clock.
  static engine::Ref<TimerLayer> create(std::function<void()> pause, float height, float scale);
  TimerLayer(std::function<void()> pause, float height, float scale);
  const char* kind() const override { return "TimerLayer"; }
  std::string text() const override;

  void startTimer();
  void stopTimer();
  // A disabled clock does not start (a won game's clock stays still until the next deal).
  void enableTimer(bool enabled);
  void resetTimer();
  // A restored game goes on from its saved time; negative values count as 0.
  void setTimerStartSeconds(int seconds);
  int getTimerBySeconds() const { return static_cast<int>(seconds_); }
  bool isEnabled() const { return enabled_; }
  bool isRunning() const { return running_; }
  void layerButtonClicked();
  void updateTimerSprite();
  void reloadTheme();

  static std::string formatSeconds(int seconds);

 private:
  void scheduleTimeResponse(float dt);
  void layOut();
  void loadIcons();

  std::function<void()> pause_;
  float height_;
  float scale_;
  engine::Ref<engine::Sprite> pauseIcon_;
  engine::Ref<engine::Sprite> playIcon_;
  engine::Ref<engine::Label> label_;
  double seconds_ = 0;
  int shown_ = -1;
  bool enabled_ = true;
  bool running_ = false;
};

}  // namespace vorlane
