#pragma once
// The parts both page headers are made of: the grey bar, the back arrow with its wide hit area,
// and the bold title.

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "widgets/ImageButton.h"
#include "widgets/WidgetKit.h"

namespace vorlane::header {

inline constexpr float kHeight = 240;
inline constexpr float kMiddle = kHeight / 2;
inline constexpr float kBackArrowInset = 40;
// The back arrow is small; the hit area around it is a thumb-sized square.
inline constexpr engine::Size kBackHitArea{200, 200};
inline constexpr engine::Point kBackHitCentre{100, kMiddle};
inline constexpr float kTitleFontSize = 72;
inline constexpr float kRightButtonWidth = 162;
inline constexpr float kRightButtonGap = 5;

// Fills `bar` (sized to the visible width by kHeight) with the background, the back arrow and
// its hit area calling `back`, and the title; answers the title label.
engine::Ref<engine::Label> build(engine::Node& bar, const std::string& title, Selector back);

// The centre of the n-th right-hand button (1 is the rightmost).
engine::Point rightButtonCentre(const engine::Node& bar, int n);

}  // namespace vorlane::header
