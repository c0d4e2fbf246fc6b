/*
 * Registers script commands that act on the play page or on stored settings. Each command is a
 * pair of functions: the first checks the line's arguments and answers an error text, empty when
 * they are fine; the second does the work. The page is looked up when the command runs, not when
 * it is registered.
 */
#include "app/game/PlayScriptCommands.h"

#include "engine/core/Engine.h"
#include "play/PlayScene.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using namespace engine;

namespace {

// The lambdas keep `name` as a bare pointer, so pass a string literal. `action` answers false when
// the page refuses.
ScriptCommand onPlayPage(const char* name, bool (*action)(PlayScene&)) {
  return {[name](const ScriptLine& line) -> std::string {
            return line.args.empty() ? std::string() : std::string("'") + name + "' takes nothing";
          },
          [name, action](ScriptContext& ctx, const ScriptLine&, ScriptLineState&) {
            PlayScene* page = PlayScene::findIn(ctx.engine.runningPage());
            if (page == nullptr) return ScriptStep::failed(std::string(name) + ": the play page is not showing");
            if (!action(*page)) return ScriptStep::failed(std::string(name) + ": refused");
            return ScriptStep::done();
          }};
}

}  // namespace

void addPlayScriptCommands(ScriptCommands& commands) {
  commands.add("redo", onPlayPage("redo", [](PlayScene& page) { return page.redoMove(); }));
  commands.add("daily", onPlayPage("daily", [](PlayScene& page) { return page.startDailyDeal(true); }));
  commands.add("statistics", onPlayPage("statistics", [](PlayScene& page) {
                 page.openStatistics();
                 return true;
               }));
  commands.add("setting", {[](const ScriptLine& line) -> std::string {
                             // The count is tested first, so the later tests can index both
                             // arguments; rfind at position 0 is a prefix test.
                             if (line.args.size() != 2 || line.args[0].rfind("KSetting", 0) != 0 ||
                                 (line.args[1] != "0" && line.args[1] != "1"))
                               return "'setting' takes a KSetting... key and 0 or 1";
                             return {};
                           },
                           [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                             // Saved before it is announced, so an observer that reads the setting
                             // back finds the new value. The notification is the key plus
                             // "Changed".
                             FcUserDefault::saveInt(line.args[1] == "1" ? 1 : 0, line.args[0], true);
                             ctx.engine.notifications().post(line.args[0] + "Changed");
                             return ScriptStep::done();
                           }});
}

}  // namespace vorlane
