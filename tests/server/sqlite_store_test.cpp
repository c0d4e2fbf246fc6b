// The SQLite storage from many threads at once: group commits, the rank index beside the
// file, and the file's state after a reopen.

#include "SqliteStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

#include <filesystem>

namespace vorlane::server {
namespace {

// The process id in the name keeps simultaneous runs apart, and the removal clears what an earlier
// run with the same id left behind.
std::filesystem::path freshTestDir(const std::string& name) {
  auto dir = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" / (name + "." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(SqliteStoreTest, ConcurrentWritersAllLandAndTheRanksAgreeAfterAReopen) {
  const auto dir = freshTestDir("SqliteStoreTest");
  const std::string path = (dir / "store.sqlite").string();
  constexpr int kThreads = 8;
  constexpr int kPlayersEach = 25;
  std::string error;
  {
    auto store = SqliteStore::open(path, StoreSettings{}, error);
    ASSERT_TRUE(store) << error;
    // Worker threads only count failures; the check itself happens on the main thread after the
    // join.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < kPlayersEach; ++i) {
          Player player;
          player.name = "p" + std::to_string(t) + "_" + std::to_string(i);
          player.passwordHash = "!";
          // createPlayer is expected to fill in player.id, which setStatus uses right after it.
          if (store->createPlayer(player) != Outcome::ok) ++failures;
          // Everyone ends on a distinct score: t * 1000 + i.
          if (store->setStatus(player.id, i, t * 1000 + i) != Outcome::ok) ++failures;
          std::vector<RankedRow> rows;
          bool more = false;
          // The page is read while other threads are still writing, so only the outcome is
          // checked, not the rows.
          if (store->rankingPage(RankingType::score, 0, 5, rows, more) != Outcome::ok) ++failures;
        }
      });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    Player clash;
    // Thread 0 created p0_0 in its first round, so this name is taken.
    clash.name = "p0_0";
    clash.passwordHash = "!";
    EXPECT_EQ(store->createPlayer(clash), Outcome::conflict);
    store->close();
    EXPECT_EQ(store->setHead(1, 3), Outcome::failed) << "a closed store takes no more writes";
  }
  // The first store is closed and out of scope by now, so what follows comes from what was left on
  // disk.
  auto store = SqliteStore::open(path, StoreSettings{}, error);
  ASSERT_TRUE(store) << error;
  std::vector<RankedRow> rows;
  bool more = false;
  ASSERT_EQ(store->rankingPage(RankingType::score, 0, 3, rows, more), Outcome::ok);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(more);
  // The best score belongs to the last player of the last thread: 7 * 1000 + 24 = 7024. A page of
  // three out of 200 players leaves more to fetch.
  EXPECT_EQ(rows[0].player.score, (kThreads - 1) * 1000 + kPlayersEach - 1);
  EXPECT_EQ(rows[2].rank, 3);
  Player last;
  ASSERT_EQ(store->findByName("p0_0", last), Outcome::ok);
  std::int64_t rank = 0;
  ASSERT_EQ(store->rankOf(RankingType::score, last, rank), Outcome::ok);
  // p0_0 ended on score 0, the lowest of all 200, so its rank equals the number of players. The
  // refused duplicate must not have added a row, or the count would be off.
  EXPECT_EQ(rank, kThreads * kPlayersEach);
  store->close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorlane::server
