#pragma once
// The fast solver: a depth-first search over moves that carry whole ordered runs, children
// tried best first, every position seen kept as a 128-bit key in a table of fixed greatest
// size. It finds some answer quickly; given more time it looks for a shorter one. Answers are
// single-card moves in the same form as the described search's.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/FastTable.h"
#include "solver/HintResult.h"

namespace vorlane::fast {

enum class Outcome {
  kSolved,
  kUnsolvable,  // every position reachable was examined: there is no answer
  kUnknown,     // a limit was reached before an answer was found
  kCancelled,
  kRejected,  // the table does not hold each of the 52 cards once
};

struct Limits {
  // The position table never grows past this (its memory is most of the solver's).
  std::size_t tableBytes = std::size_t{48} << 20;
  // Positions the first search may examine; 0 for no limit but the table's.
  std::int64_t positions = 0;
  // Given an answer, the work spent looking for a shorter one, in positions and in processor
  // time of the calling thread; the search for a shorter answer stops at whichever ends first,
  // and does not run when both are 0.
  std::int64_t improvePositions = 0;
  double improveSeconds = 0;
  // Checked often enough that a cancelled solve ends within a fraction of a millisecond.
  const std::atomic<bool>* cancel = nullptr;
  // The first of the variants the search takes turns with; others order the children with
  // other shuffles, and a deal that is slow for one variant is most often quick for another.
  std::uint32_t variant = 0;
};

struct Answer {
  Outcome outcome = Outcome::kUnknown;
  std::vector<HintResult> moves;  // when solved: from the given table to the end
  std::int64_t positions = 0;     // positions examined, all searches together
  std::size_t peakBytes = 0;      // the largest the solver's own memory grew
};

Answer solve(const Table& start, const Limits& limits);

}  // namespace vorlane::fast
