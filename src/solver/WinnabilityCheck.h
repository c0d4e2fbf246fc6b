#pragma once
// Whether a position can still be won, asked of the solver under a strict budget of its own,
// so that an answer (or "unknown") always comes quickly.
//
//   WinnabilityChecker checker(poster, budget);
//   checker.setAnswerHandler([](unsigned serial, Winnability w) { ... });  // main thread
//   unsigned serial = checker.check(layout);       // cancels the check in flight
//   checker.findLastWinnable(positionsOldestFirst); // answers through the index handler
//
// One worker thread serves all checks, newest first: a new request stops the solve in flight
// within one expansion, and an answer that is no longer current is never delivered. The
// answers arrive on the main thread through the poster; none arrives after the checker is gone.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "solver/EngineWrapper.h"
#include "table/Endgame.h"

namespace vorlane {

class AiRobot;

enum class Winnability { Unknown, Winnable, Lost };

struct WinnabilityBudget {
  std::int64_t positions = 200000;              // positions the exhaustive search may generate
  std::size_t bytes = std::size_t{24} << 20;    // and its store
  std::chrono::milliseconds time{40};           // its wall time
  std::int64_t fastPositions = 20000;           // then the fast solver's, for a way to win
  std::size_t fastBytes = std::size_t{4} << 20;
};

// One check on the calling thread. `stop` (optional) ends it early as Unknown.
Winnability checkWinnability(AiRobot& robot, const Endgame& layout, const WinnabilityBudget& budget,
                             const std::atomic<bool>* stop = nullptr);

// The index of the newest position in `positions` (oldest first, each reached from the one before
// by play) that the solver wins; none when none is won within the budget. Winnable positions
// come before lost ones along a line of play (a position that leads to a winnable one is
// winnable), so a binary search needs few checks; an Unknown counts as not won, so the answer
// is always a position the solver did win.
std::optional<std::size_t> findLastWinnablePosition(AiRobot& robot, const std::vector<Endgame>& positions,
                                                    const WinnabilityBudget& budget,
                                                    const std::atomic<bool>* stop = nullptr);

class WinnabilityChecker {
 public:
  using AnswerHandler = std::function<void(unsigned serial, Winnability verdict)>;
  using IndexHandler = std::function<void(unsigned serial, std::optional<std::size_t> index)>;

  WinnabilityChecker(MainThreadPoster poster, WinnabilityBudget budget);
  // Stops the solve in flight and waits for the worker; nothing is delivered afterwards.
  ~WinnabilityChecker();
  WinnabilityChecker(const WinnabilityChecker&) = delete;
  WinnabilityChecker& operator=(const WinnabilityChecker&) = delete;

  // Told (from any thread) when the checker starts having work and when it has none left: its
  // answers are posted by then. Scripts wait on it; set before the first request.
  void setWorkHooks(std::function<void()> begin, std::function<void()> end) {
    workBegins_ = std::move(begin);
    workEnds_ = std::move(end);
  }
  void setAnswerHandler(AnswerHandler handler) { onAnswer_ = std::move(handler); }
  void setIndexHandler(IndexHandler handler) { onIndex_ = std::move(handler); }

  // Each answers the request's serial; a later request supersedes it.
  unsigned check(const Endgame& layout);
  unsigned findLastWinnable(std::vector<Endgame> positions);
  // Drops the request in flight: its answer is not delivered.
  void cancel();
  unsigned currentSerial() const { return serial_; }
  const WinnabilityBudget& budget() const { return budget_; }

 private:
  struct Request {
    unsigned serial = 0;
    std::vector<Endgame> positions;
    bool search = false;  // findLastWinnable rather than one check
  };
  // Shared with the answers in the main thread's queue, which must find out whether the
  // checker is still there. Touched on the main thread only.
  struct Owner {
    WinnabilityChecker* checker = nullptr;
  };

  unsigned submit(Request request);
  void run();
  // With the mutex held: the work has run out.
  void endWorkLocked();
  void deliver(unsigned serial, std::function<void(WinnabilityChecker&)> answer);

  MainThreadPoster poster_;
  WinnabilityBudget budget_;
  AnswerHandler onAnswer_;
  IndexHandler onIndex_;
  std::shared_ptr<Owner> owner_;
  unsigned serial_ = 0;  // main thread

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> pending_;  // guarded by mutex_
  bool quit_ = false;               // guarded by mutex_
  bool running_ = false;            // guarded by mutex_: the worker holds a request
  bool busy_ = false;               // guarded by mutex_: between the work hooks
  std::function<void()> workBegins_, workEnds_;
  std::atomic<bool> stop_{false};   // ends the solve in flight
  std::thread worker_;
};

}  // namespace vorlane
