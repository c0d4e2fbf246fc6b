#pragma once
// The play page on the offscreen target and virtual clock, as its tests share it: preferences
// in a store of the test's own, the solver's answers posted into this engine's main-thread
// queue (and cut off when the test ends, so a late answer reaches nothing), English texts, and
// a small puzzle catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../content/PuzzleFiles.h"
#include "../play/PlayTestDir.h"
#include "../widgets/WidgetTestSupport.h"
#include "content/GameEntry.h"
#include "engine/services/PreferenceStore.h"
#include "host/HostBridge.h"
#include "online/ScoreUtility.h"
#include "play/PlayScene.h"
#include "shell/AudioHelper.h"
#include "shell/LocalizableUtil.h"
#include "solver/EngineWrapper.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"
#include "table/LayoutText.h"

namespace vorlane {

class PlayPageFixture : public ::testing::Test {
 protected:
  PlayPageFixture() {
    FcUserDefault::useStore(&store_);
    ScoreUtility::releaseInstance();
    gate_->queue = &screen_.engine.mainThreadQueue();
    EngineWrapper::setDefaultPoster([gate = gate_](std::function<void()> task) {
      std::lock_guard<std::mutex> lock(gate->mutex);
      if (gate->queue) gate->queue->post(std::move(task));
    });
    LocalizableUtil::getInstance()->updateWithLanguage(2);
  }
  ~PlayPageFixture() override {
    screen_.engine.pages().run(engine::Scene::create());
    // The sound helper watches this engine's notices; it must not outlive it.
    AudioHelper::releaseShareInstance();
    GameEntry::releaseInstance();
    ScoreUtility::releaseInstance();
    HostBridge::install(nullptr);
    EngineWrapper::setDefaultPoster({});
    std::lock_guard<std::mutex> lock(gate_->mutex);
    gate_->queue = nullptr;
    FcUserDefault::useStore(nullptr);
  }

  // Puzzle k of level L deals number L * 1000 + k + 1, so a deal number tells its level;
  // `entries` replaces every level's list.
  void useCatalogue(const std::vector<std::string>& entries = {}) {
    const std::filesystem::path dir = FcFileUtil::getPuzzleDirectory();
    std::filesystem::create_directories(dir);
    for (int level = 1; level <= 5; ++level) {
      std::vector<std::string> list = entries;
      if (list.empty()) {
        for (int k = 0; k < 20; ++k) {
          list.push_back(std::to_string(level * 1000 + k + 1) + ",0," + std::to_string(10 * k));
        }
      }
      testing::writeList(dir / (GameEntry::levelWord(level) + "0.dat"), list);
    }
    GameEntry::releaseInstance();
    GameEntryConfig config;
    config.puzzleDirectory = dir;
    config.preferences = &store_;
    config.random = [] { return 0; };
    config.stageIndex = [] { return 0; };
    GameEntry::setDefaultConfig(config);
  }

  // Runs the page as the only one, as the program starts: a normal play page by default.
  PlayScene* start(engine::Ref<engine::Scene> scene = nullptr) {
    if (!scene) scene = PlayScene::createScene();
    screen_.engine.pages().run(scene);
    screen_.engine.step(0.016f);
    return PlayScene::findIn(screen_.engine.runningPage());
  }

  static std::string layoutOf(PlayScene& page) {
    Endgame layout;
    page.board()->model().getEndgamesFromBoard(layout);
    return formatLayoutText(layout);
  }

  struct Gate {
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
  };

  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  PlayTestDir dir_;
  engine::PreferenceStore store_;
  testing::OffscreenFixture screen_{720, 1280};
};

}  // namespace vorlane
