#pragma once
// A fixed set of threads taking jobs from one queue. The queue has a cap: a job that would
// wait beyond it is refused at once, so an overload turns into quick "busy" answers
// instead of a growing backlog.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlane::server {

class WorkerPool {
 public:
  enum class Priority { normal, low };

  WorkerPool(int threads, std::size_t maxWaiting, Priority priority = Priority::normal);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False when the queue is full or the pool is stopping; the job is then not run.
  [[nodiscard]] bool post(std::function<void()> job);
  // Runs what is queued, then ends the threads.
  void stop();

 private:
  void run(Priority priority);

  std::size_t maxWaiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vorlane::server
