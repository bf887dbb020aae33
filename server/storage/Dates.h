#pragma once
// Calendar arithmetic on the statistics servers' local wall-clock time.
//
// Every stored time is a count of seconds since 1970-01-01 00:00 on the
// local wall clock (no time zone), so a day is always 86,400 seconds and
// the day of a time is a plain integer division.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::server {

inline constexpr std::int64_t kSecondsPerDay = 86400;
/// Longest range a day-count request may ask for: ten years.
inline constexpr int kMaxDayCount = 3660;

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

/// Days since 1970-01-01 of a civil date.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t dayNumber);

/// Parses the client's "%d/%d/%d" date (e.g. "2014/3/5"); leading zeros and
/// blanks are tolerated only where the client's own formatting could produce
/// them (none). Returns the day number, or nothing for anything else.
std::optional<std::int64_t> ParseClientDate(std::string_view text);

/// "2014-03-05 13:45:10", "2014-03-05" or the client's "2014/3/5"; seconds.
std::optional<std::int64_t> ParseDateTime(std::string_view text);

/// "2014/3/5": the client's own date form.
std::string FormatClientDate(std::int64_t dayNumber);
/// "2014-03-05 13:45:10".
std::string FormatDateTime(std::int64_t seconds);
/// "2014-03-05".
std::string FormatIsoDate(std::int64_t dayNumber);

/// Local wall-clock now, in the stored form.
std::int64_t LocalNowSeconds();

}  // namespace orvane::server
