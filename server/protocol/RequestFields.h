#pragma once
// Checks of request fields shared by the handlers; each throws RequestError
// with the text the operator sees.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/storage/Database.h"

namespace orvane::server {

/// Whole days [firstDay, firstDay + dayCount), as day numbers.
struct DayRange {
  std::int64_t firstDay = 0;
  std::int64_t dayCount = 1;

  std::int64_t lastDay() const { return firstDay + dayCount - 1; }
  /// Seconds of the first moment of the range and of the day after it.
  std::int64_t beginSeconds() const;
  std::int64_t endSeconds() const;
};

std::int64_t RequireDate(std::string_view text);
/// From and to, both inclusive; from must not be after to.
DayRange RequireRange(std::string_view from, std::string_view to);
/// A first day and a day count of 1..kMaxDayCount.
DayRange RequireDays(std::string_view start, std::int32_t dayCount);
/// Query mode of codes 2 to 5: 10000 or 10001.
void RequireMode(std::int32_t mode);
/// Test-account flag: true to include test accounts (1), false (-1).
bool RequireTestFlag(std::int32_t flag);
/// A free text condition: empty means any; bounded so a hostile client
/// cannot make the server copy megabytes into every statement.
std::string_view Condition(const std::string& text);

/// The SQL of one optional text condition: "(? = '' OR column = ?)", and its
/// two parameters.
std::string OptionalEquals(std::string_view column);
void AddOptional(SqlParams& params, std::string_view value);

}  // namespace orvane::server
