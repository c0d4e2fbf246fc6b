#pragma once
// The embedded storage: one SQLite file in WAL mode, owned by one server process (a lock on
// the file keeps a second one out, since the rank index lives in this process). Reads run
// on a pool of connections in parallel; every write goes to one writer thread, which
// commits whatever has queued up in one transaction (a group commit) and only then answers
// the waiting requests, so an acknowledged write is on disk.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Database.h"
#include "GameStore.h"
#include "RankIndex.h"

namespace vorlane::server {

class SqliteStore final : public GameStore {
 public:
  static std::unique_ptr<SqliteStore> open(const std::string& path, const StoreSettings& settings,
                                           std::string& error);
  ~SqliteStore() override;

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
  bool readsAreLocal() const override { return true; }
  bool healthy() override;
  void close() override;

 private:
  // What a committed write does to the rankings.
  struct RankChange {
    bool added = false;
    RankIndex::Entry before;
    RankIndex::Entry after;
  };
  using Changes = std::vector<RankChange>;
  using WriteWork = std::function<Outcome(Database&, Changes&)>;
  struct WriteJob {
    WriteWork work;
    std::promise<Outcome> done;
  };

  explicit SqliteStore(std::string path, const StoreSettings& settings);
  bool start(std::string& error);
  // Queues the work for the next group commit; waits for the commit unless told not to.
  Outcome write(WriteWork work, bool wait = true);
  void writeLoop();
  void commitBatch(std::deque<WriteJob>& batch);

  // A read connection for the length of one call, back to the pool afterwards.
  class ReaderLease {
   public:
    explicit ReaderLease(SqliteStore& store);
    ~ReaderLease();
    explicit operator bool() const { return db_ != nullptr; }
    Database& operator*() const { return *db_; }

   private:
    SqliteStore& store_;
    std::unique_ptr<Database> db_;
  };

  std::unique_ptr<Database> acquireReader();
  void releaseReader(std::unique_ptr<Database> reader);

  std::string path_;
  StoreSettings settings_;
  int lockFd_ = -1;
  RankIndex ranks_;

  std::mutex readersMutex_;
  std::vector<std::unique_ptr<Database>> readers_;

  Database writer_;
  std::mutex writesMutex_;
  std::condition_variable writesReady_;
  std::deque<WriteJob> writes_;
  bool closing_ = false;
  std::thread writerThread_;
};

}  // namespace vorlane::server
