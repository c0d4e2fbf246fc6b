/*
 * Keeps players, login sessions, feedback and rankings in PostgreSQL through libpq. `start` builds
 * the schema on a first connection and puts it in the pool; after that an operation passes a
 * constant statement and text parameters to `run`, which borrows a connection, executes, gives it
 * back and returns an owned `Result` that the operation turns into an `Outcome`. `mutex_` guards
 * the idle list, the count of open connections and the closed flag, and `available_` wakes whoever
 * waits for a connection to come back. Ranks and deep pages are worked out from `rank_counts`,
 * which a trigger on `players` keeps in step with the rows.
 */
#include "PostgresStore.h"

#include <cstdlib>
#include <cstring>

namespace vorlane::server {

// Owns one PGresult and clears it on destruction. It is handed around by unique_ptr or plain
// pointer, because a copy would clear the same PGresult twice. A null result is allowed: libpq
// reports it as a fatal error, so `ok` is false, and PQclear ignores it.
struct PostgresStore::Result {
  explicit Result(PGresult* result) : result(result) {}
  ~Result() { PQclear(result); }
  // Success has two forms: a command without rows, and a query with rows, even zero of them. A
  // lookup that finds nothing is therefore still ok, and callers must check `rows` as well.
  bool ok() const {
    const auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  // 23505 is the SQLSTATE for a broken unique constraint. The field is null when the result
  // carries no error, hence the check before the comparison.
  bool uniqueViolation() const {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state && std::strcmp(state, "23505") == 0;
  }
  int rows() const { return PQntuples(result); }
  // The length comes from libpq rather than from a terminator. An SQL NULL reads as an empty
  // string, so a caller that must tell them apart uses PQgetisnull, as `rankingPage` does.
  std::string text(int row, int column) const {
    return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
  }
  // Results arrive in text format, so numbers are parsed from decimal digits. An SQL NULL gives 0.
  std::int64_t number(int row, int column) const { return std::strtoll(PQgetvalue(result, row, column), nullptr, 10); }
  PGresult* result;
};

namespace {

// Two server processes may start on a new database at once; the lock lets one build the
// schema while the other waits.
constexpr const char* kSchema = R"(
SET client_min_messages = warning;
SELECT pg_advisory_lock(7274910);
CREATE TABLE IF NOT EXISTS players (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  head INTEGER NOT NULL,
  guanka BIGINT NOT NULL,
  score BIGINT NOT NULL,
  created BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS players_by_score ON players (score DESC, id);
CREATE INDEX IF NOT EXISTS players_by_guanka ON players (guanka DESC, id);
CREATE TABLE IF NOT EXISTS sessions (
  digest BYTEA PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,
  created BIGINT NOT NULL,
  last_used BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id, created);
CREATE TABLE IF NOT EXISTS feedback (
  id BIGSERIAL PRIMARY KEY,
  device TEXT NOT NULL,
  body TEXT NOT NULL,
  created BIGINT NOT NULL
);
-- How many players hold each value, at three levels of detail, plus how many hold each value
-- within each block of 1024 ids (the order of registration among equals). Stage indexes use
-- kinds 10 to 13, scores 20 to 23:
--   base + 0: value
--   base + 1: ((value >> 10) << 4) | (id & 15)
--   base + 2: ((value >> 20) << 4) | (id & 15)
--   base + 3: (value << 21) | (id >> 10)
-- The coarse levels are split 16 ways by id, so uploads that cross the same coarse block do
-- not all queue for one row. A rank adds up at most a few thousand of these rows, however
-- many players there are.
CREATE TABLE IF NOT EXISTS rank_counts (
  kind SMALLINT NOT NULL,
  value BIGINT NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY (kind, value)
);
CREATE OR REPLACE FUNCTION vorlane_count(k INTEGER, v BIGINT, d BIGINT) RETURNS void LANGUAGE sql AS $$
  INSERT INTO rank_counts (kind, value, players) VALUES (k, v, d)
  ON CONFLICT (kind, value) DO UPDATE SET players = rank_counts.players + EXCLUDED.players
$$;
-- Moves one player from one count row to another. Rows are always changed in (kind, value)
-- order, so two changes never wait on each other in a circle.
CREATE OR REPLACE FUNCTION vorlane_move(k INTEGER, before BIGINT, after BIGINT) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF before < after THEN
    PERFORM vorlane_count(k, before, -1);
    PERFORM vorlane_count(k, after, 1);
  ELSIF before > after THEN
    PERFORM vorlane_count(k, after, 1);
    PERFORM vorlane_count(k, before, -1);
  END IF;
END $$;
CREATE OR REPLACE FUNCTION vorlane_recount(base INTEGER, id BIGINT, before BIGINT, after BIGINT, d BIGINT)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF d <> 0 THEN
    PERFORM vorlane_count(base, after, d);
    PERFORM vorlane_count(base + 1, ((after >> 10) << 4) | (id & 15), d);
    PERFORM vorlane_count(base + 2, ((after >> 20) << 4) | (id & 15), d);
    PERFORM vorlane_count(base + 3, (after << 21) | (id >> 10), d);
  ELSIF before <> after THEN
    PERFORM vorlane_move(base, before, after);
    PERFORM vorlane_move(base + 1, ((before >> 10) << 4) | (id & 15), ((after >> 10) << 4) | (id & 15));
    PERFORM vorlane_move(base + 2, ((before >> 20) << 4) | (id & 15), ((after >> 20) << 4) | (id & 15));
    PERFORM vorlane_move(base + 3, (before << 21) | (id >> 10), (after << 21) | (id >> 10));
  END IF;
END $$;
CREATE OR REPLACE FUNCTION vorlane_rank_counts() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM vorlane_recount(10, NEW.id, NEW.guanka, NEW.guanka, 1);
    PERFORM vorlane_recount(20, NEW.id, NEW.score, NEW.score, 1);
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM vorlane_recount(10, OLD.id, OLD.guanka, OLD.guanka, -1);
    PERFORM vorlane_recount(20, OLD.id, OLD.score, OLD.score, -1);
  ELSE
    PERFORM vorlane_recount(10, NEW.id, OLD.guanka, NEW.guanka, 0);
    PERFORM vorlane_recount(20, NEW.id, OLD.score, NEW.score, 0);
  END IF;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER players_rank_counts AFTER INSERT OR DELETE OR UPDATE OF guanka, score ON players
  FOR EACH ROW EXECUTE FUNCTION vorlane_rank_counts();
-- Where the page at `wanted` players from the top starts: the value there, the first id of
-- its block of ids, and how many of that value from that block on to pass over (less than
-- 1024). Walks down the levels of counts, so a deep page costs no more than the first.
-- Nothing when fewer players than that exist.
CREATE OR REPLACE FUNCTION vorlane_seek(base INTEGER, wanted BIGINT, OUT at_value BIGINT, OUT from_id BIGINT,
                                        OUT skip BIGINT)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  remaining BIGINT := wanted;
  coarse BIGINT;
  fine BIGINT;
  exact BIGINT;
  block BIGINT;
  n BIGINT;
  found_it BOOLEAN := false;
BEGIN
  FOR coarse, n IN SELECT value >> 4, SUM(players) FROM rank_counts WHERE kind = base + 2
                   GROUP BY 1 HAVING SUM(players) > 0 ORDER BY 1 DESC LOOP
    IF n > remaining THEN found_it := true; EXIT; END IF;
    remaining := remaining - n;
  END LOOP;
  IF NOT found_it THEN RETURN; END IF;
  found_it := false;
  FOR fine, n IN SELECT value >> 4, SUM(players) FROM rank_counts WHERE kind = base + 1
                 AND value >= (coarse << 14) AND value < ((coarse + 1) << 14)
                 GROUP BY 1 HAVING SUM(players) > 0 ORDER BY 1 DESC LOOP
    IF n > remaining THEN found_it := true; EXIT; END IF;
    remaining := remaining - n;
  END LOOP;
  IF NOT found_it THEN RETURN; END IF;
  found_it := false;
  FOR exact, n IN SELECT value, players FROM rank_counts WHERE kind = base
                  AND value >= (fine << 10) AND value < ((fine + 1) << 10) AND players > 0 ORDER BY value DESC LOOP
    IF n > remaining THEN found_it := true; EXIT; END IF;
    remaining := remaining - n;
  END LOOP;
  IF NOT found_it THEN RETURN; END IF;
  found_it := false;
  FOR block, n IN SELECT value & 2097151, players FROM rank_counts WHERE kind = base + 3
                  AND value >= (exact << 21) AND value < ((exact + 1) << 21) AND players > 0 ORDER BY value LOOP
    IF n > remaining THEN found_it := true; EXIT; END IF;
    remaining := remaining - n;
  END LOOP;
  IF NOT found_it THEN RETURN; END IF;
  at_value := exact;
  from_id := block << 10;
  skip := remaining;
END $$;
-- Players that came in without the trigger (a copy, an older schema): count them once.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM players) AND NOT EXISTS (SELECT 1 FROM rank_counts WHERE kind >= 10) THEN
    INSERT INTO rank_counts (kind, value, players)
      SELECT 10, guanka, COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 11, ((guanka >> 10) << 4) | (id & 15), COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 12, ((guanka >> 20) << 4) | (id & 15), COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 13, (guanka << 21) | (id >> 10), COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 20, score, COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 21, ((score >> 10) << 4) | (id & 15), COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 22, ((score >> 20) << 4) | (id & 15), COUNT(*) FROM players GROUP BY 2
      UNION ALL SELECT 23, (score << 21) | (id >> 10), COUNT(*) FROM players GROUP BY 2;
  END IF;
END $$;
SELECT pg_advisory_unlock(7274910);
)";

// The first six columns here, and in each query that fills a Player, must stay in this order,
// because `readPlayer` reads them by position. Names are unique, so at most one row comes back.
constexpr const char* kPlayerByName =
    "SELECT id, name, password_hash, head, guanka, score FROM players WHERE name = $1";
// Columns 6 and 7, after the six for `readPlayer`, are the session's times, which `findByToken`
// needs to judge its age. The digest is the primary key, so at most one row matches.
constexpr const char* kPlayerByToken =
    "SELECT p.id, p.name, p.password_hash, p.head, p.guanka, p.score, s.created, s.last_used "
    "FROM sessions s JOIN players p ON p.id = s.player_id WHERE s.digest = $1::bytea";
constexpr const char* kTouchSession = "UPDATE sessions SET last_used = $1 WHERE digest = $2::bytea";
// The database assigns the id, and RETURNING brings it back in the same round trip.
constexpr const char* kInsertPlayer =
    "INSERT INTO players (name, password_hash, head, guanka, score, created) VALUES ($1, $2, $3, $4, $5, $6) "
    "RETURNING id";
// The new session and the pruning of the oldest ones beyond a few devices' worth, in one
// statement (so in one transaction); the pruning does not see the new row, hence one fewer.
constexpr const char* kInsertSession =
    "WITH added AS (INSERT INTO sessions (digest, player_id, created, last_used) VALUES ($1::bytea, $2, $3, $3)) "
    "DELETE FROM sessions WHERE player_id = $2 AND digest NOT IN "
    "(SELECT digest FROM sessions WHERE player_id = $2 ORDER BY created DESC, digest DESC LIMIT $4)";
// The trigger fires on updates of guanka and score only, so a new head leaves the rank counts
// alone.
constexpr const char* kSetHead = "UPDATE players SET head = $1 WHERE id = $2";
// The trigger moves the player between count rows inside this statement's transaction, so the
// counts and the row change together or not at all.
constexpr const char* kSetStatus = "UPDATE players SET guanka = $1, score = $2 WHERE id = $3";
// Ties go to the lower id, the same order as the players_by_score index and the rank query. OFFSET
// still walks over every skipped row, which is why only pages before `kSeekFrom` use it.
constexpr const char* kPageByScore =
    "SELECT id, name, password_hash, head, guanka, score FROM players ORDER BY score DESC, id ASC "
    "LIMIT $1 OFFSET $2";
constexpr const char* kPageByGuanka =
    "SELECT id, name, password_hash, head, guanka, score FROM players ORDER BY guanka DESC, id ASC "
    "LIMIT $1 OFFSET $2";
// The players ahead of one with value $1 and id $2: those with a higher value, from the
// three levels of counts (the coarse blocks above its block, then the finer ones above it
// within its block), and those with the same value and an earlier id, from the id blocks
// below its own and, within its own block of 1024 ids, from the index.
#define VORLANE_RANK_QUERY(base, column)                                                                      \
  "SELECT 1"                                                                                                  \
  " + COALESCE((SELECT SUM(players) FROM rank_counts WHERE kind = " #base " + 2"                                  \
  "     AND value >= ((($1::bigint >> 20) + 1) << 4)), 0)"                                                    \
  " + COALESCE((SELECT SUM(players) FROM rank_counts WHERE kind = " #base " + 1"                                  \
  "     AND value >= ((($1::bigint >> 10) + 1) << 4) AND value < ((($1::bigint >> 20) + 1) << 14)), 0)"       \
  " + COALESCE((SELECT SUM(players) FROM rank_counts WHERE kind = " #base " AND value > $1::bigint"                  \
  "     AND value < ((($1::bigint >> 10) + 1) << 10)), 0)"                                                    \
  " + COALESCE((SELECT SUM(players) FROM rank_counts WHERE kind = " #base " + 3 AND value >= ($1::bigint << 21)"     \
  "     AND value < (($1::bigint << 21) | ($2::bigint >> 10))), 0)"                                           \
  " + (SELECT COUNT(*) FROM players WHERE " column " = $1::bigint"                                             \
  "     AND id >= (($2::bigint >> 10) << 10) AND id < $2::bigint)"
// Example for score 3000000 and id 5000. The coarse level counts scores from 3145728 up, the
// middle level 3000320 to 3145727, and the exact level 3000001 to 3000319, so the ranges meet
// without overlap. Among equal scores, the id blocks 0 to 3 cover ids up to 4095 and the index
// counts 4096 to 4999. The leading 1 makes the best player rank 1.
constexpr const char* kRankByScore = VORLANE_RANK_QUERY(20, "score");
// The base picks the kinds, 10 to 13 here, and must match what the trigger writes for this column.
// The id block takes the low 21 bits of a base + 3 value, so the layout holds for ids below 2^31
// and values below 2^42.
constexpr const char* kRankByGuanka = VORLANE_RANK_QUERY(10, "guanka");
#undef VORLANE_RANK_QUERY
// Pages this deep start from where the counts place them instead of skipping rows one by one.
constexpr std::int64_t kSeekFrom = 1000;
// Gives exactly one row, with NULLs when the offset is past the last player. Suppose 500 players
// remain to be passed when the walk reaches value 70, whose id blocks 0 and 1 hold 300 and 400.
// Block 0 is passed, leaving 200, and block 1 holds more than that, so the answer is value 70,
// from id 1024, skip 200.
constexpr const char* kSeekScore = "SELECT at_value, from_id, skip FROM vorlane_seek(20, $1::bigint)";
constexpr const char* kSeekGuanka = "SELECT at_value, from_id, skip FROM vorlane_seek(10, $1::bigint)";
// From (value, id) on in rank order: the rest of that value from the id, then every lower value.
#define VORLANE_PAGE_FROM(column)                                                                     \
  "SELECT * FROM ("                                                                                   \
  "(SELECT id, name, password_hash, head, guanka, score FROM players WHERE " column " = $1::bigint"   \
  "  AND id >= $2::bigint ORDER BY id LIMIT $3::bigint + $4::bigint)"                                 \
  " UNION ALL "                                                                                       \
  "(SELECT id, name, password_hash, head, guanka, score FROM players WHERE " column " < $1::bigint"   \
  "  ORDER BY " column " DESC, id LIMIT $3::bigint + $4::bigint)"                                     \
  ") AS page ORDER BY " column " DESC, id LIMIT $3::bigint OFFSET $4::bigint"
// $1 to $3 are the value, the first id and the number of rows wanted; $4 is how many to skip.
// Either branch may have to supply the whole page, so each fetches wanted plus skip rows: for 21
// wanted and 200 skipped, up to 221. The skip is applied once, after the branches are joined.
constexpr const char* kPageFromScore = VORLANE_PAGE_FROM("score");
// The outer ORDER BY is needed although both branches are sorted, since UNION ALL promises no
// order.
constexpr const char* kPageFromGuanka = VORLANE_PAGE_FROM("guanka");
#undef VORLANE_PAGE_FROM
constexpr const char* kInsertFeedback = "INSERT INTO feedback (device, body, created) VALUES ($1, $2, $3)";

// Writes raw bytes in PostgreSQL's hex form for bytea, so bytes 0A FF become \x0aff. Parameters
// travel as C strings, and a raw digest with a zero byte in it would be cut short there. The loop
// variable is unsigned so that bytes from 128 up don't give a negative index.
std::string byteaText(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text = "\\x";
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Expects the row to exist and its first six columns to be in the order of the player queries. The
// head column is a 32-bit INTEGER, so the cast loses nothing.
void readPlayer(const PostgresStore::Result* result, int row, Player& out) {
  out.id = result->number(row, 0);
  out.name = result->text(row, 1);
  out.passwordHash = result->text(row, 2);
  out.head = static_cast<int>(result->number(row, 3));
  out.guanka = result->number(row, 4);
  out.score = result->number(row, 5);
}

}  // namespace

// Only stores the settings; nothing connects until `start`.
PostgresStore::PostgresStore(std::string url, const StoreSettings& settings)
    : url_(std::move(url)), settings_(settings) {}

// May block, since `close` waits for borrowed connections. After an explicit `close` it returns at
// once, as there are no idle and no open connections left to compare.
PostgresStore::~PostgresStore() { close(); }

// Hands out a store only once its schema is in place. On failure it returns null with the reason
// in `error`, and the unfinished store is destroyed on the way out.
std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& url, const StoreSettings& settings,
                                                   std::string& error) {
  std::unique_ptr<PostgresStore> store(new PostgresStore(url, settings));
  if (!store->start(error)) return nullptr;
  return store;
}

// Runs the schema script at every start, so whatever is added to that script must be repeatable on
// a database that already has it.
bool PostgresStore::start(std::string& error) {
  PGconn* connection = PQconnectdb(url_.c_str());
  if (PQstatus(connection) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish frees it.
    error = PQerrorMessage(connection);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    // A failed connect still returns an object that has to be released.
    PQfinish(connection);
    return false;
  }
  // PQexec sends the whole script at once and returns the last statement's result, or the error of
  // the one that failed. Without explicit transaction commands the script runs as a single
  // transaction, so a failure leaves no half-built schema.
  PGresult* schema = PQexec(connection, kSchema);
  const bool built = PQresultStatus(schema) == PGRES_TUPLES_OK || PQresultStatus(schema) == PGRES_COMMAND_OK;
  if (!built) error = PQresultErrorMessage(schema);
  PQclear(schema);
  if (!built) {
    // The advisory lock belongs to the database session and outlives a rollback. Ending the
    // session here frees it, so another process waiting to build the schema can go on.
    PQfinish(connection);
    return false;
  }
  std::lock_guard lock(mutex_);
  // The connection that built the schema becomes the first of the pool, and `open_` counts it from
  // now on.
  idle_.push_back(connection);
  open_ = 1;
  return true;
}

// Sets `closed_` first, so `acquire` hands out nothing more, then waits until every open
// connection is idle again. Operations called later get a null result and report failure.
void PostgresStore::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  // Statements in flight finish on their connections; each is closed when it comes back.
  available_.wait(lock, [this] { return static_cast<int>(idle_.size()) == open_; });
  for (PGconn* connection : idle_) PQfinish(connection);
  idle_.clear();
  open_ = 0;
}

// Returns a connection that the caller must pass to `release`, or null once the store is closed.
// It reuses an idle connection first, then opens a new one up to the configured limit, and
// otherwise waits.
PGconn* PostgresStore::acquire() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (closed_) return nullptr;
    if (!idle_.empty()) {
      PGconn* connection = idle_.back();
      idle_.pop_back();
      // PQreset can take as long as a new connect, so it runs without the lock and other threads
      // can use the pool meanwhile.
      lock.unlock();
      // A connection the server dropped (a restart, a time-out) is made again before use.
      if (PQstatus(connection) != CONNECTION_OK) PQreset(connection);
      return connection;
    }
    if (open_ < settings_.connections) {
      // The place is taken before the lock is dropped for the slow connect. With a limit of 4 and
      // 3 open, one thread raises the count to 4 and the next one waits instead of opening a
      // fifth.
      ++open_;
      lock.unlock();
      // Not checked here: on a failed connect the statement fails, `release` still pools the
      // connection, and the next `acquire` resets it. The count in `open_` therefore stays right.
      return PQconnectdb(url_.c_str());
    }
    // Any wake-up goes round the loop again, because another thread may have taken the connection
    // first or the store may have closed.
    available_.wait(lock);
  }
}

// Takes back broken connections too. `close` compares the idle list with `open_`, so a borrowed
// connection that never came back would keep it waiting forever.
void PostgresStore::release(PGconn* connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  // Threads in `acquire` and the one in `close` wait on the same condition. Waking only one could
  // pick `close` while its condition is still false and leave a thread asleep beside an idle
  // connection.
  available_.notify_all();
}

// Runs one statement, committed on its own, and may block while every connection is busy.
// Parameters are sent as text with types left to the server; they end at their first zero byte and
// cannot be NULL. The returned pointer is never null, but the `Result` inside may hold a null
// PGresult.
std::unique_ptr<PostgresStore::Result> PostgresStore::run(const char* sql, std::initializer_list<std::string> params) {
  PGconn* connection = acquire();
  if (!connection) return std::make_unique<Result>(nullptr);
  std::vector<const char*> values;
  // These pointers refer to the caller's strings, which live until the call to `run` is over.
  for (const std::string& param : params) values.push_back(param.c_str());
  auto result = std::make_unique<Result>(
      PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
  // The result keeps its own copy of the rows, so the connection can serve another thread before
  // the caller has read them.
  release(connection);
  return result;
}

// `out` is filled only when the outcome is ok. A database failure and an unknown name stay
// distinct outcomes.
Outcome PostgresStore::findByName(const std::string& name, Player& out) {
  const auto result = run(kPlayerByName, {name});
  if (!result->ok()) return Outcome::failed;
  if (result->rows() == 0) return Outcome::notFound;
  readPlayer(result.get(), 0, out);
  return Outcome::ok;
}

// Finds the player behind a session and renews the session's last use. The renewal is written only
// when the recorded use is at least `touchSeconds()` old, so frequent requests do not each cost an
// update.
Outcome PostgresStore::findByToken(const std::string& tokenDigest, Player& out) {
  const std::string digest = byteaText(tokenDigest);
  const auto result = run(kPlayerByToken, {digest});
  if (!result->ok()) return Outcome::failed;
  if (result->rows() == 0) return Outcome::notFound;
  const std::int64_t now = unixNow();
  const std::int64_t created = result->number(0, 6);
  // A last use of 0, the column's default, means none was recorded, so idleness is counted from
  // the session's creation.
  const std::int64_t lastUse = result->number(0, 7) > 0 ? result->number(0, 7) : created;
  // Both limits are exclusive: with an idle limit of 600 seconds, a session last used 599 seconds
  // ago still holds and one at 600 has lapsed. A lapsed session looks the same to the caller as an
  // unknown one, and its row stays in the table.
  if (now - created >= settings_.sessions.maxAgeSeconds || now - lastUse >= settings_.sessions.idleSeconds)
    return Outcome::notFound;
  readPlayer(result.get(), 0, out);
  // A lost touch only makes the session lapse a little earlier; the answer does not wait on it failing.
  if (now - lastUse >= settings_.sessions.touchSeconds()) run(kTouchSession, {std::to_string(now), digest});
  return Outcome::ok;
}

// Leaves the uniqueness of names to the database instead of looking first, so of two simultaneous
// registrations of one name, one succeeds and the other gets a conflict. `player.id` is set only
// on success.
Outcome PostgresStore::createPlayer(Player& player) {
  const auto result = run(kInsertPlayer, {player.name, player.passwordHash, std::to_string(player.head),
                                          std::to_string(player.guanka), std::to_string(player.score),
                                          std::to_string(unixNow())});
  // Tested before `ok`, because a duplicate name also makes the statement fail and would otherwise
  // be reported as a plain failure.
  if (result->result && result->uniqueViolation()) return Outcome::conflict;
  if (!result->ok() || result->rows() != 1) return Outcome::failed;
  player.id = result->number(0, 0);
  return Outcome::ok;
}

// Adds a session and drops the player's oldest. If `kSessionsPerPlayer` were 5, the newest 4
// existing sessions would stay beside the new one. A digest already in the table breaks the
// primary key, so nothing is added or pruned and the outcome is failed.
Outcome PostgresStore::addSession(std::int64_t playerId, const std::string& tokenDigest) {
  const auto result = run(kInsertSession, {byteaText(tokenDigest), std::to_string(playerId),
                                           std::to_string(unixNow()), std::to_string(kSessionsPerPlayer - 1)});
  return result->ok() ? Outcome::ok : Outcome::failed;
}

// Ok means the statement ran: an id that matches no player changes no row and still gives ok.
Outcome PostgresStore::setHead(std::int64_t playerId, int head) {
  return run(kSetHead, {std::to_string(head), std::to_string(playerId)})->ok() ? Outcome::ok : Outcome::failed;
}

// Overwrites both values without comparing them with the stored ones, so the last write wins. As
// in `setHead`, an unknown id still gives ok.
Outcome PostgresStore::setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score) {
  const auto result = run(kSetStatus, {std::to_string(guanka), std::to_string(score), std::to_string(playerId)});
  return result->ok() ? Outcome::ok : Outcome::failed;
}

// Returns up to `limit` players starting `offset` places from the top. Both outputs are reset
// first, so a failure leaves an empty page and not the caller's old rows.
Outcome PostgresStore::rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                                   bool& hasMore) {
  rows.clear();
  hasMore = false;
  const bool byScore = type == RankingType::score;
  // Widened before adding one, so the largest int does not overflow.
  const std::string wanted = std::to_string(static_cast<std::int64_t>(limit) + 1);
  std::unique_ptr<Result> result;
  if (offset < kSeekFrom) {
    // One row beyond the page tells whether another page follows.
    result = run(byScore ? kPageByScore : kPageByGuanka, {wanted, std::to_string(offset)});
  } else {
    // The counts turn the offset into a starting value, id and remaining skip, and a second
    // statement reads the page from there.
    const auto start = run(byScore ? kSeekScore : kSeekGuanka, {std::to_string(offset)});
    if (!start->ok() || start->rows() != 1) return Outcome::failed;
    // With 5000 players, offset 4999 still finds the last one and offset 5000 gives NULL. That is
    // an empty page, not an error.
    if (PQgetisnull(start->result, 0, 0)) return Outcome::ok;  // past the last player
    result = run(byScore ? kPageFromScore : kPageFromGuanka,
                 {start->text(0, 0), start->text(0, 1), wanted, start->text(0, 2)});
  }
  if (!result->ok()) return Outcome::failed;
  for (int i = 0; i < result->rows(); ++i) {
    if (i == limit) {
      hasMore = true;
      break;
    }
    RankedRow row;
    readPlayer(result.get(), i, row.player);
    // Ranks follow position, so equal values get consecutive ranks, just as `rankOf` counts them:
    // at offset 40 the first row is 41.
    row.rank = offset + i + 1;
    rows.push_back(std::move(row));
  }
  return Outcome::ok;
}

// Ranks the value and id held in `player`, without reading the row again, so an outdated Player
// gets the rank of its old value. `rank` is left untouched on failure.
Outcome PostgresStore::rankOf(RankingType type, const Player& player, std::int64_t& rank) {
  const bool byScore = type == RankingType::score;
  const auto result = run(byScore ? kRankByScore : kRankByGuanka,
                          {std::to_string(byScore ? player.score : player.guanka), std::to_string(player.id)});
  if (!result->ok() || result->rows() != 1) return Outcome::failed;
  rank = result->number(0, 0);
  return Outcome::ok;
}

Outcome PostgresStore::addFeedback(const std::string& device, const std::string& text) {
  return run(kInsertFeedback, {device, text, std::to_string(unixNow())})->ok() ? Outcome::ok : Outcome::failed;
}

// Goes through the pool like any other statement, so it also waits when all connections are busy
// and re-establishes one known to be lost. It is false once the store is closed.
bool PostgresStore::healthy() { return run("SELECT 1", {})->ok(); }

}  // namespace vorlane::server
