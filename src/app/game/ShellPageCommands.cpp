#include "app/game/ShellPageCommands.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "play/PlayScene.h"
#include "shell/AboutScene.h"
#include "shell/HelpScene.h"
#include "shell/SettingScene.h"
#include "shell/ThemeSelectLayer.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kUsage = "'open' takes one of settings, theme, help, about";

bool knownPage(const std::string& name) {
  return name == "settings" || name == "theme" || name == "help" || name == "about";
}

void push(Engine& engine, const Ref<Scene>& page) {
  if (page) engine.pages().push(page, PageTransition::slideInFromRight(SceneBase2::kSlideSeconds));
}

}  // namespace

void addShellPageCommands(ScriptCommands& commands) {
  commands.add("open", {[](const ScriptLine& line) -> std::string {
                          return line.args.size() == 1 && knownPage(line.args[0]) ? std::string() : kUsage;
                        },
                        [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                          const std::string& name = line.args[0];
                          PlayScene* play = PlayScene::findIn(ctx.engine.runningPage());
                          if (name == "theme") {
                            if (play == nullptr) return ScriptStep::failed("open theme: the play page is not showing");
                            play->openThemeChooser();
                          } else if (name == "settings") {
                            if (play != nullptr) {
                              play->openSettingsPage();
                            } else {
                              push(ctx.engine, SettingScene::createScene());
                            }
                          } else if (name == "help") {
                            HelpScene::show();
                          } else {
                            push(ctx.engine, AboutScene::createScene());
                          }
                          return ScriptStep::done();
                        }});
}

}  // namespace vorlane
