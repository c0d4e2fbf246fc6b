/*
 * Lets a script work the play page as a player would, and wait for it. The one-word commands call
 * a PlayScene method and turn its bool into done or failed, while the tap commands search the node
 * tree and send a touch through the engine. Waiting is done by answering again until the table
 * rests, with the start time kept in the line's state between calls. Each command checks its
 * arguments separately from acting on them.
 */
#include "play/PlayScriptControls.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "play/PlayScene.h"
#include "storage/FcUserDefault.h"
#include "table/BoardModel.h"

namespace vorlane {

using namespace engine;

namespace {

// The first visible node under `node` (itself included) that `match` accepts.
template <typename Match>
Node* findVisible(Node& node, const Match& match) {
  // A hidden node ends the search of its whole branch: its children may be marked visible
  // themselves but do not show.
  if (!node.isVisible()) return nullptr;
  // Parents come before children and earlier children before later ones, so with duplicate names
  // the first in that order wins.
  if (match(node)) return &node;
  for (const auto& child : node.children()) {
    if (Node* found = findVisible(*child, match)) return found;
  }
  return nullptr;
}

// Shared by the tap commands, which differ only in how they match a node. The name is kept as a
// bare pointer, so it must outlive the command, as a string literal does.
template <typename Match>
ScriptCommand tapMatching(const char* name, Match match) {
  return {[name](const ScriptLine& line) -> std::string {
            return line.args.size() == 1 ? std::string() : std::string("'") + name + "' takes one name";
          },
          [name, match](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
            Node* page = ctx.engine.runningPage();
            Node* found = page ? findVisible(*page, [&](Node& node) { return match(node, line.args[0]); }) : nullptr;
            if (found == nullptr) return ScriptStep::failed(std::string(name) + ": nothing visible is " + line.args[0]);
            // The touch is given as a point, not handed to the node, so it goes through the
            // engine's own touch handling. Began and ended at the same point make a tap without a
            // drag.
            const Point centre = found->worldRect().centre();
            ctx.engine.touchBegan(centre);
            ctx.engine.touchEnded(centre);
            return ScriptStep::done();
          }};
}

// The action is a plain function pointer, so the lambdas passed in can't capture anything; what
// they need must come from the page. Returning false makes the script line fail as refused.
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

void addPlayControlScriptCommands(ScriptCommands& commands) {
  commands.add("redo", onPlayPage("redo", [](PlayScene& page) { return page.redoMove(); }));
  // Refused on any page but the normal one, and when the puzzle entry gives no deal number of at
  // least 1.
  commands.add("daily", onPlayPage("daily", [](PlayScene& page) { return page.startDailyDeal(true); }));
  commands.add("statistics", onPlayPage("statistics", [](PlayScene& page) {
                 page.openStatistics();
                 return true;
               }));
  commands.add("settlepage",
               {[](const ScriptLine& line) -> std::string {
                  return line.args.empty() ? std::string() : "'settlepage' takes nothing";
                },
                [](ScriptContext& ctx, const ScriptLine&, ScriptLineState& state) {
                  PlayScene* page = PlayScene::findIn(ctx.engine.runningPage());
                  if (page == nullptr) return ScriptStep::failed("settlepage: the play page is not showing");
                  // The steady clock doesn't jump when the system time is changed, so the limits
                  // below hold.
                  const auto now = std::chrono::steady_clock::now().time_since_epoch();
                  const double seconds = std::chrono::duration<double>(now).count();
                  // The first call only notes the time. Starting at 100.00 s, a table at rest at
                  // 100.03 is asked again, at 100.06 it is done, and one still busy past 120
                  // fails.
                  if (!state.started) {
                    state.started = true;
                    state.startTime = seconds;
                    return ScriptStep::again();
                  }
                  const BoardModel& model = page->board()->model();
                  const bool resting = !model.hasMoveInFlight() && model.inputEnabled() &&
                                       model.pendingWithdraws() == 0 && !model.hintRequestInFlight() &&
                                       !model.hintPending();
                  // One more frame after the table comes to rest lets the page ask about it.
                  if (resting && !page->markPending() && seconds - state.startTime > 0.05) return ScriptStep::done();
                  if (seconds - state.startTime > 20) return ScriptStep::failed("settlepage: no answer within 20 s");
                  // Gives the workers time to run and keeps the repeated calls from spinning.
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
                  return ScriptStep::again();
                }});
  commands.add("tapnode", tapMatching("tapnode", [](Node& node, const std::string& name) {
                 return node.name() == name;
               }));
  commands.add("tapcard", tapMatching("tapcard", [](Node& node, const std::string& code) {
                 // The kind is tested as well, so a label that happens to show the same text is
                 // not taken for the card.
                 return std::string(node.kind()) == "Card" && node.text() == code;
               }));
  commands.add("restore", {[](const ScriptLine& line) -> std::string {
                             return line.args.size() == 1 ? std::string() : "'restore' takes one file name";
                           },
                           [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                             PlayScene* page = PlayScene::findIn(ctx.engine.runningPage());
                             if (page == nullptr) return ScriptStep::failed("restore: the play page is not showing");
                             // The game in play is closed in the statistics before the file is
                             // read, so even a failed restore ends it there.
                             if (!page->restoreForScript(line.args[0]))
                               return ScriptStep::failed("restore: " + line.args[0] + " cannot be played");
                             return ScriptStep::done();
                           }});
  commands.add("setting", {[](const ScriptLine& line) -> std::string {
                             // rfind with position 0 matches only at the start, so this is a
                             // prefix test.
                             if (line.args.size() != 2 || line.args[0].rfind("KSetting", 0) != 0 ||
                                 (line.args[1] != "0" && line.args[1] != "1"))
                               return "'setting' takes a KSetting... key and 0 or 1";
                             return {};
                           },
                           [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                             // Stored before it is announced, because observers read the setting
                             // back when notified. The key "KSettingMoveNumEnable" goes out as
                             // "KSettingMoveNumEnableChanged", which PlayScene listens for.
                             FcUserDefault::saveInt(line.args[1] == "1" ? 1 : 0, line.args[0], true);
                             ctx.engine.notifications().post(line.args[0] + "Changed");
                             return ScriptStep::done();
                           }});
}

}  // namespace vorlane
