/*
 * Runs SQL over one SQLite connection, compiling each statement once and reusing it. A Statement
 * borrows the compiled form from the Database, takes its bindings, is stepped and read, and hands
 * it back reset. The Database must therefore outlive its Statements, and one SQL text cannot serve
 * two live Statements at once.
 */
#include "Database.h"

namespace vorlane::server {

Statement::Statement(Database& db, const char* sql) : stmt_(db.prepared(sql)) {}

Statement::~Statement() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
  // A failed bind is remembered, so calls can be chained and step() reports the failure.
  if (!stmt_ || sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) bindFailed_ = true;
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before step().
  if (!stmt_ || sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
                    SQLITE_OK)
    bindFailed_ = true;
  return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
  if (!stmt_ || sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
                    SQLITE_OK)
    bindFailed_ = true;
  return *this;
}

int Statement::step() {
  if (!stmt_ || bindFailed_) return SQLITE_MISUSE;
  return sqlite3_step(stmt_);
}

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::columnText(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  // The byte count is asked for after the text, since fetching the text may convert the value.
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

Database::~Database() {
  // sqlite3_close refuses to close while statements are unfinalized.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool Database::open(const std::string& path, int flags) {
  // The connection is used by one thread at a time (its owner), so SQLite's own mutex is not needed.
  if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, 5000);
  return true;
}

bool Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Database::error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

sqlite3_stmt* Database::prepared(const char* sql) {
  // The map compares pointers, not characters, so sql must be a string that stays at its address,
  // such as a literal.
  const auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
  statements_.emplace(sql, stmt);
  return stmt;
}

}  // namespace vorlane::server
