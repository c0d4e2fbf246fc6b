#pragma once
// When the normal play page asks the player to rate the game. The schedule is one stored
// string, "KWakeUserCommentKey": empty before the first start, then the moment (seconds since
// 1970) from which the prompt is due, or "-1" once the player has answered it either way.

#include <string>

namespace vorlane {

inline constexpr long kRatingPromptDelaySeconds = 172800;  // two days after the first start
inline constexpr const char* kRatingPromptNever = "-1";

enum class RatingPromptStep {
  Schedule,  // first start: store now + two days, show nothing
  Wait,      // due later
  Show,      // due now
  Never,     // answered before
};

// What the check does with the stored value at `now`. A value that is not a number reads as 0
// (as the C library's decimal conversion does), so it is due at once.
RatingPromptStep ratingPromptStep(const std::string& stored, long now);

// The value to store on the first start.
std::string ratingPromptDueValue(long now);

}  // namespace vorlane
