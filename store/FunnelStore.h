#pragma once
// The zero-price purchase funnel (the funnel codes): the reply's lists per
// user and, per event, how many users had it and how often it happened.

#include <wx/string.h>

#include <array>
#include <vector>

#include "orvane.pb.h"
#include "store/FamilyStore.h"

class FunnelStore : public FamilyStore {
 public:
  static constexpr int kTextLists = 7;    ///< reply lists 0 to 6
  static constexpr int kNumberLists = 7;  ///< reply lists 7 to 13
  static constexpr int kPairs = 5;
  /// Reply list of each count/total pair, in pair order.
  static constexpr std::array<int, kPairs> kPairLists = {10, 12, 9, 13, 11};

  /// The funnel events that have totals, each with the pair that counts it.
  enum class Event { kCancelled = 0, kGenerated = 1, kPayFailure = 2, kCompleted = 3, kClick = 4 };

  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;

  /// Users of the reply: the shortest of lists 0 to 13, so every row has all its values.
  int UserCount() const;
  /// Reply list 7 to 13, entry of one user.
  int Number(int list, int user) const { return m_funnelNumbers[list - kTextLists][user]; }
  const wxString& Text(int list, int user) const { return m_funnelTexts[list][user]; }
  /// The detail record of a user, or null when the reply carried none.
  const orvane::FunnelDetail* Detail(int user) const;
  int UsersWith(Event event) const { return m_funnelCounts[static_cast<int>(event)]; }
  int TotalOf(Event event) const { return m_funnelTotals[static_cast<int>(event)]; }

  int m_funnelPage = 1;
  int m_funnelCode = 0;
  std::array<std::vector<wxString>, kTextLists> m_funnelTexts;
  std::array<std::vector<int>, kNumberLists> m_funnelNumbers;
  std::vector<orvane::FunnelDetail> m_funnelDetails;
  std::array<int, kPairs> m_funnelCounts{};
  std::array<int, kPairs> m_funnelTotals{};

 private:
  void Clear();
};
