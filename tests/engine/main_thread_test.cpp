/*
 * Checks that work posted from other threads runs only when, and on the thread where, the queue is
 * drained. Real threads post plain tasks or notifications, and the test's own thread drains and
 * then looks at the results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/NotificationCenter.h"

namespace vorlane::engine {
namespace {

TEST(MainThread, TasksFromManyThreadsAllRunOnTheDrainingThreadInPostingOrderPerThread) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kEach = 500;
  // One list per worker, filled only by tasks on the draining thread, so no lock is needed.
  std::vector<std::vector<int>> seen(kThreads);
  const auto mainId = std::this_thread::get_id();
  std::atomic<bool> wrongThread{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    // The worker's number is copied here and again into each task, because a task may run after
    // the loop, or even the worker, has finished.
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.post([&, t, i] {
          if (std::this_thread::get_id() != mainId) wrongThread = true;
          seen[t].push_back(i);
        });
    });
  }
  std::size_t ran = 0;
  while (ran < static_cast<std::size_t>(kThreads * kEach)) ran += queue.drain();
  // Must come before the vector goes away, as destroying a thread that was not joined ends the
  // program.
  for (auto& w : workers) w.join();
  queue.drain();
  EXPECT_FALSE(wrongThread);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST(MainThread, NotificationsPostedFromAWorkerArriveAtTheNextDrain) {
  MainThreadQueue queue;
  NotificationCenter centre;
  // The owner's address alone identifies the observer, so its value is never set.
  int owner, received = 0, value = 0;
  centre.addObserver(&owner, "KNotificationPuzzleReadFinished", [&](const Notification& n) {
    ++received;
    value = n.value<int>("count");
  });
  std::thread worker([&] { centre.postFromAnyThread(queue, "KNotificationPuzzleReadFinished", {{"count", 15}}); });
  // After the join the post has surely been made, so a count of 0 shows that it is waiting in the
  // queue.
  worker.join();
  EXPECT_EQ(received, 0) << "nothing runs on the worker";
  queue.drain();
  EXPECT_EQ(received, 1);
  EXPECT_EQ(value, 15);
}

TEST(MainThread, APostToACentreThatIsGoneIsDropped) {
  MainThreadQueue queue;
  {
    // The inner block destroys the centre while its post is still queued; the queue outlives it.
    NotificationCenter centre;
    std::thread worker([&] { centre.postFromAnyThread(queue, "late"); });
    worker.join();
  }
  EXPECT_EQ(queue.drain(), 1u);  // runs, finds the centre gone, does nothing
}

}  // namespace
}  // namespace vorlane::engine
