/*
 * Converts between civil dates, day numbers counted from 1970-01-01 and seconds in the stored
 * local wall-clock form, parses the client's and the ISO date texts, and formats the same forms
 * back. DateOfDay inverts DayNumber. ParseClientDate accepts exactly what FormatClientDate writes,
 * so a date survives a round trip through the client. The parsers reject rather than normalise
 * anything out of range, so callers get either a valid day or nothing.
 */
#include "server/storage/Dates.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace orvane::server {

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t DayNumber(const CivilDate& date) {
  // The year is shifted so that it starts in March, which puts leap days at the end; worked case:
  // 1970-01-01 gives y 1969, era 4, yoe 369, mp 10, doy 306, doe 135080, and 4 × 146097 + 135080 −
  // 719468 = 0.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (date.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate DateOfDay(std::int64_t dayNumber) {
  // Runs the same March-based era arithmetic backwards, and the final month and year undo the
  // March shift.
  const std::int64_t z = dayNumber + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

namespace {

// A run of 1..maxDigits decimal digits without a leading zero.
bool TakeNumber(std::string_view& text, std::size_t maxDigits, int& out) {
  std::size_t digits = 0;
  // Scans at most maxDigits + 1 digits so that a number one digit too long is seen and rejected
  // instead of being split; "03" fails on its leading zero, while "0" passes here and is left for
  // the range checks.
  while (digits < text.size() && digits < maxDigits + 1 && text[digits] >= '0' &&
         text[digits] <= '9') {
    ++digits;
  }
  if (digits == 0 || digits > maxDigits || (digits > 1 && text[0] == '0')) return false;
  // Cannot overflow an int, since at most four digits reach this call.
  std::from_chars(text.data(), text.data() + digits, out);
  text.remove_prefix(digits);
  return true;
}

bool TakeSlash(std::string_view& text) {
  if (text.empty() || text.front() != '/') return false;
  text.remove_prefix(1);
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule; month must already be 1..12, because it indexes the table.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> ParseClientDate(std::string_view text) {
  CivilDate date;
  if (!TakeNumber(text, 4, date.year) || !TakeSlash(text) || !TakeNumber(text, 2, date.month) ||
      !TakeSlash(text) || !TakeNumber(text, 2, date.day) || !text.empty()) {
    return std::nullopt;
  }
  // The month bounds come before DaysInMonth in this condition, so short-circuiting keeps the
  // table index valid.
  if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    return std::nullopt;
  }
  return DayNumber(date);
}

std::optional<std::int64_t> ParseDateTime(std::string_view text) {
  // A client date means midnight of that day.
  if (const auto day = ParseClientDate(text)) return *day * kSecondsPerDay;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string copy(text);
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day,
                                 &hour, &minute, &second, &tail);
  // Three fields is a bare date and six a full date-time; any character after the seconds makes
  // seven and is refused.
  if (fields != 3 && fields != 6) return std::nullopt;
  // Requires the bare date to be exactly "YYYY-MM-DD" long, with no trailing text.
  if (fields == 3 && copy.size() != 10) return std::nullopt;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  return DayNumber({year, month, day}) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string FormatClientDate(std::int64_t dayNumber) {
  const CivilDate d = DateOfDay(dayNumber);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d", d.year, d.month, d.day);
  return text;
}

std::string FormatIsoDate(std::int64_t dayNumber) {
  const CivilDate d = DateOfDay(dayNumber);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string FormatDateTime(std::int64_t seconds) {
  // Floor division, so that negative times land on the earlier day: −1 gives day −1 and rest
  // 86399, which is 1969-12-31 23:59:59.
  const std::int64_t day = seconds >= 0 ? seconds / kSecondsPerDay
                                        : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const std::int64_t rest = seconds - day * kSecondsPerDay;
  const CivilDate d = DateOfDay(day);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return text;
}

std::int64_t LocalNowSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Rebuilds the local calendar fields as seconds through DayNumber, so no time-zone offset enters
  // the stored value.
  const std::int64_t day = DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
  return day * kSecondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace orvane::server
