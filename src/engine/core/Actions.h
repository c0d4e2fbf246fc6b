#pragma once
// The timed actions nodes run: moves, fades, eases, delays, call-backs, sequences, repeats and
// frame animations. Each kind is made by its static create and run with Node::runAction.

#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"

namespace vorlane::engine {

class MoveTo : public Action {
 public:
  static Ref<MoveTo> create(float seconds, Point to) { return makeRef<MoveTo>(seconds, to); }
  MoveTo(float seconds, Point to) : Action(seconds), to_(to) {}
  void start(Node* target) override;
  void update(float t) override;
  Ref<Action> clone() const override { return create(duration_, to_); }

 protected:
  Point from_, to_;
};

// Moves by an offset from wherever the node is when the action starts.
class MoveBy : public MoveTo {
 public:
  static Ref<MoveBy> create(float seconds, Point by) { return makeRef<MoveBy>(seconds, by); }
  MoveBy(float seconds, Point by) : MoveTo(seconds, {}), by_(by) {}
  void start(Node* target) override;
  Ref<Action> clone() const override { return create(duration_, by_); }

 private:
  Point by_;
};

class FadeTo : public Action {
 public:
  static Ref<FadeTo> create(float seconds, std::uint8_t opacity) { return makeRef<FadeTo>(seconds, opacity); }
  FadeTo(float seconds, std::uint8_t opacity) : Action(seconds), to_(opacity) {}
  void start(Node* target) override;
  void update(float t) override;
  Ref<Action> clone() const override { return create(duration_, to_); }

 private:
  std::uint8_t from_ = 0, to_;
};

struct FadeIn {
  static Ref<FadeTo> create(float seconds) { return FadeTo::create(seconds, 255); }
};
struct FadeOut {
  static Ref<FadeTo> create(float seconds) { return FadeTo::create(seconds, 0); }
};

class ScaleTo : public Action {
 public:
  static Ref<ScaleTo> create(float seconds, float scale) { return makeRef<ScaleTo>(seconds, scale); }
  ScaleTo(float seconds, float scale) : Action(seconds), to_(scale) {}
  void start(Node* target) override;
  void update(float t) override;
  Ref<Action> clone() const override { return create(duration_, to_); }

 private:
  float fromX_ = 1, fromY_ = 1, to_;
};

// Ease wrappers reshape the progress of the action they hold; rate is the curve's power.
enum class EaseKind { In, Out, InOut };

class Ease : public Action {
 public:
  static Ref<Ease> create(EaseKind kind, const Ref<Action>& inner, float rate);
  Ease(EaseKind kind, Ref<Action> inner, float rate);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;
  Ref<Action> clone() const override;
  static float curve(EaseKind kind, float t, float rate);

 private:
  EaseKind kind_;
  Ref<Action> inner_;
  float rate_;
};

struct EaseIn {
  static Ref<Ease> create(const Ref<Action>& inner, float rate) { return Ease::create(EaseKind::In, inner, rate); }
};
struct EaseOut {
  static Ref<Ease> create(const Ref<Action>& inner, float rate) { return Ease::create(EaseKind::Out, inner, rate); }
};
struct EaseInOut {
  static Ref<Ease> create(const Ref<Action>& inner, float rate) { return Ease::create(EaseKind::InOut, inner, rate); }
};

class Delay : public Action {
 public:
  static Ref<Delay> create(float seconds) { return makeRef<Delay>(seconds); }
  explicit Delay(float seconds) : Action(seconds) {}
  void update(float) override {}
  Ref<Action> clone() const override { return create(duration_); }
};

// Runs a function once, at the moment it is reached.
class CallBack : public Action {
 public:
  static Ref<CallBack> create(std::function<void()> fn) { return makeRef<CallBack>(std::move(fn)); }
  explicit CallBack(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
  void start(Node* target) override;
  void update(float t) override;
  Ref<Action> clone() const override { return create(fn_); }

 private:
  std::function<void()> fn_;
  bool called_ = false;
};

// Runs its parts one after the other; time left over at the end of one goes to the next.
class Sequence : public Action {
 public:
  static Ref<Sequence> create(std::vector<Ref<Action>> parts);
  explicit Sequence(std::vector<Ref<Action>> parts);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;
  Ref<Action> clone() const override;

 private:
  std::vector<Ref<Action>> parts_;
  std::vector<float> ends_;  // end time of each part
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs an action `times` times in a row.
class Repeat : public Action {
 public:
  static Ref<Repeat> create(const Ref<Action>& inner, unsigned times);
  Repeat(Ref<Action> inner, unsigned times);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;
  Ref<Action> clone() const override;

 private:
  Ref<Action> inner_;
  unsigned times_, completed_ = 0;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
 public:
  static Ref<RepeatForever> create(const Ref<Action>& inner);
  explicit RepeatForever(Ref<Action> inner);
  void start(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void update(float) override {}
  void stop() override;
  Ref<Action> clone() const override;

 private:
  Ref<Action> inner_;
};

// Shows the frames one after the other on a sprite, `delay` seconds each.
class FrameAnimation : public Action {
 public:
  static Ref<FrameAnimation> create(std::vector<SpriteFrame> frames, float delay, bool restoreFirstFrame = false);
  FrameAnimation(std::vector<SpriteFrame> frames, float delay, bool restore);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;
  Ref<Action> clone() const override { return create(frames_, delay_, restore_); }

 private:
  std::vector<SpriteFrame> frames_;
  float delay_;
  bool restore_;
  SpriteFrame original_;
  int shown_ = -1;
};

}  // namespace vorlane::engine
