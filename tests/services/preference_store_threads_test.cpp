/*
 * Two threads interleave setInteger and flush on one shared PreferenceStore, each under its own
 * key, and a second store then reads the file back to show that neither thread's last value was
 * lost.
 */
#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <thread>

#include "ServicesTestDir.h"

namespace vorlane::engine {
namespace {

// The unpacking worker writes its keys while the main thread writes others.
TEST(PreferenceStoreThreads, WritersOnTwoThreadsLoseNothing) {
  ServicesTestDir dir;
  const auto file = dir.path() / PreferenceStore::kFileName;
  PreferenceStore store;
  ASSERT_TRUE(store.open(file));
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      store.setInteger("KPuzzleExtractedSucc", i);
      (void)store.flush();
    }
  });
  for (int i = 0; i < 50; ++i) {
    store.setInteger("KWindowsFcGameNumber", i);
    (void)store.flush();
  }
  worker.join();
  // Both loops are over by now, so this flush has no rival; each loop ended at i = 49, the value
  // expected below.
  ASSERT_TRUE(store.flush());
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.open(file));
  EXPECT_EQ(reopened.getInteger("KPuzzleExtractedSucc", 0), 49);
  EXPECT_EQ(reopened.getInteger("KWindowsFcGameNumber", 0), 49);
}

}  // namespace
}  // namespace vorlane::engine
