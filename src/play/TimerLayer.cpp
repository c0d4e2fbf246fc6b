/*
 * Counts elapsed time in fractions of a second and shows it in whole seconds beside an icon for
 * the running state. A scheduled tick adds the time passed and rewrites the label when the whole
 * second changes. Starting and stopping add and remove that tick, and both end by switching the
 * icons, so the picture follows running_. A tap goes through the same start and stop calls as the
 * page's own code.
 */
#include "play/TimerLayer.h"

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

namespace {
constexpr const char* kTickKey = "timer.tick";
constexpr Color kTextColour{238, 238, 238, 255};
}  // namespace

Ref<TimerLayer> TimerLayer::create(std::function<void()> pause, float height, float scale) {
  return makeRef<TimerLayer>(std::move(pause), height, scale);
}

TimerLayer::TimerLayer(std::function<void()> pause, float height, float scale)
    : pause_(std::move(pause)), height_(height), scale_(scale) {
  setName("timer");
  // The label has to exist before loadIcons(), which ends in layOut() and measures the text there.
  label_ = Label::create(formatSeconds(0), kFontSize * scale_, kTextColour);
  label_->setName("time");
  addChild(label_, 1);
  loadIcons();

  auto touches = TouchListener::create();
  touches->swallowsTouches = true;
  touches->onBegan = [this](const Touch& touch) { return isVisibleInTree() && worldRect().contains(touch.location); };
  // The finger must also lift on the clock, so sliding off it before letting go cancels the tap.
  touches->onEnded = [this](const Touch& touch) {
    if (worldRect().contains(touch.location)) layerButtonClicked();
  };
  addTouchListener(touches);
}

std::string TimerLayer::text() const { return formatSeconds(getTimerBySeconds()); }

// Hours appear only from 3600 on: 3599 gives "59:59" and 3725 gives "01:02:05". Negative input
// reads as 0.
std::string TimerLayer::formatSeconds(int seconds) {
  if (seconds < 0) seconds = 0;
  const int hours = seconds / 3600;
  const int minutes = seconds / 60 % 60;
  if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
  return fmt::format("{:02}:{:02}", minutes, seconds % 60);
}

// The running_ check keeps a second call from scheduling the tick again.
void TimerLayer::startTimer() {
  if (enabled_ && !running_) {
    running_ = true;
    schedule(kTickKey, [this](float dt) { scheduleTimeResponse(dt); }, kTickSeconds);
  } else if (!enabled_ && running_) {
    stopTimer();
  }
  updateTimerSprite();
}

void TimerLayer::stopTimer() {
  if (running_) {
    unschedule(kTickKey);
    running_ = false;
  }
  updateTimerSprite();
}

// Enabling only permits a start; the clock stays still until startTimer() or a tap.
void TimerLayer::enableTimer(bool enabled) {
  if (!enabled) stopTimer();
  enabled_ = enabled;
}

// Leaves enabled_ as it was, so a disabled clock is still disabled after the reset.
void TimerLayer::resetTimer() {
  stopTimer();
  seconds_ = 0;
  shown_ = 0;
  label_->setText(formatSeconds(0));
}

void TimerLayer::setTimerStartSeconds(int seconds) {
  seconds_ = seconds < 0 ? 0 : seconds;
  shown_ = getTimerBySeconds();
  label_->setText(formatSeconds(shown_));
}

// With a tick of 0.2 seconds about four calls in five find the same whole second and leave the
// label alone.
void TimerLayer::scheduleTimeResponse(float dt) {
  // A game left open for years must not wrap into negative time.
  if (seconds_ < 2147483000.0) seconds_ += dt;
  const int whole = getTimerBySeconds();
  if (whole == shown_) return;
  shown_ = whole;
  label_->setText(formatSeconds(whole));
}

void TimerLayer::layerButtonClicked() {
  if (enabled_ && !running_) {
    startTimer();
  } else if (enabled_ && running_) {
    // Stopped before the callback, so the page already finds isRunning() false while it pauses the
    // game.
    stopTimer();
    if (pause_) pause_();
  } else if (running_) {
    stopTimer();
  }
}

void TimerLayer::updateTimerSprite() {
  if (pauseIcon_) pauseIcon_->setVisible(running_);
  if (playIcon_) playIcon_->setVisible(!running_);
}

// Serves the constructor and a theme change alike: old icons leave the tree first, otherwise they
// would stay behind the new ones.
void TimerLayer::loadIcons() {
  // Both are loaded up front: the clock also changes state while the program shuts down,
  // when no picture can be loaded any more.
  for (auto* icon : {&pauseIcon_, &playIcon_}) {
    if (*icon) (*icon)->removeFromParent();
  }
  pauseIcon_ = Sprite::create(getImagePathWidthName("pause-btn.png"));
  playIcon_ = Sprite::create(getImagePathWidthName("play-btn.png"));
  for (auto* icon : {&pauseIcon_, &playIcon_}) {
    if (!*icon) continue;
    (*icon)->setName("state");
    (*icon)->setScale(scale_);
    addChild(*icon);
  }
  layOut();
  updateTimerSprite();
}

void TimerLayer::reloadTheme() {
  label_->setColor(kTextColour);
  loadIcons();
}

// Sprite sizes are unscaled and need scale_, while the label's font size already includes it. With
// an icon 60 wide at scale 0.5 and text 80 wide, the icon is centred at 15, the text starts at 48
// and the layer is 128 wide. That size is also the area that takes taps.
void TimerLayer::layOut() {
  const Sprite* icon = pauseIcon_ ? pauseIcon_.get() : playIcon_.get();
  const float iconWidth = icon ? icon->contentSize().width * scale_ : 0;
  const float textWidth = label_->contentSize().width;
  for (Sprite* each : {pauseIcon_.get(), playIcon_.get()}) {
    if (each) each->setPosition(iconWidth / 2, height_ / 2);
  }
  label_->setAnchorPoint({0, 0.5f});
  label_->setPosition(iconWidth + kGap, height_ / 2);
  setContentSize({iconWidth + textWidth + kGap, height_});
}

}  // namespace vorlane
