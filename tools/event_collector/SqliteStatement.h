// One prepared SQLite statement of the collector's database, finalized when it goes out of scope.
#pragma once

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tools::EventCollector {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(fmt::format("event collector database: {}", sqlite3_errmsg(db)));
    }
  }
  ~SqliteStatement() { sqlite3_finalize(_stmt); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  SqliteStatement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_stmt, index, value));
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) {
      return true;
    }
    if (rc != SQLITE_DONE) {
      Check(rc);
    }
    return false;
  }
  // Steps once and resets, also when the step fails, so that the statement can run again.
  void Run() {
    try {
      Step();
    } catch (...) {
      sqlite3_reset(_stmt);
      throw;
    }
    sqlite3_reset(_stmt);
  }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                           : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
  double Real(int column) const { return sqlite3_column_double(_stmt, column); }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) {
      throw std::runtime_error(fmt::format("event collector database: {}", sqlite3_errmsg(_db)));
    }
  }
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

}  // namespace Tools::EventCollector
