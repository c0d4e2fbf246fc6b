#pragma once
// The search: 100 priority queues served in a prioritised round robin, with depth-first
// excursions whenever a card reaches the foundation.

#include "solver/SolverRecords.h"

namespace vorlane {

class AiRobot;

class patsearch {
 public:
  explicit patsearch(AiRobot* robot) : robot_(robot) {}

  void doit();
  // Expands one position; false when the position is no longer needed.
  bool solve(pos* parent);
  void queue_position(pos* position, int pri);
  // The next position to expand, unpacked into the working position; none when all queues are
  // empty.
  pos* dequeue_position();
  void free_position(pos* position, int all);

  // The queue a position with priority pri goes to when cards_out cards are on the foundations.
  int queue_index(int pri, int cards_out) const;

 private:
  // True once the run's limits are spent or it was cancelled.
  bool over_limits();

  AiRobot* robot_;
};

}  // namespace vorlane
