#pragma once
// The storage interface every request handler talks to.
//
// Handlers write portable SQL: "?" placeholders, BIGINT/TEXT columns, times
// as integer seconds (Dates.h), no functions of one engine only. An engine
// (SQLite today) implements these two classes; a PostgreSQL engine would
// translate the placeholders and leave every handler as it is.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::server {

/// A bound parameter: null, integer, real or text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;
using SqlParams = std::vector<SqlValue>;

/// Any failure of the engine: open, prepare, step, constraint.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One result row, valid only inside the row callback.
class SqlRow {
 public:
  virtual ~SqlRow() = default;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Real(int column) const = 0;
  /// The text of a column; empty for null. Valid until the callback returns.
  virtual std::string_view Text(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
};

using RowCallback = std::function<void(const SqlRow&)>;

/// A connection used by one thread at a time.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  /// Runs a statement and hands every result row to onRow, in order.
  virtual void Query(std::string_view sql, const SqlParams& params, const RowCallback& onRow) = 0;
  /// Runs a statement without result rows; returns the number of changed rows.
  virtual std::int64_t Execute(std::string_view sql, const SqlParams& params = {}) = 0;
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  /// First column of the first row, or fallback when there is no row.
  std::int64_t QueryInt(std::string_view sql, const SqlParams& params, std::int64_t fallback = 0);
};

/// Commits on Commit(), rolls back when left without it.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void Commit();

 private:
  SqlConnection& m_connection;
  bool m_done = false;
};

/// A pool of connections to one database.
class Database {
 public:
  /// Returns the connection to the pool when destroyed.
  class Lease {
   public:
    Lease(Database* owner, std::unique_ptr<SqlConnection> connection)
        : m_owner(owner), m_connection(std::move(connection)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (m_owner && m_connection) m_owner->Release(std::move(m_connection));
    }
    SqlConnection& operator*() const { return *m_connection; }
    SqlConnection* operator->() const { return m_connection.get(); }

   private:
    Database* m_owner;
    std::unique_ptr<SqlConnection> m_connection;
  };

  virtual ~Database() = default;
  virtual Lease Acquire() = 0;

 protected:
  virtual void Release(std::unique_ptr<SqlConnection> connection) = 0;
};

}  // namespace orvane::server
