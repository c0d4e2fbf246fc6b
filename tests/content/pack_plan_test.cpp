/*
 * Checks how a pool of graded deals is divided into five level lists and one stage ladder.
 * Synthetic pools with known difficulties go through planPacks, and the tests examine the
 * resulting plan: no deal used twice, levels in rising bands, stages rising with local disorder,
 * and the same result for the same pool. Pools that are too small or repeat a deal must be refused
 * with a message.
 */
#include "packbuilder/PackPlan.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace vorlane::packbuilder {
namespace {

// Difficulties scattered over the pool so that pool order and difficulty order differ.
std::vector<GradedDeal> makePool(int size) {
  std::vector<GradedDeal> pool;
  // Multiplying and taking the remainder scatters the values: i = 1 gives 7919 % 1009 = 856, and i
  // = 2 gives 703. Difficulties repeat after 1009 deals, so larger pools contain ties, while deal
  // numbers stay unique.
  for (int i = 0; i < size; ++i) pool.push_back({i + 1, (i * 7919) % 1009, 100 + i});
  return pool;
}

TEST(PackPlan, LevelsAreDisjointRisingBandsOfFullSize) {
  const PackPlanSizes sizes{20, 5};
  auto result = planPacks(makePool(sizes.poolSize() + 17), sizes);
  ASSERT_TRUE(result.ok) << result.message;
  // One set serves all levels and the stages, so a deal shared between any two lists is caught.
  std::set<int> used;
  int previousMax = -1;
  for (const auto& level : result.plan.levels) {
    ASSERT_EQ(static_cast<int>(level.size()), sizes.perList());
    int lo = 1 << 30, hi = -1;
    for (const auto& deal : level) {
      EXPECT_TRUE(used.insert(deal.dealNumber).second) << "deal " << deal.dealNumber << " repeats";
      lo = std::min(lo, deal.difficulty);
      hi = std::max(hi, deal.difficulty);
    }
    // Equality is allowed because deals of equal difficulty may fall on both sides of a band's
    // edge.
    EXPECT_LE(previousMax, lo);
    previousMax = hi;
    // Shuffled within the band, not handed out easiest first.
    EXPECT_FALSE(std::is_sorted(level.begin(), level.end(),
                                [](const auto& a, const auto& b) { return a.difficulty < b.difficulty; }));
  }
  for (const auto& stage : result.plan.stages)
    EXPECT_TRUE(used.insert(stage.dealNumber).second) << "stage deal " << stage.dealNumber << " repeats";
}

TEST(PackPlan, StageLadderRisesGraduallyButIsNotSorted) {
  const PackPlanSizes sizes{300, 5};
  auto result = planPacks(makePool(sizes.poolSize()), sizes);
  ASSERT_TRUE(result.ok) << result.message;
  const auto& stages = result.plan.stages;
  ASSERT_EQ(static_cast<int>(stages.size()), sizes.perList());
  auto sorted = stages;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.difficulty < b.difficulty; });
  // The tolerance scales with the list: a fiftieth of its length, doubled on each side below, and
  // clamped at both ends. Difficulties are compared instead of ranks, since tied deals have no
  // fixed rank.
  const int spread = sizes.perList() / 50;
  int displaced = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    // Each stage lies within a few ranks' worth of difficulty of where sorting would put it.
    const auto lo = sorted[std::max<int>(0, static_cast<int>(i) - 2 * spread)].difficulty;
    const auto hi = sorted[std::min<int>(sorted.size() - 1, i + 2 * spread)].difficulty;
    EXPECT_GE(stages[i].difficulty, lo) << "stage " << i;
    EXPECT_LE(stages[i].difficulty, hi) << "stage " << i;
    if (stages[i].dealNumber != sorted[i].dealNumber) ++displaced;
  }
  // Without this lower bound a fully sorted ladder would pass the window checks above.
  EXPECT_GT(displaced, static_cast<int>(stages.size()) / 2);
}

TEST(PackPlan, SamePoolGivesSamePlan) {
  const PackPlanSizes sizes{10, 5};
  const auto pool = makePool(sizes.poolSize());
  // Two separate calls must agree, so any shuffling inside has to be repeatable and not seeded
  // afresh per run.
  auto a = planPacks(pool, sizes), b = planPacks(pool, sizes);
  ASSERT_TRUE(a.ok && b.ok);
  auto numbers = [](const std::vector<GradedDeal>& list) {
    std::vector<int> out;
    for (const auto& d : list) out.push_back(d.dealNumber);
    return out;
  };
  for (int level = 0; level < 5; ++level)
    EXPECT_EQ(numbers(a.plan.levels[level]), numbers(b.plan.levels[level]));
  EXPECT_EQ(numbers(a.plan.stages), numbers(b.plan.stages));
}

TEST(PackPlan, RefusesASmallPoolOrARepeatedDeal) {
  const PackPlanSizes sizes{10, 5};
  EXPECT_FALSE(planPacks(makePool(sizes.poolSize() - 1), sizes).ok);
  auto pool = makePool(sizes.poolSize());
  // The pool has exactly the required size, so the repeated number is the reason left for refusing
  // it; the message check confirms that.
  pool[40].dealNumber = pool[3].dealNumber;
  auto result = planPacks(pool, sizes);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("twice"), std::string::npos);
}

TEST(PackPlan, EntryTextHasThreeFields) {
  EXPECT_EQ(entryText({617, 1234, 56789}), "617,1234,56789");
}

}  // namespace
}  // namespace vorlane::packbuilder
