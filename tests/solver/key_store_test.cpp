/*
 * Inserts packed position keys into a KeyStore and checks whether each comes back as new, found,
 * or found at a smaller depth. The store is opened with a key length first, and each insert hands
 * back the node that holds the key, so comparing nodes shows whether two inserts met the same
 * entry. Key bytes and cluster together identify an entry, while the depth is only data kept with
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "solver/KeyStore.h"

namespace vorlane {
namespace {

// Distinct 12-byte keys that differ in every byte position somewhere, as packed column ids do.
std::vector<unsigned char> keyFor(std::uint32_t n) {
  std::vector<unsigned char> key(kMaxKeyBytes, 0);
  for (int b = 0; b < 12; ++b) key[b] = static_cast<unsigned char>((n * (2 * b + 1)) >> (b % 3));
  // The number itself fills the first four bytes, which makes the keys distinct whatever the loop
  // above produced.
  std::memcpy(key.data(), &n, sizeof n);
  return key;
}

int insert(KeyStore& store, const unsigned char* key, std::uint16_t cluster, int depth,
           bool lower_depth, tree_node** node) {
  return store.insert(key, cluster, store.hashOf(key, cluster), depth, lower_depth, node);
}

TEST(KeyStoreTest, KeysSurviveTheTableGrowingManyTimes) {
  KeyStore store;
  ASSERT_TRUE(store.open(12));
  constexpr std::uint32_t kKeys = 100000;  // the first table holds 16384 slots
  // The nodes are remembered to show that growth leaves them at their addresses, which callers may
  // hold.
  std::vector<tree_node*> nodes(kKeys);
  for (std::uint32_t n = 0; n < kKeys; ++n) {
    ASSERT_EQ(insert(store, keyFor(n).data(), 7, 30, true, &nodes[n]), KeyStore::kNew) << n;
  }
  for (std::uint32_t n = 0; n < kKeys; ++n) {
    tree_node* found = nullptr;
    // Depth 40 is worse than the stored 30, so the answer is kFound even though lowering is
    // allowed.
    ASSERT_EQ(insert(store, keyFor(n).data(), 7, 40, true, &found), KeyStore::kFound) << n;
    ASSERT_EQ(found, nodes[n]) << n;
    EXPECT_EQ(0, std::memcmp(nodeKey(found), keyFor(n).data(), 12));
  }
  EXPECT_EQ(store.size(), kKeys);
}

TEST(KeyStoreTest, TheSameKeyUnderAnotherFoundationStateIsAnotherPosition) {
  KeyStore store;
  ASSERT_TRUE(store.open(12));
  const auto key = keyFor(5);
  tree_node* a = nullptr;
  tree_node* b = nullptr;
  ASSERT_EQ(insert(store, key.data(), 0x0101, 3, true, &a), KeyStore::kNew);
  ASSERT_EQ(insert(store, key.data(), 0x1010, 3, true, &b), KeyStore::kNew);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->cluster, 0x0101);
  EXPECT_EQ(b->cluster, 0x1010);
}

TEST(KeyStoreTest, DepthIsLoweredOnlyWhenAsked) {
  KeyStore store;
  ASSERT_TRUE(store.open(12));
  const auto key = keyFor(9);
  tree_node* node = nullptr;
  ASSERT_EQ(insert(store, key.data(), 1, 10, true, &node), KeyStore::kNew);
  // Depth 4 beats 10 but lowering is not asked for, so 10 stays. Next, 12 is allowed but no
  // better, and only the last insert meets both conditions.
  EXPECT_EQ(insert(store, key.data(), 1, 4, false, &node), KeyStore::kFound);
  EXPECT_EQ(node->depth, 10);
  EXPECT_EQ(insert(store, key.data(), 1, 12, true, &node), KeyStore::kFound);
  EXPECT_EQ(insert(store, key.data(), 1, 4, true, &node), KeyStore::kFoundShorter);
  EXPECT_EQ(node->depth, 4);
}

TEST(KeyStoreTest, ReopeningStartsEmpty) {
  KeyStore store;
  ASSERT_TRUE(store.open(12));
  tree_node* node = nullptr;
  ASSERT_EQ(insert(store, keyFor(1).data(), 0, 0, true, &node), KeyStore::kNew);
  ASSERT_TRUE(store.open(20));  // a 13-column key
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(insert(store, keyFor(1).data(), 0, 0, true, &node), KeyStore::kNew);
}

}  // namespace
}  // namespace vorlane
