#pragma once
// Allocation that reports exhaustion as an empty result: the search treats a failed allocation
// as "this child cannot be made" and goes on, so it must never throw through the search.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vorlane {

template <typename T>
std::unique_ptr<T[]> tryAllocateArray(std::size_t count) noexcept {
  try {
    return std::make_unique_for_overwrite<T[]>(count);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Bump allocator for the small records of one run (column entries, cluster entries). Everything
// is released at once by clear() or the destructor.
class RunArena {
 public:
  // Returns size bytes aligned to 8, or nullptr when memory is exhausted.
  void* allocate(std::size_t size) noexcept;
  void clear() noexcept;

 private:
  static constexpr std::size_t kChunkBytes = 32 * 1024;
  std::vector<std::unique_ptr<unsigned char[]>> chunks_;
  unsigned char* next_ = nullptr;
  std::size_t remaining_ = 0;
};

}  // namespace vorlane
