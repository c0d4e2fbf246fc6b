/*
 * Shows a background and an icon while two delays set up in init run side by side. The shorter one
 * runs the start-up callback through viewDidLoad; the longer one asks the main page callback for a
 * scene and makes it the running page. Both callbacks come from the caller in one struct that the
 * layer keeps, and handedOver_ limits the hand-over to one attempt.
 */
#include "shell/SplashScene.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

Ref<Scene> SplashScene::createScene(Handover handover) {
  auto splash = makeRef<SplashScene>();
  if (!splash->init(std::move(handover))) return nullptr;
  auto scene = Scene::create();
  scene->addChild(splash);
  return scene;
}

bool SplashScene::init(Handover handover) {
  Engine* engine = Engine::current();
  if (engine == nullptr) return false;
  handover_ = std::move(handover);
  setName("splash");
  const Size visible = engine->visibleSize();
  setContentSize(visible);

  background_ = ColorLayer::create(kBackground, visible);
  background_->setName("background");
  addChild(background_);

  // A missing icon does not fail the page: icon_ stays null, which visibleSizeDidChange checks
  // before moving it.
  if (auto icon = Sprite::create(getImagePathWidthName("icon-big.png"))) {
    icon->setName("icon-big");
    icon->setPosition(engine->visibleOrigin().x + visible.width / 2, engine->visibleOrigin().y + visible.height / 2);
    addChild(icon, 1);
    icon_ = icon;
  } else {
    logError("icon-big.png is missing; the splash shows the background only");
  }

  runAction(Sequence::create({Delay::create(kShowSeconds), CallBack::create([this] { goToMainView(); })}));
  scheduleOnce("splash.startup", [this](float dt) { viewDidLoad(dt); }, kStartupTasksDelay);
  return true;
}

void SplashScene::visibleSizeDidChange() {
  Engine* engine = Engine::current();
  if (engine == nullptr) return;
  const Size visible = engine->visibleSize();
  setContentSize(visible);
  if (background_) background_->setContentSize(visible);
  if (icon_) icon_->setPosition(engine->visibleOrigin().x + visible.width / 2, engine->visibleOrigin().y + visible.height / 2);
}

void SplashScene::viewDidLoad(float) {
  if (handover_.startupTasks) handover_.startupTasks();
}

void SplashScene::goToMainView() {
  if (handedOver_) return;
  // Set before the page is built, so a second call returns early even when building the page
  // fails.
  handedOver_ = true;
  Engine* engine = Engine::current();
  // Without a page callback the splash simply stays, whereas a callback that returns null makes
  // the engine quit.
  if (engine == nullptr || !handover_.mainPage) return;
  Ref<Scene> page = handover_.mainPage();
  if (!page) {
    logError("the play page cannot be shown");
    engine->requestQuit();
    return;
  }
  // Replacing the running page releases this layer: nothing of it is touched afterwards.
  engine->pages().run(page);
}

}  // namespace vorlane
