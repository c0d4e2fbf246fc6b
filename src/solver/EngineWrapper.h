#pragma once
// A solve request that runs on a worker thread of its own and delivers its answer on the main
// thread, within the game's solve budget (SolveBudget.h). The worker shares ownership of the
// request, so the owner may drop its reference at any time; an owner that no longer wants the
// answer sets `cancelled`, which also stops the search within a millisecond.
//
//   auto request = EngineWrapper::createWithEndgame(layout, false, this);
//   request->solve();                 // the answer arrives through didSolveFinishedWith
//   ...
//   request->cancelled = true;        // superseded: the search stops, nothing is delivered
//   request.reset();

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "solver/AiRobot.h"
#include "solver/HintResult.h"
#include "solver/enginedelegate.h"
#include "table/Endgame.h"

namespace vorlane {

// Runs a function on the main thread (the application adapts its main-thread queue to it).
using MainThreadPoster = std::function<void(std::function<void()>)>;

class EngineWrapper : public std::enable_shared_from_this<EngineWrapper> {
  struct Passkey {};

 public:
  // The poster used by requests that were given none of their own; set once at start-up.
  static void setDefaultPoster(MainThreadPoster poster);
  static MainThreadPoster defaultPoster();

  static std::shared_ptr<EngineWrapper> createWithNumber(int number, bool speed,
                                                         enginedelegate* d);
  static std::shared_ptr<EngineWrapper> createWithEndgame(const Endgame& layout, bool speed,
                                                          enginedelegate* d);
  // The 8 column rows of numbered deal n, from a solver instance of its own.
  static Endgame getLayoutForGameNum(int n);

  explicit EngineWrapper(Passkey);
  ~EngineWrapper();

  bool init(int number, bool speed, enginedelegate* d);
  bool init(const Endgame& layout, bool speed, enginedelegate* d);
  void setPoster(MainThreadPoster poster);

  // Starts the solve on a detached worker. False when no poster is set, the request was started
  // already, or no thread could be started; nothing will then be delivered.
  bool solve();
  // The same solve on the calling thread; the records stay owned by this wrapper.
  void solveSync(int& status, std::vector<HintResult*>& out);

  int gameNumber = -1;
  Endgame endgame;  // used instead of gameNumber when not empty
  bool speedMode = true;
  std::atomic<bool> cancelled{false};
  enginedelegate* delegate = nullptr;  // not owned

 private:
  int runSolve();

  std::unique_ptr<AiRobot> robot_;
  MainThreadPoster poster_;
  std::atomic<bool> started_{false};
};

}  // namespace vorlane
