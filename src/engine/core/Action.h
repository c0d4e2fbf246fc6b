#pragma once
// Timed changes of a node. An action is started on one node (its target), stepped once per
// frame by the frame loop while the node is on the running page, and dropped when done or
// stopped. Timed actions map elapsed time to a progress t from 0 to 1 and apply it in update();
// wrappers (ease, sequence, repeat) feed progress to the actions they hold.

#include "engine/core/RefCounted.h"

namespace vorlane::engine {

class Node;

class Action : public RefCounted {
 public:
  static constexpr int kNoTag = -1;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Node* target() const { return target_; }

  virtual void start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
  }
  // Advances by dt seconds of the frame clock.
  virtual void step(float dt);
  virtual bool isDone() const { return done_; }
  // Called once when the action leaves its node, done or not.
  virtual void stop() { target_ = nullptr; }

  float duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  // Applies progress t in [0, 1]; 1 is the exact end state.
  virtual void update(float t) = 0;
  // A fresh, unstarted copy (repeat and sequence reuse their parts, so each run needs its own state).
  virtual Ref<Action> clone() const = 0;

 protected:
  explicit Action(float duration) : duration_(duration < 0 ? 0 : duration) {}

  float duration_;
  double elapsed_ = 0;
  bool done_ = false;
  Node* target_ = nullptr;  // non-owning: the node owns its running actions

 private:
  int tag_ = kNoTag;
};

}  // namespace vorlane::engine
