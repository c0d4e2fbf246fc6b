// The game program. Everything but the choice of application object and its extra script
// commands lives in the engine's program runner.

#include <string>
#include <vector>

#include "app/game/OnlineScriptCommands.h"
#include "app/game/ShellPageCommands.h"
#include "engine/sdl/AppRunner.h"
#include "shell/GameApplication.h"

namespace {

// Scripts also open the shell's and the online pages directly, as their buttons do.
class ProgramApplication : public vorlane::GameApplication {
 public:
  void addScriptCommands(vorlane::engine::ScriptCommands& commands) override {
    GameApplication::addScriptCommands(commands);
    vorlane::addOnlineScriptCommands(commands);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ProgramApplication app;
  return vorlane::engine::runApplication(app, "vorlane", args);
}
