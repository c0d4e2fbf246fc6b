/*
 * A hash set of position keys in one flat array, where a colliding key takes the next free slot. A
 * zero `b` marks a slot as empty, so new arrays are zeroed before use. Keys are never removed
 * singly, which keeps every probe run unbroken. `open` must succeed before any other call.
 */
#include "solver/FastPositionSet.h"

#include <cstring>

#include "solver/SolverMemory.h"

namespace vorlane::fast {
namespace {

// Small enough that the many easy solves never pay for clearing a large table.
constexpr std::size_t kFirstSlots = std::size_t{1} << 11;

}  // namespace

bool PositionSet::open(std::size_t maxBytes) noexcept {
  // Doubling keeps the slot count a power of two, so `& mask_` can stand in for a modulo. The
  // limit covers one array; while growing, the old and new arrays exist together.
  maxSlots_ = kFirstSlots;
  while (maxSlots_ * 2 * sizeof(PositionKey) <= maxBytes) maxSlots_ *= 2;
  slots_ = tryAllocateArray<PositionKey>(kFirstSlots);
  if (!slots_) return false;
  std::memset(static_cast<void*>(slots_.get()), 0, kFirstSlots * sizeof(PositionKey));
  mask_ = kFirstSlots - 1;
  size_ = 0;
  return true;
}

void PositionSet::clear() noexcept {
  std::memset(static_cast<void*>(slots_.get()), 0, (mask_ + 1) * sizeof(PositionKey));
  size_ = 0;
}

bool PositionSet::grow() noexcept {
  const std::size_t slots = (mask_ + 1) * 2;
  if (slots > maxSlots_) return false;
  auto bigger = tryAllocateArray<PositionKey>(slots);
  if (!bigger) return false;
  std::memset(static_cast<void*>(bigger.get()), 0, slots * sizeof(PositionKey));
  const std::size_t mask = slots - 1;
  for (std::size_t i = 0; i <= mask_; ++i) {
    const PositionKey k = slots_[i];
    if (k.a == 0 && k.b == 0) continue;
    // Slots depend on the mask, so keys must be placed anew: going from 2048 to 4096 slots, `a` =
    // 2053 moves from slot 5 to slot 2053.
    std::size_t j = k.a & mask;
    while (bigger[j].b != 0) j = (j + 1) & mask;
    bigger[j] = k;
  }
  slots_ = std::move(bigger);
  mask_ = mask;
  return true;
}

PositionSet::Result PositionSet::insert(PositionKey key) noexcept {
  key = stored(key);
  std::size_t i = key.a & mask_;
  for (; slots_[i].b != 0; i = (i + 1) & mask_) {
    if (slots_[i] == key) return kKnown;
  }
  // At most half full while it can grow; at the greatest size, up to seven eighths.
  if ((size_ + 1) * 2 > mask_ + 1) {
    // With 2048 slots, the 1025th key asks for growth; if that fails, keys are still accepted up
    // to 1792.
    if (grow()) {
      // The slot found earlier belonged to the old array.
      i = key.a & mask_;
      while (slots_[i].b != 0) i = (i + 1) & mask_;
    } else if ((size_ + 1) * 8 > (mask_ + 1) * 7) {
      return kFull;
    }
  }
  slots_[i] = key;
  ++size_;
  return kAdded;
}

bool PositionSet::contains(PositionKey key) const noexcept {
  key = stored(key);
  for (std::size_t i = key.a & mask_; slots_[i].b != 0; i = (i + 1) & mask_) {
    if (slots_[i] == key) return true;
  }
  return false;
}

}  // namespace vorlane::fast
