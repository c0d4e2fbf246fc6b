#pragma once
// Text laid out by pango on cairo, fonts found by fontconfig (DejaVu Sans, with WenQuanYi Micro
// Hei for Chinese). Measures in design pixels for labels and draws into cached pictures at the
// target's pixel size; a text is laid out again only when it, its style or its size change.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Geometry.h"
#include "engine/core/TextMeasurer.h"

namespace vorlane::engine {

class TextRenderer : public TextMeasurer {
 public:
  TextRenderer();
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  Size measure(const TextStyle& style, const std::string& text, float wrapWidth) override;

  struct Rendered {
    cairo_surface_t* surface = nullptr;  // owned by the cache
    int width = 0, height = 0;
  };
  // The text drawn at `scale` device pixels per design pixel, in its colour.
  Rendered render(const TextStyle& style, const std::string& text, float wrapWidth, float scale, Color color);

  // Drops pictures not used for a while; call once per drawn frame.
  void endFrame();
  std::size_t cachedCount() const { return cache_.size(); }

 private:
  PangoLayout* layout(const TextStyle& style, const std::string& text, float wrapWidth, float scale);

  PangoContext* context_;
  struct Entry {
    Rendered rendered;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace vorlane::engine
