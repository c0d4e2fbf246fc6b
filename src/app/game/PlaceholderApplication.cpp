#include "app/game/PlaceholderApplication.h"

#include <cstdlib>
#include <string>

#include "app/game/OnlineScriptCommands.h"
#include "app/game/PlaceholderPage.h"
#include "app/game/ShellPageCommands.h"
#include "app/game/TablePage.h"
#include "engine/core/Engine.h"
#include "play/PlayScene.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using engine::Ref;
using engine::Scene;

namespace {
// VORLANE_PAGE=placeholder keeps the touch test page reachable, VORLANE_PAGE=table the bare
// card table; anything else opens the play page.
std::string requestedPage() {
  const char* page = std::getenv("VORLANE_PAGE");
  return page != nullptr ? std::string(page) : std::string();
}

Ref<Scene> firstPage() {
  const std::string page = requestedPage();
  if (page == "placeholder") return PlaceholderPage::createScene();
  if (page == "table") return TablePage::createScene();
  return PlayScene::createScene();
}

PlayScene* runningPlayPage(engine::Engine& engine) { return PlayScene::findIn(engine.runningPage()); }
}  // namespace

void PlaceholderApplication::addScriptCommands(engine::ScriptCommands& commands) {
  TablePage::addScriptCommands(commands);
  addShellPageCommands(commands);
  addOnlineScriptCommands(commands);
}

bool PlaceholderApplication::didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) {
  engine.setFrameInterval(1.0f / 60);
  services_.start(engine, options);
  engine.pages().run(firstPage());
  return true;
}

void PlaceholderApplication::didEnterBackground(engine::Engine& engine) {
  if (PlayScene* page = runningPlayPage(engine)) page->didEnterBackground();
  FcUserDefault::flush();
}

void PlaceholderApplication::willEnterForeground(engine::Engine& engine) {
  if (PlayScene* page = runningPlayPage(engine)) page->willEnterForeground();
}

void PlaceholderApplication::willTerminate(engine::Engine& engine) {
  // Closing the window must not lose the game in play: it is kept as going to the background keeps it.
  if (PlayScene* page = runningPlayPage(engine)) page->didEnterBackground();
  services_.stop();
}

}  // namespace vorlane
