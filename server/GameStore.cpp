#include "GameStore.h"

#include <ctime>

namespace vorlane::server {
namespace {

constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  head INTEGER NOT NULL,
  guanka INTEGER NOT NULL,
  score INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_by_score ON players (score DESC, id);
CREATE INDEX IF NOT EXISTS players_by_guanka ON players (guanka DESC, id);
CREATE TABLE IF NOT EXISTS sessions (
  digest BLOB PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id, created);
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY,
  device TEXT NOT NULL,
  body TEXT NOT NULL,
  created INTEGER NOT NULL
);
)";

constexpr const char* kPlayerColumns = "SELECT id, name, password_hash, head, guanka, score FROM players ";

// Ties keep the order of registration, so a rank is the same on a page and as the own entry.
constexpr const char* kPageByScore =
    "SELECT id, name, password_hash, head, guanka, score FROM players ORDER BY score DESC, id ASC LIMIT ? OFFSET ?";
constexpr const char* kPageByGuanka =
    "SELECT id, name, password_hash, head, guanka, score FROM players ORDER BY guanka DESC, id ASC LIMIT ? OFFSET ?";
constexpr const char* kRankByScore =
    "SELECT COUNT(*) FROM players WHERE score > ?1 OR (score = ?1 AND id < ?2)";
constexpr const char* kRankByGuanka =
    "SELECT COUNT(*) FROM players WHERE guanka > ?1 OR (guanka = ?1 AND id < ?2)";

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

Outcome done(int rc) { return rc == SQLITE_DONE ? Outcome::ok : Outcome::failed; }

}  // namespace

bool GameStore::open(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!db_.open(path) || !db_.exec(kSchema)) {
    error = db_.error();
    return false;
  }
  return true;
}

Outcome GameStore::readPlayer(Statement& statement, Player& out) {
  const int rc = statement.step();
  if (rc == SQLITE_DONE) return Outcome::notFound;
  if (rc != SQLITE_ROW) return Outcome::failed;
  out.id = statement.columnInt(0);
  out.name = statement.columnText(1);
  out.passwordHash = statement.columnText(2);
  out.head = static_cast<int>(statement.columnInt(3));
  out.guanka = statement.columnInt(4);
  out.score = statement.columnInt(5);
  return Outcome::ok;
}

Outcome GameStore::findByName(const std::string& name, Player& out) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), (std::string(kPlayerColumns) + "WHERE name = ?").c_str());
  statement.bind(1, name);
  return readPlayer(statement, out);
}

Outcome GameStore::findByToken(const std::string& tokenDigest, Player& out) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(),
                      (std::string(kPlayerColumns) + "WHERE id = (SELECT player_id FROM sessions WHERE digest = ?)")
                          .c_str());
  statement.bindBlob(1, tokenDigest);
  return readPlayer(statement, out);
}

Outcome GameStore::createPlayer(Player& player) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(),
                      "INSERT INTO players (name, password_hash, head, guanka, score, created) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
  statement.bind(1, player.name)
      .bind(2, player.passwordHash)
      .bind(3, player.head)
      .bind(4, player.guanka)
      .bind(5, player.score)
      .bind(6, now());
  const int rc = statement.step();
  if (rc == SQLITE_CONSTRAINT) return Outcome::conflict;
  if (rc != SQLITE_DONE) return Outcome::failed;
  player.id = db_.lastInsertId();
  return Outcome::ok;
}

Outcome GameStore::addSession(std::int64_t playerId, const std::string& tokenDigest) {
  std::lock_guard lock(mutex_);
  Statement insert(db_.handle(), "INSERT INTO sessions (digest, player_id, created) VALUES (?, ?, ?)");
  insert.bindBlob(1, tokenDigest).bind(2, playerId).bind(3, now());
  if (insert.step() != SQLITE_DONE) return Outcome::failed;
  // Every login makes a session; the oldest ones beyond a few devices' worth lapse.
  Statement prune(db_.handle(),
                  "DELETE FROM sessions WHERE player_id = ?1 AND rowid NOT IN "
                  "(SELECT rowid FROM sessions WHERE player_id = ?1 ORDER BY created DESC, rowid DESC LIMIT ?2)");
  prune.bind(1, playerId).bind(2, kSessionsPerPlayer);
  return done(prune.step());
}

Outcome GameStore::setHead(std::int64_t playerId, int head) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), "UPDATE players SET head = ? WHERE id = ?");
  statement.bind(1, head).bind(2, playerId);
  return done(statement.step());
}

Outcome GameStore::setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), "UPDATE players SET guanka = ?, score = ? WHERE id = ?");
  statement.bind(1, guanka).bind(2, score).bind(3, playerId);
  return done(statement.step());
}

Outcome GameStore::rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                               bool& hasMore) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), type == RankingType::score ? kPageByScore : kPageByGuanka);
  // One row beyond the page tells whether another page follows.
  statement.bind(1, static_cast<std::int64_t>(limit) + 1).bind(2, offset);
  rows.clear();
  hasMore = false;
  for (;;) {
    RankedRow row;
    const Outcome outcome = readPlayer(statement, row.player);
    if (outcome == Outcome::notFound) return Outcome::ok;
    if (outcome != Outcome::ok) return outcome;
    if (static_cast<int>(rows.size()) == limit) {
      hasMore = true;
      return Outcome::ok;
    }
    row.rank = offset + static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(std::move(row));
  }
}

Outcome GameStore::rankOf(RankingType type, const Player& player, std::int64_t& rank) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), type == RankingType::score ? kRankByScore : kRankByGuanka);
  statement.bind(1, type == RankingType::score ? player.score : player.guanka).bind(2, player.id);
  if (statement.step() != SQLITE_ROW) return Outcome::failed;
  rank = statement.columnInt(0) + 1;
  return Outcome::ok;
}

Outcome GameStore::addFeedback(const std::string& device, const std::string& text) {
  std::lock_guard lock(mutex_);
  Statement statement(db_.handle(), "INSERT INTO feedback (device, body, created) VALUES (?, ?, ?)");
  statement.bind(1, device).bind(2, text).bind(3, now());
  return done(statement.step());
}

}  // namespace vorlane::server
