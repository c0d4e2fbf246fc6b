#pragma once
// The storage a server test runs on. Without VORLANE_TEST_POSTGRES_FILE: a SQLite file in
// the test's directory. With it (the file the scratch PostgreSQL writes when it starts):
// a fresh database on that server for each test, dropped afterwards. The same tests run on
// both; `query` reads one value straight from the storage in either.

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class TestStorage {
 public:
  // Empty `error` on success; a PostgreSQL that was asked for but cannot be reached is an error.
  TestStorage(const std::filesystem::path& dir, std::string& error) {
    const char* file = std::getenv("VORLANE_TEST_POSTGRES_FILE");
    if (!file || !*file) {
      location_ = (dir / "server.sqlite").string();
      return;
    }
    std::ifstream in(file);
    std::getline(in, conninfo_);
    if (conninfo_.empty()) {
      error = std::string("no PostgreSQL connection in ") + file + " (did the scratch server start?)";
      return;
    }
    static std::atomic<int> counter{0};
    database_ = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    if (!admin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)", error) ||
        !admin("CREATE DATABASE " + database_, error))
      return;
    location_ = "postgresql:///" + database_ + "?" + uriParams();
  }
  ~TestStorage() {
    std::string ignored;
    if (!database_.empty()) admin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)", ignored);
  }
  TestStorage(const TestStorage&) = delete;
  TestStorage& operator=(const TestStorage&) = delete;

  bool isPostgres() const { return !database_.empty(); }
  const std::string& location() const { return location_; }
  // The SQL text that gives a blob column as upper-case hexadecimal digits.
  std::string hexOf(const std::string& column) const {
    return isPostgres() ? "upper(encode(" + column + ", 'hex'))" : "hex(" + column + ")";
  }

  // One column of one row, "<none>" when there is none.
  std::string query(const std::string& sql) const {
    std::string value = "<none>";
    if (isPostgres()) {
      PGconn* connection = PQconnectdb((conninfo_ + " dbname=" + database_).c_str());
      PGresult* result = PQexec(connection, sql.c_str());
      if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
      PQclear(result);
      PQfinish(connection);
      return value;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(location_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
  }

 private:
  bool admin(const std::string& sql, std::string& error) const {
    PGconn* connection = PQconnectdb((conninfo_ + " dbname=postgres").c_str());
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
      PGresult* result = PQexec(connection, sql.c_str());
      ok = PQresultStatus(result) == PGRES_COMMAND_OK;
      if (!ok) error = PQresultErrorMessage(result);
      PQclear(result);
    } else {
      error = PQerrorMessage(connection);
    }
    PQfinish(connection);
    return ok;
  }
  // "host=/tmp/x port=5432 user=u" as URI query parameters.
  std::string uriParams() const {
    std::string params;
    std::size_t start = 0;
    while (start < conninfo_.size()) {
      const auto end = conninfo_.find(' ', start);
      const std::string pair = conninfo_.substr(start, end - start);
      if (!pair.empty()) params += (params.empty() ? "" : "&") + pair;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return params;
  }

  std::string location_;
  std::string conninfo_;
  std::string database_;
};
