#pragma once
// The kinds of move that change the table when their cards arrive, and the animation names
// the presentation runs them under.

#include <optional>
#include <string_view>

namespace vorlane {

enum class MoveAnimation {
    MoveCardToTarget,  // a player move
    UndoMoveCard,
    BrowseNextMove,
    BrowsePrevMove,
    AutoMoveToStack,   // an automatic foundation move
};

inline constexpr const char* kAnimationMoveCardToTarget = "KAnimationMoveCardToTarget";
inline constexpr const char* kAnimationUndoMoveCard = "KAnimationUndoMoveCard";
inline constexpr const char* kAnimationBrowseNextMove = "KAnimationBrowseNextMove";
inline constexpr const char* kAnimationBrowsePrevMove = "KAnimationBrowsePrevMove";
inline constexpr const char* kAnimationAutoMoveToStack = "KAnimationAutoMoveToStack";

const char* animationName(MoveAnimation animation);
// None for the names of animations that do not change the table (deal, return, shake, hint).
std::optional<MoveAnimation> moveAnimationFromName(std::string_view name);

}  // namespace vorlane
