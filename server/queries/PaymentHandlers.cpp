// Type codes 2 (pay records), 3 (consumption), 4 (Pel2/Pel3 payments) and
// 5 (gift-card redemptions).

#include <charconv>
#include <string>
#include <unordered_set>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/queries/PayQuery.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

// The values match the stage column of pay_events.
enum PayStage : std::int64_t { kShopEntry = 0, kItemView = 1, kSubmitted = 2, kCompleted = 3 };

std::int32_t Clamp32(std::int64_t value) {
  // Saturates instead of wrapping: 3,000,000,000 becomes INT32_MAX.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// Fills the ten totals and the rows of a pay reply (same layout for codes 2 and 5).
template <typename Reply>
void FillPayReply(SqlConnection& connection, const PayFilter& filter, Reply& reply) {
  // The rows statement and the totals statement share one WHERE clause, so one parameter list
  // serves both.
  const SqlParams params = PayParams(filter);
  // Built once per Reply instantiation on first use; C++ makes this static initialisation
  // thread-safe.
  static const std::string rowsSql = PayRowsSql();
  std::int64_t dealAmount = 0;
  // Distinct payers are counted by user-id text, which gives the deal-user count.
  std::unordered_set<std::string> payers;
  connection.Query(rowsSql, params, [&](const SqlRow& row) {
    reply.add_dates(FormatDateTime(row.Int(0)));
    reply.add_user_ids(std::string(row.Text(1)));
    reply.add_nicknames(std::string(row.Text(2)));
    reply.add_channels(std::string(row.Text(3)));
    reply.add_items(std::string(row.Text(4)));
    reply.add_amounts(std::to_string(row.Int(5)));
    reply.add_quantities(Clamp32(row.Int(6)));
    reply.add_pay_methods(std::string(row.Text(7)));
    reply.add_device_models(std::string(row.Text(8)));
    reply.add_regions(std::string(row.Text(9)));
    // Summed in 64 bits and clamped only when stored.
    dealAmount += row.Int(5);
    payers.emplace(row.Text(1));
  });
  reply.set_deal_amount(Clamp32(dealAmount));
  reply.set_deal_users(Clamp32(static_cast<std::int64_t>(payers.size())));
  // Entries equal the number of rows appended to the reply.
  reply.set_deal_entries(reply.dates_size());

  static const std::string totalsSql = PayTotalsSql();
  // At most one row per stage comes back; a stage with no events leaves its reply fields at their
  // defaults.
  connection.Query(totalsSql, params, [&](const SqlRow& row) {
    const auto users = Clamp32(row.Int(2));
    const auto entries = Clamp32(row.Int(3));
    switch (row.Int(0)) {
      case kSubmitted:
        reply.set_submit_amount(Clamp32(row.Int(1)));
        reply.set_submit_users(users);
        reply.set_submit_entries(entries);
        break;
      case kItemView:
        reply.set_view_users(users);
        reply.set_view_entries(entries);
        break;
      // Only stage 0 reaches the default case, since the totals statement keeps stages 0 through
      // 2.
      default:
        reply.set_shop_users(users);
        reply.set_shop_count(entries);
        break;
    }
  });
}

void PayRecords(HandlerContext& context, const orvane::OV_Payment_Pay_Request& request,
                orvane::OV_Payment_Pay_Reply& reply) {
  RequireMode(request.mode());
  // The product comes from the session, not the request; these initialisers must follow
  // PayFilter's field order.
  const PayFilter filter{RequireRange(request.from_date(), request.to_date()),
                         context.session.product,
                         Condition(request.user_id()),
                         Condition(request.channel()),
                         Condition(request.item()),
                         RequireTestFlag(request.test_flag())};
  auto connection = context.database.Acquire();
  FillPayReply(*connection, filter, reply);
}

void GiftCards(HandlerContext& context, const orvane::OV_GiftCard_Request& request,
               orvane::OV_GiftCard_Reply& reply) {
  RequireMode(request.mode());
  const DayRange range = RequireRange(request.from_date(), request.to_date());
  const bool includeTest = RequireTestFlag(request.test_flag());
  // Parameters are appended in the order of the statement's placeholders: range, user, channel,
  // card kind, test flag.
  SqlParams params{range.beginSeconds(), range.endSeconds()};
  AddOptional(params, Condition(request.user_id()));
  AddOptional(params, Condition(request.channel()));
  AddOptional(params, Condition(request.item()));
  params.emplace_back(std::int64_t{includeTest ? 1 : 0});
  std::int64_t total = 0;
  std::unordered_set<std::string> users;
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT g.at, g.user_id, COALESCE(u.nickname, ''), COALESCE(u.channel, ''), g.card_kind,"
      " g.amount, g.card_number, g.device_model, g.region"
      " FROM gift_redemptions g LEFT JOIN users u ON u.user_id = g.user_id"
      " WHERE g.at >= ? AND g.at < ? AND (? = '' OR g.user_id = ?)"
      " AND (? = '' OR u.channel = ?) AND (? = '' OR g.card_kind = ?)"
      " AND (? = 1 OR COALESCE(u.is_test, 0) = 0) ORDER BY g.at DESC, g.user_id",
      params, [&](const SqlRow& row) {
        reply.add_dates(FormatDateTime(row.Int(0)));
        reply.add_user_ids(std::string(row.Text(1)));
        reply.add_nicknames(std::string(row.Text(2)));
        reply.add_channels(std::string(row.Text(3)));
        reply.add_card_kinds(std::string(row.Text(4)));
        reply.add_amounts(std::to_string(row.Int(5)));
        // Each redemption counts as one card.
        reply.add_quantities(1);
        reply.add_card_numbers(std::string(row.Text(6)));
        reply.add_device_models(std::string(row.Text(7)));
        reply.add_regions(std::string(row.Text(8)));
        total += row.Int(5);
        users.emplace(row.Text(1));
      });
  reply.set_deal_amount(Clamp32(total));
  reply.set_deal_users(Clamp32(static_cast<std::int64_t>(users.size())));
  reply.set_deal_entries(reply.dates_size());
}

void Consumption(HandlerContext& context, const orvane::OV_Payment_Consumption_Request& request,
                 orvane::OV_Payment_Consumption_Reply& reply) {
  RequireMode(request.mode());
  const DayRange range = RequireRange(request.from_date(), request.to_date());
  // Only the time range and an optional user filter apply; there is no channel or test-player
  // condition.
  SqlParams params{range.beginSeconds(), range.endSeconds()};
  AddOptional(params, Condition(request.user_id()));
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT c.at, c.user_id, COALESCE(u.nickname, ''), c.purpose, c.amount"
      " FROM consumptions c LEFT JOIN users u ON u.user_id = c.user_id"
      " WHERE c.at >= ? AND c.at < ? AND (? = '' OR c.user_id = ?)"
      " ORDER BY c.at DESC, c.user_id",
      params, [&](const SqlRow& row) {
        reply.add_dates(FormatDateTime(row.Int(0)));
        reply.add_user_ids(std::string(row.Text(1)));
        reply.add_nicknames(std::string(row.Text(2)));
        reply.add_purposes(std::string(row.Text(3)));
        reply.add_consumptions(std::to_string(row.Int(4)));
      });
  reply.set_row_count(reply.dates_size());
}

void TitlePayments(HandlerContext& context, const orvane::OV_Pel2Pel3_Pay_Request& request,
                   orvane::OV_Pel2Pel3_Pay_Reply& reply) {
  RequireMode(request.mode());
  const DayRange range = RequireRange(request.from_date(), request.to_date());
  const std::string_view priceText = Condition(request.price());
  std::int64_t price = 0;
  // An empty price leaves the amount condition off.
  if (!priceText.empty()) {
    const auto [end, error] =
        std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
    // Rejects overflow, trailing text such as "12a" (parsing stops at 'a') and negative values, by
    // throwing a RequestError.
    if (error != std::errc() || end != priceText.data() + priceText.size() || price < 0) {
      throw RequestError("金额格式错误");
    }
  }
  // The flag enables the (? = 0 OR amount = ?) condition, and price fills its second placeholder.
  SqlParams params{range.beginSeconds(), range.endSeconds(),
                   std::int64_t{priceText.empty() ? 0 : 1}, price};
  AddOptional(params, Condition(request.channel()));
  AddOptional(params, Condition(request.item()));
  // Accumulated in double and narrowed to float only in the reply.
  double total = 0;
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT at, channel, item, amount FROM title_payments"
      " WHERE at >= ? AND at < ? AND (? = 0 OR amount = ?)"
      " AND (? = '' OR channel = ?) AND (? = '' OR item = ?) ORDER BY at DESC",
      params, [&](const SqlRow& row) {
        reply.add_dates(FormatDateTime(row.Int(0)));
        reply.add_channels(std::string(row.Text(1)));
        reply.add_items(std::string(row.Text(2)));
        reply.add_amounts(std::to_string(row.Int(3)));
        total += static_cast<double>(row.Int(3));
      });
  reply.set_amount_total(static_cast<float>(total));
  reply.set_row_count(reply.dates_size());
}

}  // namespace

// Each entry ties a wire type code to its request type, reply type and handler.
void AddPaymentHandlers(HandlerTable& table) {
  table.Add(2, MakeEntry<orvane::OV_Payment_Pay_Request, orvane::OV_Payment_Pay_Reply,
                         PayRecords>());
  table.Add(3, MakeEntry<orvane::OV_Payment_Consumption_Request,
                         orvane::OV_Payment_Consumption_Reply, Consumption>());
  table.Add(4, MakeEntry<orvane::OV_Pel2Pel3_Pay_Request, orvane::OV_Pel2Pel3_Pay_Reply,
                         TitlePayments>());
  table.Add(5, MakeEntry<orvane::OV_GiftCard_Request, orvane::OV_GiftCard_Reply, GiftCards>());
}

}  // namespace orvane::server
