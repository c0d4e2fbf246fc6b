// The game program. Everything but the choice of application object lives in the engine's
// program runner.

#include <string>
#include <vector>

#include "engine/sdl/AppRunner.h"
#include "shell/GameApplication.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vorlane::GameApplication app;
  return vorlane::engine::runApplication(app, "vorlane", args);
}
