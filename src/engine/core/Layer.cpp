/*
 * Builds containers as large as the engine's visible area, or 1440 by 2560 when no engine is
 * current, and a layer that fills its content size with one colour. The size is read once, at
 * construction, and is not updated here later. Ignoring the anchor for position while keeping it
 * at the centre places a node by its corner but scales it about its middle.
 */
#include "engine/core/Layer.h"

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"

namespace vorlane::engine {
namespace {
Size visibleSizeOrDesign() {
  Engine* engine = Engine::current();
  return engine ? engine->visibleSize() : Size{1440, 2560};
}
}  // namespace

Ref<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() {
  setIgnoresAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(visibleSizeOrDesign());
}

Ref<ColorLayer> ColorLayer::create(Color color) { return makeRef<ColorLayer>(color, visibleSizeOrDesign()); }
Ref<ColorLayer> ColorLayer::create(Color color, Size size) { return makeRef<ColorLayer>(color, size); }

// The Layer constructor has already set the anchor rules and the visible size; only the size is
// replaced.
ColorLayer::ColorLayer(Color color, Size size) : color_(color) { setContentSize(size); }

void ColorLayer::setColor(Color color) {
  color_ = color;
  markSceneChanged();
}

void ColorLayer::draw(Canvas& canvas, const Transform& world, float opacity) const {
  Size size = contentSize();
  canvas.fillRect(world, {0, 0, size.width, size.height}, color_, opacity);
}

Ref<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
  setIgnoresAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(visibleSizeOrDesign());
}

}  // namespace vorlane::engine
