#pragma once
// The services the game brings up, and takes down before the engine goes. Two steps: at launch
// what the engine side needs before any page shows (folders, the preference store, the host,
// the solver's route back to the main thread, the HTTP client behind the task manager, the
// sound player, the content wiring); then, from the splash page, the game's own start-up tasks
// in their fixed order. Shutdown order lives here too, in one place.

#include <memory>

namespace vorlane::engine {
class Engine;
class HttpClient;
class NotificationCenter;
struct LaunchOptions;
}  // namespace vorlane::engine

namespace vorlane {

class MainThreadGate;

class GameServices {
 public:
  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  void launch(engine::Engine& engine, const engine::LaunchOptions& options);
  // The splash page's start-up tasks: language and texts, the language's picture list, the
  // score keeper and its upload check, the pack unpacking, sound effects, the device identity.
  static void runStartupTasks();
  // Idempotent; also run by the destructor.
  void stop();

 private:
  // The notice that the puzzles could not be installed, on the page that follows the splash.
  void tellInstallFailure(engine::Engine& engine);

  std::shared_ptr<MainThreadGate> gate_;
  std::unique_ptr<engine::HttpClient> http_;
  engine::NotificationCenter* notifications_ = nullptr;  // the engine's, while started
  bool started_ = false;
};

}  // namespace vorlane
