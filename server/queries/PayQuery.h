#pragma once
// The SQL of the pay query (type code 2), apart so that benchmarks can run
// the very same statements through other tools.

#include <string>
#include <string_view>

#include "server/protocol/RequestFields.h"
#include "server/storage/Database.h"

namespace orvane::server {

/// Conditions shared by the rows and the funnel totals of a pay query.
struct PayFilter {
  DayRange range;
  std::int64_t product = 0;  ///< 0: every product
  std::string_view userId;
  std::string_view channel;
  std::string_view item;
  bool includeTest = false;
};

/// Completed payments, newest first (the client marks the date column
/// descending without reordering): date, user, nickname, channel, item,
/// amount, quantity, pay method, device model, region.
std::string PayRowsSql();
/// Per stage 0..2 (shop entry, item view, submitted order): amount, users, entries.
std::string PayTotalsSql();
/// The parameters of both statements.
SqlParams PayParams(const PayFilter& filter);

}  // namespace orvane::server
