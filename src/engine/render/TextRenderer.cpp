#include "engine/render/TextRenderer.h"

#include <cmath>

namespace vorlane::engine {
namespace {

constexpr std::uint64_t kKeepFrames = 600;  // ten seconds of frames without use

std::string familyList(const std::string& font) {
  // Chinese text needs its own font; fontconfig would find one anyway, but naming it keeps the
  // choice the same on every machine that has it.
  if (font.empty() || font == "DejaVu Sans") return "DejaVu Sans,WenQuanYi Micro Hei";
  return font + ",DejaVu Sans,WenQuanYi Micro Hei";
}

PangoAlignment pangoAlign(HAlign a) {
  switch (a) {
    case HAlign::Left: return PANGO_ALIGN_LEFT;
    case HAlign::Centre: return PANGO_ALIGN_CENTER;
    case HAlign::Right: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

TextRenderer::TextRenderer() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  context_ = pango_font_map_create_context(map);
  // Unhinted metrics scale linearly, so text measured in design pixels wraps the same way when
  // it is drawn at the target's pixel size.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : cache_) cairo_surface_destroy(entry.rendered.surface);
  g_object_unref(context_);
}

PangoLayout* TextRenderer::layout(const TextStyle& style, const std::string& text, float wrapWidth, float scale) {
  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* font = pango_font_description_from_string(familyList(style.font).c_str());
  pango_font_description_set_absolute_size(font, style.size * scale * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(wrapWidth * scale * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, pangoAlign(style.align));
  // Invalid UTF-8 from a file or a server must not reach pango, which would complain and
  // draw nothing; pango_layout_set_text wants valid text.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  } else {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }
  return layout;
}

Size TextRenderer::measure(const TextStyle& style, const std::string& text, float wrapWidth) {
  if (text.empty()) return {0, 0};
  PangoLayout* l = layout(style, text, wrapWidth, 1);
  PangoRectangle logical;
  pango_layout_get_extents(l, nullptr, &logical);
  g_object_unref(l);
  return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
}

TextRenderer::Rendered TextRenderer::render(const TextStyle& style, const std::string& text, float wrapWidth,
                                            float scale, Color color) {
  std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' + (style.bold ? "b" : "r") +
                    std::to_string(static_cast<int>(style.align)) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
                    std::to_string(scale) + '\x1f' + std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                    std::to_string(color.b) + ',' + std::to_string(color.a) + '\x1f' + text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.rendered;
  }
  PangoLayout* l = layout(style, text, wrapWidth, scale);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l, &ink, &logical);
  Rendered r;
  r.width = std::max(1, logical.width);
  r.height = std::max(1, logical.height);
  r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
  cairo_t* cr = cairo_create(r.surface);
  cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
  // Lines aligned inside the wrap width start right of the layout's origin; shift them so the
  // widest line starts at the picture's left edge.
  cairo_move_to(cr, -logical.x, -logical.y);
  pango_cairo_update_context(cr, context_);
  pango_cairo_show_layout(cr, l);
  cairo_destroy(cr);
  g_object_unref(l);
  cache_[key] = {r, frame_};
  return r;
}

void TextRenderer::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      cairo_surface_destroy(it->second.rendered.surface);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vorlane::engine
