/*
 * Refills a key's bucket from the time since its last call, then spends one token or tells how
 * long to wait.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace vorlane::server {

bool RateLimiter::allow(const std::string& key, int& retryAfter, Clock::time_point now) {
  const double perSecond = limit_.perMinute / 60.0;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxKeys) forgetRested(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{limit_.burst, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    // `now` is taken before the lock, so it can lie before `updated`; a negative gain counts as
    // zero.
    const double earned = std::chrono::duration<double>(now - bucket.updated).count() * perSecond;
    bucket.tokens = std::min(limit_.burst, bucket.tokens + std::max(0.0, earned));
    bucket.updated = now;
  }
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    retryAfter = 0;
    return true;
  }
  // At 10 per minute with 0.4 tokens left, the missing 0.6 take 3.6 seconds, rounded up to 4.
  retryAfter = std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond)));
  return false;
}

void RateLimiter::forgetRested(Clock::time_point now) {
  const double perSecond = limit_.perMinute / 60.0;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double earned = std::chrono::duration<double>(now - it->second.updated).count() * perSecond;
    // A full bucket equals a new one, so its key loses nothing.
    if (it->second.tokens + earned >= limit_.burst)
      it = buckets_.erase(it);
    else
      ++it;
  }
  // Still full: every key is busy. Starting over lets some attempts through, never the table grow.
  if (buckets_.size() >= kMaxKeys) buckets_.clear();
}

}  // namespace vorlane::server
