/*
 * Holds QueryInt, which reads a single integer through Query, and the transaction guard: it begins
 * on construction and rolls back on destruction unless Commit succeeded.
 */
#include "server/storage/Database.h"

namespace orvane::server {

std::int64_t SqlConnection::QueryInt(std::string_view sql, const SqlParams& params,
                                     std::int64_t fallback) {
  std::int64_t value = fallback;
  bool first = true;
  Query(sql, params, [&](const SqlRow& row) {
    // Only the first row counts; a null first column keeps the fallback, and any later rows are
    // read and ignored.
    if (first && !row.IsNull(0)) value = row.Int(0);
    first = false;
  });
  return value;
}

SqlTransaction::SqlTransaction(SqlConnection& connection) : m_connection(connection) {
  m_connection.Begin();
}

SqlTransaction::~SqlTransaction() {
  if (m_done) return;
  try {
    m_connection.Rollback();
  } catch (const DatabaseError&) {
    // Nothing more can be done for a transaction that cannot be undone.
  }
}

void SqlTransaction::Commit() {
  m_connection.Commit();
  // Set only after Commit returns, so a commit that throws still leads to a rollback attempt in
  // the destructor.
  m_done = true;
}

}  // namespace orvane::server
