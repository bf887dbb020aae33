#pragma once
// Numbers shared by the stores, the panels and the main window.

#include <algorithm>
#include <array>

namespace query {

/// Rows on one result page.
inline constexpr int kRowsPerPage = 20;
/// Page codes of RequestPage that start a new query instead of turning a page:
/// kBasicQuery from the tree's default conditions, kFullQuery from the
/// condition strip.
inline constexpr int kBasicQuery = 10000;
inline constexpr int kFullQuery = 10001;

/// The zero-price funnel codes; each is also the query type its result is shown under.
inline constexpr std::array<int, 13> kFunnelCodes = {614, 615, 630, 631, 801, 802, 803,
                                                     804, 805, 821, 822, 823, 881};

inline bool IsFunnelCode(int code) {
  return std::find(kFunnelCodes.begin(), kFunnelCodes.end(), code) != kFunnelCodes.end();
}

inline bool IsNewQuery(int pageOrMode) {
  return pageOrMode == kBasicQuery || pageOrMode == kFullQuery;
}

}  // namespace query
