#pragma once
// Operator accounts stored in the database.

#include <optional>
#include <string>
#include <string_view>

#include "server/storage/Database.h"

namespace orvane::server {

struct Account {
  std::string name;
  std::string passwordHash;
  std::string privilege;
  bool channelAdmin = false;
};

std::optional<Account> FindAccount(SqlConnection& connection, std::string_view name);
/// Adds the account or replaces its hash, privilege and flag.
void SaveAccount(SqlConnection& connection, const Account& account);

}  // namespace orvane::server
