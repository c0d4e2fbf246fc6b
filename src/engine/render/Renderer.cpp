/*
 * Draws the engine's pages into a frame, and skips the work when neither the scene nor the frame
 * size has changed. It also lends the engine its picture cache and text measurer for as long as it
 * lives. render clears the frame, walks each page's tree through one canvas and lays the fade on
 * top; drawSubtree carries position and opacity down the tree.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/CairoCanvas.h"

#include <cmath>
#include <vector>

namespace vorlane::engine {

// The engine is given the addresses of members and is used again in the destructor, so it must
// outlive the renderer.
Renderer::Renderer(Engine& engine) : engine_(engine), pictures_(engine.mainThreadQueue()) {
  engine_.setTextureSource(&pictures_);
  engine_.setTextMeasurer(&text_);
}

Renderer::~Renderer() {
  // Taken back only if still ours, so a replacement set by someone else stays in place.
  if (engine_.textures() == &pictures_) engine_.setTextureSource(nullptr);
  if (&engine_.textMeasurer() == &text_) engine_.setTextMeasurer(nullptr);
}

void Renderer::drawSubtree(cairo_t* cr, Canvas& canvas, Node& node, const Transform& parentWorld,
                           float parentOpacity, bool parentCascades) {
  if (!node.isVisible()) return;
  const Transform world = parentWorld * node.localTransform();
  const float own = node.opacity() / 255.0f;
  // A node at 128 under a parent at 0.5 is drawn at about 0.25 if the parent cascades, otherwise
  // at about 0.5.
  const float opacity = parentCascades ? parentOpacity * own : own;
  const bool clips = node.clipsChildren();
  if (clips) {
    // The clip follows the same whole-pixel rounding as the drawing, so nothing peeks out.
    const float s = static_cast<float>(lastHeight_) / Engine::kDesignSize.height;
    // Must match the canvas's own mapping; render stores lastHeight_ before drawing starts, so
    // both use the same scale.
    const Transform device{s, 0, 0, -s, 0, static_cast<float>(lastHeight_)};
    Size size = node.contentSize();
    Rect r = (device * world).applyToRect({0, 0, size.width, size.height});
    double x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    if (x1 <= x0 || y1 <= y0) return;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
  }
  std::vector<Ref<Node>> children = node.children();
  std::size_t i = 0;
  // Children with a negative z-order go behind the node's own content, the rest in front. Stopping
  // at the first one that is not negative relies on the list being sorted by z-order.
  for (; i < children.size() && children[i]->zOrder() < 0; ++i)
    drawSubtree(cr, canvas, *children[i], world, opacity, node.cascadesOpacity());
  // The children are visited even at opacity 0, because without cascading they can still be
  // visible.
  if (opacity > 0) node.draw(canvas, world, opacity);
  for (; i < children.size(); ++i) drawSubtree(cr, canvas, *children[i], world, opacity, node.cascadesOpacity());
  if (clips) cairo_restore(cr);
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
  // A page has no parent, so it starts from the identity transform and uses its own opacity.
  for (Scene* page : engine_.pages().pagesToDraw()) drawSubtree(cr, canvas, *page, Transform{}, 1, false);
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
