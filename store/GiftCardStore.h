#pragma once
// Gift-card redemptions (query type 4): the shape of the pay records, with
// the card number where a pay record keeps its device model.

#include <wx/string.h>

#include <array>
#include <vector>

#include "store/FamilyStore.h"

/// One redemption.
struct GiftCardRecord {
  wxString date;
  wxString userId;
  wxString nickname;
  wxString channel;
  /// "钻石兑换卡", "永久VIP兑换卡", "普通VIP兑换卡" or what else the server sends.
  wxString cardKind;
  /// Diamonds or VIP days, by card kind.
  int amount = 0;
  /// Reply list 6, kept as the server sent it.
  int secondNumber = 0;
  wxString cardNumber;
  wxString deviceModel;
  wxString region;
};

/// Totals of the whole reply, not of a page.
struct GiftCardTotals {
  int dealAmount = 0;
  int dealUsers = 0;
  float arppu = 0.0f;
  /// The row count the paging uses; the server may send fewer rows.
  int dealEntries = 0;
  int submitAmount = 0;
  int submitUsers = 0;
  int submitEntries = 0;
  int viewUsers = 0;
  int viewEntries = 0;
  int shopUsers = 0;
  int shopCount = 0;
};

class GiftCardStore : public FamilyStore {
 public:
  /// Columns with a sort direction, as for the pay records.
  static constexpr int kSortColumns = 9;

  /// New query from the condition strip (page code 10001); testAccounts is "1" or "-1".
  void QueryGiftCard(const wxString& from, const wxString& to, const wxString& userId,
                     const wxString& channel, const wxString& item, const wxString& testAccounts);
  /// Flips the column's direction (or makes it the only one, descending),
  /// reorders the records by it and shows the page again.
  void SortGiftCards(int column);

  void HandleReply(const CCmdOrvaneReply& reply) override;
  /// Mode 10000 starts a basic query with from, to and channel; a page
  /// number shows that page of the last result.
  void RequestPage(int queryType, int pageOrMode, const wxString& from, const wxString& to,
                   const wxString& channel) override;

  std::vector<GiftCardRecord> m_giftCardRecords;
  /// 0 unsorted, -1 descending, 1 ascending, per column.
  std::array<int, kSortColumns> m_sortDirections{};
  int m_giftCardPage = 1;
  GiftCardTotals m_giftCardTotals;

 private:
  void Start(int mode, const wxString& from, const wxString& to, const wxString& userId,
             const wxString& channel, const wxString& item, int testFlag);
  /// Paging for the reply's row count, the page turner and the panel at page.
  void ShowPage(int page) const;
};
