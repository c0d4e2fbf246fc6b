/*
 * Wraps one solver run on a deal number or a given layout, either on a worker thread or on the
 * caller's. Both ways go through runSolve, which picks the input and applies the same budget and
 * cancel flag. The threaded way passes the result to a poster, which runs the delegate call on the
 * main thread. The started_ flag is shared by both, so a wrapper that has run does not run again.
 */
#include "solver/EngineWrapper.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "solver/SolveBudget.h"

namespace vorlane {
namespace {

std::mutex& defaultPosterMutex() {
  static std::mutex mutex;
  return mutex;
}

MainThreadPoster& defaultPosterSlot() {
  static MainThreadPoster poster;
  return poster;
}

}  // namespace

MainThreadPoster EngineWrapper::defaultPoster() {
  // The lock covers the copy, so a poster being replaced on another thread is not read halfway.
  std::lock_guard lock(defaultPosterMutex());
  return defaultPosterSlot();
}

void EngineWrapper::setDefaultPoster(MainThreadPoster poster) {
  std::lock_guard lock(defaultPosterMutex());
  defaultPosterSlot() = std::move(poster);
}

EngineWrapper::EngineWrapper(Passkey) : robot_(std::make_unique<AiRobot>()) {}

EngineWrapper::~EngineWrapper() = default;

std::shared_ptr<EngineWrapper> EngineWrapper::createWithNumber(int number, bool speed,
                                                               enginedelegate* d) {
  // Shared ownership is required, because solve calls shared_from_this.
  auto wrapper = std::make_shared<EngineWrapper>(Passkey{});
  wrapper->init(number, speed, d);
  return wrapper;
}

std::shared_ptr<EngineWrapper> EngineWrapper::createWithEndgame(const Endgame& layout, bool speed,
                                                                enginedelegate* d) {
  auto wrapper = std::make_shared<EngineWrapper>(Passkey{});
  wrapper->init(layout, speed, d);
  return wrapper;
}

Endgame EngineWrapper::getLayoutForGameNum(int n) {
  auto robot = std::make_unique<AiRobot>();
  return robot->getLayoutForGameNum(n);
}

bool EngineWrapper::init(int number, bool speed, enginedelegate* d) {
  gameNumber = number;
  // Has to be empty, since runSolve prefers a layout to a number.
  endgame.clear();
  speedMode = speed;
  delegate = d;
  return true;
}

bool EngineWrapper::init(const Endgame& layout, bool speed, enginedelegate* d) {
  // With an empty layout as well, this makes runSolve report failure without searching.
  gameNumber = -1;
  endgame = layout;
  speedMode = speed;
  delegate = d;
  return true;
}

void EngineWrapper::setPoster(MainThreadPoster poster) { poster_ = std::move(poster); }

int EngineWrapper::runSolve() {
  if (!robot_) return kStatusFailed;
  if (!endgame.empty()) return solveWithinBudget(*robot_, endgame, speedMode, kGameSolveBudget, &cancelled);
  // A negative number names no deal the game offers: no search.
  if (gameNumber >= 0) return solveWithinBudget(*robot_, gameNumber, speedMode, kGameSolveBudget, &cancelled);
  robot_->global().resetResult();
  return robot_->global().status = kStatusFailed;
}

bool EngineWrapper::solve() {
  // The wrapper's own poster wins over the default one.
  MainThreadPoster poster = poster_;
  if (!poster) {
    std::lock_guard lock(defaultPosterMutex());
    poster = defaultPosterSlot();
  }
  // The poster is tested first, so a call without one leaves started_ untouched and can be
  // repeated later.
  if (!poster || started_.exchange(true)) return false;

  // The worker holds the request until the delivery has run on the main thread.
  auto self = shared_from_this();
  try {
    std::thread([self, poster = std::move(poster)]() mutable {
      const int status = self->runSolve();
      // Moves the worker's reference into the delivery, so the wrapper and its results last until
      // that has run.
      poster([self = std::move(self), status]() {
        // Tested at delivery, so cancelling after the search has ended still suppresses the call.
        if (!self->cancelled && self->delegate != nullptr) {
          self->delegate->didSolveFinishedWith(status, self->robot_->global().results, self.get());
        }
      });
    }).detach();
  } catch (const std::system_error&) {
    // No thread was started, so the flag is cleared and the caller may try again.
    started_ = false;
    return false;
  }
  return true;
}

void EngineWrapper::solveSync(int& status, std::vector<HintResult*>& out) {
  if (!robot_ || started_.exchange(true)) {
    status = kStatusFailed;
    return;
  }
  status = runSolve();
  const auto& results = robot_->global().results;
  // Appends to what out already holds and copies pointers, not the hints themselves.
  out.insert(out.end(), results.begin(), results.end());
}

}  // namespace vorlane
