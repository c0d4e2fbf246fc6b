#pragma once
// The server's records: players with their score and stage index, their login sessions and
// the feedback texts. One interface, two storages: SQLite in one file (the default, nothing
// to set up) and PostgreSQL (several server processes on one database). Every call is safe
// from any thread; a call that answers ok for a write has made the write durable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::server {

enum class Outcome { ok, notFound, conflict, failed };

struct Player {
  std::int64_t id = 0;
  std::string name;  // the Base64 form the game sends and shows
  std::string passwordHash;
  int head = -1;
  std::int64_t guanka = 0;
  std::int64_t score = 0;
};

// 0 ranks by stage index, 1 by score: the query types the ranking page sends.
enum class RankingType { stage = 0, score = 1 };

struct RankedRow {
  std::int64_t rank = 0;
  Player player;
};

// How long a login token lives: from its login (absolute) and from its last use (idle).
struct SessionPolicy {
  std::int64_t maxAgeSeconds = 90LL * 24 * 3600;
  std::int64_t idleSeconds = 30LL * 24 * 3600;
  // A session's last use is written at most this often, so reads stay reads.
  std::int64_t touchSeconds() const { return idleSeconds / 4 < 3600 ? idleSeconds / 4 : 3600; }
};

struct StoreSettings {
  SessionPolicy sessions;
  int connections = 16;  // PostgreSQL pool size; SQLite readers
};

class GameStore {
 public:
  static constexpr int kSessionsPerPlayer = 20;

  virtual ~GameStore() = default;

  virtual Outcome findByName(const std::string& name, Player& out) = 0;
  // The player of a live session; notFound for an unknown or lapsed one. Keeps the
  // session's last use.
  virtual Outcome findByToken(const std::string& tokenDigest, Player& out) = 0;
  // Sets `player.id`; conflict when the name is taken.
  virtual Outcome createPlayer(Player& player) = 0;
  virtual Outcome addSession(std::int64_t playerId, const std::string& tokenDigest) = 0;
  virtual Outcome setHead(std::int64_t playerId, int head) = 0;
  virtual Outcome setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score) = 0;
  // `limit` rows from `offset` in rank order (ties in order of registration), and whether
  // rows follow them.
  virtual Outcome rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                              bool& hasMore) = 0;
  // The player's place in the same order as the pages.
  virtual Outcome rankOf(RankingType type, const Player& player, std::int64_t& rank) = 0;
  virtual Outcome addFeedback(const std::string& device, const std::string& text) = 0;
  // True when reads never wait on anything but this process's memory and disk.
  virtual bool readsAreLocal() const = 0;
  // Whether the storage answers at all, for /health.
  virtual bool healthy() = 0;
  // Finishes what was accepted; the store answers failed afterwards.
  virtual void close() = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL, anything else is a SQLite file.
std::unique_ptr<GameStore> openGameStore(const std::string& location, const StoreSettings& settings,
                                         std::string& error);
bool isPostgresLocation(const std::string& location);

std::int64_t unixNow();

}  // namespace vorlane::server
