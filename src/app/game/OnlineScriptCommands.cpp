/*
 * Adds three commands to the script runner: opening a page by name, waiting for network requests
 * to finish, and sending test uploads. Each is registered as a pair of functions, one that checks
 * the line's arguments and returns an error text, empty when they are good, and one that carries
 * the line out. The second relies on what the first accepted and does not repeat the checks.
 * Uploads report whether they were sent, not how the server answered, so a script that needs the
 * answers in follows them with the wait.
 */
#include "app/game/OnlineScriptCommands.h"

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "app/game/ShellPageCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/OnlinePages.h"
#include "online/ServerTestUploads.h"
#include "play/PlayScene.h"

namespace vorlane {

using namespace engine;

namespace {

// Maps a page name to the function that opens it, built once on the first call and shared by the
// check and the run of 'open'. The comma in most entries makes them answer true after opening;
// 'ranking-entry' alone can answer false.
const std::map<std::string, std::function<bool(Engine&)>>& pages() {
  static const std::map<std::string, std::function<bool(Engine&)>> table = {
      {"me", [](Engine&) { return online::openMePage(), true; }},
      {"register", [](Engine&) { return online::openRegisterPage(), true; }},
      {"login", [](Engine&) { return online::openLoginPage(), true; }},
      {"ranking-score", [](Engine&) { return online::openRankingPage(RankingPageScore), true; }},
      {"ranking-stage", [](Engine&) { return online::openRankingPage(RankingPageGuanka), true; }},
      {"feedback", [](Engine&) { return online::openFeedbackPage(), true; }},
      {"ranking-entry",
       [](Engine& engine) {
         // findIn gives null when the running page holds no play page; there is then no ranking
         // button to act for, and the command fails.
         PlayScene* page = PlayScene::findIn(engine.runningPage());
         if (!page) return false;
         page->mainHeaderDelegatePlayerRank();
         return true;
       }},
  };
  return table;
}

}  // namespace

void addOnlineScriptCommands(ScriptCommands& commands) {
  commands.add("open", {[](const ScriptLine& line) {
                          // A name must be in the table here or among the shell pages. The run
                          // depends on it: pages().at throws for a name that is in neither.
                          if (line.args.size() != 1 || (!pages().count(line.args[0]) && !isShellPageName(line.args[0])))
                            return std::string(
                                "'open' takes one of: settings, theme, help, about, me, register, login, "
                                "ranking-score, ranking-stage, feedback, ranking-entry");
                          return std::string();
                        },
                        [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                          // Shell pages are tried first and report failure as a text, empty on
                          // success; the table's functions report it as a bool.
                          if (isShellPageName(line.args[0])) {
                            const std::string error = openShellPage(ctx.engine, line.args[0]);
                            return error.empty() ? ScriptStep::done() : ScriptStep::failed(error);
                          }
                          if (!pages().at(line.args[0])(ctx.engine))
                            return ScriptStep::failed("open " + line.args[0] + ": the play page is not showing");
                          return ScriptStep::done();
                        }});
  commands.add("netwait", {[](const ScriptLine& line) {
                             double seconds = 0;
                             // Zero and negative times are refused along with text that is not a
                             // number, so the wait below has a deadline ahead of it.
                             if (line.args.size() > 1 || (line.args.size() == 1 && (!parseScriptNumber(line.args[0], seconds) || seconds <= 0)))
                               return std::string("'netwait' takes at most one number of seconds");
                             return std::string();
                           },
                           [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                             double seconds = 15;
                             // The result can be ignored because the check has already parsed this
                             // argument; without one, 15 stands.
                             if (!line.args.empty()) parseScriptNumber(line.args[0], seconds);
                             // Real time: the answers come from a real server. The script's
                             // clock stands still meanwhile; the answers run as they arrive.
                             const auto deadline = std::chrono::steady_clock::now() +
                                                   std::chrono::milliseconds(static_cast<long>(seconds * 1000));
                             auto* manager = ExtendHttpProtocolAsyn::getInstance();
                             // With nothing in flight the loop is skipped and the step is done at
                             // once. The deadline is looked at only while a task is live, so
                             // requests that finish in the last round still count as success.
                             while (manager->liveTaskCount() > 0) {
                               if (std::chrono::steady_clock::now() > deadline)
                                 return ScriptStep::failed("netwait: requests still in flight");
                               std::this_thread::sleep_for(std::chrono::milliseconds(2));
                               // This step holds the main thread until it returns, so the queue
                               // must be emptied here; otherwise answers posted to it would not
                               // run and the count could not fall.
                               ctx.engine.mainThreadQueue().drain();
                             }
                             return ScriptStep::done();
                           }});
  commands.add("testupload", {[](const ScriptLine& line) {
                                // Only the kind is checked; the number goes on to the upload call
                                // as text.
                                if (line.args.size() != 2 || (line.args[0] != "guanka" && line.args[0] != "score"))
                                  return std::string("'testupload' takes guanka or score and a number");
                                return std::string();
                              },
                              [](ScriptContext&, const ScriptLine& line, ScriptLineState&) {
                                auto& uploads = ServerTestUploads::shared();
                                const bool sent = line.args[0] == "guanka" ? uploads.guankaUpload(line.args[1])
                                                                           : uploads.scoreUpload(line.args[1]);
                                if (!sent) return ScriptStep::failed("testupload: nothing was sent");
                                return ScriptStep::done();
                              }});
}

}  // namespace vorlane
