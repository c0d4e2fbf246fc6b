// vorlane-seed: fills a fresh server database (SQLite file or PostgreSQL URL) with players
// for the load tests, and reads back what the durability burst left.
//
//   vorlane-seed --db FILE|URL --players N [--tokens K]   N players, tokens for the first K
//   vorlane-seed --db FILE|URL --sum-burst M               sum of the scores of players 1..M

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Credentials.h"
#include "GameStore.h"
#include "LoadPlayers.h"
#include "engine/services/Base64.h"

using namespace vorlane::server;

namespace {

// One players row in memory, built by seedFor and written by either loader, so SQLite and
// PostgreSQL get the same names, heads and scores for a given id and player count.
struct Seed {
  std::int64_t id;
  std::string name;
  std::string hash;
  int head;
  std::int64_t guanka;
  std::int64_t score;
};

// Element i is the hash for login player i, the index seedFor looks up. Both loaders call this
// once before their row loop, so no row waits for a hash.
std::vector<std::string> loginHashes() {
  std::vector<std::string> hashes(loadplayers::kLoginPlayers);
  std::vector<std::thread> threads;
  // Thread t fills indexes t, t + 8, t + 16 and so on: thread 3 takes 3, 11, 19. No two threads
  // write the same element and the vector already has its full size, so no lock is needed. t is
  // captured by value because the loop goes on changing it.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = t; i < loadplayers::kLoginPlayers; i += 8) hashes[i] = *hashPassword(loadplayers::kLoginPassword);
    });
  for (auto& thread : threads) thread.join();
  return hashes;
}

// Advances the shared generator for ids above the burst range, so the values are repeatable only
// when ids are visited in ascending order from a freshly seeded generator, as both loaders do.
Seed seedFor(std::int64_t id, std::int64_t players, const std::vector<std::string>& hashes, std::mt19937_64& random) {
  Seed seed{id, "", "!", static_cast<int>(id % 12), 0, 0};
  // The login players are the last kLoginPlayers ids. Id players - kLoginPlayers + 1 gives index 0
  // and id players gives kLoginPlayers - 1; lower ids come out negative and keep the "!" in place
  // of a hash.
  const std::int64_t loginIndex = id - (players - loadplayers::kLoginPlayers) - 1;
  if (loginIndex >= 0) {
    seed.name = vorlane::engine::base64Encode(loadplayers::loginName(static_cast<int>(loginIndex)));
    seed.hash = hashes[static_cast<std::size_t>(loginIndex)];
  } else {
    seed.name = vorlane::engine::base64Encode("seed-" + std::to_string(id));
  }
  // Burst players start with a score of 0, so a later --sum-burst over them shows just what was
  // added after seeding. For the others guanka is 0 to 14999 and the score a multiple of 100: a
  // draw of 1234567 leaves 34567 and becomes 3456700.
  if (id > loadplayers::kBurstPlayers) {
    seed.guanka = static_cast<std::int64_t>(random() % 15000);
    seed.score = static_cast<std::int64_t>(random() % 100000) * 100;
  }
  return seed;
}

bool seedSqlite(const std::string& path, std::int64_t players, std::int64_t tokens) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  // One transaction spans both tables, which spares a disk sync per row and leaves no half-filled
  // database behind when a row fails.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* player = nullptr;
  sqlite3_stmt* session = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO players (id, name, password_hash, head, guanka, score, created) VALUES (?,?,?,?,?,?,0)",
                     -1, &player, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO sessions (digest, player_id, created, last_used) VALUES (?,?,?,?)", -1, &session,
                     nullptr);
  const auto hashes = loginHashes();
  std::mt19937_64 random(42);
  const std::int64_t now = unixNow();
  bool ok = true;
  for (std::int64_t id = 1; id <= players && ok; ++id) {
    const Seed seed = seedFor(id, players, hashes, random);
    sqlite3_bind_int64(player, 1, seed.id);
    // SQLITE_TRANSIENT makes SQLite copy the text, because seed is gone by the next pass while the
    // statement still holds its bindings.
    sqlite3_bind_text(player, 2, seed.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(player, 3, seed.hash.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(player, 4, seed.head);
    sqlite3_bind_int64(player, 5, seed.guanka);
    sqlite3_bind_int64(player, 6, seed.score);
    ok = sqlite3_step(player) == SQLITE_DONE;
    // A stepped statement must be reset before it takes new bindings.
    sqlite3_reset(player);
    if (ok && id <= tokens) {
      const std::string digest = tokenDigest(loadplayers::tokenFor(id));
      // The digest is raw bytes that may include zeros, so it goes in as a blob with an explicit
      // length.
      sqlite3_bind_blob(session, 1, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(session, 2, id);
      sqlite3_bind_int64(session, 3, now);
      sqlite3_bind_int64(session, 4, now);
      ok = sqlite3_step(session) == SQLITE_DONE;
      sqlite3_reset(session);
    }
  }
  // Statements must be finalized before sqlite3_close, which refuses to close a connection that
  // still has some.
  sqlite3_finalize(player);
  sqlite3_finalize(session);
  // After a failure COMMIT is skipped, and closing the connection rolls the open transaction back.
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "vorlane-seed: %s\n", sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok;
}

// Gives PostgreSQL's bytea text form: a \x prefix, then two digits per byte, so the byte 175
// becomes "af". Reading through unsigned char keeps bytes above 127 from turning into negative
// indexes.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text = "\\x";
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Runs one statement with text parameters and reports failure on stderr. A result with rows also
// counts as success, which lets the setval SELECT pass; starting a COPY needs PGRES_COPY_IN as the
// wanted status.
bool pgExec(PGconn* db, const std::string& sql, const std::vector<std::string>& params = {},
            ExecStatusType wanted = PGRES_COMMAND_OK) {
  // These pointers borrow from params, which outlives the call.
  std::vector<const char*> values;
  for (const auto& p : params) values.push_back(p.c_str());
  PGresult* result =
      PQexecParams(db, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  const bool ok = PQresultStatus(result) == wanted || PQresultStatus(result) == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "vorlane-seed: %s: %s", sql.c_str(), PQresultErrorMessage(result));
  PQclear(result);
  return ok;
}

bool seedPostgres(const std::string& url, std::int64_t players, std::int64_t tokens) {
  PGconn* db = PQconnectdb(url.c_str());
  if (PQstatus(db) != CONNECTION_OK) {
    std::fprintf(stderr, "vorlane-seed: %s", PQerrorMessage(db));
    return false;
  }
  const auto hashes = loginHashes();
  std::mt19937_64 random(42);
  const std::int64_t now = unixNow();
  bool ok = pgExec(db, "BEGIN");
  // A million rows through the rank trigger take minutes; the server counts them in one
  // pass instead when it next opens the database and finds no counts.
  ok = ok && pgExec(db, "ALTER TABLE players DISABLE TRIGGER players_rank_counts");
  // Rows go in as COPY text: tab-separated, no character here needs escaping.
  ok = ok && pgExec(db, "COPY players (id, name, password_hash, head, guanka, score, created) FROM STDIN", {},
                    PGRES_COPY_IN);
  for (std::int64_t id = 1; id <= players && ok; ++id) {
    const Seed seed = seedFor(id, players, hashes, random);
    const std::string line = std::to_string(seed.id) + "\t" + seed.name + "\t" + seed.hash + "\t" +
                             std::to_string(seed.head) + "\t" + std::to_string(seed.guanka) + "\t" +
                             std::to_string(seed.score) + "\t0\n";
    ok = PQputCopyData(db, line.data(), static_cast<int>(line.size())) == 1;
  }
  // PQputCopyEnd stands first so that it runs even when a row failed and ok is already false; the
  // failure still carries through.
  ok = PQputCopyEnd(db, nullptr) == 1 && ok;
  // Errors in the rows surface here, not in PQputCopyData, which merely queues them. Results must
  // then be read until null before the connection accepts another command.
  PGresult* copied = PQgetResult(db);
  ok = ok && PQresultStatus(copied) == PGRES_COMMAND_OK;
  if (!ok) std::fprintf(stderr, "vorlane-seed: %s", PQresultErrorMessage(copied));
  PQclear(copied);
  while (PGresult* rest = PQgetResult(db)) PQclear(rest);
  ok = ok && pgExec(db, "COPY sessions (digest, player_id, created, last_used) FROM STDIN", {}, PGRES_COPY_IN);
  for (std::int64_t id = 1; id <= tokens && id <= players && ok; ++id) {
    // COPY text treats a backslash as an escape, so the one that hex puts in front is doubled:
    // \\x0a on the wire is read as \x0a and stored as one byte.
    const std::string line = "\\" + hex(tokenDigest(loadplayers::tokenFor(id))) + "\t" + std::to_string(id) + "\t" +
                             std::to_string(now) + "\t" + std::to_string(now) + "\n";
    ok = PQputCopyData(db, line.data(), static_cast<int>(line.size())) == 1;
  }
  ok = PQputCopyEnd(db, nullptr) == 1 && ok;
  copied = PQgetResult(db);
  ok = ok && PQresultStatus(copied) == PGRES_COMMAND_OK;
  if (!ok) std::fprintf(stderr, "vorlane-seed: %s", PQresultErrorMessage(copied));
  PQclear(copied);
  while (PGresult* rest = PQgetResult(db)) PQclear(rest);
  // Rows copied with explicit ids do not move the sequence. After 5000 players it is set to 5000,
  // so the next generated id is 5001 and not one already taken.
  ok = ok && pgExec(db, "SELECT setval('players_id_seq', (SELECT MAX(id) FROM players))");
  ok = ok && pgExec(db, "DELETE FROM rank_counts") && pgExec(db, "ALTER TABLE players ENABLE TRIGGER players_rank_counts");
  // Any earlier failure skips COMMIT, and dropping the connection undoes the rows together with
  // the disabled trigger. ANALYZE then refreshes the planner's statistics for the newly filled
  // tables.
  ok = ok && pgExec(db, "COMMIT") && pgExec(db, "ANALYZE");
  PQfinish(db);
  return ok;
}

// Returns -1 when the database cannot be opened or queried, which main turns into exit status 1.
// COALESCE makes an empty range 0, so it is not mistaken for a failure.
long long sumBurst(const std::string& location, std::int64_t clients) {
  const std::string sql = "SELECT COALESCE(SUM(score), 0) FROM players WHERE id <= " + std::to_string(clients);
  long long sum = -1;
  if (isPostgresLocation(location)) {
    PGconn* db = PQconnectdb(location.c_str());
    PGresult* result = PQexec(db, sql.c_str());
    if (PQresultStatus(result) == PGRES_TUPLES_OK) sum = std::atoll(PQgetvalue(result, 0, 0));
    PQclear(result);
    PQfinish(db);
    return sum;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  // Opening read-only keeps a mistyped path from creating an empty database.
  if (sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    sum = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  std::string location;
  std::int64_t players = 0, tokens = 10000, burst = 0;
  // Options are read as name and value pairs; unknown names and a last name without a value are
  // ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--db") location = argv[i + 1];
    else if (name == "--players") players = std::atoll(argv[i + 1]);
    else if (name == "--tokens") tokens = std::atoll(argv[i + 1]);
    else if (name == "--sum-burst") burst = std::atoll(argv[i + 1]);
  }
  // Seeding needs more players than the burst and login groups together, so the two id ranges
  // cannot overlap.
  if (location.empty() || (players <= loadplayers::kBurstPlayers + loadplayers::kLoginPlayers && burst <= 0)) {
    std::fputs("usage: vorlane-seed --db FILE|URL --players N (more than 1088) [--tokens K]\n"
               "       vorlane-seed --db FILE|URL --sum-burst M\n", stderr);
    return 2;
  }
  if (burst > 0) {
    const long long sum = sumBurst(location, burst);
    std::printf("%lld\n", sum);
    return sum < 0 ? 1 : 0;
  }
  if (!initCredentials()) return 1;
  std::string error;
  {
    // The server's own schema, made by the server's own code.
    auto store = openGameStore(location, StoreSettings{}, error);
    if (!store) {
      std::fprintf(stderr, "vorlane-seed: %s\n", error.c_str());
      return 1;
    }
    // Closed before the loader opens its own connection to the same database.
    store->close();
  }
  const bool ok = isPostgresLocation(location) ? seedPostgres(location, players, tokens)
                                               : seedSqlite(location, players, tokens);
  if (!ok) return 1;
  // Opening once more builds what the server keeps beside the rows (PostgreSQL's counts).
  if (!openGameStore(location, StoreSettings{}, error)) {
    std::fprintf(stderr, "vorlane-seed: %s\n", error.c_str());
    return 1;
  }
  // Sessions stop at the last player: with 2000 players and the default 10000 tokens this prints
  // 2000.
  std::printf("seeded %lld players, %lld with tokens\n", static_cast<long long>(players),
              static_cast<long long>(std::min(tokens, players)));
  return 0;
}
