#include "shell/GameApplication.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "online/ScoreUtility.h"
#include "play/PlayScene.h"
#include "play/PlayScriptCommands.h"
#include "shell/SceneBase2.h"
#include "shell/SplashScene.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using namespace engine;

namespace {
// The play page counts only while it is the page on screen: a page pushed over it saved the
// game when it covered it.
PlayScene* runningPlayPage(Engine& engine) { return PlayScene::findIn(engine.runningPage()); }
}  // namespace

void GameApplication::forceDirectory() {
  if (!FcFileUtil::createGameDirectories())
    logError("the game's folders cannot be created; games will not be saved");
}

bool GameApplication::didFinishLaunching(Engine& engine, const LaunchOptions& options) {
  engine.setFrameInterval(1.0f / 60);
  forceDirectory();
  services_.launch(engine, options);
  Ref<Scene> splash = SplashScene::createScene({GameServices::runStartupTasks, [] { return PlayScene::createScene(); }});
  if (!splash) return false;
  engine.pages().run(splash);
  return true;
}

void GameApplication::didEnterBackground(Engine& engine) {
  if (inBackground_) return;
  inBackground_ = true;
  engine.setPaused(true);
  if (PlayScene* page = runningPlayPage(engine)) page->didEnterBackground();
  audioEngine().pauseAll();
  FcUserDefault::flush();
}

void GameApplication::willEnterForeground(Engine& engine) {
  if (!inBackground_) return;
  inBackground_ = false;
  engine.setPaused(false);
  // Only a score keeper the start-up made: coming back must not bring one up early.
  if (ScoreUtility* scores = ScoreUtility::getInstanceNotCreate()) scores->checkAndUploadStatus();
  if (PlayScene* page = runningPlayPage(engine)) page->willEnterForeground();
  audioEngine().resumeAll();
}

void GameApplication::willTerminate(Engine& engine) {
  // Closing the window must not lose the game in play: it is kept as going to the background keeps it.
  if (PlayScene* page = runningPlayPage(engine)) page->didEnterBackground();
  services_.stop();
}

WindowPlacement GameApplication::savedWindowPlacement() {
  // Asked before launch: the store is opened early for it (opening again at launch is harmless).
  FcUserDefault::openStore();
  WindowPlacement placement;
  placement.x = FcUserDefault::read(prefs::kWindowX);
  placement.y = FcUserDefault::read(prefs::kWindowY);
  placement.width = FcUserDefault::read(prefs::kWindowWidth);
  placement.height = FcUserDefault::read(prefs::kWindowHeight);
  placement.fullScreen = FcUserDefault::read(prefs::kWindowFullScreen) != 0;
  return placement;
}

void GameApplication::windowPlacementChanged(const WindowPlacement& placement) {
  if (!placement.known()) return;
  FcUserDefault::save(prefs::kWindowX, placement.x);
  FcUserDefault::save(prefs::kWindowY, placement.y);
  FcUserDefault::save(prefs::kWindowWidth, placement.width);
  FcUserDefault::save(prefs::kWindowHeight, placement.height);
  FcUserDefault::save(prefs::kWindowFullScreen, placement.fullScreen ? 1 : 0);
}

void GameApplication::didChangeVisibleSize(Engine& engine) {
  PageStack& pages = engine.pages();
  // A page sliding in or out is laid out for its end position once it has arrived.
  pages.finishTransition();
  for (int below = pages.depth() - 1; below >= 0; --below) {
    Scene* scene = below == 0 ? pages.top() : pages.pageBelow(below);
    if (scene == nullptr) continue;
    Ref<Scene> keep(scene);
    scene->setContentSize(engine.visibleSize());
    const std::vector<Ref<Node>> children = scene->children();
    for (const auto& child : children) {
      if (auto* page = dynamic_cast<SceneBase2*>(child.get())) page->visibleSizeDidChange();
      if (auto* splash = dynamic_cast<SplashScene*>(child.get())) splash->visibleSizeDidChange();
    }
  }
}

void GameApplication::addScriptCommands(ScriptCommands& commands) { addPlayScriptCommands(commands); }

}  // namespace vorlane
