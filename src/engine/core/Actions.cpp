/*
 * Applies progress from 0 to 1 to a node's position, opacity, scale or picture, and combines such
 * actions. start has to come before update, because it records the target and the state the change
 * begins from; stop clears the target, after which update does nothing. The wrappers start, update
 * and stop the actions they hold, so the clock steps only the outer one. RepeatForever is the
 * exception: it steps its inner action, which then keeps its own time.
 */
#include "engine/core/Actions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace vorlane::engine {

// --- Moves, fades, scales ---------------------------------------------------------------------

void MoveTo::start(Node* target) {
  Action::start(target);
  from_ = target->position();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // The end is set exactly, not reached by arithmetic, so a finished move rests on its target.
  target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

void MoveBy::start(Node* target) {
  MoveTo::start(target);
  // The end is worked out at each start, so repeats add up: an offset of (3, 0) from (10, 5) ends
  // at (13, 5), and the next run at (16, 5).
  to_ = from_ + by_;
}

void FadeTo::start(Node* target) {
  Action::start(target);
  from_ = target->opacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  // Computed in float and rounded: halfway from 255 to 0 is 127.5, which is set as 128.
  float value = from_ + (static_cast<float>(to_) - from_) * t;
  target_->setOpacity(t >= 1 ? to_ : static_cast<std::uint8_t>(std::lround(value)));
}

void ScaleTo::start(Node* target) {
  Action::start(target);
  fromX_ = target->scaleX();
  fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t >= 1) target_->setScale(to_);
  else target_->setScale(fromX_ + (to_ - fromX_) * t, fromY_ + (to_ - fromY_) * t);
}

// --- Ease -------------------------------------------------------------------------------------

Ref<Ease> Ease::create(EaseKind kind, const Ref<Action>& inner, float rate) {
  if (!inner) return nullptr;
  return makeRef<Ease>(kind, inner, rate);
}

// The base is initialised before the members, so the duration is read before inner is moved away.
// A rate of zero or less becomes 1, a straight line, which also keeps 1 / rate defined.
Ease::Ease(EaseKind kind, Ref<Action> inner, float rate)
    : Action(inner->duration()), kind_(kind), inner_(std::move(inner)), rate_(rate > 0 ? rate : 1) {}

float Ease::curve(EaseKind kind, float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (kind) {
    case EaseKind::In:
      return std::pow(t, rate);
    case EaseKind::Out:
      return std::pow(t, 1 / rate);
    case EaseKind::InOut:
      // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t
      // = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
      t *= 2;
      return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
  }
  return t;
}

void Ease::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

void Ease::update(float t) {
  if (target_) inner_->update(curve(kind_, t, rate_));
}

void Ease::stop() {
  inner_->stop();
  Action::stop();
}

Ref<Action> Ease::clone() const { return create(kind_, inner_->clone(), rate_); }

// --- Call-back --------------------------------------------------------------------------------

void CallBack::start(Node* target) {
  Action::start(target);
  called_ = false;
}

void CallBack::update(float) {
  if (called_ || !target_) return;
  // Set before the call, so an update made from inside the function cannot run it again.
  called_ = true;
  if (fn_) {
    auto fn = fn_;  // the function may stop this action and so release the copy it holds
    fn();
  }
}

// --- Sequence ---------------------------------------------------------------------------------

namespace {
float totalDuration(const std::vector<Ref<Action>>& parts) {
  float sum = 0;
  for (const auto& p : parts) sum += p->duration();
  return sum;
}
}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> parts) {
  std::erase(parts, nullptr);
  return makeRef<Sequence>(std::move(parts));
}

Sequence::Sequence(std::vector<Ref<Action>> parts) : Action(totalDuration(parts)), parts_(std::move(parts)) {
  float end = 0;
  for (const auto& p : parts_) ends_.push_back(end += p->duration());
}

void Sequence::start(Node* target) {
  Action::start(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::update(float t) {
  const float now = t >= 1 ? duration_ : t * duration_;
  // Finish every part whose end has been passed, then advance the one now running. Parts of
  // zero length (call-backs) run exactly once, in their turn.
  while (current_ < parts_.size() && target_) {
    Action& part = *parts_[current_];
    if (!currentStarted_) {
      // Started only when its turn comes, so it records the state the earlier parts left.
      part.start(target_);
      currentStarted_ = true;
    }
    const float begin = ends_[current_] - part.duration();
    // Parts of 0.5, 0 and 1 seconds end at 0.5, 0.5 and 1.5. At now = 0.6 the first two finish in
    // this call and the third gets (0.6 - 0.5) / 1 = 0.1. At t = 1 all remaining parts pass,
    // whatever the rounding in the sums.
    const bool passed = t >= 1 || now + 1e-6f >= ends_[current_];
    if (!passed) {
      part.update(part.duration() > 0 ? (now - begin) / part.duration() : 1);
      return;
    }
    part.update(1);
    part.stop();
    ++current_;
    currentStarted_ = false;
  }
}

void Sequence::stop() {
  // Finished parts have already been stopped and later ones were not started, so only the running
  // one needs it.
  if (current_ < parts_.size() && currentStarted_) parts_[current_]->stop();
  Action::stop();
}

Ref<Action> Sequence::clone() const {
  std::vector<Ref<Action>> copies;
  for (const auto& p : parts_) copies.push_back(p->clone());
  return create(std::move(copies));
}

// --- Repeat -----------------------------------------------------------------------------------

Ref<Repeat> Repeat::create(const Ref<Action>& inner, unsigned times) {
  if (!inner) return nullptr;
  return makeRef<Repeat>(inner, times);
}

Repeat::Repeat(Ref<Action> inner, unsigned times)
    : Action(inner->duration() * times), inner_(std::move(inner)), times_(times) {}

void Repeat::start(Node* target) {
  Action::start(target);
  completed_ = 0;
  if (times_ > 0) inner_->start(target);
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  // Progress counted in runs: 3 times at t = 0.5 is 1.5, so one run is completed and the next is
  // given 0.5.
  const float runs = t >= 1 ? static_cast<float>(times_) : t * times_;
  while (target_ && completed_ < times_ && (t >= 1 || runs + 1e-6f >= completed_ + 1)) {
    inner_->update(1);
    inner_->stop();
    // The restart records the node's state afresh, which is what lets a repeated MoveBy travel on.
    // The target is tested again because the inner action may have stopped this one.
    if (++completed_ < times_ && target_) inner_->start(target_);
  }
  if (completed_ < times_ && target_) inner_->update(runs - completed_);
}

void Repeat::stop() {
  if (completed_ < times_) inner_->stop();
  Action::stop();
}

Ref<Action> Repeat::clone() const { return create(inner_->clone(), times_); }

// --- Repeat forever ---------------------------------------------------------------------------

Ref<RepeatForever> RepeatForever::create(const Ref<Action>& inner) {
  if (!inner) return nullptr;
  return makeRef<RepeatForever>(inner);
}

// The zero duration does not end the action, because step is overridden and isDone stays false.
RepeatForever::RepeatForever(Ref<Action> inner) : Action(0), inner_(std::move(inner)) {}

void RepeatForever::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  if (inner_->duration() <= 0) {  // an instant action would loop without end within one frame
    inner_->step(dt);
    inner_->stop();
    if (target_) inner_->start(target_);
    return;
  }
  inner_->step(dt);
  // Carry the overshoot into the next run so the rhythm does not drift.
  while (target_ && inner_->isDone()) {
    // Read before start resets the elapsed time. With a 0.5 s action and a step of 1.2 s, 0.7 is
    // left over, then 0.2, so two runs finish and the third begins at 0.2.
    double over = inner_->elapsed() - inner_->duration();
    inner_->stop();
    if (!target_) return;
    inner_->start(target_);
    if (over > 1e-6) inner_->step(static_cast<float>(over));
    else break;
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

Ref<Action> RepeatForever::clone() const { return create(inner_->clone()); }

// --- Frame animation --------------------------------------------------------------------------

Ref<FrameAnimation> FrameAnimation::create(std::vector<SpriteFrame> frames, float delay, bool restoreFirstFrame) {
  // Empty frames are dropped first, so they take up no time in the total duration.
  std::erase_if(frames, [](const SpriteFrame& f) { return !f; });
  if (frames.empty()) {
    logError("FrameAnimation: no frames");
    return nullptr;
  }
  return makeRef<FrameAnimation>(std::move(frames), delay, restoreFirstFrame);
}

FrameAnimation::FrameAnimation(std::vector<SpriteFrame> frames, float delay, bool restore)
    : Action(delay * frames.size()), frames_(std::move(frames)), delay_(delay), restore_(restore) {}

void FrameAnimation::start(Node* target) {
  Action::start(target);
  // No frame has index -1, so the first update sets one.
  shown_ = -1;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->frame();
}

void FrameAnimation::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  // Each frame gets an equal share of t: with 4 frames, 0.6 gives index 2. At t = 1 the product is
  // 4, past the end, and is held at 3.
  int index = std::min(static_cast<int>(frames_.size()) - 1, static_cast<int>(t * frames_.size()));
  if (index != shown_) {
    shown_ = index;
    sprite->setFrame(frames_[index]);
  }
}

void FrameAnimation::stop() {
  // Has to come before Action::stop, which clears the target. The frame put back is the one the
  // sprite showed at start, which need not be in the list.
  if (restore_ && original_)
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFrame(original_);
  Action::stop();
}

}  // namespace vorlane::engine
