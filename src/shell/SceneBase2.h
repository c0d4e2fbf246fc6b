#pragma once
// The frame of every full-screen page: the grey background, going back by the page's switch
// type, and the back key, which closes an open dialog before it goes back.
//
// A page is a SceneBase2 inside its own scene on the engine's page stack (makePageScene).

#include "engine/core/Layer.h"

namespace vorlane {

// How a page goes back: the page below fades in (0), slides in from the left (1) or from the
// top (2), or the page goes at once (3). Any other value makes going back do nothing.
enum SceneSwitchType : int {
  SceneSwitchFade = 0,
  SceneSwitchSlideFromLeft = 1,
  SceneSwitchSlideFromTop = 2,
  SceneSwitchNone = 3,
};

class SceneBase2 : public engine::Layer {
 public:
  static constexpr engine::Color kPageBackground{237, 237, 237, 255};
  static constexpr float kFadeSeconds = 0.7f;
  static constexpr float kSlideSeconds = 0.4f;

  const char* kind() const override { return "SceneBase2"; }

  virtual bool init(SceneSwitchType switchType);
  // Ends the application.
  virtual void menuCloseCallback(engine::Node* sender);
  // Goes back one page when the touch has ended; other phases are ignored.
  virtual void goback(engine::Node* sender, engine::TouchPhase touchEvent);
  // Goes back `levels` pages at once; nothing when there are not that many below.
  virtual void gobackByLevel(int levels);
  // The back key closes the page's open dialog, else goes back; other keys do nothing.
  virtual void onKeyReleased(int keyCode);
  // The window was resized: the page lays itself out again for the new visible size. The base
  // stretches the page and its background; pages with more to place override it.
  virtual void visibleSizeDidChange();

  SceneSwitchType switchType() const { return switchType_; }
  engine::ColorLayer* pageBackground() const { return pageBackground_.get(); }
  // The open dialog (the child with the dialog tag), on the page or on its scene; none if closed.
  engine::Node* openDialog() const;

 protected:
  SceneBase2() = default;

 private:
  void internalgoback();

  SceneSwitchType switchType_ = SceneSwitchSlideFromLeft;
  engine::Ref<engine::ColorLayer> pageBackground_;
};

// A scene holding `page`, ready to push on the page stack; none when `page` is none.
engine::Ref<engine::Scene> makePageScene(const engine::Ref<SceneBase2>& page);

}  // namespace vorlane
