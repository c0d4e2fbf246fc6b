/*
 * Maps the stored string and a clock value to the prompt's next step; "-1" is matched before the
 * number parse, which would otherwise read it as a moment long past and answer Show.
 */
#include "play/RatingPromptSchedule.h"

#include <cstdlib>

#include <fmt/format.h>

namespace vorlane {

RatingPromptStep ratingPromptStep(const std::string& stored, long now) {
  if (stored.empty()) return RatingPromptStep::Schedule;
  if (stored == kRatingPromptNever) return RatingPromptStep::Never;
  const long due = std::strtol(stored.c_str(), nullptr, 10);
  return now >= due ? RatingPromptStep::Show : RatingPromptStep::Wait;
}

std::string ratingPromptDueValue(long now) { return fmt::format("{}", now + kRatingPromptDelaySeconds); }

}  // namespace vorlane
