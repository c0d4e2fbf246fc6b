#pragma once
// The application object of the program until the game's own start-up takes its place.

#include "engine/core/Application.h"

namespace vorlane {

class PlaceholderApplication : public engine::Application {
 public:
  bool didFinishLaunching(engine::Engine& engine, const engine::LaunchOptions& options) override;
};

}  // namespace vorlane
