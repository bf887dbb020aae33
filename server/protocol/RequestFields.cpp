/*
 * Implements the shared request-field checks: dates become day numbers and then bounded day
 * ranges, mode and flag codes are checked against their allowed values, and free-text conditions
 * are capped in length. Each failed check throws RequestError, which the table's adapter turns
 * into an error reply. OptionalEquals and AddOptional build the SQL and parameters for a condition
 * that empty text switches off.
 */
#include "server/protocol/RequestFields.h"

#include "server/protocol/HandlerContext.h"
#include "server/storage/Dates.h"

namespace orvane::server {
namespace {
constexpr std::size_t kMaxConditionBytes = 256;
}

std::int64_t DayRange::beginSeconds() const { return firstDay * kSecondsPerDay; }
// The end is the first second of the day after the range, so callers compare with < end: firstDay
// 10 and dayCount 3 end at 13 * kSecondsPerDay.
std::int64_t DayRange::endSeconds() const { return (firstDay + dayCount) * kSecondsPerDay; }

std::int64_t RequireDate(std::string_view text) {
  const auto day = ParseClientDate(text);
  if (!day) throw RequestError("日期格式错误");
  return *day;
}

DayRange RequireRange(std::string_view from, std::string_view to) {
  const std::int64_t first = RequireDate(from);
  const std::int64_t last = RequireDate(to);
  if (last < first) throw RequestError("起始日期晚于结束日期");
  // Both ends count, so from and to on the same day give a count of 1.
  if (last - first + 1 > kMaxDayCount) throw RequestError("日期范围过大");
  return {first, last - first + 1};
}

DayRange RequireDays(std::string_view start, std::int32_t dayCount) {
  const std::int64_t first = RequireDate(start);
  if (dayCount < 1 || dayCount > kMaxDayCount) throw RequestError("天数超出范围");
  return {first, dayCount};
}

void RequireMode(std::int32_t mode) {
  if (mode != 10000 && mode != 10001) throw RequestError("查询模式错误");
}

bool RequireTestFlag(std::int32_t flag) {
  if (flag != 1 && flag != -1) throw RequestError("测试帐号参数错误");
  return flag == 1;
}

std::string_view Condition(const std::string& text) {
  if (text.size() > kMaxConditionBytes) throw RequestError("查询条件过长");
  return text;
}

std::string OptionalEquals(std::string_view column) {
  std::string sql = "(? = '' OR ";
  sql.append(column);
  sql.append(" = ?)");
  return sql;
}

// The value goes in twice because OptionalEquals has two placeholders: the first is tested against
// '' and the second against the column.
void AddOptional(SqlParams& params, std::string_view value) {
  params.emplace_back(value);
  params.emplace_back(value);
}

}  // namespace orvane::server
