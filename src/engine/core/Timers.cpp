/*
 * Keeps named calls in a list of shared entries and, on each step, adds the frame time to them and
 * runs those that are due. A step walks a copy of the list, so callbacks may change the list
 * freely; the cancelled flag is what tells that copy about removals.
 */
#include "engine/core/Timers.h"

#include <algorithm>

namespace vorlane::engine {
namespace {
// Frame steps are floats of 1/60 s; a call due at 0.25 s must not slip a frame to rounding.
constexpr double kSlack = 1e-6;
}  // namespace

void Timers::schedule(const std::string& key, Callback callback, float interval, float delay,
                      unsigned times) {
  if (!callback || times == 0) return;
  unschedule(key);
  auto entry = std::make_shared<Entry>();
  entry->key = key;
  entry->callback = std::move(callback);
  entry->interval = std::max(0.0f, interval);
  entry->firstDelay = delay > 0 ? delay : entry->interval;
  entry->remaining = times;
  entries_.push_back(std::move(entry));
}

void Timers::unschedule(const std::string& key) {
  // Erasing alone would not stop a call that a running step still holds in its copy.
  for (auto& e : entries_)
    if (e->key == key) e->cancelled = true;
  std::erase_if(entries_, [&](const auto& e) { return e->key == key; });
}

void Timers::unscheduleAll() {
  for (auto& e : entries_) e->cancelled = true;
  entries_.clear();
}

bool Timers::isScheduled(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
}

void Timers::step(float dt) {
  auto snapshot = entries_;
  for (auto& entry : snapshot) {
    if (entry->cancelled) continue;
    entry->elapsed += dt;
    double due = entry->started ? entry->interval : entry->firstDelay;
    if (entry->elapsed + kSlack < due) continue;
    float elapsed = static_cast<float>(entry->elapsed);
    // The overshoot is dropped: with an interval of 0.1 and steps of 0.06, calls come at 0.12 and
    // 0.24. One long step makes one call, not several.
    entry->elapsed = 0;
    entry->started = true;
    // A finished entry leaves the list before its callback runs, so the callback can schedule the
    // same key again.
    bool last = entry->remaining != kForever && --entry->remaining == 0;
    if (last) {
      entry->cancelled = true;
      std::erase(entries_, entry);
    }
    // Hold the callback: it may unschedule itself, which would destroy it mid-call.
    auto callback = entry->callback;
    callback(elapsed);
  }
}

}  // namespace vorlane::engine
