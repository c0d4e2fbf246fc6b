/*
 * Serves requests by advancing a pointer through the newest chunk, adding a chunk when one does
 * not fit.
 */
#include "solver/SolverMemory.h"

namespace vorlane {

void* RunArena::allocate(std::size_t size) noexcept {
  size = (size + 7) & ~std::size_t{7};
  if (size > remaining_) {
    // A request above 32 KiB gets a chunk of its own size; whatever was left in the previous chunk
    // stays unused until clear().
    const std::size_t bytes = size > kChunkBytes ? size : kChunkBytes;
    auto chunk = tryAllocateArray<unsigned char>(bytes);
    if (!chunk) return nullptr;
    try {
      chunks_.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    next_ = chunks_.back().get();
    remaining_ = bytes;
  }
  void* result = next_;
  next_ += size;
  remaining_ -= size;
  return result;
}

void RunArena::clear() noexcept {
  chunks_.clear();
  next_ = nullptr;
  remaining_ = 0;
}

}  // namespace vorlane
