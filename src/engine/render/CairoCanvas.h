#pragma once
// The Canvas of the renderer: draws node content into a cairo context whose device space is
// the frame's pixels. Everything is drawn axis-aligned and snapped to whole pixels, so that
// pictures are copied rather than resampled every frame.

#include <cairo.h>

#include "engine/core/Canvas.h"

namespace vorlane::engine {

class TextRenderer;

class CairoCanvas : public Canvas {
 public:
  // scale: pixels per design pixel; frameHeight: the frame's height in pixels.
  CairoCanvas(cairo_t* cr, TextRenderer& text, float scale, int frameWidth, int frameHeight);

  void fillRect(const Transform& world, const Rect& local, Color color, float opacity) override;
  void drawImage(const Transform& world, const SpriteFrame& frame, const Rect& local, float opacity) override;
  void drawNineSlice(const Transform& world, const SpriteFrame& frame, const Rect& centre, const Rect& local,
                     float opacity) override;
  void drawText(const Transform& world, const TextStyle& style, const std::string& text, float wrapWidth,
                const Rect& box, VAlign valign, Color color, float opacity) override;

 private:
  struct PixelRect {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
  };
  // Whole-pixel rectangle of a local rectangle; false when it is empty or off the frame.
  bool toPixels(const Transform& world, const Rect& local, PixelRect& out) const;
  void blit(cairo_surface_t* surface, int x, int y, int width, int height, float opacity);

  cairo_t* cr_;
  TextRenderer& text_;
  Transform device_;
  float scale_;
  int frameWidth_, frameHeight_;
};

}  // namespace vorlane::engine
