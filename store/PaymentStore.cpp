/*
 * Runs the three payment queries, keeps their records and totals, and drives their paging. A new
 * query clears that part's records, resets its page to 1 and sends the request; it can come from
 * the condition strip or from RequestPage in basic mode. The matching reply handler rebuilds the
 * records from the reply's parallel lists, then calls ShowPage with the part's row count and page.
 * Later page numbers go through RequestPage, which only restores the part's paging and redraws.
 * SortPay reorders the pay records in place.
 */
#include "store/PaymentStore.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "store/PaySorting.h"
#include "store/QueryTypes.h"
#include "store/ReplyDecoding.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/TurningPagePanel.h"

namespace {

// Query types of the three parts, followed by the envelope type codes of their replies.
constexpr int kPayQuery = 1;
constexpr int kConsumptionQuery = 2;
constexpr int kPel2Pel3Query = 3;
constexpr int kPayCode = 2;
constexpr int kConsumptionCode = 3;
constexpr int kPel2Pel3Code = 4;

/// A C-style decimal conversion: leading blanks, a sign, digits up to the
/// first non-digit; no digits give 0 and overflow stops at the int limits.
int ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap at INT_MAX + 1 keeps the long long from overflowing on long digit runs and lets
    // "-2147483648" reach INT_MIN exactly. A positive overflow clamps to INT_MAX.
    value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

/// Rows stop at the shortest list, so a short list never reads past its end.
template <typename... Lists>
int ShortestList(const Lists&... lists) {
  // The result is converted to int from the lists' size type.
  return std::min({lists.size()...});
}

ToolClient& Client() { return *wxGetApp().GetClient(); }

}  // namespace

void PaymentStore::QueryPay(const wxString& from, const wxString& to, const wxString& userId,
                            const wxString& channel, const wxString& item,
                            const wxString& testAccounts) {
  // The test-accounts text becomes a number, so "1" gives 1, "-1" gives -1 and an empty text gives
  // 0.
  StartPay(query::kFullQuery, from, to, userId, channel, item, ParseDecimal(ToWire(testAccounts)));
}

void PaymentStore::QueryConsumption(const wxString& from, const wxString& to,
                                    const wxString& userId) {
  StartConsumption(query::kFullQuery, from, to, userId);
}

void PaymentStore::QueryPel2Pel3Pay(const wxString& from, const wxString& to,
                                    const wxString& price, const wxString& channel,
                                    const wxString& item) {
  StartPel2Pel3Pay(query::kFullQuery, from, to, price, channel, item);
}

void PaymentStore::StartPay(int mode, const wxString& from, const wxString& to,
                            const wxString& userId, const wxString& channel,
                            const wxString& item, int testFlag) {
  // The totals stay until the reply replaces them.
  m_payRecords.clear();
  m_payPage = 1;
  Client().SendPaymentPay(mode, from.wc_str(), to.wc_str(), userId.wc_str(), channel.wc_str(),
                          item.wc_str(), testFlag);
}

void PaymentStore::StartConsumption(int mode, const wxString& from, const wxString& to,
                                    const wxString& userId) {
  m_consumptionRecords.clear();
  m_consumptionPage = 1;
  Client().SendPaymentConsumption(mode, from.wc_str(), to.wc_str(), userId.wc_str());
}

void PaymentStore::StartPel2Pel3Pay(int mode, const wxString& from, const wxString& to,
                                    const wxString& price, const wxString& channel,
                                    const wxString& item) {
  m_pel2Pel3Records.clear();
  m_pel2Pel3Page = 1;
  Client().SendPel2Pel3Pay(mode, from.wc_str(), to.wc_str(), price.wc_str(), channel.wc_str(),
                           item.wc_str());
}

void PaymentStore::RequestPage(int queryType, int pageOrMode, const wxString& text1,
                               const wxString& text2, const wxString& text3) {
  if (pageOrMode == query::kBasicQuery) {
    switch (queryType) {
      case kPayQuery:
        // Basic mode passes text3 as the channel and leaves user, item and price empty; the pay
        // query's test flag is -1.
        return StartPay(pageOrMode, text1, text2, wxString(), text3, wxString(), -1);
      case kConsumptionQuery:
        return StartConsumption(pageOrMode, text1, text2, wxString());
      case kPel2Pel3Query:
        return StartPel2Pel3Pay(pageOrMode, text1, text2, wxString(), text3, wxString());
      default:
        return;
    }
  }
  int* page = PageOf(queryType);
  // The page must lie within the page count ResultStore currently holds; unknown types and pages
  // of 0 or below are ignored.
  if (!page || pageOrMode <= 0 || pageOrMode > ResultStore::Instance().m_pageCount) return;
  *page = pageOrMode;
  // Another query may have set the counters since; this part's own count restores them.
  ShowPage(queryType, RowCountOf(queryType), pageOrMode);
}

void PaymentStore::HandleReply(const CCmdOrvaneReply& reply) {
  switch (reply.GetType()) {
    case kPayCode:
      return HandlePayReply(reply);
    case kConsumptionCode:
      return HandleConsumptionReply(reply);
    case kPel2Pel3Code:
      return HandlePel2Pel3Reply(reply);
    default:
      return;
  }
}

void PaymentStore::HandlePayReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_Payment_Pay_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kPayCode, reply.result());

  PayTotals& totals = m_payTotals;
  totals.dealAmount = reply.deal_amount();
  totals.dealUsers = reply.deal_users();
  // Whole units per paying user: the integer quotient, as the operators know it.
  totals.arppu =
      totals.dealUsers == 0 ? 0.0f : static_cast<float>(totals.dealAmount / totals.dealUsers);
  totals.dealEntries = reply.deal_entries();
  totals.submitAmount = reply.submit_amount();
  totals.submitUsers = reply.submit_users();
  totals.submitEntries = reply.submit_entries();
  totals.viewUsers = reply.view_users();
  totals.viewEntries = reply.view_entries();
  totals.shopUsers = reply.shop_users();
  totals.shopCount = reply.shop_count();

  const int rows = ShortestList(reply.dates(), reply.user_ids(), reply.nicknames(),
                                reply.channels(), reply.items(), reply.amounts(),
                                reply.quantities(), reply.pay_methods(), reply.device_models(),
                                reply.regions());
  // A reply replaces the records, so a repeated reply cannot double them.
  m_payRecords.clear();
  m_payRecords.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    PayRecord& record = m_payRecords.emplace_back();
    record.date = FromWire(reply.dates(i));
    record.userId = FromWire(reply.user_ids(i));
    record.nickname = FromWire(reply.nicknames(i));
    record.channel = FromWire(reply.channels(i));
    record.item = FromWire(reply.items(i));
    // Amounts arrive as text and go through ParseDecimal, while quantities arrive as numbers.
    record.amount = ParseDecimal(reply.amounts(i));
    record.secondNumber = reply.quantities(i);
    record.deviceModel = FromWire(reply.device_models(i));
    record.region = FromWire(reply.regions(i));
    record.payMethod = FromWire(reply.pay_methods(i));
  }

  // Each new reply resets the sort state: only column 0 shows the descending arrow, and the
  // records stay in reply order.
  m_sortDirections.fill(0);
  m_sortDirections[0] = -1;
  // Paging uses dealEntries from the reply, not the number of rows stored.
  ShowPage(kPayQuery, totals.dealEntries, m_payPage);
}

void PaymentStore::HandleConsumptionReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_Payment_Consumption_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kConsumptionCode, reply.result());

  m_consumptionRowCount = reply.row_count();
  const int rows = ShortestList(reply.dates(), reply.user_ids(), reply.nicknames(),
                                reply.purposes(), reply.consumptions());
  m_consumptionRecords.clear();
  m_consumptionRecords.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    m_consumptionRecords.push_back({FromWire(reply.dates(i)), FromWire(reply.user_ids(i)),
                                    FromWire(reply.nicknames(i)), FromWire(reply.purposes(i)),
                                    FromWire(reply.consumptions(i))});
  }
  ShowPage(kConsumptionQuery, m_consumptionRowCount, m_consumptionPage);
}

void PaymentStore::HandlePel2Pel3Reply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_Pel2Pel3_Pay_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kPel2Pel3Code, reply.result());

  m_pel2Pel3AmountTotal = reply.amount_total();
  m_pel2Pel3RowCount = reply.row_count();
  const int rows = ShortestList(reply.dates(), reply.channels(), reply.items(), reply.amounts());
  m_pel2Pel3Records.clear();
  m_pel2Pel3Records.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    m_pel2Pel3Records.push_back({FromWire(reply.dates(i)), FromWire(reply.channels(i)),
                                 FromWire(reply.items(i)), FromWire(reply.amounts(i))});
  }
  ShowPage(kPel2Pel3Query, m_pel2Pel3RowCount, m_pel2Pel3Page);
}

void PaymentStore::SortPay(int column) {
  if (column < 0 || column >= kPayColumns) return;
  // Example: column 5 at -1 flips to 1 on the next click; a click on column 3 then clears column 5
  // and sets column 3 to -1.
  int& direction = m_sortDirections[static_cast<std::size_t>(column)];
  if (direction != 0) {
    direction = -direction;
  } else {
    m_sortDirections.fill(0);
    direction = -1;
  }
  // Columns without a key keep the order and only change the arrow state.
  pay_sorting::SortRecords(m_payRecords, column, direction);
  // The redraw keeps the current page rather than going back to page 1.
  if (QueryFrame* frame = wxGetApp().GetQueryFrame()) frame->ShowQueryResult(kPayQuery, m_payPage);
}

// Points into the part's page member, so RequestPage can store the new page; null marks a type
// this store does not own.
int* PaymentStore::PageOf(int queryType) {
  switch (queryType) {
    case kPayQuery:
      return &m_payPage;
    case kConsumptionQuery:
      return &m_consumptionPage;
    case kPel2Pel3Query:
      return &m_pel2Pel3Page;
    default:
      return nullptr;
  }
}

int PaymentStore::RowCountOf(int queryType) const {
  switch (queryType) {
    case kPayQuery:
      return m_payTotals.dealEntries;
    case kConsumptionQuery:
      return m_consumptionRowCount;
    default:
      // Any other type falls to the Pel2/Pel3 count; RequestPage reaches this only for types that
      // PageOf accepts.
      return m_pel2Pel3RowCount;
  }
}

void PaymentStore::ShowPage(int queryType, int rows, int page) {
  // Paging is set even when there is no query frame to show the page.
  ResultStore::Instance().SetPaging(rows);
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  if (!frame) return;
  frame->GetPageTurner()->SetPage(page);
  frame->ShowQueryResult(queryType, page);
}
