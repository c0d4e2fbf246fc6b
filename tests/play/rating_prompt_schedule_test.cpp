// The rating prompt's schedule: the stored value and the clock decide what the check does.

#include "play/RatingPromptSchedule.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(RatingPromptSchedule, StoredValueAndClockDecideTheStep) {
  const long now = 1798000000;  // 2026-12-23
  const struct {
    std::string stored;
    RatingPromptStep step;
  } cases[] = {
      {"", RatingPromptStep::Schedule},
      {"-1", RatingPromptStep::Never},
      {std::to_string(now), RatingPromptStep::Show},
      {std::to_string(now - 1), RatingPromptStep::Show},
      {std::to_string(now + 1), RatingPromptStep::Wait},
      {std::to_string(now + 172800), RatingPromptStep::Wait},
      // Not a number: reads as 0, so it is long due.
      {"soon", RatingPromptStep::Show},
      {"-2", RatingPromptStep::Show},
  };
  for (const auto& c : cases) EXPECT_EQ(ratingPromptStep(c.stored, now), c.step) << "'" << c.stored << "'";
}

TEST(RatingPromptSchedule, TheFirstStartSetsTheDueTimeTwoDaysAhead) {
  const long now = 1798000000;
  const std::string due = ratingPromptDueValue(now);
  EXPECT_EQ(due, "1798172800");
  EXPECT_EQ(ratingPromptStep(due, now + 172799), RatingPromptStep::Wait);
  EXPECT_EQ(ratingPromptStep(due, now + 172800), RatingPromptStep::Show);
}

}  // namespace
}  // namespace vorlane
