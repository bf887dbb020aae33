#pragma once
// The one home of query results between a reply's arrival and the moment a
// panel draws them: the reply queue, one store per query family, and the
// paging counters the page turner and the panels read.

#include <wx/datetime.h>
#include <wx/string.h>

#include <deque>
#include <memory>

class CCmdOrvaneReply;
class CompetitionStore;
class FunnelStore;
class GiftCardStore;
class NewAccountStore;
class OnlineStore;
class PayOverviewStore;
class PaymentStore;

class ResultStore {
 public:
  /// The single instance, created on first use.
  static ResultStore& Instance();
  /// Drops the instance and everything it holds (tests start clean with it).
  static void ResetInstance();

  ~ResultStore();
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  // Family stores, each created on first use.
  PaymentStore& Payments();
  OnlineStore& Online();
  PayOverviewStore& PayOverview();
  CompetitionStore& Competition();
  FunnelStore& Funnel();
  NewAccountStore& NewAccounts();
  GiftCardStore& GiftCards();
  /// Whether a family store exists yet (tests).
  bool HasPaymentStore() const { return m_payments != nullptr; }

  /// Page count and rows on the last page for a result of rows rows.
  void SetPaging(int rows);
  /// Range start, day count and paging for a result of one row per day;
  /// does nothing unless both texts are non-empty.
  void SetDayRange(const wxString& from, const wxString& to);
  /// Replaces text by its part before the first blank (a date-and-time by its date).
  static void CutAtBlank(wxString& text);

  /// A new query (page code 10000 or 10001) or a page of the last result,
  /// routed to the family store of the query type.
  void RequestPage(int queryType, int pageOrMode, const wxString& text1 = wxEmptyString,
                   const wxString& text2 = wxEmptyString, const wxString& text3 = wxEmptyString);

  /// Handles at most one queued reply.
  void DispatchReply();

  std::deque<std::shared_ptr<CCmdOrvaneReply>> m_replyQueue;
  wxDateTime m_rangeStart;
  int m_dayCount = 0;
  int m_pageCount = 0;
  int m_lastPageRows = 0;

 private:
  ResultStore();

  std::unique_ptr<PaymentStore> m_payments;
  std::unique_ptr<OnlineStore> m_online;
  std::unique_ptr<PayOverviewStore> m_payOverview;
  std::unique_ptr<CompetitionStore> m_competition;
  std::unique_ptr<FunnelStore> m_funnel;
  std::unique_ptr<NewAccountStore> m_newAccounts;
  std::unique_ptr<GiftCardStore> m_giftCards;
};
