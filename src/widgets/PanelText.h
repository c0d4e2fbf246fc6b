#pragma once
// Texts stacked upwards on a dialog's panel: centred on the panel, wrapped to the panel's text
// width, each `gapBelow` above what is under it. The confirmation and the field dialog build
// their panels from the bottom up with it.

#include <string>

#include "engine/core/Label.h"

namespace vorlane {

inline constexpr float kPanelTextWrapWidth = 1010;

// Adds `text` to `panel` above `top` and moves `top` past it; none (and `top` unchanged) for an
// empty text.
engine::Ref<engine::Label> stackPanelText(engine::Node& panel, const std::string& text, float fontSize,
                                          engine::Color colour, float gapBelow, float& top);

}  // namespace vorlane
