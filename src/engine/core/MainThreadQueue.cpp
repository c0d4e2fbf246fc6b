/*
 * Collects tasks under a mutex and runs them in batches with the lock released, so a running task
 * may itself post.
 */
#include "engine/core/MainThreadQueue.h"

namespace vorlane::engine {

void MainThreadQueue::post(Task task) {
  // Calling an empty std::function in drain() would throw.
  if (!task) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& task : batch) task();
  return batch.size();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace vorlane::engine
