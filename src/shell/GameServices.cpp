#include "shell/GameServices.h"

#include <algorithm>
#include <mutex>

#include "content/GameContentSetup.h"
#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "content/ResourceStartupLoad.h"
#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/sdl/audio/SdlMixerAudioEngine.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/SdlDesktopPlatform.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "online/OnlinePages.h"
#include "online/ScoreUtility.h"
#include "play/FileFinder.h"
#include "play/LoadGameScene.h"
#include "shell/AppParam.h"
#include "shell/AudioHelper.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "shell/SplashScene.h"
#include "solver/EngineWrapper.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/XmlUserDefault.h"
#include "widgets/ButtonTooltip.h"
#include "widgets/ConfirmLayer.h"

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

void GameServices::launch(engine::Engine& engine, const engine::LaunchOptions& options) {
  if (started_) return;
  started_ = true;

  if (!FcFileUtil::createGameDirectories())
    engine::logError("the game's folders cannot be created; games will not be saved");
  FcUserDefault::openStore();

  // Offscreen runs keep copied text and opened pages in the host instead of reaching the desktop.
  HostBridge::install(std::make_unique<DesktopHost>(options.offscreen ? DesktopHost::Platform{}
                                                                      : sdlDesktopPlatform()));

  gate_ = std::make_shared<MainThreadGate>(engine.mainThreadQueue());
  EngineWrapper::setDefaultPoster(
      [gate = gate_](std::function<void()> task) { gate->post(std::move(task)); });

  http_ = std::make_unique<engine::HttpClient>(engine.mainThreadQueue());
  ExtendHttpProtocolAsyn::getInstance()->setHttpClient(http_.get());
  setGlobalHostName(options.serverUrl);
  // The "me" page lists the saved games, which live with the play page.
  online::setSavedGamesPageFactory(
      [] { return LoadGameScene::createScene(FcFileUtil::getSavedDirectory(), SceneSwitchSlideFromLeft); });

  if (!engine::installAudioEngine(options.offscreen, engine::FileAccess::shared()))
    engine::logDebug("sound effects are recorded, not played (offscreen or no audio device)");

  // The puzzle packs unpack on a worker on the first start; the catalogue is ready when
  // "KNotificationPuzzleReadFinished" arrives.
  GameContentHooks hooks;
  hooks.stageIndex = [] { return ScoreUtility::getInstance()->getGuankaIndex(); };
  hooks.imagePath = [](const std::string& name) {
    return engine::FileAccess::shared().fullPath(getImagePathWidthName(name)).string();
  };
  installGameContent(engine, hooks);
  // Without its puzzles the play page can only wait; the player hears why (a full disk, most
  // likely) instead of looking at an empty table.
  engine.notifications().addObserver(this, puzzlekeys::kPuzzleInstallFailed,
                                     [this, &engine](const engine::Notification&) { tellInstallFailure(engine); });
  notifications_ = &engine.notifications();

  engine.setTooltipSource(buttonTooltipSource(
      [](const std::string& key) { return LocalizableUtil::getInstance()->getStringForKey(key); }));
}

void GameServices::runStartupTasks() {
  // The language and its texts come first: every page after this one shows text and pictures.
  AppParam::getInstance();
  XmlUserDefault::getInstance();
  ScoreUtility::getInstance()->checkAndUploadStatus();
  ResourceStartupLoad::getInstance()->startLoad();
  // Preloads the effects when sound is on, and follows the sound setting from here on.
  AudioHelper::sharedInstance();
  FcUserDefault::ensureDeviceId();
}

void GameServices::tellInstallFailure(engine::Engine& engine) {
  if (!started_) return;
  // The splash is replaced at 2 s, and a notice on it would go with it: the player reads it on
  // the page that follows, once the splash has gone.
  engine::Node* running = engine.runningPage();
  const bool splash = running != nullptr && std::any_of(running->children().begin(), running->children().end(),
                                                        [](const engine::Ref<engine::Node>& child) {
                                                          return dynamic_cast<SplashScene*>(child.get()) != nullptr;
                                                        });
  if (splash) {
    engine.mainThreadQueue().post([this, &engine] { tellInstallFailure(engine); });
    return;
  }
  // A dialog the player closes, not a notice that fades: without puzzles the table stays empty,
  // and the reason must not pass unread.
  LocalizableUtil* texts = LocalizableUtil::getInstance();
  auto dialog = ConfirmLayer::create("", texts->getStringForKey(puzzlekeys::kPuzzleInstallFailedText),
                                     texts->getStringForKey("OK"), nullptr);
  if (dialog) dialog->showOnRunningPage();
}

void GameServices::stop() {
  if (!started_) return;
  started_ = false;
  // Sound stops before anything else; the unpacking worker is waited for; whoever uploads goes
  // before the task manager, which goes before the client it uses; the texts go last, so
  // nothing released earlier finds its text gone.
  if (notifications_) notifications_->removeObserver(this, puzzlekeys::kPuzzleInstallFailed);
  notifications_ = nullptr;
  AudioHelper::releaseShareInstance();
  AppParam::releaseInstance();
  FileFinder::releaseInstance();
  XmlUserDefault::destroyInstance();
  ResourceStartupLoad::releaseInstance();
  GameEntry::releaseInstance();
  ScoreUtility::releaseInstance();
  ExtendHttpProtocolAsyn::releaseInstance();
  LocalizableUtil::releaseInstance();
  http_.reset();
  engine::audioEngine().end();
  if (gate_) gate_->close();
  EngineWrapper::setDefaultPoster({});
  FcUserDefault::flush();
  HostBridge::install(nullptr);
}

}  // namespace vorlane
