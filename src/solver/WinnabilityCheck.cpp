#include "solver/WinnabilityCheck.h"

#include "solver/AiRobot.h"
#include "solver/SolveBudget.h"

namespace vorlane {

Winnability checkWinnability(AiRobot& robot, const Endgame& layout, const WinnabilityBudget& budget,
                             const std::atomic<bool>* stop) {
  engineglobal& g = robot.global();
  // The described search first, whose "no solution" within its limits is a proof; past them the
  // fast solver, which may still find a way to win but proves nothing.
  SolveBudget limits{};
  limits.describedPositions = budget.positions;
  limits.describedBytes = budget.bytes;
  limits.fastPositions = budget.fastPositions;
  limits.fastVariants = 1;
  limits.fastTableBytes = budget.fastBytes;
  // No shortening (only the verdict counts) and no last speed-mode search: a limit of 0 is
  // none at all, so the rescue gets a single position.
  limits.improvePositions = 0;
  limits.rescuePositions = 1;
  limits.rescueBytes = std::size_t{1} << 20;
  g.deadline = std::chrono::steady_clock::now() + budget.time;
  Answerer by = Answerer::kNone;
  const int status = solveWithinBudget(robot, layout, true, limits, stop, &by);
  g.deadline = std::chrono::steady_clock::time_point::max();
  if (stop != nullptr && stop->load()) return Winnability::Unknown;
  if (status == kStatusSolved) return Winnability::Winnable;
  if (status == kStatusNoSolution && by == Answerer::kDescribedSearch && !g.stopped) return Winnability::Lost;
  return Winnability::Unknown;
}

std::optional<std::size_t> findLastWinnablePosition(AiRobot& robot, const std::vector<Endgame>& positions,
                                                    const WinnabilityBudget& budget,
                                                    const std::atomic<bool>* stop) {
  std::optional<std::size_t> best;
  std::size_t low = 0;
  std::size_t high = positions.size();  // positions [low, high) are still open
  while (low < high) {
    if (stop != nullptr && stop->load()) return std::nullopt;
    const std::size_t middle = low + (high - low) / 2;
    if (checkWinnability(robot, positions[middle], budget, stop) == Winnability::Winnable) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return best;
}

WinnabilityChecker::WinnabilityChecker(MainThreadPoster poster, WinnabilityBudget budget)
    : poster_(std::move(poster)), budget_(budget), owner_(std::make_shared<Owner>()) {
  owner_->checker = this;
  worker_ = std::thread([this] { run(); });
}

WinnabilityChecker::~WinnabilityChecker() {
  owner_->checker = nullptr;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    pending_.reset();
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
  std::lock_guard lock(mutex_);
  endWorkLocked();
}

unsigned WinnabilityChecker::check(const Endgame& layout) { return submit({0, {layout}, false}); }

unsigned WinnabilityChecker::findLastWinnable(std::vector<Endgame> positions) {
  return submit({0, std::move(positions), true});
}

void WinnabilityChecker::cancel() {
  ++serial_;
  std::lock_guard lock(mutex_);
  pending_.reset();
  stop_ = true;
  // A request the worker has not taken yet is simply gone; one it holds ends its work itself.
  if (!running_) endWorkLocked();
}

void WinnabilityChecker::endWorkLocked() {
  if (!busy_) return;
  busy_ = false;
  if (workEnds_) workEnds_();
}

unsigned WinnabilityChecker::submit(Request request) {
  request.serial = ++serial_;
  const unsigned serial = request.serial;
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(request);
    stop_ = true;  // the solve in flight, if any, is superseded
    if (!busy_) {
      busy_ = true;
      if (workBegins_) workBegins_();
    }
  }
  wake_.notify_one();
  return serial;
}

void WinnabilityChecker::deliver(unsigned serial, std::function<void(WinnabilityChecker&)> answer) {
  if (!poster_) return;
  poster_([owner = owner_, serial, answer = std::move(answer)] {
    WinnabilityChecker* checker = owner->checker;
    if (checker != nullptr && checker->serial_ == serial) answer(*checker);
  });
}

void WinnabilityChecker::run() {
  // The solver's state is large; one instance serves every check of this worker.
  auto robot = std::make_unique<AiRobot>();
  while (true) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      running_ = false;
      // Nothing newer came while the last request ran: its answer is posted, the work is done.
      if (!pending_) endWorkLocked();
      wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
      if (quit_) return;
      request = std::move(*pending_);
      pending_.reset();
      stop_ = false;
      running_ = true;
    }
    if (request.search) {
      const auto index = findLastWinnablePosition(*robot, request.positions, budget_, &stop_);
      if (stop_) continue;
      deliver(request.serial, [serial = request.serial, index](WinnabilityChecker& c) {
        if (c.onIndex_) c.onIndex_(serial, index);
      });
    } else {
      const Winnability verdict = checkWinnability(*robot, request.positions.front(), budget_, &stop_);
      if (stop_) continue;
      deliver(request.serial, [serial = request.serial, verdict](WinnabilityChecker& c) {
        if (c.onAnswer_) c.onAnswer_(serial, verdict);
      });
    }
  }
}

}  // namespace vorlane
