#pragma once
// The players' order in both rankings, kept in memory as order-statistic trees: a rank or
// the start of any page is found in O(log n) instead of counting the rows above. Built
// from the database at start and changed only after the change is committed.

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "GameStore.h"

namespace vorlane::server {

class RankIndex {
 public:
  struct Entry {
    std::int64_t id = 0;
    std::int64_t guanka = 0;
    std::int64_t score = 0;
  };

  void add(const Entry& entry);
  void change(const Entry& before, const Entry& after);
  // 1 for the first place; ties keep the order of registration (ascending id).
  std::int64_t rankOf(RankingType type, std::int64_t value, std::int64_t id) const;
  // The ids of up to `count` players from `offset` on, in rank order.
  std::vector<std::int64_t> idsFrom(RankingType type, std::int64_t offset, std::int64_t count) const;
  std::int64_t size() const;

 private:
  // (-value, id): ascending order is rank order.
  using Key = std::pair<std::int64_t, std::int64_t>;
  using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;

  Tree& tree(RankingType type) { return type == RankingType::score ? byScore_ : byGuanka_; }
  const Tree& tree(RankingType type) const { return type == RankingType::score ? byScore_ : byGuanka_; }

  mutable std::shared_mutex mutex_;
  Tree byScore_;
  Tree byGuanka_;
};

}  // namespace vorlane::server
