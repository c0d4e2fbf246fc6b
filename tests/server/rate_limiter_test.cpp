// Token buckets: a burst, then attempts earned back over time, each key on its own.

#include "RateLimiter.h"

#include <gtest/gtest.h>

namespace vorlane::server {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, ABurstPassesThenAttemptsComeBackWithTime) {
  RateLimiter limiter(RateLimit{3, 60});  // one a second
  const auto start = RateLimiter::Clock::now();
  int retry = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", retry, start)) << i;
  EXPECT_FALSE(limiter.allow("a", retry, start));
  EXPECT_EQ(retry, 1);
  EXPECT_FALSE(limiter.allow("a", retry, start + 500ms));
  EXPECT_TRUE(limiter.allow("a", retry, start + 1100ms));
  EXPECT_FALSE(limiter.allow("a", retry, start + 1200ms));
  // A long rest earns back no more than the burst.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", retry, start + 1h)) << i;
  EXPECT_FALSE(limiter.allow("a", retry, start + 1h));
}

TEST(RateLimiterTest, KeysAreCountedApart) {
  RateLimiter limiter(RateLimit{1, 1});
  const auto now = RateLimiter::Clock::now();
  int retry = 0;
  EXPECT_TRUE(limiter.allow("10.0.0.1", retry, now));
  EXPECT_FALSE(limiter.allow("10.0.0.1", retry, now));
  EXPECT_EQ(retry, 60);
  EXPECT_TRUE(limiter.allow("10.0.0.2", retry, now));
}

TEST(RateLimiterTest, AFloodOfNewKeysDoesNotGrowTheTableForEver) {
  RateLimiter limiter(RateLimit{2, 60});
  const auto now = RateLimiter::Clock::now();
  int retry = 0;
  // Far more keys than the table keeps; every one still gets its first attempt.
  for (int i = 0; i < 250000; ++i) ASSERT_TRUE(limiter.allow("k" + std::to_string(i), retry, now)) << i;
}

}  // namespace
}  // namespace vorlane::server
