#include "app/game/PlaceholderApplication.h"

#include "app/game/PlaceholderPage.h"
#include "engine/core/Engine.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

bool PlaceholderApplication::didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) {
  engine.setFrameInterval(1.0f / 60);
  services_.start(engine, options);
  engine.pages().run(PlaceholderPage::createScene());
  return true;
}

void PlaceholderApplication::didEnterBackground(engine::Engine&) { FcUserDefault::flush(); }

void PlaceholderApplication::willTerminate(engine::Engine&) { services_.stop(); }

}  // namespace vorlane
