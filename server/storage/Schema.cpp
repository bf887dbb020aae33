#include "server/storage/Schema.h"

#include <string>

namespace orvane::server {
namespace {

// Step i brings a database from version i to version i + 1. Steps are never
// edited once released; a change of the schema appends a step.
constexpr const char* kVersion1[] = {
    // Operator accounts of the back-office client.
    "CREATE TABLE accounts (name TEXT PRIMARY KEY, password_hash TEXT NOT NULL,"
    " privilege TEXT NOT NULL DEFAULT '', channel_admin BIGINT NOT NULL DEFAULT 0)",
    // Players of the games.
    "CREATE TABLE users (user_id TEXT PRIMARY KEY, nickname TEXT NOT NULL DEFAULT '',"
    " channel TEXT NOT NULL DEFAULT '', created_at BIGINT NOT NULL DEFAULT 0,"
    " is_test BIGINT NOT NULL DEFAULT 0, client_version TEXT NOT NULL DEFAULT '',"
    " phone_bound BIGINT NOT NULL DEFAULT 0, vip BIGINT NOT NULL DEFAULT 0)",
    "CREATE INDEX users_created ON users (created_at)",
    // The pay funnel: stage 0 shop entry, 1 item view, 2 submitted order,
    // 3 completed payment. product: 1 Pel4, 2 Pel5.
    "CREATE TABLE pay_events (at BIGINT NOT NULL, user_id TEXT NOT NULL, product BIGINT NOT NULL,"
    " stage BIGINT NOT NULL, item TEXT NOT NULL DEFAULT '', amount BIGINT NOT NULL DEFAULT 0,"
    " quantity BIGINT NOT NULL DEFAULT 1, pay_method TEXT NOT NULL DEFAULT '',"
    " device_model TEXT NOT NULL DEFAULT '', region TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX pay_events_stage_at ON pay_events (stage, at)",
    "CREATE TABLE consumptions (at BIGINT NOT NULL, user_id TEXT NOT NULL,"
    " purpose TEXT NOT NULL DEFAULT '', amount BIGINT NOT NULL DEFAULT 0)",
    "CREATE INDEX consumptions_at ON consumptions (at)",
    // Payments of the older titles Pel2 (title 2) and Pel3 (title 3).
    "CREATE TABLE title_payments (at BIGINT NOT NULL, title BIGINT NOT NULL,"
    " channel TEXT NOT NULL DEFAULT '', item TEXT NOT NULL DEFAULT '',"
    " amount BIGINT NOT NULL DEFAULT 0)",
    "CREATE INDEX title_payments_at ON title_payments (at)",
    "CREATE TABLE gift_redemptions (at BIGINT NOT NULL, user_id TEXT NOT NULL,"
    " card_kind TEXT NOT NULL, amount BIGINT NOT NULL DEFAULT 0, card_number TEXT NOT NULL,"
    " device_model TEXT NOT NULL DEFAULT '', region TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX gift_redemptions_at ON gift_redemptions (at)",
    // Online players counted per channel at sample times.
    "CREATE TABLE online_samples (at BIGINT NOT NULL, channel TEXT NOT NULL,"
    " online BIGINT NOT NULL, PRIMARY KEY (at, channel))",
    // mode 1 binding, 2 removal of a binding.
    "CREATE TABLE phone_bindings (at BIGINT NOT NULL, user_id TEXT NOT NULL, phone TEXT NOT NULL,"
    " mode BIGINT NOT NULL, description TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX phone_bindings_mode_at ON phone_bindings (mode, at)",
    "CREATE TABLE card_batches (batch TEXT PRIMARY KEY, creator TEXT NOT NULL DEFAULT '',"
    " created_at BIGINT NOT NULL DEFAULT 0, position BIGINT NOT NULL DEFAULT 0)",
    "CREATE TABLE cards (card_number TEXT PRIMARY KEY, kind TEXT NOT NULL, state TEXT NOT NULL,"
    " activate_user_id TEXT NOT NULL DEFAULT '', activated_at BIGINT,"
    " batch TEXT NOT NULL REFERENCES card_batches (batch), serial_number TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX cards_batch ON cards (batch)",
    // Channels the statistics servers search; they are the Pel5 channel list.
    "CREATE TABLE search_channels (name TEXT PRIMARY KEY, position BIGINT NOT NULL)",
    // Selectable values of the query conditions by kind (0..8, kind 3 unused:
    // it is search_channels).
    "CREATE TABLE condition_values (kind BIGINT NOT NULL, position BIGINT NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY (kind, position))",
    "CREATE TABLE monitors (name TEXT PRIMARY KEY, information TEXT NOT NULL DEFAULT '',"
    " remark TEXT NOT NULL DEFAULT '', error_flag BIGINT NOT NULL DEFAULT 0,"
    " position BIGINT NOT NULL DEFAULT 0)",
    // Daily figures of the competition statistics; kind is the request's type
    // code, v0.. the reply's number columns in order.
    "CREATE TABLE competition_days (kind BIGINT NOT NULL, day BIGINT NOT NULL,"
    " channel TEXT NOT NULL, v0 BIGINT NOT NULL DEFAULT 0, v1 BIGINT NOT NULL DEFAULT 0,"
    " v2 BIGINT NOT NULL DEFAULT 0, v3 BIGINT NOT NULL DEFAULT 0, v4 BIGINT NOT NULL DEFAULT 0,"
    " v5 BIGINT NOT NULL DEFAULT 0, v6 BIGINT NOT NULL DEFAULT 0, v7 BIGINT NOT NULL DEFAULT 0,"
    " v8 BIGINT NOT NULL DEFAULT 0, v9 BIGINT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (kind, day, channel))",
    "CREATE TABLE competition_players (day BIGINT NOT NULL, user_id TEXT NOT NULL,"
    " score BIGINT NOT NULL DEFAULT 0, tickets BIGINT NOT NULL DEFAULT 0,"
    " matches BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (day, user_id))",
    // Zero-price funnel: event 0 no-device jump, 1 no-stamina jump, 2 payment
    // failure, 3 cancelled order, 4 click, 5 generated order, 6 completed order.
    "CREATE TABLE funnel_events (at BIGINT NOT NULL, user_id TEXT NOT NULL,"
    " funnel_code BIGINT NOT NULL, event BIGINT NOT NULL, detail TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX funnel_events_code_at ON funnel_events (funnel_code, at)",
};

struct Step {
  const char* const* statements;
  std::size_t count;
};

constexpr Step kSteps[] = {{kVersion1, std::size(kVersion1)}};
static_assert(std::size(kSteps) == kSchemaVersion);

}  // namespace

void MigrateSchema(SqlConnection& connection) {
  SqlTransaction transaction(connection);
  connection.Execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
  connection.Execute(
      "INSERT INTO schema_version (version) SELECT 0"
      " WHERE NOT EXISTS (SELECT 1 FROM schema_version)");
  std::int64_t version = connection.QueryInt("SELECT version FROM schema_version", {});
  if (version > kSchemaVersion) {
    throw DatabaseError("database schema version " + std::to_string(version) +
                        " is newer than this server (" + std::to_string(kSchemaVersion) + ")");
  }
  for (; version < kSchemaVersion; ++version) {
    const Step& step = kSteps[version];
    for (std::size_t i = 0; i < step.count; ++i) connection.Execute(step.statements[i]);
    connection.Execute("UPDATE schema_version SET version = ?", {version + 1});
  }
  transaction.Commit();
}

}  // namespace orvane::server
