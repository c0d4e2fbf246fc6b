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
  // The window was resized. The base keeps the layout the page was built with, whole and in the
  // middle of the new visible area (scaled down when that is narrower), its background filling
  // the rest; a page that lays itself out again overrides this and starts with
  // stretchToVisibleSize().
  virtual void visibleSizeDidChange();
  // The page and its background take the visible size, unscaled, as if built at it.
  void stretchToVisibleSize();

  SceneSwitchType switchType() const { return switchType_; }
  engine::ColorLayer* pageBackground() const { return pageBackground_.get(); }
  // The open dialog (the child with the dialog tag), on the page or on its scene; none if closed.
  engine::Node* openDialog() const;

 protected:
  SceneBase2() = default;

 private:
  void internalgoback();

  SceneSwitchType switchType_ = SceneSwitchSlideFromLeft;
  engine::Size builtSize_;
  engine::Ref<engine::ColorLayer> pageBackground_;
};

// A scene holding `page`, ready to push on the page stack; none when `page` is none.
engine::Ref<engine::Scene> makePageScene(const engine::Ref<SceneBase2>& page);

}  // namespace vorlane
