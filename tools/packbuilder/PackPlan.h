#pragma once
// Which graded deals go into which level and in what order, and the stage ladder.
//
// The pool is split first: every sixth deal (by position in the pool) feeds the stage ladder,
// the others the levels, so a deal never appears both as a level puzzle and as a stage. The
// level deals are sorted by difficulty and cut into five equal bands, easy to master; each band
// is shuffled so that a level does not creep harder as the player goes through it. The stage
// deals are sorted by difficulty and then each is moved by a bounded random step, so the ladder
// climbs from easy to master gradually while neighbouring stages still differ.
// Every choice comes from a fixed seed: the same pool always gives the same plan.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::packbuilder {

struct GradedDeal {
  int dealNumber = 0;
  int difficulty = 0;
  std::int64_t solverTicks = 0;  // processor-clock ticks the best-mode search took
};

struct PackPlanSizes {
  int entriesPerFile = 3000;
  int filesPerList = 5;
  int perList() const { return entriesPerFile * filesPerList; }
  // Solved deals the plan needs: five levels plus the stage ladder.
  int poolSize() const { return perList() * 6; }
};

struct PackPlan {
  std::array<std::vector<GradedDeal>, 5> levels;  // easy .. master, in playing order
  std::vector<GradedDeal> stages;                 // stage 0 first
};

struct [[nodiscard]] PlanResult {
  bool ok = false;
  PackPlan plan;
  std::string message;
  explicit operator bool() const { return ok; }
};

// `pool` must hold at least sizes.poolSize() deals with distinct numbers; extra deals beyond
// that are ignored (the pool's order decides which are used).
PlanResult planPacks(const std::vector<GradedDeal>& pool, const PackPlanSizes& sizes);

// The catalogue entry text: "deal,difficulty,ticks".
std::string entryText(const GradedDeal& deal);

}  // namespace vorlane::packbuilder
