#pragma once
// The services the game brings up once the engine runs, and takes down before the engine goes:
// the preference store, the solver's route back to the main thread, the HTTP client behind the
// task manager, and sound. Start-up and shutdown order live here in one place.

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

  void start(engine::Engine& engine, const engine::LaunchOptions& options);
  // Idempotent; also run by the destructor.
  void stop();

 private:
  std::shared_ptr<MainThreadGate> gate_;
  std::unique_ptr<engine::HttpClient> http_;
  engine::NotificationCenter* notifications_ = nullptr;  // the engine's, while started
  bool started_ = false;
};

}  // namespace vorlane
