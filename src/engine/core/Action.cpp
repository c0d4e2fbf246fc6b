#include "engine/core/Action.h"

namespace vorlane::engine {

void Action::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  // A little slack so that 12 frames of 1/60 s end a 0.2 s action on the twelfth frame.
  bool finished = duration_ <= 0 || elapsed_ + 1e-6 >= duration_;
  float t = finished ? 1.0f : static_cast<float>(elapsed_ / duration_);
  update(t);
  if (finished) done_ = true;
}

}  // namespace vorlane::engine
