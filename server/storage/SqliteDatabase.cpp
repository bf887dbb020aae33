#include "server/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "server/storage/Schema.h"

namespace orvane::server {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct HandleDeleter {
  void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using HandlePtr = std::unique_ptr<sqlite3, HandleDeleter>;

class SqliteRow : public SqlRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : m_statement(statement) {}
  std::int64_t Int(int column) const override { return sqlite3_column_int64(m_statement, column); }
  double Real(int column) const override { return sqlite3_column_double(m_statement, column); }
  // The view points into SQLite's row buffer and is valid only until the statement steps again or
  // is reset, so a callback must copy any text it keeps. A NULL column gives an empty view.
  std::string_view Text(int column) const override {
    const auto* text = sqlite3_column_text(m_statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
  }
  bool IsNull(int column) const override {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
  }

 private:
  sqlite3_stmt* m_statement;
};

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(HandlePtr handle) : m_handle(std::move(handle)) {}

  // Every row reaches onRow through the same SqliteRow. Because the statement is cached, the same
  // SQL text must not be run again from inside onRow: Prepare would reset it under this loop.
  void Query(std::string_view sql, const SqlParams& params, const RowCallback& onRow) override {
    sqlite3_stmt* statement = Prepare(sql, params);
    const SqliteRow row(statement);
    for (;;) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        if (onRow) onRow(row);
        continue;
      }
      Finish(statement, rc);
      return;
    }
  }

  std::int64_t Execute(std::string_view sql, const SqlParams& params) override {
    sqlite3_stmt* statement = Prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    Finish(statement, rc);
    return sqlite3_changes64(m_handle.get());
  }

  // IMMEDIATE takes the write lock at BEGIN, so a busy database is waited on here under the busy
  // timeout.
  void Begin() override { Execute("BEGIN IMMEDIATE", {}); }
  void Commit() override { Execute("COMMIT", {}); }
  void Rollback() override { Execute("ROLLBACK", {}); }

 private:
  [[noreturn]] void Fail(std::string_view what) const {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(m_handle.get()));
  }

  // Each distinct SQL text is prepared once and kept for the connection's life. Every call resets
  // the statement and clears old bindings, then binds params by position, with element i going to
  // placeholder i+1. A params count that differs from the placeholder count throws before anything
  // runs.
  sqlite3_stmt* Prepare(std::string_view sql, const SqlParams& params) {
    auto found = m_statements.find(std::string(sql));
    if (found == m_statements.end()) {
      sqlite3_stmt* raw = nullptr;
      if (sqlite3_prepare_v3(m_handle.get(), sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        Fail("prepare");
      }
      found = m_statements.emplace(std::string(sql), StatementPtr(raw)).first;
    }
    sqlite3_stmt* statement = found->second.get();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement)) {
      throw DatabaseError("parameter count does not match the statement");
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      int rc = SQLITE_OK;
      if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
        rc = sqlite3_bind_int64(statement, index, *n);
      } else if (const auto* r = std::get_if<double>(&params[i])) {
        rc = sqlite3_bind_double(statement, index, *r);
      } else if (const auto* t = std::get_if<std::string_view>(&params[i])) {
        // A default string_view has no data pointer; SQLite would bind NULL.
        rc = sqlite3_bind_text(statement, index, t->empty() ? "" : t->data(),
                               static_cast<int>(t->size()), SQLITE_TRANSIENT);
      } else {
        rc = sqlite3_bind_null(statement, index);
      }
      if (rc != SQLITE_OK) Fail("bind");
    }
    return statement;
  }

  // Reset runs before the check, so the statement leaves its running state even after a failed
  // step.
  void Finish(sqlite3_stmt* statement, int rc) {
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) Fail("step");
  }

  HandlePtr m_handle;
  std::unordered_map<std::string, StatementPtr> m_statements;
};

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file, OpenMode mode)
    : m_file(std::move(file)), m_mode(mode) {}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file,
                                                     OpenMode mode) {
  // With kCreate, Connect creates a missing file instead.
  if (mode == OpenMode::kExisting && !std::filesystem::exists(file)) {
    throw DatabaseError("database file not found: " + file.string());
  }
  auto database = std::make_unique<SqliteDatabase>(file, mode);
  try {
    auto connection = database->Connect();
    // WAL lets readers run while the channel list or an account changes.
    connection->Execute("PRAGMA journal_mode=WAL");
    MigrateSchema(*connection);
    // The migration connection is parked in the idle list, so the first Acquire reuses it. A
    // DatabaseError from any step is rewrapped with the file name.
    database->Release(std::move(connection));
  } catch (const DatabaseError& error) {
    throw DatabaseError("cannot use database " + file.string() + ": " + error.what());
  }
  return database;
}

std::unique_ptr<SqlConnection> SqliteDatabase::Connect() const {
  sqlite3* raw = nullptr;
  // NOMUTEX turns off SQLite's own locking, so each connection must be used by only one thread at
  // a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                    (m_mode == OpenMode::kCreate ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(m_file.c_str(), &raw, flags, nullptr);
  // sqlite3_open_v2 can return a handle even on failure. Wrapping it first means it is closed
  // either way, and its message is used when it exists.
  HandlePtr handle(raw);
  if (rc != SQLITE_OK) {
    throw DatabaseError("cannot open database " + m_file.string() + ": " +
                        (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  }
  // Waits up to 5000 ms on a locked database before reporting busy.
  sqlite3_busy_timeout(handle.get(), 5000);
  sqlite3_extended_result_codes(handle.get(), 1);
  std::unique_ptr<SqlConnection> connection =
      std::make_unique<SqliteConnection>(std::move(handle));
  // Fails early on a file that is not a database.
  connection->QueryInt("SELECT count(*) FROM sqlite_master", {});
  connection->Execute("PRAGMA foreign_keys=ON");
  // A 100,000-row reply reads tens of megabytes: keep pages and temporary
  // b-trees in memory instead of paying a system call per page.
  connection->Execute("PRAGMA cache_size=-65536");
  connection->Execute("PRAGMA mmap_size=268435456");
  connection->Execute("PRAGMA temp_store=MEMORY");
  return connection;
}

// Pops the most recently released connection under the mutex. When none is idle, it opens a new
// one outside the lock so a slow open blocks no other thread.
Database::Lease SqliteDatabase::Acquire() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_idle.empty()) {
      auto connection = std::move(m_idle.back());
      m_idle.pop_back();
      return Lease(this, std::move(connection));
    }
  }
  return Lease(this, Connect());
}

void SqliteDatabase::Release(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard lock(m_mutex);
  m_idle.push_back(std::move(connection));
}

}  // namespace orvane::server
