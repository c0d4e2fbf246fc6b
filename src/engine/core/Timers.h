#pragma once
// Scheduled calls, keyed by name. A node owns one set (its calls run only while the node is on
// the running page); the engine owns another for calls that belong to no node.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::engine {

class Timers {
 public:
  using Callback = std::function<void(float elapsed)>;
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  // Calls `callback` every `interval` seconds (0: every frame), the first time after `delay`
  // (or after one interval when delay is 0), `times` times in all. The argument is the time
  // since the previous call. Scheduling an existing key replaces it.
  void schedule(const std::string& key, Callback callback, float interval, float delay = 0,
                unsigned times = kForever);
  void scheduleOnce(const std::string& key, Callback callback, float delay) {
    schedule(key, std::move(callback), 0, delay, 1);
  }
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;
  bool empty() const { return entries_.empty(); }

  // Advances every call by dt. Calls scheduled or cancelled from inside a callback take effect
  // from the next step on.
  void step(float dt);

 private:
  struct Entry {
    std::string key;
    Callback callback;
    double interval = 0, firstDelay = 0, elapsed = 0;
    unsigned remaining = 0;
    bool started = false, cancelled = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vorlane::engine
