#pragma once
// Token buckets by key (a client address, a player name): each key may spend `burst`
// attempts at once and earns them back at `perMinute`. Keys that have earned everything
// back are forgotten, so a flood of new keys cannot grow the table for ever.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorlane::server {

struct RateLimit {
  double burst = 10;
  double perMinute = 10;
};

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimiter(RateLimit limit) : limit_(limit) {}

  // True when the key may go ahead (and one attempt is spent); otherwise the seconds until
  // the next attempt is earned are in `retryAfter`.
  bool allow(const std::string& key, int& retryAfter, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };
  static constexpr std::size_t kMaxKeys = 100000;

  void forgetRested(Clock::time_point now);

  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace vorlane::server
