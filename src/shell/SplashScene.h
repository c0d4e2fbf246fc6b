#pragma once
// The first page: the big icon on the page background for two seconds. 0.2 s in, once the
// splash has been drawn, it brings the start-up services up (viewDidLoad); at 2 s it hands
// over to the normal play page, without a transition, which stays at the bottom of the page
// stack from then on.

#include <functional>

#include "engine/core/Layer.h"

namespace vorlane {

class SplashScene : public engine::Layer {
 public:
  static constexpr engine::Color kBackground{237, 237, 237, 255};
  static constexpr float kStartupTasksDelay = 0.2f;
  static constexpr float kShowSeconds = 2.0f;

  // What the splash runs at 0.2 s and what replaces it at 2 s; the application passes them in,
  // so the splash itself needs neither the services nor the play page.
  struct Handover {
    std::function<void()> startupTasks;
    std::function<engine::Ref<engine::Scene>()> mainPage;
  };

  static engine::Ref<engine::Scene> createScene(Handover handover);
  const char* kind() const override { return "SplashScene"; }

  bool init(Handover handover);
  // The start-up tasks; the argument is the scheduler's and is not used.
  void viewDidLoad(float seconds);
  void goToMainView();
  // The window was resized: the background fills it and the icon stays in its middle.
  void visibleSizeDidChange();

 private:
  Handover handover_;
  engine::Ref<engine::ColorLayer> background_;
  engine::Ref<engine::Node> icon_;
  bool handedOver_ = false;
};

}  // namespace vorlane
