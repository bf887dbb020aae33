/*
 * Fills a SQLite statistics database with known rows for tests. The constructor opens or creates
 * the file through SqliteDatabase, which also migrates the schema, and holds one leased connection
 * until destruction. Every helper runs on that one connection, so rows added inside
 * InTransaction's work join its transaction. Time texts become seconds through Seconds or day
 * numbers through Day, and helpers that name a player first upsert the users row through
 * TouchUser.
 */
#include "server/testing/FixtureDatabase.h"

#include <stdexcept>

#include "server/auth/Accounts.h"
#include "server/auth/Passwords.h"
#include "server/storage/Dates.h"
#include "server/storage/SqliteDatabase.h"

namespace orvane::server {
namespace {

// Throws with the text quoted, so a mistyped time fails the test at the row that carries it.
std::int64_t Seconds(const std::string& text) {
  const auto seconds = ParseDateTime(text);
  if (!seconds) throw std::invalid_argument("bad time text: '" + text + "'");
  return *seconds;
}

// Integer division truncates: 86399 seconds gives day 0 and 86400 gives day 1.
std::int64_t Day(const std::string& text) { return Seconds(text) / kSecondsPerDay; }

std::int64_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

// Keeps one connection for the fixture's life, so InTransaction and the
// helpers it calls share it.
struct FixtureDatabase::Held {
  Database::Lease lease;
};

FixtureDatabase::FixtureDatabase(std::filesystem::path file) : m_file(std::move(file)) {
  m_database = SqliteDatabase::Open(m_file, SqliteDatabase::OpenMode::kCreate);
  m_held = std::make_unique<Held>(Held{m_database->Acquire()});
  // Test data is disposable: do not wait for the disk.
  Connection().Execute("PRAGMA synchronous=OFF");
}

// The lease goes before the database, because it was created with a pointer to that database.
FixtureDatabase::~FixtureDatabase() {
  m_held.reset();
  m_database.reset();
}

SqlConnection& FixtureDatabase::Connection() { return *m_held->lease; }

void FixtureDatabase::AddAccount(const std::string& name, const std::string& password,
                                 const std::string& privilege, bool channelAdmin) {
  SaveAccount(Connection(),
              Account{name, HashPassword(password, HashCost::kTesting), privilege, channelAdmin});
}

void FixtureDatabase::Execute(const std::string& sql) { Connection().Execute(sql); }

// Commit is reached only if work returns; an exception from work propagates without it.
void FixtureDatabase::InTransaction(const std::function<void()>& work) {
  SqlTransaction transaction(Connection());
  work();
  transaction.Commit();
}

void FixtureDatabase::AddUser(const User& user) {
  // Every listed column of an existing user_id is overwritten, unlike TouchUser, which keeps
  // stored values when given empty ones.
  Connection().Execute(
      "INSERT INTO users (user_id, nickname, channel, created_at, is_test, client_version,"
      " phone_bound, vip) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET"
      " nickname = excluded.nickname, channel = excluded.channel,"
      " created_at = excluded.created_at, is_test = excluded.is_test,"
      " client_version = excluded.client_version, phone_bound = excluded.phone_bound,"
      " vip = excluded.vip",
      {user.userId, user.nickname, user.channel, Seconds(user.createdAt), Flag(user.test),
       user.clientVersion, Flag(user.phoneBound), Flag(user.vip)});
}

void FixtureDatabase::TouchUser(const std::string& userId, const std::string& nickname,
                                const std::string& channel, bool test) {
  // A new player gets only these four columns, and created_at takes the table's default. For an
  // existing player an empty nickname or channel keeps the stored value, and is_test only rises:
  // stored 1 with test false gives MAX(1, 0) = 1.
  Connection().Execute(
      "INSERT INTO users (user_id, nickname, channel, is_test) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (user_id) DO UPDATE SET"
      " nickname = CASE WHEN excluded.nickname <> '' THEN excluded.nickname ELSE nickname END,"
      " channel = CASE WHEN excluded.channel <> '' THEN excluded.channel ELSE channel END,"
      " is_test = MAX(is_test, excluded.is_test)",
      {userId, nickname, channel, Flag(test)});
}

void FixtureDatabase::AddPayEvent(const PayEvent& event, std::int64_t stage) {
  TouchUser(event.userId, event.nickname, event.channel, event.test);
  // stage is the funnel step: the helpers below pass 0 for shop entry, 1 for item view, 2 for
  // submitted order and 3 for payment.
  Connection().Execute(
      "INSERT INTO pay_events (at, user_id, product, stage, item, amount, quantity, pay_method,"
      " device_model, region) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {Seconds(event.at), event.userId, std::int64_t{event.product}, stage, event.item,
       event.amount, event.quantity, event.payMethod, event.deviceModel, event.region});
}

void FixtureDatabase::AddShopEntry(const PayEvent& event) { AddPayEvent(event, 0); }
void FixtureDatabase::AddItemView(const PayEvent& event) { AddPayEvent(event, 1); }
void FixtureDatabase::AddSubmittedOrder(const PayEvent& event) { AddPayEvent(event, 2); }
void FixtureDatabase::AddPayment(const PayEvent& event) { AddPayEvent(event, 3); }

void FixtureDatabase::AddConsumption(const Consumption& row) {
  // An empty channel and test false leave an existing player's channel and test flag unchanged.
  TouchUser(row.userId, row.nickname, "", false);
  Connection().Execute(
      "INSERT INTO consumptions (at, user_id, purpose, amount) VALUES (?, ?, ?, ?)",
      {Seconds(row.at), row.userId, row.purpose, row.amount});
}

void FixtureDatabase::AddTitlePayment(const TitlePayment& row) {
  Connection().Execute(
      "INSERT INTO title_payments (at, title, channel, item, amount) VALUES (?, ?, ?, ?, ?)",
      {Seconds(row.at), std::int64_t{row.title}, row.channel, row.item, row.amount});
}

void FixtureDatabase::AddGiftRedemption(const GiftRedemption& row) {
  TouchUser(row.userId, row.nickname, row.channel, row.test);
  Connection().Execute(
      "INSERT INTO gift_redemptions (at, user_id, card_kind, amount, card_number, device_model,"
      " region) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {Seconds(row.at), row.userId, row.cardKind, row.amount, row.cardNumber, row.deviceModel,
       row.region});
}

void FixtureDatabase::AddOnlineSample(const OnlineSample& row) {
  // Keeps one count per moment and channel: adding the same at and channel again replaces online
  // instead of adding to it.
  Connection().Execute(
      "INSERT INTO online_samples (at, channel, online) VALUES (?, ?, ?)"
      " ON CONFLICT (at, channel) DO UPDATE SET online = excluded.online",
      {Seconds(row.at), row.channel, row.online});
}

void FixtureDatabase::AddPhoneBinding(const PhoneBinding& row) {
  // The empty nickname keeps any nickname stored earlier.
  TouchUser(row.userId, "", row.channel, false);
  Connection().Execute(
      "INSERT INTO phone_bindings (at, user_id, phone, mode, description) VALUES (?, ?, ?, ?, ?)",
      {Seconds(row.at), row.userId, row.phone, std::int64_t{row.mode}, row.description});
}

void FixtureDatabase::AddCardBatch(const CardBatch& row) {
  // An aggregate without GROUP BY yields one row even on an empty table. There MAX is NULL, so
  // COALESCE gives position 1, and each later batch gets one more.
  Connection().Execute(
      "INSERT INTO card_batches (batch, creator, created_at, position)"
      " SELECT ?, ?, ?, COALESCE(MAX(position), 0) + 1 FROM card_batches",
      {row.batch, row.creator, Seconds(row.createdAt)});
}

void FixtureDatabase::AddCard(const Card& row) {
  // An empty activatedAt stores NULL and is never parsed, so it cannot throw.
  const SqlValue activated =
      row.activatedAt.empty() ? SqlValue{nullptr} : SqlValue{Seconds(row.activatedAt)};
  Connection().Execute(
      "INSERT INTO cards (card_number, kind, state, activate_user_id, activated_at, batch,"
      " serial_number) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {row.cardNumber, row.kind, row.state, row.activateUserId, activated, row.batch,
       row.serialNumber});
}

void FixtureDatabase::AddSearchChannel(const std::string& name) {
  Connection().Execute(
      "INSERT INTO search_channels (name, position)"
      " SELECT ?, COALESCE(MAX(position), 0) + 1 FROM search_channels",
      {name});
}

void FixtureDatabase::AddConditionValue(ConditionKind kind, const std::string& value) {
  // kind is bound twice, as the new row's value and in the WHERE, so positions count from 1
  // separately for each kind. A kind with no rows still yields one aggregate row, with position 1.
  Connection().Execute(
      "INSERT INTO condition_values (kind, position, value)"
      " SELECT ?, COALESCE(MAX(position), 0) + 1, ? FROM condition_values WHERE kind = ?",
      {static_cast<std::int64_t>(kind), value, static_cast<std::int64_t>(kind)});
}

void FixtureDatabase::AddMonitor(const Monitor& row) {
  Connection().Execute(
      "INSERT INTO monitors (name, information, remark, error_flag, position)"
      " SELECT ?, ?, ?, ?, COALESCE(MAX(position), 0) + 1 FROM monitors",
      {row.name, row.information, row.remark, std::int64_t{row.errorFlag}});
}

void FixtureDatabase::AddCompetitionDay(const CompetitionDay& row) {
  if (row.values.size() > 10) throw std::invalid_argument("at most ten competition values");
  // Unused columns stay zero: values {5, 3} store v0 = 5, v1 = 3 and v2 to v9 = 0.
  std::int64_t v[10] = {};
  for (std::size_t i = 0; i < row.values.size(); ++i) v[i] = row.values[i];
  Connection().Execute(
      "INSERT INTO competition_days (kind, day, channel, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {std::int64_t{row.code}, Day(row.day), row.channel, v[0], v[1], v[2], v[3], v[4], v[5],
       v[6], v[7], v[8], v[9]});
}

void FixtureDatabase::AddCompetitionPlayer(const CompetitionPlayer& row) {
  TouchUser(row.userId, row.nickname, row.channel, false);
  Connection().Execute(
      "INSERT INTO competition_players (day, user_id, score, tickets, matches)"
      " VALUES (?, ?, ?, ?, ?)",
      {Day(row.day), row.userId, row.score, row.tickets, row.matches});
}

void FixtureDatabase::AddFunnelEvent(const FunnelEvent& row) {
  TouchUser(row.userId, row.nickname, row.channel, false);
  // The kind is stored as its enum number, from 0 for kNoDeviceJump to 6 for kCompletedOrder.
  Connection().Execute(
      "INSERT INTO funnel_events (at, user_id, funnel_code, event, detail) VALUES (?, ?, ?, ?, ?)",
      {Seconds(row.at), row.userId, std::int64_t{row.funnelCode},
       static_cast<std::int64_t>(row.kind), row.detail});
}

}  // namespace orvane::server
