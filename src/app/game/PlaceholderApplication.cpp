#include "app/game/PlaceholderApplication.h"

#include "app/game/PlaceholderPage.h"
#include "engine/core/Engine.h"

namespace vorlane {

bool PlaceholderApplication::didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions&) {
  engine.setFrameInterval(1.0f / 60);
  engine.pages().run(PlaceholderPage::createScene());
  return true;
}

}  // namespace vorlane
