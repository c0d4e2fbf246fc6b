#pragma once
// The toolbar along the foot of the play page: restart, hint, undo and answer on a picture
// strip, which fades away and back when the table asks; on the answer page, the previous and
// next step. While it shows, touches on it are its own and never reach the cards under it.

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "widgets/ImageButton.h"

namespace vorlane {

class ToolbarLayerDelegate {
 public:
  virtual void toolbarLayerRestart() = 0;
  virtual void toolbarLayerHint() = 0;
  virtual void toolbarLayerUndo() = 0;
  // A long press on undo.
  virtual void toolbarLayerRedo() {}
  virtual void toolbarLayerAnswer() = 0;
  virtual void toolbarLayerPrevStep() = 0;
  virtual void toolbarLayerNextStep() = 0;
  virtual void showOrHideToolbarFinished(bool shown) = 0;

 protected:
  ~ToolbarLayerDelegate() = default;
};

enum ToolbarType : int { ToolbarPlaying = 0, ToolbarAnswer = 1 };

class ToolbarLayer : public engine::Layer {
 public:
  static constexpr float kHeight = 206;
  static constexpr float kSideMargin = 120;
  static constexpr float kButtonSide = 166;
  static constexpr float kFadeSeconds = 0.3f;

  // As wide as `width` (0: the visible width), its buttons in the middle.
  static engine::Ref<ToolbarLayer> create(ToolbarType type, ToolbarLayerDelegate* delegate, float width = 0);
  ToolbarLayer(ToolbarType type, ToolbarLayerDelegate* delegate, float width = 0);
  const char* kind() const override { return "ToolbarLayer"; }

  // Fades out when shown, in when hidden; false (nothing done) while a fade runs. `willShow`
  // says which way it goes.
  bool showOrHideToolbar(bool& willShow);
  bool isFading() const { return fading_; }
  ToolbarType type() const { return type_; }
  // Left to right: restart, hint, undo, answer; on the answer toolbar previous and next step.
  ImageButton* button(int index) const { return index >= 0 && index < 4 ? buttons_[index].get() : nullptr; }

 private:
  void fadInOutFinishedResp();

  ToolbarType type_;
  ToolbarLayerDelegate* delegate_;  // non-owning: the page that holds the toolbar
  engine::Ref<engine::Node> back_;
  engine::Ref<ImageButton> buttons_[4];
  bool fading_ = false;
};

}  // namespace vorlane
