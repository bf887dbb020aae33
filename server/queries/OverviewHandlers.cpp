// Type codes 15 (pay overview of products A and B) and 27 (pay preference
// of the Pel5 items).

#include <array>
#include <optional>
#include <string_view>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

// Product A is Pel4 (product 1), product B Pel5 (product 2).
constexpr std::int64_t kProductA = 1;
constexpr std::int64_t kProductB = 2;

/// The twelve purchasable items in the pay-preference table's row order.
constexpr std::array<std::string_view, 12> kPreferenceItems = {
    "1000钻石",
    "100钻石",
    "10钻石",
    "20钻石",
    "50钻石",
    "500钻石",
    "VIP月卡半价",
    "VIP月卡买二赠一",
    "VIP套餐赠送小米体感遥控器",
    "VIP套餐B赠送小米蓝牙手柄",
    "终生VIP套餐赠送乐视体感摄像头",
    "VIP套餐赠送乐视超级遥控器3",
};

// Summed amount and count of distinct payers; both are zero when nothing matches, because SUM is
// wrapped in COALESCE and COUNT yields 0.
struct Figures {
  double amount = 0;
  std::int32_t payers = 0;
};

// Completed payments of real (non-test) players.
Figures PayFigures(SqlConnection& connection, std::int64_t product, std::int64_t beginSeconds,
                   std::int64_t endSeconds, std::string_view channel = {}) {
  Figures figures;
  connection.Query(
      "SELECT COALESCE(SUM(e.amount), 0), COUNT(DISTINCT e.user_id)"
      " FROM pay_events e LEFT JOIN users u ON u.user_id = e.user_id"
      " WHERE e.stage = 3 AND e.product = ? AND e.at >= ? AND e.at < ?"
      " AND (? = '' OR u.channel = ?) AND COALESCE(u.is_test, 0) = 0",
      {product, beginSeconds, endSeconds, channel, channel}, [&](const SqlRow& row) {
        // The sum arrives as an integer and is widened to double here; the reply later narrows it
        // to float.
        figures.amount = static_cast<double>(row.Int(0));
        figures.payers = static_cast<std::int32_t>(row.Int(1));
      });
  return figures;
}

// Passes no channel, so the empty default makes the (? = '' OR u.channel = ?) condition match
// every channel; test players stay excluded.
Figures DayFigures(SqlConnection& connection, std::int64_t product, const DayRange& range) {
  return PayFigures(connection, product, range.beginSeconds(), range.endSeconds());
}

// The custom range is optional: both ends empty means none.
std::optional<DayRange> CustomRange(const std::string& from, const std::string& to) {
  // One empty end alone still goes to RequireRange like any other pair.
  if (from.empty() && to.empty()) return std::nullopt;
  return RequireRange(from, to);
}

// The client fills today and the month start from the toolkit's local date
// text, whose form depends on the machine's locale; when it is not a
// "%d/%d/%d" date the server's own calendar stands in.
struct Calendar {
  std::int64_t today;
  std::int64_t monthStart;
  std::int64_t monthDays;
};

Calendar CalendarOf(const std::string& todayText, const std::string& monthStartText,
                    std::int32_t monthDays) {
  const auto today = ParseClientDate(todayText);
  // When today's text does not parse, the day comes from the server's local clock.
  const std::int64_t day = today ? *today : LocalNowSeconds() / kSecondsPerDay;
  const CivilDate civil = DateOfDay(day);
  const std::int64_t firstOfMonth = DayNumber({civil.year, civil.month, 1});
  const auto monthStart = ParseClientDate(monthStartText);
  // The client's month is kept only if both dates parse, the start is not after today and
  // monthDays is 1..31. Otherwise the month runs from the 1st through today: today the 5th gives
  // monthDays 5. An unparsable today also discards a valid month start.
  if (today && monthStart && *monthStart <= day && monthDays >= 1 && monthDays <= 31) {
    return {day, *monthStart, monthDays};
  }
  return {day, firstOfMonth, day - firstOfMonth + 1};
}

void OverviewPay(HandlerContext& context, const orvane::OV_OverviewPay_Request& request,
                 orvane::OV_OverviewPay_Reply& reply) {
  const Calendar calendar =
      CalendarOf(request.today(), request.month_start(), request.month_days());
  const std::int64_t today = calendar.today;
  const std::int64_t monthStart = calendar.monthStart;
  const CivilDate first = DateOfDay(monthStart);
  // First day of the month before monthStart's month, wrapping the year: a start in January 2014
  // gives 2013/12/1 and a 31-day range ending at monthStart.
  const CivilDate previous =
      first.month == 1 ? CivilDate{first.year - 1, 12, 1} : CivilDate{first.year, first.month - 1, 1};
  const std::int64_t previousStart = DayNumber(previous);
  // Order of the four entries in each repeated reply field: today, yesterday, this month, previous
  // month.
  const std::array<DayRange, 4> periods = {
      DayRange{today, 1}, DayRange{today - 1, 1}, DayRange{monthStart, calendar.monthDays},
      DayRange{previousStart, monthStart - previousStart}};
  const std::optional<DayRange> custom = CustomRange(request.custom_from(), request.custom_to());

  // One leased connection serves every query of the handler and returns to the pool when the lease
  // leaves scope.
  auto connection = context.database.Acquire();
  for (const DayRange& period : periods) {
    const Figures a = DayFigures(*connection, kProductA, period);
    const Figures b = DayFigures(*connection, kProductB, period);
    reply.add_a_amounts(static_cast<float>(a.amount));
    reply.add_a_payers(a.payers);
    reply.add_b_amounts(static_cast<float>(b.amount));
    reply.add_b_payers(b.payers);
  }
  // Start of tomorrow, so the cumulative counts cover everything from time 0 through the end of
  // today.
  const std::int64_t untilTomorrow = (today + 1) * kSecondsPerDay;
  reply.set_a_cumulative_payers(
      static_cast<std::uint32_t>(PayFigures(*connection, kProductA, 0, untilTomorrow).payers));
  reply.set_b_cumulative_payers(
      static_cast<std::uint32_t>(PayFigures(*connection, kProductB, 0, untilTomorrow).payers));
  // Echoes the day actually used, which may be the server's own day.
  reply.set_text(FormatClientDate(today));
  // Without a custom range the custom fields are left unset.
  if (custom) {
    const Figures a = DayFigures(*connection, kProductA, *custom);
    const Figures b = DayFigures(*connection, kProductB, *custom);
    reply.set_a_custom_amount(static_cast<float>(a.amount));
    reply.set_a_custom_payers(a.payers);
    reply.set_b_custom_amount(static_cast<float>(b.amount));
    reply.set_b_custom_payers(b.payers);
  }
}

// Twelve (count, revenue) pairs of one period, items in table order.
void AddPreferenceGroup(SqlConnection& connection, const std::optional<DayRange>& range,
                        std::string_view channel,
                        google::protobuf::RepeatedField<std::int32_t>& group) {
  // Pair layout: item i's quantity at 2i and its revenue at 2i + 1; entries stay zero for items
  // without payments.
  std::array<std::int64_t, 24> values{};
  if (range) {
    connection.Query(
        "SELECT e.item, COALESCE(SUM(e.quantity), 0), COALESCE(SUM(e.amount), 0)"
        " FROM pay_events e LEFT JOIN users u ON u.user_id = e.user_id"
        " WHERE e.stage = 3 AND e.product = ? AND e.at >= ? AND e.at < ?"
        " AND (? = '' OR u.channel = ?) AND COALESCE(u.is_test, 0) = 0 GROUP BY e.item",
        {kProductB, range->beginSeconds(), range->endSeconds(), channel, channel},
        [&](const SqlRow& row) {
          // Rows whose item is not in kPreferenceItems match nothing and are dropped.
          for (std::size_t i = 0; i < kPreferenceItems.size(); ++i) {
            if (kPreferenceItems[i] != row.Text(0)) continue;
            values[2 * i] = row.Int(1);
            values[2 * i + 1] = row.Int(2);
          }
        });
  }
  // All 24 values are always appended, so a missing range still yields a full group of zeros.
  for (const std::int64_t value : values) group.Add(static_cast<std::int32_t>(value));
}

void PayPreference(HandlerContext& context,
                   const orvane::OV_OverviewPayPreference_Request& request,
                   orvane::OV_OverviewPayPreference_Reply& reply) {
  // Only today is taken from the calendar; the month fields play no part in this reply.
  const std::int64_t today =
      CalendarOf(request.today(), request.month_start(), request.month_days()).today;
  const std::optional<DayRange> custom = CustomRange(request.custom_from(), request.custom_to());
  const std::string_view channel = Condition(request.channel());
  auto connection = context.database.Acquire();
  AddPreferenceGroup(*connection, DayRange{today, 1}, channel, *reply.mutable_today());
  AddPreferenceGroup(*connection, DayRange{today - 1, 1}, channel, *reply.mutable_yesterday());
  // Seven days ending today: from today − 6 through today, inclusive.
  AddPreferenceGroup(*connection, DayRange{today - 6, 7}, channel, *reply.mutable_past7());
  AddPreferenceGroup(*connection, DayRange{today - 29, 30}, channel, *reply.mutable_past30());
  // A nullopt custom range adds 24 zeros instead of querying.
  AddPreferenceGroup(*connection, custom, channel, *reply.mutable_custom());
}

}  // namespace

void AddOverviewHandlers(HandlerTable& table) {
  // The type codes are the wire identifiers the client sends.
  table.Add(15, MakeEntry<orvane::OV_OverviewPay_Request, orvane::OV_OverviewPay_Reply,
                          OverviewPay>());
  table.Add(27, MakeEntry<orvane::OV_OverviewPayPreference_Request,
                          orvane::OV_OverviewPayPreference_Reply, PayPreference>());
}

}  // namespace orvane::server
