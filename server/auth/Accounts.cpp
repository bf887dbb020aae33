/*
 * Reads and writes the accounts table through SqlConnection with bound parameters. FindAccount
 * returns empty when no row matches, and SaveAccount is an upsert keyed on name.
 */
#include "server/auth/Accounts.h"

namespace orvane::server {

std::optional<Account> FindAccount(SqlConnection& connection, std::string_view name) {
  std::optional<Account> account;
  connection.Query(
      "SELECT name, password_hash, privilege, channel_admin FROM accounts WHERE name = ?", {name},
      [&](const SqlRow& row) {
        // Each returned row overwrites account, so if several rows came back the last would win;
        // SaveAccount's ON CONFLICT (name) relies on name being unique.
        account = Account{std::string(row.Text(0)), std::string(row.Text(1)),
                          std::string(row.Text(2)), row.Int(3) != 0};
      });
  return account;
}

void SaveAccount(SqlConnection& connection, const Account& account) {
  // channelAdmin is stored as 1 or 0 because FindAccount reads it back as Int(3) != 0.
  connection.Execute(
      "INSERT INTO accounts (name, password_hash, privilege, channel_admin) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (name) DO UPDATE SET password_hash = excluded.password_hash,"
      " privilege = excluded.privilege, channel_admin = excluded.channel_admin",
      {account.name, account.passwordHash, account.privilege,
       std::int64_t{account.channelAdmin ? 1 : 0}});
}

}  // namespace orvane::server
