// Type codes 16 to 24: the competition statistics.
//
// Seven of them are day tables of the same shape (a date list, then number
// lists); one table below says how each number column adds up over
// channels, and one generic handler answers them all.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/protocol/orvane.pb.h"
#include "server/protocol/HandlerTable.h"
#include "server/protocol/RequestFields.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

/// How a number column combines the rows of several channels.
enum class Combine { kSum, kMax, kMean };

struct DayTable {
  std::int32_t code;
  std::vector<Combine> columns;  // stored as v0, v1, ... in competition_days
};

const std::vector<DayTable>& DayTables() {
  using enum Combine;
  static const std::vector<DayTable> tables = {
      {16, {kSum, kSum}},  // shop jumps, paying users
      {17, {kSum, kSum, kMax, kMean}},  // coins gained, consumed, most by one, mean
      {18, {kMax}},  // highest cumulative score
      {19, {kSum, kSum, kSum, kSum, kSum, kSum}},  // players per skill group
      {21, {kSum, kSum, kMax, kMax, kSum, kSum, kSum, kSum, kSum}},  // entries
      {23, {kSum, kSum, kSum, kSum}},  // server load: channels are separate servers
      {24, {kSum, kSum, kSum, kSum}},  // players left after each step
  };
  return tables;
}

const DayTable& TableOf(std::int32_t code) {
  return *std::find_if(DayTables().begin(), DayTables().end(),
                       [code](const DayTable& table) { return table.code == code; });
}

std::string DayTableSql(const DayTable& table) {
  std::string sql = "SELECT day";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const char* function = table.columns[i] == Combine::kSum   ? "SUM"
                           : table.columns[i] == Combine::kMax ? "MAX"
                                                               : "AVG";
    sql += std::string(", ") + function + "(v" + std::to_string(i) + ")";
  }
  sql +=
      " FROM competition_days WHERE kind = ? AND day >= ? AND day < ?"
      " AND (? = '' OR channel = ?) GROUP BY day";
  return sql;
}

// Replies list the result (field 1), the dates (field 2), then one number
// list per column (fields 3 onwards).
template <std::int32_t Code, typename Request, typename Reply>
void DayTableQuery(HandlerContext& context, const Request& request, Reply& reply) {
  static const DayTable& table = TableOf(Code);
  static const std::string sql = DayTableSql(table);
  const DayRange range = RequireDays(request.start_date(), request.day_count());
  const std::string_view channel = Condition(request.channel());
  const std::size_t columns = table.columns.size();
  std::vector<std::int64_t> values(range.dayCount * columns, 0);
  auto connection = context.database.Acquire();
  connection->Query(sql, {std::int64_t{Code}, range.firstDay, range.firstDay + range.dayCount,
                          channel, channel},
                    [&](const SqlRow& row) {
                      const std::int64_t index = row.Int(0) - range.firstDay;
                      if (index < 0 || index >= range.dayCount) return;
                      for (std::size_t c = 0; c < columns; ++c) {
                        values[index * columns + c] =
                            std::llround(row.Real(static_cast<int>(c) + 1));
                      }
                    });
  const auto* descriptor = reply.GetDescriptor();
  const auto* reflection = reply.GetReflection();
  for (std::int64_t day = 0; day < range.dayCount; ++day) {
    reply.add_dates(FormatClientDate(range.firstDay + day));
    for (std::size_t c = 0; c < columns; ++c) {
      const auto* field = descriptor->FindFieldByNumber(static_cast<int>(c) + 3);
      reflection->AddInt32(&reply, field, static_cast<std::int32_t>(values[day * columns + c]));
    }
  }
}

// Participants per week (Monday to Sunday), the latest twenty weeks that
// have entries, oldest first.
void WeeklyOverview(HandlerContext& context, const NoBody&, orvane::OV_ZEFRA_Overview_Reply& reply) {
  std::vector<std::int32_t> weeks;
  auto connection = context.database.Acquire();
  // Day 0 (1970-01-01) was a Thursday: day + 3 counts from a Monday.
  connection->Query(
      "SELECT (day + 3) / 7 AS week, SUM(v0) FROM competition_days WHERE kind = 21"
      " GROUP BY (day + 3) / 7 ORDER BY week DESC LIMIT 20",
      {}, [&](const SqlRow& row) { weeks.push_back(static_cast<std::int32_t>(row.Int(1))); });
  for (auto week = weeks.rbegin(); week != weeks.rend(); ++week) reply.add_weekly_participants(*week);
}

// One row per player: best score, tickets and matches over the range.
void PlayerStatistics(HandlerContext& context, const orvane::OV_Statistical_Request& request,
                      orvane::OV_ZEFRA_Statistical_Reply& reply) {
  const DayRange range = RequireRange(request.start_date(), request.end_date());
  const std::string_view channel = Condition(request.channel());
  auto connection = context.database.Acquire();
  connection->Query(
      "SELECT p.user_id, COALESCE(u.nickname, ''), MAX(p.score), SUM(p.tickets), SUM(p.matches)"
      " FROM competition_players p LEFT JOIN users u ON u.user_id = p.user_id"
      " WHERE p.day >= ? AND p.day < ? AND (? = '' OR u.channel = ?)"
      " GROUP BY p.user_id, u.nickname ORDER BY MAX(p.score) DESC, p.user_id",
      {range.firstDay, range.firstDay + range.dayCount, channel, channel},
      [&](const SqlRow& row) {
        reply.add_ids(std::string(row.Text(0)));
        reply.add_nicknames(std::string(row.Text(1)));
        reply.add_scores(std::to_string(row.Int(2)));
        reply.add_tickets(std::to_string(row.Int(3)));
        reply.add_matches(std::to_string(row.Int(4)));
      });
}

template <std::int32_t Code, typename Request, typename Reply>
void AddDayTable(HandlerTable& table) {
  table.Add(Code, MakeEntry<Request, Reply, DayTableQuery<Code, Request, Reply>>());
}

}  // namespace

void AddCompetitionHandlers(HandlerTable& table) {
  using namespace orvane;
  AddDayTable<16, OV_ZEFRA_Pay_Request, OV_ZEFRA_Pay_Reply>(table);
  AddDayTable<17, OV_ZEFRA_MatchCoin_Request, OV_ZEFRA_MatchCoin_Reply>(table);
  AddDayTable<18, OV_ZEFRA_CumulateScore_Request, OV_ZEFRA_CumulateScore_Reply>(table);
  AddDayTable<19, OV_ZEFRA_Group_Request, OV_ZEFRA_Group_Reply>(table);
  AddDayTable<21, OV_ZEFRA_Enter_Request, OV_ZEFRA_Enter_Reply>(table);
  AddDayTable<23, OV_ZEFRA_ServerStress_Request, OV_ZEFRA_ServerStress_Reply>(table);
  AddDayTable<24, OV_ZEFRA_UserLoss_Request, OV_ZEFRA_UserLoss_Reply>(table);
  table.Add(20, MakeEntry<NoBody, OV_ZEFRA_Overview_Reply, WeeklyOverview>());
  table.Add(22, MakeEntry<OV_Statistical_Request, OV_ZEFRA_Statistical_Reply, PlayerStatistics>());
}

}  // namespace orvane::server
