#pragma once
// Layers (plain containers of the visible size), colour layers and scenes (one page each).
// Layers and scenes keep their bottom-left corner at their position.

#include "engine/core/Node.h"

namespace vorlane::engine {

class Layer : public Node {
 public:
  // A layer as large as the visible area.
  static Ref<Layer> create();
  Layer();
  const char* kind() const override { return "Layer"; }
};

class ColorLayer : public Layer {
 public:
  static Ref<ColorLayer> create(Color color);
  static Ref<ColorLayer> create(Color color, Size size);
  ColorLayer(Color color, Size size);
  const char* kind() const override { return "ColorLayer"; }

  Color color() const { return color_; }
  void setColor(Color color);
  void draw(Canvas& canvas, const Transform& world, float opacity) const override;

 private:
  Color color_;
};

// The root of one page on the page stack.
class Scene : public Node {
 public:
  static Ref<Scene> create();
  Scene();
  const char* kind() const override { return "Scene"; }
};

}  // namespace vorlane::engine
