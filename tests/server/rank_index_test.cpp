// The in-memory ranking order against the order the pages promise: by value, highest
// first, ties in order of registration.

#include "RankIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vorlane::server {
namespace {

// The order by brute force.
std::vector<std::int64_t> expectedOrder(const std::vector<RankIndex::Entry>& players, RankingType type) {
  std::vector<RankIndex::Entry> sorted = players;
  std::sort(sorted.begin(), sorted.end(), [type](const auto& a, const auto& b) {
    const auto va = type == RankingType::score ? a.score : a.guanka;
    const auto vb = type == RankingType::score ? b.score : b.guanka;
    return va != vb ? va > vb : a.id < b.id;
  });
  std::vector<std::int64_t> ids;
  for (const auto& p : sorted) ids.push_back(p.id);
  return ids;
}

TEST(RankIndexTest, RanksAndPagesFollowTheValuesWithTiesByRegistration) {
  std::mt19937 random(7);
  std::vector<RankIndex::Entry> players;
  RankIndex index;
  for (std::int64_t id = 1; id <= 500; ++id) {
    // Few distinct values, so ties are everywhere.
    players.push_back({id, static_cast<std::int64_t>(random() % 20), static_cast<std::int64_t>(random() % 10) * 100});
    index.add(players.back());
  }
  // Changes after the start move players as an upload does.
  for (int i = 0; i < 200; ++i) {
    auto& player = players[random() % players.size()];
    const RankIndex::Entry before = player;
    player.guanka = random() % 20;
    player.score = (random() % 10) * 100;
    index.change(before, player);
  }
  for (RankingType type : {RankingType::stage, RankingType::score}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto order = expectedOrder(players, type);
    EXPECT_EQ(index.idsFrom(type, 0, 1000), order);
    EXPECT_EQ(index.idsFrom(type, 480, 50), std::vector<std::int64_t>(order.begin() + 480, order.end()));
    EXPECT_TRUE(index.idsFrom(type, 500, 20).empty());
    EXPECT_TRUE(index.idsFrom(type, -1, 20).empty());
    for (std::size_t place = 0; place < order.size(); place += 37) {
      const auto& player = *std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.id == order[place]; });
      EXPECT_EQ(index.rankOf(type, type == RankingType::score ? player.score : player.guanka, player.id),
                static_cast<std::int64_t>(place) + 1);
    }
  }
  EXPECT_EQ(index.size(), 500);
}

}  // namespace
}  // namespace vorlane::server
