#pragma once
// The shell's pages on the offscreen target and virtual clock: preferences in a store of the
// test's own, the desktop host, the built pictures and the string table of one language.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../play/PlayTestDir.h"
#include "../widgets/WidgetTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

class ShellPageFixture : public ::testing::Test {
 protected:
  explicit ShellPageFixture(int width = 720, int height = 1280) : screen_(width, height) {
    // A store with a file of its own, so every flush really writes.
    EXPECT_TRUE(store_.open(preferencesFile()).ok());
    FcUserDefault::useStore(&store_);
    HostBridge::install(std::make_unique<DesktopHost>());
    LocalizableUtil::getInstance()->updateWithLanguage(2);
  }
  ~ShellPageFixture() override {
    screen_.engine.pages().run(engine::Scene::create());
    screen_.engine.step(0.016f);
    HostBridge::install(nullptr);
    FcUserDefault::useStore(nullptr);
    screen_.engine.notifications().removeAllObservers(this);
  }

  std::filesystem::path preferencesFile() const {
    return vorlane::engine::FileAccess::shared().writableRoot() / "preferences.plist";
  }
  // What the last flush wrote.
  std::string storedFile() const { return PlayTestDir::read(preferencesFile().string()); }

  // Runs `scene` as the only page and lets it come on screen.
  engine::Node* start(const engine::Ref<engine::Scene>& scene) {
    screen_.engine.pages().run(scene);
    screen_.engine.step(0.016f);
    return screen_.engine.runningPage();
  }
  void settle(float seconds = 1) { screen_.engine.advance(seconds); }

  // Counts the posts of each notification name from now on.
  void watch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      screen_.engine.notifications().addObserver(this, name, [this, name](const engine::Notification&) {
        ++posted_[name];
      });
    }
  }
  int posted(const std::string& name) const {
    auto it = posted_.find(name);
    return it == posted_.end() ? 0 : it->second;
  }
  int postedInAll() const {
    int n = 0;
    for (const auto& [name, count] : posted_) n += count;
    return n;
  }

  PlayTestDir dir_;
  engine::PreferenceStore store_;
  testing::OffscreenFixture screen_;
  std::map<std::string, int> posted_;
};

}  // namespace vorlane
