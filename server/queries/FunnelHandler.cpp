// Type code 26: the zero-price purchase funnel, one row per player.

#include <array>
#include <string>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

// A funnel code outside this list is refused before any query runs.
constexpr std::array<std::int32_t, 13> kFunnelCodes = {614, 615, 630, 631, 801, 802, 803,
                                                       804, 805, 821, 822, 823, 881};

/// Stored event numbers of funnel_events.
enum Event : std::int64_t {
  kNoDeviceJump = 0,
  kNoStaminaJump = 1,
  kPayFailure = 2,
  kCancelledOrder = 3,
  kClick = 4,
  kGeneratedOrder = 5,
  kCompletedOrder = 6,
  // Not a stored event. It sizes the per-player count array and is the upper bound used to skip
  // unknown events.
  kEventCount = 7,
};

// Running state of the player whose rows are being read: a count per event and the details entry
// already added to the reply.
struct PlayerRow {
  std::array<std::int32_t, kEventCount> counts{};
  orvane::FunnelDetail* details = nullptr;
};

// The detail box lists single events of five kinds; the others have none.
google::protobuf::RepeatedPtrField<std::string>* DetailList(orvane::FunnelDetail& details,
                                                             std::int64_t event) {
  switch (event) {
    case kNoDeviceJump: return details.mutable_no_device_jumps();
    case kNoStaminaJump: return details.mutable_no_stamina_jumps();
    case kGeneratedOrder: return details.mutable_generated_orders();
    case kClick: return details.mutable_clicks();
    case kCompletedOrder: return details.mutable_completed_orders();
    default: return nullptr;
  }
}

// Adds one entry to each count list; called once per player, so these lists line up with user_ids
// and details.
void FlushPlayer(const PlayerRow& player, orvane::OV_LingYuanGou_Reply& reply) {
  reply.add_no_device_jumps(player.counts[kNoDeviceJump]);
  reply.add_no_stamina_jumps(player.counts[kNoStaminaJump]);
  reply.add_pay_failures(player.counts[kPayFailure]);
  reply.add_cancelled_orders(player.counts[kCancelledOrder]);
  reply.add_clicks(player.counts[kClick]);
  reply.add_generated_orders(player.counts[kGeneratedOrder]);
  reply.add_completed_orders(player.counts[kCompletedOrder]);
}

void Funnel(HandlerContext& context, const orvane::OV_LingYuanGou_Request& request,
            orvane::OV_LingYuanGou_Reply& reply) {
  if (std::find(kFunnelCodes.begin(), kFunnelCodes.end(), request.funnel_code()) ==
      kFunnelCodes.end()) {
    throw RequestError("漏斗编号错误");
  }
  const DayRange range = RequireRange(request.start_date(), request.end_date());
  const std::string_view channel = Condition(request.channel());
  std::string currentUser;
  PlayerRow player;
  bool any = false;
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT f.user_id, COALESCE(u.nickname, ''), COALESCE(u.created_at, 0),"
      " COALESCE(u.channel, ''), COALESCE(u.client_version, ''), COALESCE(u.phone_bound, 0),"
      " COALESCE(u.vip, 0), f.event, f.at, f.detail"
      " FROM funnel_events f LEFT JOIN users u ON u.user_id = f.user_id"
      " WHERE f.funnel_code = ? AND f.at >= ? AND f.at < ? AND (? = '' OR u.channel = ?)"
      " ORDER BY f.user_id, f.at",
      {std::int64_t{request.funnel_code()}, range.beginSeconds(), range.endSeconds(), channel,
       channel},
      [&](const SqlRow& row) {
        // Rows are sorted by user id and then time, so a new user id starts the next player. For
        // rows A, A, B, player A is flushed on the first B row, and B is flushed after the query.
        if (!any || row.Text(0) != currentUser) {
          if (any) FlushPlayer(player, reply);
          any = true;
          currentUser = row.Text(0);
          // Counts are reset before the new player's fixed columns and a fresh details entry are
          // added.
          player = PlayerRow{};
          player.details = reply.add_details();
          reply.add_user_ids(currentUser);
          reply.add_nicknames(std::string(row.Text(1)));
          reply.add_created_times(FormatDateTime(row.Int(2)));
          reply.add_channels(std::string(row.Text(3)));
          reply.add_versions(std::string(row.Text(4)));
          // Bound and VIP are sent as one of two fixed texts, for nonzero and zero.
          reply.add_bound(row.Int(5) != 0 ? "是" : "否");
          reply.add_vip(row.Int(6) != 0 ? "是" : "否");
        }
        const std::int64_t event = row.Int(7);
        // An unknown event still creates the player's row but adds no count or detail.
        if (event < 0 || event >= kEventCount) return;
        ++player.counts[event];
        // Only the five kinds with a detail list get a line: the formatted time, then a space and
        // the stored detail when that is not empty.
        if (auto* list = DetailList(*player.details, event)) {
          std::string text = FormatDateTime(row.Int(8));
          if (!row.Text(9).empty()) text.append(" ").append(row.Text(9));
          list->Add(std::move(text));
        }
      });
  // The last player has no following row to trigger its flush. On an empty result any stays false
  // and no counts are added.
  if (any) FlushPlayer(player, reply);
}

}  // namespace

void AddFunnelHandlers(HandlerTable& table) {
  table.Add(26, MakeEntry<orvane::OV_LingYuanGou_Request, orvane::OV_LingYuanGou_Reply, Funnel>());
}

}  // namespace orvane::server
