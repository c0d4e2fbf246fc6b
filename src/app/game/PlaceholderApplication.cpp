#include "app/game/PlaceholderApplication.h"

#include <cstdlib>
#include <string>

#include "app/game/PlaceholderPage.h"
#include "app/game/TablePage.h"
#include "engine/core/Engine.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using engine::Ref;
using engine::Scene;

namespace {
// VORLANE_PAGE=placeholder keeps the touch test page reachable.
bool showPlaceholderPage() {
  const char* page = std::getenv("VORLANE_PAGE");
  return page != nullptr && std::string(page) == "placeholder";
}
}  // namespace

void PlaceholderApplication::addScriptCommands(engine::ScriptCommands& commands) {
  TablePage::addScriptCommands(commands);
}

bool PlaceholderApplication::didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) {
  engine.setFrameInterval(1.0f / 60);
  services_.start(engine, options);
  engine.pages().run(showPlaceholderPage() ? Ref<Scene>(PlaceholderPage::createScene()) : Ref<Scene>(TablePage::createScene()));
  return true;
}

void PlaceholderApplication::didEnterBackground(engine::Engine&) { FcUserDefault::flush(); }

void PlaceholderApplication::willTerminate(engine::Engine&) { services_.stop(); }

}  // namespace vorlane
