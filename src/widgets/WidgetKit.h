#pragma once
// What the widgets share: the open-dialog tag and depth, the kit's colours, and the way a widget
// calls back into the page that owns it.

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace vorlane {

// A page finds its open dialog as its child with this tag (the back key closes it).
inline constexpr int kDialogTag = 543235;
// Dialogs and notices are drawn above everything else on the page.
inline constexpr int kDialogDepth = 500;

inline constexpr float kPanelDesignWidth = 1150;

namespace kit {
inline constexpr engine::Color kConfirmMask{0, 0, 0, 180};
// Lighter than a confirmation's: the scrollable notice's back is itself see-through.
inline constexpr engine::Color kNoticeMask{0, 0, 0, 120};
inline constexpr engine::Color kAccentGreen{80, 209, 155, 255};
inline constexpr engine::Color kOkButtonBackground{56, 164, 129, 255};
inline constexpr engine::Color kOkButtonText{236, 236, 236, 255};
inline constexpr engine::Color kTitleText{51, 51, 51, 255};
inline constexpr engine::Color kSecondaryText{102, 102, 102, 255};
inline constexpr engine::Color kSeparatorGrey{213, 213, 213, 255};
inline constexpr engine::Color kHeaderBackground{226, 226, 226, 255};
inline constexpr engine::Color kWhite{255, 255, 255, 255};
}  // namespace kit

// A target and one of its member functions. The target is not owned: the page that owns a
// widget is its target and outlives it.
using Selector = std::function<void()>;
using SenderSelector = std::function<void(engine::Node* sender)>;

template <typename T>
Selector selector(T* target, void (T::*method)()) {
  if (!target || !method) return {};
  return [target, method] { (target->*method)(); };
}

template <typename T>
SenderSelector senderSelector(T* target, void (T::*method)(engine::Node*)) {
  if (!target || !method) return {};
  return [target, method](engine::Node* sender) { (target->*method)(sender); };
}

}  // namespace vorlane
