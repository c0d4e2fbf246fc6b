/*
 * Keeps the score tree and the stage tree in step under one mutex, which changes take exclusively
 * and lookups share.
 */
#include "RankIndex.h"

#include <mutex>

namespace vorlane::server {

void RankIndex::add(const Entry& entry) {
  std::unique_lock lock(mutex_);
  byScore_.insert({-entry.score, entry.id});
  byGuanka_.insert({-entry.guanka, entry.id});
}

void RankIndex::change(const Entry& before, const Entry& after) {
  std::unique_lock lock(mutex_);
  // `before` must hold the values now in the trees: erasing an absent key removes nothing, and the
  // insert would then list the player twice.
  if (before.score != after.score) {
    byScore_.erase({-before.score, before.id});
    byScore_.insert({-after.score, after.id});
  }
  if (before.guanka != after.guanka) {
    byGuanka_.erase({-before.guanka, before.id});
    byGuanka_.insert({-after.guanka, after.id});
  }
}

std::int64_t RankIndex::rankOf(RankingType type, std::int64_t value, std::int64_t id) const {
  std::shared_lock lock(mutex_);
  // Counts the keys ahead: with scores 50, 50, 30 for ids 1, 2, 3, asking for (50, 2) finds one
  // key before it and gives rank 2.
  return static_cast<std::int64_t>(tree(type).order_of_key({-value, id})) + 1;
}

std::vector<std::int64_t> RankIndex::idsFrom(RankingType type, std::int64_t offset, std::int64_t count) const {
  std::vector<std::int64_t> ids;
  std::shared_lock lock(mutex_);
  const Tree& keys = tree(type);
  if (offset < 0 || offset >= static_cast<std::int64_t>(keys.size())) return ids;
  for (auto it = keys.find_by_order(static_cast<std::size_t>(offset)); it != keys.end() && count > 0; ++it, --count)
    ids.push_back(it->second);
  return ids;
}

std::int64_t RankIndex::size() const {
  std::shared_lock lock(mutex_);
  return static_cast<std::int64_t>(byScore_.size());
}

}  // namespace vorlane::server
