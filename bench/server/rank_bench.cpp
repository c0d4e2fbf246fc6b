// Where a player stands among a million: the in-memory rank index the SQLite storage keeps,
// against counting the rows above in SQLite, as the server once did for every own entry.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <random>
#include <string>

#include "RankIndex.h"

namespace {

using vorlane::server::RankIndex;
using vorlane::server::RankingType;

// Compares two ways of finding a player's rank among a million: a prebuilt in-memory index and a
// COUNT query in an in-memory SQLite database. Both are filled from the same score formula and
// queried with the same sequence of random ids, so they answer the same questions. A third
// benchmark reads pages of ids from the index at growing offsets.
constexpr std::int64_t kPlayers = 1000000;

// Scores are multiples of 100 from 0 to 9999900; id 1 gives 35761 * 100 = 3576100. The pattern
// repeats every 100000 ids, so each score is shared by ten players and ties really occur.
std::int64_t scoreOf(std::int64_t id) { return static_cast<std::int64_t>((id * 2654435761u) % 100000) * 100; }

const RankIndex& millionPlayers() {
  // Built on first use, before the caller's timed loop, and kept until the process ends.
  static const RankIndex* index = [] {
    auto* built = new RankIndex;
    for (std::int64_t id = 1; id <= kPlayers; ++id) built->add({id, id % 15000, scoreOf(id)});
    return built;
  }();
  return *index;
}

void BM_RankIndexOwnRank(benchmark::State& state) {
  const RankIndex& index = millionPlayers();
  std::mt19937_64 random(1);
  for (auto _ : state) {
    const std::int64_t id = 1 + static_cast<std::int64_t>(random() % kPlayers);
    benchmark::DoNotOptimize(index.rankOf(RankingType::score, scoreOf(id), id));
  }
}
BENCHMARK(BM_RankIndexOwnRank);

void BM_RankIndexPage(benchmark::State& state) {
  const RankIndex& index = millionPlayers();
  const std::int64_t offset = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(index.idsFrom(RankingType::score, offset, 21));
}
BENCHMARK(BM_RankIndexPage)->Arg(0)->Arg(100000)->Arg(990000);

// The old way: COUNT(*) of the rows above, over the (score DESC, id) index.
void BM_SqliteCountAbove(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count.
  static sqlite3* db = [] {
    sqlite3* opened = nullptr;
    sqlite3_open(":memory:", &opened);
    sqlite3_exec(opened,
                 "CREATE TABLE players (id INTEGER PRIMARY KEY, score INTEGER NOT NULL);"
                 "CREATE INDEX players_by_score ON players (score DESC, id);",
                 nullptr, nullptr, nullptr);
    // One transaction around all inserts spares a commit for each row.
    sqlite3_exec(opened, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(opened, "INSERT INTO players VALUES (?, ?)", -1, &insert, nullptr);
    for (std::int64_t id = 1; id <= kPlayers; ++id) {
      sqlite3_bind_int64(insert, 1, id);
      sqlite3_bind_int64(insert, 2, scoreOf(id));
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(opened, "COMMIT", nullptr, nullptr, nullptr);
    return opened;
  }();
  sqlite3_stmt* count = nullptr;
  // Equal scores are ordered by the smaller id: for player 100001, player 1 has the same score and
  // counts as above. The best player gets 0.
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players WHERE score > ?1 OR (score = ?1 AND id < ?2)", -1, &count,
                     nullptr);
  std::mt19937_64 random(1);
  for (auto _ : state) {
    const std::int64_t id = 1 + static_cast<std::int64_t>(random() % kPlayers);
    sqlite3_bind_int64(count, 1, scoreOf(id));
    sqlite3_bind_int64(count, 2, id);
    sqlite3_step(count);
    benchmark::DoNotOptimize(sqlite3_column_int64(count, 0));
    // A stepped statement must be reset before new values can be bound.
    sqlite3_reset(count);
  }
  sqlite3_finalize(count);
}
BENCHMARK(BM_SqliteCountAbove)->Unit(benchmark::kMillisecond);

}  // namespace
