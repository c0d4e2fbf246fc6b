#pragma once
// The application object the program runner calls. Launch brings up the engine-side services
// and shows the splash page, which starts the game's own services and hands over to the
// normal play page. Going to the background stops the frame loop, keeps the game and stops
// its clock and the sounds; coming back undoes that, except that a game the player paused
// stays paused. The end keeps the game as going to the background does, then releases the
// services in their order.

#include "engine/core/Application.h"
#include "shell/GameServices.h"

namespace vorlane {

class GameApplication : public engine::Application {
 public:
  bool didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) override;
  void didEnterBackground(engine::Engine& engine) override;
  void willEnterForeground(engine::Engine& engine) override;
  void willTerminate(engine::Engine& engine) override;
  void addScriptCommands(engine::ScriptCommands& commands) override;
  // Every page on the stack lays itself out again, the covered ones too.
  void didChangeVisibleSize(engine::Engine& engine) override;
  engine::WindowPlacement savedWindowPlacement() override;
  void windowPlacementChanged(const engine::WindowPlacement& placement) override;

  // The root folder of the game's files and its "puzzle", "temp" and "FcSaved" folders.
  static void forceDirectory();

 private:
  GameServices services_;
  bool inBackground_ = false;
};

}  // namespace vorlane
