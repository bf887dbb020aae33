// Type codes 10 (online per day), 11 (online per hour of a day) and
// 28 (new accounts per day).

#include <cmath>
#include <vector>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

// Rounds halves away from zero, then narrows to 32 bits.
std::int32_t Rounded(double value) { return static_cast<std::int32_t>(std::lround(value)); }

// Online players at a sample time are the sum over the channels asked for;
// a day's or an hour's figure is the mean or the maximum of those sums.
constexpr const char* kOnlineSql =
    "SELECT t.at / ?, AVG(t.total), MAX(t.total) FROM"
    " (SELECT at, SUM(online) AS total FROM online_samples"
    "  WHERE at >= ? AND at < ? AND (? = '' OR channel = ?) GROUP BY at) t"
    " GROUP BY t.at / ?";

// Code 10: for each requested day, the mean and peak of the channel-summed samples and their
// ratio.
void DaysOnline(HandlerContext& context, const orvane::OV_OnlineQuery_DaysOnline_Request& request,
                orvane::OV_OnlineQuery_DaysOnline_Reply& reply) {
  const DayRange range = RequireDays(request.start_date(), request.day_count());
  const std::string_view channel = Condition(request.channel());
  std::vector<std::int32_t> averages(range.dayCount, 0);
  std::vector<std::int32_t> peaks(range.dayCount, 0);
  auto connection = context.database.Acquire();
  // Bucket width, the time window, the channel twice, then the bucket width again. With
  // kSecondsPerDay the first column is a day number, comparable with firstDay.
  connection->Query(kOnlineSql,
                    {kSecondsPerDay, range.beginSeconds(), range.endSeconds(), channel, channel,
                     kSecondsPerDay},
                    [&](const SqlRow& row) {
                      const std::int64_t index = row.Int(0) - range.firstDay;
                      // Days with no samples keep 0 for both mean and peak.
                      if (index < 0 || index >= range.dayCount) return;
                      averages[index] = Rounded(row.Real(1));
                      peaks[index] = static_cast<std::int32_t>(row.Int(2));
                    });
  for (std::int64_t i = 0; i < range.dayCount; ++i) {
    reply.add_dates(FormatClientDate(range.firstDay + i));
    reply.add_averages(averages[i]);
    reply.add_peaks(peaks[i]);
    // The ratio uses the rounded mean. A peak of 0 gives a ratio of 0 rather than a division by
    // zero.
    reply.add_ratios(peaks[i] == 0 ? 0.0f : static_cast<float>(averages[i]) / peaks[i]);
  }
}

// Code 11: the mean online count for each of the 24 hours of one day.
void HoursOnline(HandlerContext& context,
                 const orvane::OV_OnlineQuery_Hours24Online_Request& request,
                 orvane::OV_OnlineQuery_Hours24Online_Reply& reply) {
  const std::int64_t day = RequireDate(request.day());
  const std::string_view channel = Condition(request.channel());
  constexpr std::int64_t kSecondsPerHour = 3600;
  std::vector<std::int32_t> counts(24, 0);
  auto connection = context.database.Acquire();
  const std::int64_t begin = day * kSecondsPerDay;
  connection->Query(kOnlineSql,
                    {kSecondsPerHour, begin, begin + kSecondsPerDay, channel, channel,
                     kSecondsPerHour},
                    [&](const SqlRow& row) {
                      // With hour buckets the first column counts hours from day 0, so subtracting
                      // day * 24 gives the hour within the requested day, 0 to 23.
                      const std::int64_t hour = row.Int(0) - day * 24;
                      // Only the mean of each hour is used; the peak column is read by nobody
                      // here.
                      if (hour >= 0 && hour < 24) counts[hour] = Rounded(row.Real(1));
                    });
  for (int hour = 0; hour < 24; ++hour) {
    // Labels run from 0:00 to 23:00 without zero padding.
    reply.add_times(std::to_string(hour) + ":00");
    reply.add_counts(counts[hour]);
  }
}

// Code 28: new non-test accounts per day, plus their total.
void NewAccounts(HandlerContext& context, const orvane::OV_NewAddAccount_Request& request,
                 orvane::OV_NewAddAccount_Reply& reply) {
  const DayRange range = RequireDays(request.start_date(), request.day_count());
  const std::string_view channel = Condition(request.channel());
  std::vector<std::int32_t> counts(range.dayCount, 0);
  auto connection = context.database.Acquire();
  // Accounts flagged as test accounts are never counted, whatever the channel.
  connection->Query(
      "SELECT created_at / ?, COUNT(*) FROM users WHERE created_at >= ? AND created_at < ?"
      " AND (? = '' OR channel = ?) AND is_test = 0 GROUP BY created_at / ?",
      {kSecondsPerDay, range.beginSeconds(), range.endSeconds(), channel, channel,
       kSecondsPerDay},
      [&](const SqlRow& row) {
        const std::int64_t index = row.Int(0) - range.firstDay;
        if (index >= 0 && index < range.dayCount) counts[index] = static_cast<std::int32_t>(row.Int(1));
      });
  // The sum is kept in 64 bits and narrowed only when it is stored in the reply.
  std::int64_t total = 0;
  for (std::int64_t i = 0; i < range.dayCount; ++i) {
    reply.add_dates(FormatClientDate(range.firstDay + i));
    reply.add_counts(counts[i]);
    total += counts[i];
  }
  reply.set_total(static_cast<std::int32_t>(total));
}

}  // namespace

void AddOnlineHandlers(HandlerTable& table) {
  table.Add(10, MakeEntry<orvane::OV_OnlineQuery_DaysOnline_Request,
                          orvane::OV_OnlineQuery_DaysOnline_Reply, DaysOnline>());
  table.Add(11, MakeEntry<orvane::OV_OnlineQuery_Hours24Online_Request,
                          orvane::OV_OnlineQuery_Hours24Online_Reply, HoursOnline>());
  table.Add(28, MakeEntry<orvane::OV_NewAddAccount_Request, orvane::OV_NewAddAccount_Reply,
                          NewAccounts>());
}

}  // namespace orvane::server
