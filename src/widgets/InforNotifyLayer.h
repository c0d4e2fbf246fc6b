#pragma once
// A transient notice: a white text on a dark rounded back that fades in, stays for a moment and
// fades out. Showing a new text while one is up replaces it and starts the cycle again.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace vorlane {

class InforNotifyLayer : public engine::Layer {
 public:
  static constexpr float kFontSize = 70;
  static constexpr float kPadding = 30;
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kHoldSeconds = 1.2f;

  static engine::Ref<InforNotifyLayer> create();
  // A notice on the running page, centred on the screen, that removes itself when it has faded.
  static engine::Ref<InforNotifyLayer> showText(const std::string& text);
  const char* kind() const override { return "InforNotifyLayer"; }
  std::string text() const override { return label_ ? label_->text() : std::string(); }

  void showText(const std::string& text, engine::Point centre, bool autoRemove);

  engine::Label* label() const { return label_.get(); }
  engine::Sprite* background() const { return background_.get(); }
  float maxTextWidth() const { return maxTextWidth_; }

 private:
  bool init();
  void fadeCycle(engine::Node& node);
  void partFaded(unsigned cycle);

  engine::Ref<engine::NineSliceSprite> background_;
  engine::Ref<engine::Label> label_;
  float maxTextWidth_ = 0;
  bool autoRemove_ = false;
  unsigned cycle_ = 0;   // which showText the running fades belong to
  int fading_ = 0;       // parts of the current cycle still to fade out
};

}  // namespace vorlane
