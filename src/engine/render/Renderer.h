#pragma once
// Draws the pages on screen into a Frame with cairo. The frame's pixel size sets the scale:
// the design height of 2560 fills the frame's height. The renderer also supplies the engine's
// pictures (PictureCache) and text sizes (TextRenderer) for as long as it lives.

#include <cstdint>
#include <memory>

#include "engine/render/Frame.h"
#include "engine/render/PictureCache.h"
#include "engine/render/TextRenderer.h"

namespace vorlane::engine {

class Canvas;
class Engine;
class Node;

class Renderer {
 public:
  // Plugs itself into the engine; unplugs when destroyed.
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws when something changed since the last frame (or when forced); answers whether it drew.
  bool render(Frame& frame, bool force = false);

  PictureCache& pictures() { return pictures_; }
  TextRenderer& text() { return text_; }
  std::uint64_t framesDrawn() const { return drawn_; }

 private:
  void drawSubtree(cairo_t* cr, Canvas& canvas, Node& node, const Transform& parentWorld, float parentOpacity,
                   bool parentCascades);

  Engine& engine_;
  PictureCache pictures_;
  TextRenderer text_;
  std::uint64_t lastRevision_ = 0;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace vorlane::engine
