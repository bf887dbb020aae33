#include "server/queries/PayQuery.h"

namespace orvane::server {
namespace {

// Over pay_events e LEFT JOIN users u; the item condition does not apply to
// shop entries, which concern no item.
constexpr const char* kPayWhere =
    " WHERE e.at >= ? AND e.at < ? AND (? = 0 OR e.product = ?)"
    " AND (? = '' OR e.user_id = ?) AND (? = '' OR u.channel = ?)"
    " AND (e.stage = 0 OR ? = '' OR e.item = ?)"
    " AND (? = 1 OR COALESCE(u.is_test, 0) = 0)";

}  // namespace

std::string PayRowsSql() {
  // Ordered by time alone so the (stage, at) index delivers the order.
  return std::string("SELECT e.at, e.user_id, COALESCE(u.nickname, ''), COALESCE(u.channel, ''),"
                     " e.item, e.amount, e.quantity, e.pay_method, e.device_model, e.region"
                     " FROM pay_events e LEFT JOIN users u ON u.user_id = e.user_id") +
         kPayWhere + " AND e.stage = 3 ORDER BY e.at DESC";
}

std::string PayTotalsSql() {
  return std::string("SELECT e.stage, COALESCE(SUM(e.amount), 0), COUNT(DISTINCT e.user_id),"
                     " COUNT(*) FROM pay_events e LEFT JOIN users u ON u.user_id = e.user_id") +
         kPayWhere + " AND e.stage IN (0, 1, 2) GROUP BY e.stage";
}

SqlParams PayParams(const PayFilter& filter) {
  SqlParams params{filter.range.beginSeconds(), filter.range.endSeconds(), filter.product,
                   filter.product};
  AddOptional(params, filter.userId);
  AddOptional(params, filter.channel);
  AddOptional(params, filter.item);
  params.emplace_back(std::int64_t{filter.includeTest ? 1 : 0});
  return params;
}

}  // namespace orvane::server
