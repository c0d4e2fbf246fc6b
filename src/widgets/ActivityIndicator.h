#pragma once
// The busy spinner: twelve frames of one sprite sheet shown in turn, a tenth of a second each,
// for as long as it animates. Hidden while stopped unless told otherwise.

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace vorlane {

class ActivityIndicator : public engine::Node {
 public:
  static constexpr int kFrameCount = 12;
  static constexpr float kFrameSeconds = 0.1f;

  static engine::Ref<ActivityIndicator> create();
  ActivityIndicator() = default;
  // Loads the frames and shows the first; false when they cannot be found.
  bool init();
  const char* kind() const override { return "ActivityIndicator"; }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  engine::Size getActivitySize() const;
  void setHidesWhenStopped(bool hides);
  bool getHidesWhenStopped() const { return hidesWhenStopped_; }

  engine::Sprite* sprite() const { return sprite_.get(); }
  // The frame on show, 0 to 11; -1 when it is none of the spinner's.
  int shownFrame() const;

 private:
  static constexpr int kAnimationTag = 0x5e1;

  std::vector<engine::SpriteFrame> frames_;
  engine::Ref<engine::Sprite> sprite_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace vorlane
