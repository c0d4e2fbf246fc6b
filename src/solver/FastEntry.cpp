/*
 * Bridges a solver instance and the fast solver: the instance's working position is copied into a
 * table, the table is solved, and the status, moves and counts go back into the instance's state
 * record. Both ways of naming a game first load the working position and then share one solving
 * path. A layout that cannot be read ends before that path, with a failed status.
 */
#include "solver/FastEntry.h"

#include "solver/patmain.h"

namespace vorlane {

fast::Table fastTableFromWorkingPosition(const engineglobal& g) {
  fast::Table t;
  for (int w = 0; w < fast::kColumns; ++w) {
    // A column longer than a table can hold is left short; the table then misses cards and is
    // rejected as a whole.
    const int len = g.pile_len[w] < fast::kColumnRoom ? g.pile_len[w] : 0;
    t.len[w] = static_cast<std::uint8_t>(len);
    for (int k = 0; k < len; ++k) t.cols[w][k] = g.piles[w][k];
  }
  for (int i = 0; i < fast::kCells; ++i) t.cells[i] = g.cells[i];
  for (int s = 0; s < kPatSuitCount; ++s) t.home[s] = g.out[s];
  // The arrays above were filled directly rather than through moves, so the table's hash has to be
  // computed from them before the search uses it.
  t.rehash();
  return t;
}

int solveFastWorkingPosition(AiRobot& robot, const fast::Limits& limits, fast::Answer* detail) {
  engineglobal& g = robot.global();
  g.resetResult();
  fast::Answer answer = fast::solve(fastTableFromWorkingPosition(g), limits);
  switch (answer.outcome) {
    case fast::Outcome::kSolved:
      g.status = kStatusSolved;
      for (const HintResult& move : answer.moves) g.addResult(std::make_unique<HintResult>(move));
      break;
    case fast::Outcome::kRejected:
      g.status = kStatusFailed;
      break;
    default:
      g.status = kStatusNoSolution;
      break;
  }
  g.positions_generated = static_cast<int>(answer.positions);
  g.store_bytes = answer.peakBytes;
  if (detail != nullptr) {
    // The moves were already copied into the state record, so `detail` gets the outcome and the
    // counts with an empty move list.
    answer.moves.clear();
    *detail = std::move(answer);
  }
  return g.status;
}

int solveFast(AiRobot& robot, int number, const fast::Limits& limits, fast::Answer* detail) {
  robot.getLayoutForGameNum(number);
  return solveFastWorkingPosition(robot, limits, detail);
}

int solveFast(AiRobot& robot, const Endgame& layout, const fast::Limits& limits, fast::Answer* detail) {
  engineglobal& g = robot.global();
  if (!robot.main().read_layout_from_array(layout)) {
    // The shared path, which normally clears the previous answer, is not reached from here.
    g.resetResult();
    if (detail != nullptr) *detail = fast::Answer{fast::Outcome::kRejected, {}, 0, 0};
    return g.status = kStatusFailed;
  }
  return solveFastWorkingPosition(robot, limits, detail);
}

}  // namespace vorlane
