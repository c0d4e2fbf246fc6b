/*
 * Splits a pool of graded deals into five shuffled levels and one stage ladder. planPacks checks
 * the sizes and the pool first, deals the pool out into two parts, sorts each by difficulty, and
 * then mixes the order. One generator serves the five shuffles and then the stage steps, so the
 * order of these draws is part of the result.
 */
#include "PackPlan.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace vorlane::packbuilder {
namespace {

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, bound); the bias for bounds this small is far below anything visible.
  std::uint64_t below(std::uint64_t bound) { return next() % bound; }

 private:
  std::uint64_t state_;
};

template <typename T>
void shuffle(std::vector<T>& items, Random& random) {
  // Going from the back, each place is swapped with one at or before it and is then settled.
  for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.below(i)]);
}

bool byDifficulty(const GradedDeal& a, const GradedDeal& b) {
  // Deal numbers are distinct here, so the tie-break leaves no two deals equal and the sorted
  // order does not depend on the sort algorithm.
  return a.difficulty != b.difficulty ? a.difficulty < b.difficulty : a.dealNumber < b.dealNumber;
}

}  // namespace

std::string entryText(const GradedDeal& deal) {
  return std::to_string(deal.dealNumber) + "," + std::to_string(deal.difficulty) + "," +
         std::to_string(deal.solverTicks);
}

PlanResult planPacks(const std::vector<GradedDeal>& pool, const PackPlanSizes& sizes) {
  PlanResult result;
  const int perList = sizes.perList();
  if (sizes.entriesPerFile <= 0 || sizes.filesPerList <= 0) {
    result.message = "the plan needs at least one entry per file";
    return result;
  }
  if (static_cast<int>(pool.size()) < sizes.poolSize()) {
    result.message = "the pool holds " + std::to_string(pool.size()) + " solved deals, " +
                     std::to_string(sizes.poolSize()) + " are needed";
    return result;
  }
  std::unordered_set<int> seen;
  // Positions 5, 11, 17 and so on feed the stages. A pool of 90000 gives 15000 stage deals and
  // 75000 level deals, exactly five bands of 15000.
  std::vector<GradedDeal> levelPool, stagePool;
  for (int i = 0; i < sizes.poolSize(); ++i) {
    const auto& deal = pool[i];
    if (!seen.insert(deal.dealNumber).second) {
      result.message = "deal " + std::to_string(deal.dealNumber) + " appears twice in the pool";
      return result;
    }
    (i % 6 == 5 ? stagePool : levelPool).push_back(deal);
  }

  Random random(0x766F726C616E65ull);
  std::sort(levelPool.begin(), levelPool.end(), byDifficulty);
  for (int level = 0; level < 5; ++level) {
    auto& list = result.plan.levels[level];
    list.assign(levelPool.begin() + level * perList, levelPool.begin() + (level + 1) * perList);
    shuffle(list, random);
  }

  // Each stage moves at most this many places away from its rank by difficulty.
  std::sort(stagePool.begin(), stagePool.end(), byDifficulty);
  // With 15000 deals per list the spread is 300, and a sort key is the rank plus 0 to 600. Two
  // deals more than 600 ranks apart therefore keep their order.
  const std::uint64_t spread = std::max(1, perList / 50);
  std::vector<std::pair<std::uint64_t, std::size_t>> keys;
  keys.reserve(stagePool.size());
  for (std::size_t rank = 0; rank < stagePool.size(); ++rank)
    keys.emplace_back(rank + random.below(2 * spread + 1), rank);
  // Equal keys are ordered by the rank in the second member, so the result is fully determined.
  std::sort(keys.begin(), keys.end());
  for (const auto& key : keys) result.plan.stages.push_back(stagePool[key.second]);

  result.ok = true;
  return result;
}

}  // namespace vorlane::packbuilder
