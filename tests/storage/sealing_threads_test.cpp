// The unpacking worker thread and the main thread seal and open at the same time.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "storage/Utility.h"

namespace vorlane {
namespace {

TEST(UtilitySealing, ThreadsSealAtTheSameTime) {
  const std::string expected = Utility::encrptData("same text on every thread");
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i)
        if (Utility::encrptData("same text on every thread") != expected) ++mismatches[t];
    });
  for (auto& thread : threads) thread.join();
  for (int count : mismatches) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace vorlane
