#pragma once
// The application object of the program until the game's own start-up takes its place.

#include "app/game/GameServices.h"
#include "engine/core/Application.h"

namespace vorlane {

class PlaceholderApplication : public engine::Application {
 public:
  bool didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) override;
  void didEnterBackground(engine::Engine& engine) override;
  void willEnterForeground(engine::Engine& engine) override;
  void willTerminate(engine::Engine& engine) override;
  void addScriptCommands(engine::ScriptCommands& commands) override;

 private:
  GameServices services_;
};

}  // namespace vorlane
