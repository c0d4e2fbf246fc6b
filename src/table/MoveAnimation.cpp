/*
 * Maps each move animation to its name and back; the reverse search compares against the same
 * switch, so both directions use one set of names.
 */
#include "table/MoveAnimation.h"

namespace vorlane {

const char* animationName(MoveAnimation animation) {
    switch (animation) {
        case MoveAnimation::MoveCardToTarget: return kAnimationMoveCardToTarget;
        case MoveAnimation::UndoMoveCard: return kAnimationUndoMoveCard;
        case MoveAnimation::BrowseNextMove: return kAnimationBrowseNextMove;
        case MoveAnimation::BrowsePrevMove: return kAnimationBrowsePrevMove;
        case MoveAnimation::AutoMoveToStack: return kAnimationAutoMoveToStack;
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "";
}

std::optional<MoveAnimation> moveAnimationFromName(std::string_view name) {
    // An enumerator left out of this list would have a name that never maps back.
    for (auto animation : {MoveAnimation::MoveCardToTarget, MoveAnimation::UndoMoveCard,
                           MoveAnimation::BrowseNextMove, MoveAnimation::BrowsePrevMove,
                           MoveAnimation::AutoMoveToStack}) {
        if (name == animationName(animation)) return animation;
    }
    return std::nullopt;
}

}  // namespace vorlane
