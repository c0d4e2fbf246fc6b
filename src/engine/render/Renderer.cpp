#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/CairoCanvas.h"

namespace vorlane::engine {

Renderer::Renderer(Engine& engine) : engine_(engine), pictures_(engine.mainThreadQueue()) {
  engine_.setTextureSource(&pictures_);
  engine_.setTextMeasurer(&text_);
}

Renderer::~Renderer() {
  if (engine_.textures() == &pictures_) engine_.setTextureSource(nullptr);
  if (&engine_.textMeasurer() == &text_) engine_.setTextMeasurer(nullptr);
}

bool Renderer::render(Frame& frame, bool force) {
  const std::uint64_t revision = Node::sceneRevision();
  if (!force && revision == lastRevision_ && frame.width() == lastWidth_ && frame.height() == lastHeight_)
    return false;
  lastRevision_ = revision;
  lastWidth_ = frame.width();
  lastHeight_ = frame.height();

  cairo_t* cr = cairo_create(frame.surface());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const float scale = static_cast<float>(frame.height()) / Engine::kDesignSize.height;
  CairoCanvas canvas(cr, text_, scale, frame.width(), frame.height());
  for (Scene* page : engine_.pages().pagesToDraw()) {
    visitVisibleInDrawOrder(*page, Transform{}, 1, false, [&](Node& node, const Transform& world, float opacity) {
      if (opacity > 0) node.draw(canvas, world, opacity);
    });
  }
  if (float overlay = engine_.pages().fadeOverlay(); overlay > 0) {
    cairo_set_source_rgba(cr, 0, 0, 0, overlay);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_mark_dirty(frame.surface());
  text_.endFrame();
  ++drawn_;
  return true;
}

}  // namespace vorlane::engine
