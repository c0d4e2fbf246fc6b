/*
 * Turns each draw call into a whole-pixel rectangle on the frame and fills it or copies a
 * ready-made surface into it. Calls that would show nothing return early, before a picture is
 * scaled or a text laid out. Pictures and text arrive from the texture or the text renderer
 * already at their pixel size, and all of them go through blit.
 */
#include "engine/render/CairoCanvas.h"

#include <cmath>

#include "engine/render/PictureCache.h"
#include "engine/render/TextRenderer.h"

namespace vorlane::engine {

// With scale 2 and a frame 1200 pixels high, design y 100 lands on pixel row 1200 - 200 = 1000.
CairoCanvas::CairoCanvas(cairo_t* cr, TextRenderer& text, float scale, int frameWidth, int frameHeight)
    : cr_(cr),
      text_(text),
      // Design space (y up) to pixels (y down).
      device_{scale, 0, 0, -scale, 0, static_cast<float>(frameHeight)},
      scale_(scale),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight) {}

// Rounds the edges rather than the size, so two rectangles that share an edge still meet: 10.4 to
// 20.6 becomes 10 to 21, and a neighbour starting at 20.6 starts at 21. A rectangle whose edges
// round to the same pixel counts as empty.
bool CairoCanvas::toPixels(const Transform& world, const Rect& local, PixelRect& out) const {
  Rect r = (device_ * world).applyToRect(local);
  out = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
         static_cast<int>(std::lround(r.x + r.width)), static_cast<int>(std::lround(r.y + r.height))};
  if (out.width() <= 0 || out.height() <= 0) return false;
  return out.x1 > 0 && out.y1 > 0 && out.x0 < frameWidth_ && out.y0 < frameHeight_;
}

// The surface is only borrowed and must already be width x height pixels, since nothing is scaled
// here.
void CairoCanvas::blit(cairo_surface_t* surface, int x, int y, int width, int height, float opacity) {
  if (!surface) return;
  cairo_set_source_surface(cr_, surface, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_FAST);
  cairo_rectangle(cr_, x, y, width, height);
  if (opacity >= 1) {
    cairo_fill(cr_);
  } else {
    // save/restore rather than resetting the clip: a clipping ancestor's clip must survive.
    cairo_save(cr_);
    // Painting with alpha covers the whole clip, so the clip is first narrowed to the rectangle.
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
  }
}

void CairoCanvas::fillRect(const Transform& world, const Rect& local, Color color, float opacity) {
  // The two alphas multiply: a colour alpha of 128 at opacity 0.5 gives about 0.25.
  float alpha = color.a / 255.0f * opacity;
  if (alpha <= 0) return;
  PixelRect p;
  if (!toPixels(world, local, p)) return;
  cairo_set_source_rgba(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
  cairo_rectangle(cr_, p.x0, p.y0, p.width(), p.height());
  cairo_fill(cr_);
}

void CairoCanvas::drawImage(const Transform& world, const SpriteFrame& frame, const Rect& local, float opacity) {
  if (opacity <= 0 || !frame) return;
  PixelRect p;
  if (!toPixels(world, local, p)) return;
  // The cast is unchecked: frames drawn here must hold textures made by PictureCache.
  auto* texture = static_cast<CairoTexture*>(frame.texture.get());
  blit(texture->scaled(frame.rect, p.width(), p.height()), p.x0, p.y0, p.width(), p.height(), opacity);
}

void CairoCanvas::drawNineSlice(const Transform& world, const SpriteFrame& frame, const Rect& centre,
                                const Rect& local, float opacity) {
  if (opacity <= 0 || !frame) return;
  PixelRect p;
  if (!toPixels(world, local, p)) return;
  // Borders keep their design size: one image pixel is one design pixel times the node's scale.
  float borderScale = std::fabs(world.d) * scale_;
  auto* texture = static_cast<CairoTexture*>(frame.texture.get());
  blit(texture->nineSlice(frame.rect, centre, p.width(), p.height(), borderScale), p.x0, p.y0, p.width(),
       p.height(), opacity);
}

void CairoCanvas::drawText(const Transform& world, const TextStyle& style, const std::string& text,
                           float wrapWidth, const Rect& box, VAlign valign, Color color, float opacity) {
  if (opacity <= 0 || text.empty()) return;
  PixelRect p;
  if (!toPixels(world, box, p)) return;
  float textScale = std::fabs(world.d) * scale_;
  if (textScale <= 0) return;
  // Laid out at the design size times the pixel scale: wrapWidth stays in design pixels.
  TextRenderer::Rendered r = text_.render(style, text, wrapWidth, textScale, color);
  if (!r.surface) return;
  int x = p.x0, y = p.y0;
  switch (style.align) {
    case HAlign::Left: break;
    // A text 40 wide in a box 100 wide at x 10 starts at 10 + 30 = 40. A wider text gets a
    // negative offset and sticks out evenly on both sides, as the box does not clip it.
    case HAlign::Centre: x = p.x0 + (p.width() - r.width) / 2; break;
    case HAlign::Right: x = p.x1 - r.width; break;
  }
  switch (valign) {
    case VAlign::Top: break;
    case VAlign::Middle: y = p.y0 + (p.height() - r.height) / 2; break;
    case VAlign::Bottom: y = p.y1 - r.height; break;
  }
  blit(r.surface, x, y, r.width, r.height, opacity);
}

}  // namespace vorlane::engine
