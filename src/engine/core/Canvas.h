#pragma once
// What a node needs to draw itself. The renderer implements it with cairo; `world` maps the
// node's local coordinates (design pixels, y up) to the design coordinates of the screen.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/TextMeasurer.h"
#include "engine/core/Texture.h"

namespace vorlane::engine {

class Canvas {
 public:
  virtual ~Canvas() = default;
  // opacity is 0 to 1 and multiplies the colour's own alpha.
  virtual void fillRect(const Transform& world, const Rect& local, Color color, float opacity) = 0;
  virtual void drawImage(const Transform& world, const SpriteFrame& frame, const Rect& local,
                         float opacity) = 0;
  // centre: the stretchable rectangle in image pixels (top-left origin) of the frame.
  virtual void drawNineSlice(const Transform& world, const SpriteFrame& frame, const Rect& centre,
                             const Rect& local, float opacity) = 0;
  virtual void drawText(const Transform& world, const TextStyle& style, const std::string& text,
                        float wrapWidth, const Rect& box, VAlign valign, Color color, float opacity) = 0;
};

}  // namespace vorlane::engine
