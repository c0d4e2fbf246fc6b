/*
 * Stores players, sessions and feedback in one SQLite file, reading through pooled connections
 * and, once started, writing on a single thread. A write is queued as a job; the writer thread
 * gathers waiting jobs into a batch, runs them in one transaction, brings the in-memory ranks up
 * to date after the commit and then answers the callers. Ranking pages take their ids from that
 * index and their rows from the database. Start-up locks the file, prepares the tables and loads
 * the ranks before the writer thread runs. Closing refuses new jobs but finishes the queued ones.
 */
#include "SqliteStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorlane::server {
namespace {

// Runs at each start, so its statements must tolerate a database that already has the tables.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  head INTEGER NOT NULL,
  guanka INTEGER NOT NULL,
  score INTEGER NOT NULL,
  created INTEGER NOT NULL
);
-- The rank order lives in memory (RankIndex); indexes on score and stage would only cost every
-- upload two more pages to write.
DROP INDEX IF EXISTS players_by_score;
DROP INDEX IF EXISTS players_by_guanka;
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
// Files made before sessions lapsed lack the last use; 0 there means "since the login".
constexpr const char* kAddLastUse = "ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0";
// LIMIT 0 fetches nothing: what counts is whether the statement compiles, which it does not while
// the column is missing.
constexpr const char* kProbeLastUse = "SELECT last_used FROM sessions LIMIT 0";

// Every connection: foreign keys on, and a commit is on disk before it returns.
constexpr const char* kConnectionSettings = "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;";

constexpr const char* kPlayerById = "SELECT id, name, password_hash, head, guanka, score FROM players WHERE id = ?";
constexpr const char* kPlayerByName =
    "SELECT id, name, password_hash, head, guanka, score FROM players WHERE name = ?";
constexpr const char* kSessionByDigest = "SELECT player_id, created, last_used FROM sessions WHERE digest = ?";
constexpr const char* kTouchSession = "UPDATE sessions SET last_used = ? WHERE digest = ?";
constexpr const char* kInsertPlayer =
    "INSERT INTO players (name, password_hash, head, guanka, score, created) VALUES (?, ?, ?, ?, ?, ?)";
constexpr const char* kInsertSession =
    "INSERT INTO sessions (digest, player_id, created, last_used) VALUES (?, ?, ?, ?)";
// Every login makes a session; the oldest ones beyond a few devices' worth lapse.
constexpr const char* kPruneSessions =
    "DELETE FROM sessions WHERE player_id = ?1 AND rowid NOT IN "
    "(SELECT rowid FROM sessions WHERE player_id = ?1 ORDER BY created DESC, rowid DESC LIMIT ?2)";
constexpr const char* kSetHead = "UPDATE players SET head = ? WHERE id = ?";
constexpr const char* kStatusOf = "SELECT guanka, score FROM players WHERE id = ?";
constexpr const char* kSetStatus = "UPDATE players SET guanka = ?, score = ? WHERE id = ?";
constexpr const char* kInsertFeedback = "INSERT INTO feedback (device, body, created) VALUES (?, ?, ?)";
constexpr const char* kAllRanks = "SELECT id, guanka, score FROM players";
constexpr const char* kHealth = "SELECT 1";

// Caps one transaction, so that the first callers in a long queue need not wait for all of it.
constexpr std::size_t kMaxBatch = 1024;

Outcome done(int rc) { return rc == SQLITE_DONE ? Outcome::ok : Outcome::failed; }

// Expects the column order of kPlayerById and kPlayerByName, and leaves `out` untouched unless a
// row was found.
Outcome readPlayer(Statement& statement, Player& out) {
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

// Only the server's own user may read the file: it holds password hashes and sessions.
bool restrictToOwner(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string file = path + suffix;
    if (::chmod(file.c_str(), 0600) != 0 && errno != ENOENT) return false;
  }
  return true;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, const StoreSettings& settings)
    : path_(std::move(path)), settings_(settings) {}

// Joins the writer thread before the descriptor, and the lock with it, is closed; otherwise
// another process could take the file while jobs are still being committed.
SqliteStore::~SqliteStore() {
  close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, const StoreSettings& settings,
                                               std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, settings));
  if (!store->start(error)) return nullptr;
  return store;
}

bool SqliteStore::start(std::string& error) {
  // SQLite's allocation statistics take one process-wide mutex on every allocation: with
  // many readers in parallel that mutex is the bottleneck. Must come before SQLite starts.
  static std::once_flag quietAllocations;
  std::call_once(quietAllocations, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  // Created 0600 before SQLite sees it; SQLite gives its -wal and -shm files the same mode.
  lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  // The lock belongs to this open descriptor and lasts until the destructor closes it or the
  // process ends. LOCK_NB makes a second server fail at once instead of waiting.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    error = "another server process uses this file";
    return false;
  }
  if (!restrictToOwner(path_)) {
    error = std::string("cannot restrict the file to its owner: ") + std::strerror(errno);
    return false;
  }
  if (!writer_.open(path_) || !writer_.exec(kSchema) || !writer_.exec(kConnectionSettings)) {
    error = writer_.error();
    return false;
  }
  // New files take this path too, since kSchema creates the table without the column.
  if (!writer_.prepared(kProbeLastUse) && !writer_.exec(kAddLastUse)) {
    error = writer_.error();
    return false;
  }
  {
    Statement all(writer_, kAllRanks);
    int rc;
    while ((rc = all.step()) == SQLITE_ROW) ranks_.add({all.columnInt(0), all.columnInt(1), all.columnInt(2)});
    // A read that breaks off midway must fail the start: players missing from the index would
    // shift the ranks of those below them.
    if (rc != SQLITE_DONE) {
      error = writer_.error();
      return false;
    }
  }
  // The second pass covers -wal and -shm files that came into being during the work above.
  if (!restrictToOwner(path_)) {
    error = std::string("cannot restrict the file to its owner: ") + std::strerror(errno);
    return false;
  }
  // Comes last because the writer thread owns `writer_` from here on; other threads must not touch
  // that connection.
  writerThread_ = std::thread([this] { writeLoop(); });
  return true;
}

// The flag is set under the queue's mutex, so a job is either queued before it and still
// committed, or refused. A second call returns at once, without waiting for a first one that is
// still joining. After a failed start there is no thread to join.
void SqliteStore::close() {
  {
    std::lock_guard lock(writesMutex_);
    if (closing_) return;
    closing_ = true;
  }
  writesReady_.notify_all();
  if (writerThread_.joinable()) writerThread_.join();
}

// Reuses an idle connection or opens another, outside the lock so that others can lease meanwhile.
// The pool has no upper limit: it grows to the largest number of leases held at once. Null means
// that opening failed.
std::unique_ptr<Database> SqliteStore::acquireReader() {
  {
    std::lock_guard lock(readersMutex_);
    if (!readers_.empty()) {
      auto reader = std::move(readers_.back());
      readers_.pop_back();
      return reader;
    }
  }
  auto reader = std::make_unique<Database>();
  if (!reader->open(path_, SQLITE_OPEN_READWRITE) || !reader->exec(kConnectionSettings)) return nullptr;
  return reader;
}

void SqliteStore::releaseReader(std::unique_ptr<Database> reader) {
  if (!reader) return;
  std::lock_guard lock(readersMutex_);
  readers_.push_back(std::move(reader));
}

// Holds a connection for one scope and returns it on every way out. Declare statements after the
// lease: they are then destroyed first, before another thread can pick up the connection.
SqliteStore::ReaderLease::ReaderLease(SqliteStore& store) : store_(store), db_(store.acquireReader()) {}
SqliteStore::ReaderLease::~ReaderLease() { store_.releaseReader(std::move(db_)); }

Outcome SqliteStore::findByName(const std::string& name, Player& out) {
  ReaderLease reader(*this);
  if (!reader) return Outcome::failed;
  Statement statement(*reader, kPlayerByName);
  statement.bind(1, name);
  return readPlayer(statement, out);
}

// Finds the session and then its player on one connection. A lapsed session answers notFound just
// like an unknown one, and its row stays in the table.
Outcome SqliteStore::findByToken(const std::string& tokenDigest, Player& out) {
  std::int64_t playerId = 0;
  std::int64_t lastUse = 0;
  const std::int64_t now = unixNow();
  {
    ReaderLease reader(*this);
  if (!reader) return Outcome::failed;
    Statement session(*reader, kSessionByDigest);
    session.bindBlob(1, tokenDigest);
    const int rc = session.step();
    if (rc == SQLITE_DONE) return Outcome::notFound;
    if (rc != SQLITE_ROW) return Outcome::failed;
    playerId = session.columnInt(0);
    const std::int64_t created = session.columnInt(1);
    // With created 1000 and last_used 0, the idle time counts from 1000.
    lastUse = session.columnInt(2) > 0 ? session.columnInt(2) : created;
    // Either limit ends the session, and reaching it exactly is enough; recent use does not extend
    // the maximum age.
    if (now - created >= settings_.sessions.maxAgeSeconds || now - lastUse >= settings_.sessions.idleSeconds)
      return Outcome::notFound;
    Statement player(*reader, kPlayerById);
    player.bind(1, playerId);
    const Outcome outcome = readPlayer(player, out);
    if (outcome != Outcome::ok) return outcome;
  }
  // Writing at intervals spares a write per request, at the price of a stored last use that lags
  // behind the real one. The job copies the digest because it may run after this call has
  // returned.
  if (now - lastUse >= settings_.sessions.touchSeconds()) {
    // Nobody waits for this: a lost touch only makes the session lapse a little earlier.
    write(
        [tokenDigest, now](Database& db, Changes&) {
          Statement touch(db, kTouchSession);
          touch.bind(1, now).bindBlob(2, tokenDigest);
          return done(touch.step());
        },
        false);
  }
  return Outcome::ok;
}

// The job holds `player` by reference, which works only because this call waits for the result.
// The id is filled in before the commit, so it counts only when the outcome is ok.
Outcome SqliteStore::createPlayer(Player& player) {
  const std::int64_t now = unixNow();
  return write([&player, now](Database& db, Changes& changes) {
    Statement statement(db, kInsertPlayer);
    statement.bind(1, player.name)
        .bind(2, player.passwordHash)
        .bind(3, player.head)
        .bind(4, player.guanka)
        .bind(5, player.score)
        .bind(6, now);
    const int rc = statement.step();
    if (rc == SQLITE_CONSTRAINT) return Outcome::conflict;
    if (rc != SQLITE_DONE) return Outcome::failed;
    player.id = db.lastInsertId();
    // Merely noted here and applied to the index after the commit; the empty `before` is not read
    // for an added player.
    changes.push_back({true, {}, {player.id, player.guanka, player.score}});
    return Outcome::ok;
  });
}

Outcome SqliteStore::addSession(std::int64_t playerId, const std::string& tokenDigest) {
  const std::int64_t now = unixNow();
  return write([playerId, tokenDigest, now](Database& db, Changes&) {
    Statement insert(db, kInsertSession);
    insert.bindBlob(1, tokenDigest).bind(2, playerId).bind(3, now).bind(4, now);
    if (insert.step() != SQLITE_DONE) return Outcome::failed;
    // Runs after the insert, so the new session counts towards the limit. Both share the job's
    // savepoint: if pruning fails, the new session is undone as well.
    Statement prune(db, kPruneSessions);
    prune.bind(1, playerId).bind(2, kSessionsPerPlayer);
    return done(prune.step());
  });
}

// An unknown id still gives ok, because an UPDATE that matches no row also ends with SQLITE_DONE.
Outcome SqliteStore::setHead(std::int64_t playerId, int head) {
  return write([playerId, head](Database& db, Changes&) {
    Statement statement(db, kSetHead);
    statement.bind(1, head).bind(2, playerId);
    return done(statement.step());
  });
}

// Reads the old values in the same job that replaces them, as the index can drop a key only if it
// is given exactly. Two uploads by one player in a batch chain up: after 5 to 7, the second job
// reads 7 inside the open transaction and notes 7 to 9.
Outcome SqliteStore::setStatus(std::int64_t playerId, std::int64_t guanka, std::int64_t score) {
  return write([playerId, guanka, score](Database& db, Changes& changes) {
    RankIndex::Entry before{playerId, 0, 0};
    {
      Statement current(db, kStatusOf);
      current.bind(1, playerId);
      const int rc = current.step();
      if (rc == SQLITE_DONE) return Outcome::notFound;
      if (rc != SQLITE_ROW) return Outcome::failed;
      before.guanka = current.columnInt(0);
      before.score = current.columnInt(1);
    }
    Statement statement(db, kSetStatus);
    statement.bind(1, guanka).bind(2, score).bind(3, playerId);
    if (statement.step() != SQLITE_DONE) return Outcome::failed;
    changes.push_back({false, before, {playerId, guanka, score}});
    return Outcome::ok;
  });
}

// The order comes from memory and the rows from a later read, so a row can already show a newer
// score than the one that placed it.
Outcome SqliteStore::rankingPage(RankingType type, std::int64_t offset, int limit, std::vector<RankedRow>& rows,
                                 bool& hasMore) {
  rows.clear();
  // One id beyond the page tells whether another page follows.
  const auto ids = ranks_.idsFrom(type, offset, static_cast<std::int64_t>(limit) + 1);
  // With offset 20 and limit 10, eleven ids are requested; an eleventh sets `hasMore`, and the
  // rows shown get ranks 21 to 30.
  hasMore = static_cast<int>(ids.size()) > limit;
  ReaderLease reader(*this);
  if (!reader) return Outcome::failed;
  for (std::size_t i = 0; i < ids.size() && static_cast<int>(i) < limit; ++i) {
    RankedRow row;
    Statement statement(*reader, kPlayerById);
    statement.bind(1, ids[i]);
    const Outcome outcome = readPlayer(statement, row.player);
    if (outcome == Outcome::failed) return outcome;
    // An id without a row is skipped, and the rows after it keep the rank of their place in the
    // index.
    if (outcome == Outcome::notFound) continue;
    row.rank = offset + static_cast<std::int64_t>(i) + 1;
    rows.push_back(std::move(row));
  }
  return Outcome::ok;
}

// Uses the values in `player` as given and does not look them up, so an outdated score yields the
// place that score would take now.
Outcome SqliteStore::rankOf(RankingType type, const Player& player, std::int64_t& rank) {
  rank = ranks_.rankOf(type, type == RankingType::score ? player.score : player.guanka, player.id);
  return Outcome::ok;
}

Outcome SqliteStore::addFeedback(const std::string& device, const std::string& text) {
  const std::int64_t now = unixNow();
  return write([device, text, now](Database& db, Changes&) {
    Statement statement(db, kInsertFeedback);
    statement.bind(1, device).bind(2, text).bind(3, now);
    return done(statement.step());
  });
}

bool SqliteStore::healthy() {
  ReaderLease reader(*this);
  if (!reader) return false;
  Statement statement(*reader, kHealth);
  return statement.step() == SQLITE_ROW;
}

// Queues a job and, if `wait` is set, blocks until its batch is settled. Without waiting, ok means
// no more than accepted. The future has to be taken before the job is moved into the queue.
Outcome SqliteStore::write(WriteWork work, bool wait) {
  WriteJob job{std::move(work), {}};
  auto result = job.done.get_future();
  {
    std::lock_guard lock(writesMutex_);
    if (closing_) return Outcome::failed;
    writes_.push_back(std::move(job));
  }
  writesReady_.notify_one();
  return wait ? result.get() : Outcome::ok;
}

// Jobs that arrive during a commit pile up and share the next one, so many callers share one sync
// to disk. With 1500 waiting, the first batch takes 1024 and the next the other 476.
void SqliteStore::writeLoop() {
  std::deque<WriteJob> batch;
  for (;;) {
    {
      std::unique_lock lock(writesMutex_);
      writesReady_.wait(lock, [this] { return closing_ || !writes_.empty(); });
      if (writes_.empty()) return;  // closing, and everything accepted is committed
      while (!writes_.empty() && batch.size() < kMaxBatch) {
        batch.push_back(std::move(writes_.front()));
        writes_.pop_front();
      }
    }
    // The mutex is released by now, so callers can go on queueing during the commit.
    commitBatch(batch);
    batch.clear();
  }
}

void SqliteStore::commitBatch(std::deque<WriteJob>& batch) {
  // Starting from failed gives jobs that could not run, for want of a transaction or savepoint,
  // the right answer.
  std::vector<Outcome> outcomes(batch.size(), Outcome::failed);
  Changes changes;
  if (writer_.exec("BEGIN IMMEDIATE")) {
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // Each request's writes stand or fall together, without taking the others with them.
      if (!writer_.exec("SAVEPOINT request")) continue;
      // Kept apart until the job succeeds, so that a job rolled back leaves no trace in the ranks.
      Changes mine;
      outcomes[i] = batch[i].work(writer_, mine);
      if (outcomes[i] == Outcome::ok) {
        changes.insert(changes.end(), mine.begin(), mine.end());
      } else if (!writer_.exec("ROLLBACK TO request")) {
        outcomes[i] = Outcome::failed;
      }
      // ROLLBACK TO undoes the writes but keeps the savepoint open, so it has to be released after
      // a failure too.
      if (!writer_.exec("RELEASE request")) outcomes[i] = Outcome::failed;
    }
    if (!writer_.exec("COMMIT")) {
      std::fprintf(stderr, "vorlane-server: error: commit failed: %s\n", writer_.error().c_str());
      (void)writer_.exec("ROLLBACK");
      // Only ok promised stored data; conflict and notFound stay as they are.
      for (Outcome& outcome : outcomes)
        if (outcome == Outcome::ok) outcome = Outcome::failed;
      changes.clear();
    }
  } else {
    std::fprintf(stderr, "vorlane-server: error: cannot start a write: %s\n", writer_.error().c_str());
  }
  // Job order matters: a player's second change has to find the key that the first one left.
  for (const RankChange& change : changes) {
    if (change.added)
      ranks_.add(change.after);
    else
      ranks_.change(change.before, change.after);
  }
  // Answering last means a caller that sees ok also finds its change in the ranks. From here on a
  // waiting caller may return, so nothing its job refers to may be used any more.
  for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done.set_value(outcomes[i]);
}

}  // namespace vorlane::server
