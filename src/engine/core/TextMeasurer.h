#pragma once
// Text sizes for labels. The renderer measures with pango exactly as it draws; without a
// renderer (portable tests) an estimate stands in so layouts still come out deterministic.

#include <string>

#include "engine/core/Geometry.h"

namespace vorlane::engine {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "DejaVu Sans";
  float size = 24;  // design pixels
  bool bold = false;
  HAlign align = HAlign::Left;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Size of the laid-out text in design pixels; wrapWidth 0 means no wrapping.
  virtual Size measure(const TextStyle& style, const std::string& text, float wrapWidth) = 0;
};

// Every character 0.6 em wide, lines 1.2 em high, wrapping at spaces.
class EstimatingTextMeasurer : public TextMeasurer {
 public:
  Size measure(const TextStyle& style, const std::string& text, float wrapWidth) override;
};

}  // namespace vorlane::engine
