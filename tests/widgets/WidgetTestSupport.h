#pragma once
// An engine on the offscreen target: the real renderer draws into a frame in memory and loads
// the built pictures, and time moves only when a test advances it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/Layer.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"

namespace vorlane::testing {

struct OffscreenFixture {
  engine::Engine engine;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::Frame> frame;
  engine::Ref<engine::Scene> page;
  std::filesystem::path oldRoot;

  explicit OffscreenFixture(int width = 720, int height = 1280) {
    oldRoot = engine::FileAccess::shared().resourceRoot();
    engine::FileAccess::shared().setResourceRoot(std::filesystem::path(VORLANE_BINARY_DIR) / "assets");
    engine.setFrameSize(width, height);
    renderer = std::make_unique<engine::Renderer>(engine);
    frame = std::make_unique<engine::Frame>(width, height);
    page = engine::Scene::create();
    engine.pages().run(page);
  }
  ~OffscreenFixture() { engine::FileAccess::shared().setResourceRoot(oldRoot); }

  void tap(engine::Point p) {
    engine.touchBegan(p);
    engine.touchEnded(p);
  }
  void drag(engine::Point from, engine::Point to, int steps = 8) {
    engine.touchBegan(from);
    for (int i = 1; i <= steps; ++i) engine.touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    engine.touchEnded(to);
  }
  // The centre of a node on the screen, in design pixels.
  static engine::Point centreOf(const engine::Node& node) { return node.worldRect().centre(); }

  void render() { renderer->render(*frame, true); }
  // The colour at a design point (origin bottom-left).
  engine::Color colourAt(engine::Point p) {
    render();
    const float scale = engine.pixelScale();
    return frame->pixel(static_cast<int>(p.x * scale), static_cast<int>(frame->height() - p.y * scale));
  }
};

// The first node under `root` (itself included) with that name, or of that kind when `kind` is
// given.
inline engine::Node* findNode(engine::Node& root, const std::string& name, const char* kind = nullptr) {
  if (kind ? std::string(root.kind()) == kind : root.name() == name) return &root;
  for (const auto& child : root.children()) {
    if (engine::Node* found = findNode(*child, name, kind)) return found;
  }
  return nullptr;
}

}  // namespace vorlane::testing
