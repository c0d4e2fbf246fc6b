#pragma once
// The server's records: players with their score and stage index, their login sessions
// and the feedback texts. One connection, used by one request at a time.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Database.h"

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

class GameStore {
 public:
  static constexpr int kSessionsPerPlayer = 20;

  [[nodiscard]] bool open(const std::string& path, std::string& error);

  Outcome findByName(const std::string& name, Player& out);
  Outcome findByToken(const std::string& tokenDigest, Player& out);
  // Sets `player.id`; conflict when the name is taken.
  Outcome createPlayer(Player& player);
  Outcome addSession(std::int64_t playerId, const std::string& tokenDigest);
  Outcome setHead(std::int64_t playerId, int head);
  Outcome setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score);
  // `limit` rows from `offset` in rank order, and whether rows follow them.
  Outcome rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                      bool& hasMore);
  // The player's place in the same order as the pages.
  Outcome rankOf(RankingType type, const Player& player, std::int64_t& rank);
  Outcome addFeedback(const std::string& device, const std::string& text);

 private:
  Outcome readPlayer(Statement& statement, Player& out);

  std::mutex mutex_;
  Database db_;
};

}  // namespace vorlane::server
