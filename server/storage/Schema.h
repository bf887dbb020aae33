#pragma once
// The versioned schema: every table the replies are answered from.

#include "server/storage/Database.h"

namespace orvane::server {

/// Schema version this server writes and expects.
inline constexpr int kSchemaVersion = 1;

/// Creates the tables of a new database or upgrades an older one, in one
/// transaction. Throws DatabaseError for a database newer than this server.
void MigrateSchema(SqlConnection& connection);

}  // namespace orvane::server
