/*
 * Jobs pass from post() through one mutex-guarded queue to threads that each loop in run(). stop()
 * raises a flag that a loop obeys only once the queue is empty, then joins every thread.
 */
#include "WorkerPool.h"

#include <sys/resource.h>
#include <unistd.h>

namespace vorlane::server {

WorkerPool::WorkerPool(int threads, std::size_t maxWaiting, Priority priority) : maxWaiting_(maxWaiting) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this, priority] { run(priority); });
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || jobs_.size() >= maxWaiting_) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void WorkerPool::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

void WorkerPool::run(Priority priority) {
  // On Linux the nice value belongs to the thread, so this lowers only the pool's own threads.
  if (priority == Priority::low) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Waking to an empty queue means stopping_ is set; while jobs remain, the flag alone does
      // not end the thread.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run outside the lock, so other threads can take jobs meanwhile and a job may itself call
    // post().
    job();
  }
}

}  // namespace vorlane::server
