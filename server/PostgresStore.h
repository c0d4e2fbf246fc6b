#pragma once
// The storage for more players than one machine holds: PostgreSQL through libpq, with a
// pool of connections. Nothing lives in the process, so any number of server processes
// share one database. Ranks come from a table of player counts per score and per stage
// index (at three levels of detail, and per block of ids among equals), which a trigger
// keeps in step with every change of a player: a rank adds up a few thousand counts at
// most, never the rows above.

#include <libpq-fe.h>

#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameStore.h"

namespace vorlane::server {

class PostgresStore final : public GameStore {
 public:
  static std::unique_ptr<PostgresStore> open(const std::string& url, const StoreSettings& settings,
                                             std::string& error);
  ~PostgresStore() override;

  Outcome findByName(const std::string& name, Player& out) override;
  Outcome findByToken(const std::string& tokenDigest, Player& out) override;
  Outcome createPlayer(Player& player) override;
  Outcome addSession(std::int64_t playerId, const std::string& tokenDigest) override;
  Outcome setHead(std::int64_t playerId, int head) override;
  Outcome setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score) override;
  Outcome rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                      bool& hasMore) override;
  Outcome rankOf(RankingType type, const Player& player, std::int64_t& rank) override;
  Outcome addFeedback(const std::string& device, const std::string& text) override;
  bool readsAreLocal() const override { return false; }
  bool healthy() override;
  void close() override;

  struct Result;

 private:

  PostgresStore(std::string url, const StoreSettings& settings);
  bool start(std::string& error);
  PGconn* acquire();
  void release(PGconn* connection);
  // Runs one statement with text parameters on a pooled connection.
  std::unique_ptr<Result> run(const char* sql, std::initializer_list<std::string> params);

  std::string url_;
  StoreSettings settings_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<PGconn*> idle_;
  int open_ = 0;
  bool closed_ = false;
};

}  // namespace vorlane::server
