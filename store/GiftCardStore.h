#pragma once
// Gift-card redemptions (query type 4).

#include "store/FamilyStore.h"

class GiftCardStore : public FamilyStore {
 public:
  /// New query from the condition strip (page code 10001); testAccounts is "1" or "-1".
  void QueryGiftCard(const wxString& from, const wxString& to, const wxString& userId,
                     const wxString& channel, const wxString& item, const wxString& testAccounts);
  /// Sorts the records by a list column and shows the page again.
  void SortGiftCards(int column);

  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
