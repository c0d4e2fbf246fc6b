#include "app/game/GameServices.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/sdl/audio/SdlMixerAudioEngine.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ScoreUtility.h"
#include "solver/EngineWrapper.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

// Detached solver workers may finish after the engine has gone. They post through this gate,
// which drops what arrives once the engine's queue is closed instead of touching freed memory.
class MainThreadGate {
 public:
  explicit MainThreadGate(engine::MainThreadQueue& queue) : queue_(&queue) {}

  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (queue_) queue_->post(std::move(task));
  }

  void close() {
    std::lock_guard lock(mutex_);
    queue_ = nullptr;
  }

 private:
  std::mutex mutex_;
  engine::MainThreadQueue* queue_;
};

GameServices::GameServices() = default;

GameServices::~GameServices() { stop(); }

void GameServices::start(engine::Engine& engine, const engine::LaunchOptions& options) {
  if (started_) return;
  started_ = true;

  FcUserDefault::openStore();
  FcUserDefault::ensureDeviceId();

  gate_ = std::make_shared<MainThreadGate>(engine.mainThreadQueue());
  EngineWrapper::setDefaultPoster(
      [gate = gate_](std::function<void()> task) { gate->post(std::move(task)); });

  http_ = std::make_unique<engine::HttpClient>(engine.mainThreadQueue());
  ExtendHttpProtocolAsyn::getInstance()->setHttpClient(http_.get());
  setGlobalHostName(options.serverUrl);

  if (!engine::installAudioEngine(options.offscreen, engine::FileAccess::shared()))
    engine::logDebug("sound effects are recorded, not played (offscreen or no audio device)");
}

void GameServices::stop() {
  if (!started_) return;
  started_ = false;
  // Whoever uploads goes before the task manager, which goes before the client it uses.
  ScoreUtility::releaseInstance();
  ExtendHttpProtocolAsyn::releaseInstance();
  http_.reset();
  engine::audioEngine().end();
  if (gate_) gate_->close();
  EngineWrapper::setDefaultPoster({});
  FcUserDefault::flush();
}

}  // namespace vorlane
