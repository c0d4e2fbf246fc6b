#pragma once
// One solver instance: the state record and the five solver objects that work on it. An
// instance performs one run; several instances may run at once on different threads.

#include <memory>

#include "solver/engineglobal.h"
#include "table/Endgame.h"

namespace vorlane {

class msdealsub;
class pat;
class patmain;
class patsearch;
class pattree;

class AiRobot {
 public:
  AiRobot();
  ~AiRobot();
  AiRobot(const AiRobot&) = delete;
  AiRobot& operator=(const AiRobot&) = delete;

  // Status 0 solved, 1 no solution, -1 failed (rejected layout, negative deal number).
  int solve(int number, bool speed);
  int solve(const Endgame& layout, bool speed);
  Endgame getLayoutForGameNum(int number);

  engineglobal& global() { return *global_; }
  const engineglobal& global() const { return *global_; }
  pat& position() { return *pat_; }
  patsearch& search() { return *search_; }
  pattree& tree() { return *tree_; }
  patmain& main() { return *main_; }
  msdealsub& dealer() { return *deal_; }

 private:
  std::unique_ptr<engineglobal> global_;
  std::unique_ptr<pat> pat_;
  std::unique_ptr<patsearch> search_;
  std::unique_ptr<pattree> tree_;
  std::unique_ptr<patmain> main_;
  std::unique_ptr<msdealsub> deal_;
};

}  // namespace vorlane
