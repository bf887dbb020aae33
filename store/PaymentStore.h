#pragma once
// Pay records, consumption records and the title-2/3 pay records (query types 1 to 3).

#include "store/FamilyStore.h"

class PaymentStore : public FamilyStore {
 public:
  /// New queries from the condition strip (page code 10001); testAccounts is "1" or "-1".
  void QueryPay(const wxString& from, const wxString& to, const wxString& userId,
                const wxString& channel, const wxString& item, const wxString& testAccounts);
  void QueryConsumption(const wxString& from, const wxString& to, const wxString& userId);
  void QueryPel2Pel3Pay(const wxString& from, const wxString& to, const wxString& price,
                        const wxString& channel, const wxString& item);
  /// Sorts the pay records by a list column (0 to 8) and shows the page again.
  void SortPay(int column);

  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
