#pragma once
// Functions to run on the main thread. Any thread may post; the main thread drains the queue
// once per frame (and tests drain it themselves). Functions posted while a drain runs wait for
// the next drain, so a function that posts again cannot starve the frame.

#include <functional>
#include <mutex>
#include <vector>

namespace vorlane::engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  void post(Task task);
  // Runs every task posted before this call, in posting order. Returns how many ran.
  std::size_t drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> pending_;
};

}  // namespace vorlane::engine
