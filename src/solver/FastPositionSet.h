#pragma once
// The set of positions a fast search has seen: an open-address table of 128-bit keys that
// doubles as it fills, up to a fixed size in bytes.

#include <cstddef>
#include <memory>

#include "solver/FastTable.h"

namespace vorlane::fast {

class PositionSet {
 public:
  enum Result { kAdded, kKnown, kFull };

  // False when not even the first table could be had.
  [[nodiscard]] bool open(std::size_t maxBytes) noexcept;
  // Forgets every position but keeps the table at its size, for the next search.
  void clear() noexcept;
  Result insert(PositionKey key) noexcept;
  bool contains(PositionKey key) const noexcept;
  std::size_t bytes() const noexcept { return (mask_ + 1) * sizeof(PositionKey); }
  std::size_t size() const noexcept { return size_; }

 private:
  static PositionKey stored(PositionKey key) noexcept {
    key.b |= 1;  // all zero marks a free slot
    return key;
  }
  bool grow() noexcept;

  std::unique_ptr<PositionKey[]> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
  std::size_t maxSlots_ = 0;
};

}  // namespace vorlane::fast
