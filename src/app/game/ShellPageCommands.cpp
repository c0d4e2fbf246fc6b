/*
 * Opens a shell page by name for scripts, going through the running play page where that page has
 * its own way in and pushing a new scene otherwise. An empty answer means no error was found.
 */
#include "app/game/ShellPageCommands.h"

#include "engine/core/Engine.h"
#include "play/PlayScene.h"
#include "shell/AboutScene.h"
#include "shell/HelpScene.h"
#include "shell/SettingScene.h"
#include "shell/ThemeSelectLayer.h"

namespace vorlane {

using namespace engine;

namespace {

// A null page is ignored, so the page stack never receives one from here.
void push(Engine& engine, const Ref<Scene>& page) {
  if (page) engine.pages().push(page, PageTransition::slideInFromRight(SceneBase2::kSlideSeconds));
}

}  // namespace

// Keep these names in step with the branches of openShellPage.
bool isShellPageName(const std::string& name) {
  return name == "settings" || name == "theme" || name == "help" || name == "about";
}

std::string openShellPage(Engine& engine, const std::string& name) {
  PlayScene* play = PlayScene::findIn(engine.runningPage());
  // The theme chooser is opened by the play page itself, so unlike the settings it has no
  // fallback.
  if (name == "theme") {
    if (play == nullptr) return "open theme: the play page is not showing";
    play->openThemeChooser();
  } else if (name == "settings") {
    if (play != nullptr) {
      play->openSettingsPage();
    } else {
      push(engine, SettingScene::createScene());
    }
  } else if (name == "help") {
    HelpScene::show();
  } else if (name == "about") {
    push(engine, AboutScene::createScene());
  } else {
    return "open " + name + ": no such page";
  }
  return {};
}

}  // namespace vorlane
