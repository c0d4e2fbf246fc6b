#pragma once
// Small doubles for engine tests that run without the renderer.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Texture.h"

namespace vorlane::engine::testing {

// Pictures of made-up sizes: "w x h" taken from names like "pic_30x40.png".
class FakeTexture : public Texture {
 public:
  FakeTexture(std::string path, int w, int h) : Texture(std::move(path), w, h) {}
};

class FakeTextureSource : public TextureSource {
 public:
  Ref<Texture> texture(const std::string& fullPath) override {
    auto pos = fullPath.rfind("pic_");
    if (pos == std::string::npos) return nullptr;
    int w = 0, h = 0;
    if (std::sscanf(fullPath.c_str() + pos, "pic_%dx%d", &w, &h) != 2) return nullptr;
    return makeRef<FakeTexture>(fullPath, w, h);
  }
  void loadAsync(const std::string& fullPath, Loaded done) override { done(texture(fullPath)); }
  void forget(const std::string&) override {}
};

// A scene that writes its life-cycle calls into a shared log.
class RecordingScene : public Scene {
 public:
  RecordingScene(std::string name, std::vector<std::string>& log) : log_(log) { setName(std::move(name)); }
  void onEnter() override {
    Scene::onEnter();
    log_.push_back(name() + ".enter");
  }
  void onEnterTransitionFinished() override {
    Scene::onEnterTransitionFinished();
    log_.push_back(name() + ".entered");
  }
  void onExitTransitionStart() override {
    Scene::onExitTransitionStart();
    log_.push_back(name() + ".leaving");
  }
  void onExit() override {
    Scene::onExit();
    log_.push_back(name() + ".exit");
  }
  void cleanup() override {
    Scene::cleanup();
    log_.push_back(name() + ".cleanup");
  }

 private:
  std::vector<std::string>& log_;
};

// An engine of the given pixel size with fake pictures and one running page.
struct EngineFixture {
  Engine engine;
  FakeTextureSource textures;
  Ref<Scene> page;

  explicit EngineFixture(int width = 1440, int height = 2560) {
    engine.setFrameSize(width, height);
    engine.setTextureSource(&textures);
    page = Scene::create();
    engine.pages().run(page);
  }
};

}  // namespace vorlane::engine::testing
