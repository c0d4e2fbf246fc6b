#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches
// SQL through a bound parameter; statement texts are fixed strings in the code.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorlane::server {

class Database;

// One use of a statement that the connection keeps prepared: bound, stepped, then reset
// for the next use when this object goes away.
class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bindBlob(int index, std::string_view bytes);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  std::int64_t columnInt(int column) const;
  std::string columnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool bindFailed_ = false;
};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating if needed) the file; false with `error()` set when it cannot.
  [[nodiscard]] bool open(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  [[nodiscard]] bool exec(const char* sql);
  sqlite3* handle() const { return db_; }
  std::string error() const;
  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  // The prepared form of a fixed statement text, made on first use; null when it does not compile.
  sqlite3_stmt* prepared(const char* sql);

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace vorlane::server
