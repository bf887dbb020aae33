// Type codes 12 (query conditions), 29 and 30 (searchable channels),
// 31 and 33 (cards), 32 (phone bindings) and 34 (server monitors).

#include <spdlog/spdlog.h>

#include <string>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

constexpr std::size_t kMaxChannelNameBytes = 64;
/// Kind of the Pel5 channel list: the searchable channels, not condition_values.
constexpr std::int64_t kPel5ChannelKind = 3;

using Strings = google::protobuf::RepeatedPtrField<std::string>;

// Both code 12 and code 29 call this, so the two channel lists come from the same table, ordered
// by position and then by name.
void AddChannels(SqlConnection& connection, Strings& out) {
  connection.Query("SELECT name FROM search_channels ORDER BY position, name", {},
                   [&](const SqlRow& row) { out.Add(std::string(row.Text(0))); });
}

// Code 12, which sends no request body and fills nine reply lists from stored condition values.
void QueryConditions(HandlerContext& context, const NoBody&,
                     orvane::OV_QueryCondition_Reply& reply) {
  // Indexed by the kind column of condition_values: kind 0 fills pel2_channels and kind 8 fills
  // pel3_prices, so this order must match the stored kinds.
  Strings* const lists[] = {
      reply.mutable_pel2_channels(), reply.mutable_pel3_channels(),
      reply.mutable_pel4_channels(), reply.mutable_pel5_channels(),
      reply.mutable_pel4_items(),    reply.mutable_pel5_items(),
      reply.mutable_pel2pel3_items(), reply.mutable_pel2_prices(),
      reply.mutable_pel3_prices()};
  auto connection = context.database.Acquire();
  connection->Query("SELECT kind, value FROM condition_values ORDER BY kind, position", {},
                    [&](const SqlRow& row) {
                      const std::int64_t kind = row.Int(0);
                      // Kinds outside 0..8 are skipped so the index stays inside the array. Kind 3
                      // is skipped because that list is filled from search_channels instead.
                      if (kind < 0 || kind >= 9 || kind == kPel5ChannelKind) return;
                      lists[kind]->Add(std::string(row.Text(1)));
                    });
  // Runs on the same connection after the first query has finished, so the Pel5 channel list holds
  // only search_channels names.
  AddChannels(*connection, *lists[kPel5ChannelKind]);
}

void Channels(HandlerContext& context, const NoBody&, orvane::OV_SelectChannel_Reply& reply) {
  auto connection = context.database.Acquire();
  AddChannels(*connection, *reply.mutable_channels());
}

// A channel name the operator typed: not blank, bounded, one line.
std::string_view RequireChannelName(const std::string& text) {
  // Text made only of spaces and tabs counts as blank. The length bound counts bytes, not
  // characters.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) throw RequestError("渠道名不能为空");
  if (text.size() > kMaxChannelNameBytes) throw RequestError("渠道名过长");
  for (const char c : text) {
    // Every byte below 0x20 is refused, newline and tab included. After the unsigned cast, bytes
    // of 0x80 and above pass, so multibyte text is accepted.
    if (static_cast<unsigned char>(c) < 0x20) throw RequestError("渠道名含有非法字符");
  }
  return text;
}

bool ChannelExists(SqlConnection& connection, std::string_view name) {
  return connection.QueryInt("SELECT COUNT(*) FROM search_channels WHERE name = ?", {name}) > 0;
}

// Code 30: action 0 renames, 1 deletes and 2 adds a searchable channel. All lookups and writes
// share one transaction, and Commit is reached only when the action succeeds.
void ChangeChannel(HandlerContext& context, const orvane::OV_HandleSelectChannel_Request& request,
                   orvane::OV_HandleSelectChannel_Reply&) {
  // The right is checked before a connection is taken, and the refusal is logged with the
  // session's address and account.
  if (!context.session.channelAdmin) {
    spdlog::info("{}: channel change by {} refused: no administration right",
                 context.session.address, context.session.account);
    throw RequestError("没有修改检索渠道的权限");
  }
  auto connection = context.database.Acquire();
  SqlTransaction transaction(*connection);
  switch (request.action()) {
    case 0: {  // rename: text1 new, text2 old
      const std::string_view name = RequireChannelName(request.text1());
      // The old name only has to exist; it is not run through the name checks.
      if (!ChannelExists(*connection, request.text2())) throw RequestError("渠道不存在");
      // Renaming a channel to its own name is refused as well, because that name already exists.
      if (ChannelExists(*connection, name)) throw RequestError("渠道已存在");
      connection->Execute("UPDATE search_channels SET name = ? WHERE name = ?",
                          {name, std::string_view(request.text2())});
      break;
    }
    case 1:  // delete text1
      // Delete relies on the affected row count rather than a separate lookup: zero rows means
      // there was no such channel, and it throws before the commit.
      if (connection->Execute("DELETE FROM search_channels WHERE name = ?",
                              {std::string_view(request.text1())}) == 0) {
        throw RequestError("渠道不存在");
      }
      break;
    case 2: {  // add text1
      const std::string_view name = RequireChannelName(request.text1());
      if (ChannelExists(*connection, name)) throw RequestError("渠道已存在");
      // A new channel goes to the end: its position is one more than the largest, or 1 when the
      // table is empty.
      connection->Execute(
          "INSERT INTO search_channels (name, position)"
          " SELECT ?, COALESCE(MAX(position), 0) + 1 FROM search_channels",
          {name});
      break;
    }
    default:
      throw RequestError("未知的渠道操作");
  }
  // The commit and the log line come only after a valid action has completed.
  transaction.Commit();
  spdlog::info("{}: {} changed the channels (action {})", context.session.address,
               context.session.account, request.action());
}

// Code 31: five optional conditions, and each one filters only when its text is not empty.
void Cards(HandlerContext& context, const orvane::OV_CardQuery_Request& request,
           orvane::OV_CardQuery_Reply& reply) {
  SqlParams params;
  // The parameter order must follow the WHERE clause: batch, state, user id, serial number, card
  // number, each value pushed twice.
  AddOptional(params, Condition(request.batch()));
  AddOptional(params, Condition(request.state()));
  AddOptional(params, Condition(request.user_id()));
  AddOptional(params, Condition(request.serial_number()));
  AddOptional(params, Condition(request.card_number()));
  auto connection = context.database.Acquire();
  // The LEFT JOIN keeps cards whose batch has no card_batches row; for those, the creator comes
  // back empty and the creation time as 0.
  connection->Query(
      "SELECT c.kind, c.card_number, c.state, c.activate_user_id, c.activated_at, c.batch,"
      " c.serial_number, COALESCE(b.creator, ''), COALESCE(b.created_at, 0)"
      " FROM cards c LEFT JOIN card_batches b ON b.batch = c.batch"
      " WHERE (? = '' OR c.batch = ?) AND (? = '' OR c.state = ?)"
      " AND (? = '' OR c.activate_user_id = ?) AND (? = '' OR c.serial_number = ?)"
      " AND (? = '' OR c.card_number = ?) ORDER BY b.position, c.batch, c.serial_number,"
      " c.card_number",
      params, [&](const SqlRow& row) {
        reply.add_card_types(std::string(row.Text(0)));
        reply.add_card_numbers(std::string(row.Text(1)));
        reply.add_use_states(std::string(row.Text(2)));
        reply.add_activate_user_ids(std::string(row.Text(3)));
        // A null activation time gives empty text rather than a formatted time.
        reply.add_activate_times(row.IsNull(4) ? std::string() : FormatDateTime(row.Int(4)));
        reply.add_batch_numbers(std::string(row.Text(5)));
        reply.add_serial_numbers(std::string(row.Text(6)));
        reply.add_creators(std::string(row.Text(7)));
        reply.add_create_times(FormatDateTime(row.Int(8)));
      });
}

void Batches(HandlerContext& context, const NoBody&, orvane::OV_GetBaseInfo_Reply& reply) {
  auto connection = context.database.Acquire();
  connection->Query("SELECT batch FROM card_batches ORDER BY position, batch", {},
                    [&](const SqlRow& row) { reply.add_batches(std::string(row.Text(0))); });
}

void PhoneBindings(HandlerContext& context, const orvane::OV_BindPhoneInfo_Request& request,
                   orvane::OV_BindPhoneInfo_Reply& reply) {
  // The bind mode must be 1 or 2, and it is checked before the dates.
  if (request.bind_mode() != 1 && request.bind_mode() != 2) throw RequestError("绑定类型错误");
  const DayRange range = RequireRange(request.from_date(), request.to_date());
  // Mode first, then the half-open window in seconds: the same from and to day covers exactly that
  // whole day.
  SqlParams params{std::int64_t{request.bind_mode()}, range.beginSeconds(), range.endSeconds()};
  AddOptional(params, Condition(request.phone()));
  AddOptional(params, Condition(request.user_id()));
  // The mode is echoed back so the reply says which kind of binding it lists.
  reply.set_bind_mode(request.bind_mode());
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT p.at, p.user_id, COALESCE(u.channel, ''), p.phone, p.description"
      " FROM phone_bindings p LEFT JOIN users u ON u.user_id = p.user_id"
      " WHERE p.mode = ? AND p.at >= ? AND p.at < ? AND (? = '' OR p.phone = ?)"
      " AND (? = '' OR p.user_id = ?) ORDER BY p.at DESC, p.user_id",
      params, [&](const SqlRow& row) {
        reply.add_dates(FormatDateTime(row.Int(0)));
        reply.add_user_ids(std::string(row.Text(1)));
        reply.add_channels(std::string(row.Text(2)));
        reply.add_phones(std::string(row.Text(3)));
        reply.add_descriptions(std::string(row.Text(4)));
      });
}

// Code 34: one record per monitor row, ordered by position and then by name.
void Monitors(HandlerContext& context, const NoBody&, orvane::OV_ServerSystemInfo_Reply& reply) {
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT name, information, remark, error_flag FROM monitors ORDER BY position, name", {},
      [&](const SqlRow& row) {
        auto* record = reply.add_records();
        record->set_name(std::string(row.Text(0)));
        record->set_information(std::string(row.Text(1)));
        record->set_remark(std::string(row.Text(2)));
        record->set_error_flag(static_cast<std::uint32_t>(row.Int(3)));
      });
}

}  // namespace

void AddAdminHandlers(HandlerTable& table) {
  using namespace orvane;
  // Code 12 is the only one registered with kAnyone; every other code here needs a logged-in
  // session.
  table.Add(12, MakeEntry<NoBody, OV_QueryCondition_Reply, QueryConditions>(Access::kAnyone));
  table.Add(29, MakeEntry<NoBody, OV_SelectChannel_Reply, Channels>());
  table.Add(30, MakeEntry<OV_HandleSelectChannel_Request, OV_HandleSelectChannel_Reply,
                          ChangeChannel>());
  table.Add(31, MakeEntry<OV_CardQuery_Request, OV_CardQuery_Reply, Cards>());
  table.Add(32, MakeEntry<OV_BindPhoneInfo_Request, OV_BindPhoneInfo_Reply, PhoneBindings>());
  table.Add(33, MakeEntry<NoBody, OV_GetBaseInfo_Reply, Batches>());
  table.Add(34, MakeEntry<NoBody, OV_ServerSystemInfo_Reply, Monitors>());
}

}  // namespace orvane::server
