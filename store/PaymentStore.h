#pragma once
// Pay records, consumption records and the title-2/3 pay records (query types 1 to 3).

#include <wx/string.h>

#include <array>
#include <vector>

#include "store/FamilyStore.h"

/// One pay event.
struct PayRecord {
  wxString date;
  wxString userId;
  wxString nickname;
  wxString channel;
  wxString item;
  int amount = 0;
  /// Reply list 6, kept as the server sent it; the sort key of column 6.
  int secondNumber = 0;
  wxString deviceModel;
  wxString region;
  wxString payMethod;
};

/// Totals of the whole pay result, not of a page.
struct PayTotals {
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

/// One consumption, in the order of the panel's columns.
struct ConsumptionRecord {
  wxString date;
  wxString userId;
  wxString nickname;
  wxString purpose;
  wxString consumption;
};

/// One pay event of product titles 2 and 3.
struct Pel2Pel3PayRecord {
  wxString date;
  wxString channel;
  wxString item;
  wxString amount;
};

class PaymentStore : public FamilyStore {
 public:
  /// Columns of the pay list, each with a sort direction.
  static constexpr int kPayColumns = 9;

  /// New queries from the condition strip (page code 10001); testAccounts is "1" or "-1".
  void QueryPay(const wxString& from, const wxString& to, const wxString& userId,
                const wxString& channel, const wxString& item, const wxString& testAccounts);
  void QueryConsumption(const wxString& from, const wxString& to, const wxString& userId);
  void QueryPel2Pel3Pay(const wxString& from, const wxString& to, const wxString& price,
                        const wxString& channel, const wxString& item);
  /// Flips the column's direction (or makes it the only one, descending),
  /// reorders the pay records by it and shows the page again.
  void SortPay(int column);

  void HandleReply(const CCmdOrvaneReply& reply) override;
  /// Types 1 to 3: mode 10000 starts a basic query with from, to and
  /// channel; a page number shows that page of the part's last result.
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;

  // Pay part.
  std::vector<PayRecord> m_payRecords;
  /// 0 unsorted, -1 descending, 1 ascending, per list column.
  std::array<int, kPayColumns> m_sortDirections{};
  int m_payPage = 1;
  PayTotals m_payTotals;

  // Consumption part.
  std::vector<ConsumptionRecord> m_consumptionRecords;
  int m_consumptionPage = 1;
  int m_consumptionRowCount = 0;

  // Pel2/Pel3 part.
  std::vector<Pel2Pel3PayRecord> m_pel2Pel3Records;
  int m_pel2Pel3Page = 1;
  float m_pel2Pel3AmountTotal = 0.0f;
  int m_pel2Pel3RowCount = 0;

 private:
  void StartPay(int mode, const wxString& from, const wxString& to, const wxString& userId,
                const wxString& channel, const wxString& item, int testFlag);
  void StartConsumption(int mode, const wxString& from, const wxString& to,
                        const wxString& userId);
  void StartPel2Pel3Pay(int mode, const wxString& from, const wxString& to,
                        const wxString& price, const wxString& channel, const wxString& item);
  void HandlePayReply(const CCmdOrvaneReply& envelope);
  void HandleConsumptionReply(const CCmdOrvaneReply& envelope);
  void HandlePel2Pel3Reply(const CCmdOrvaneReply& envelope);
  /// The part's page and row count of a query type, or null for another type.
  int* PageOf(int queryType);
  int RowCountOf(int queryType) const;
  /// Paging for rows rows, the page turner at page and the panel of queryType showing it.
  static void ShowPage(int queryType, int rows, int page);
};
