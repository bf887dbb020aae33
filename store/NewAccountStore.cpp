/*
 * Holds new accounts per day. A new query sets the shared day range, empties both columns and asks
 * the server for the range starting at the from date. A reply of code 28 then fills the date and
 * count columns and the total.
 */
#include "store/NewAccountStore.h"

#include <algorithm>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/QueryTypes.h"
#include "store/ReplyDecoding.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/TurningPagePanel.h"

namespace {

constexpr int kQueryType = 19;
constexpr int kTypeCode = 28;

}  // namespace

void NewAccountStore::RequestPage(int /*queryType*/, int pageOrMode, const wxString& from,
                                  const wxString& to, const wxString& channel) {
  ResultStore& results = ResultStore::Instance();
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  if (query::IsNewQuery(pageOrMode)) {
    // The to date is not sent itself; the server gets the day count this range leaves in
    // results.m_dayCount, which also drives the paging.
    results.SetDayRange(from, to);
    m_newAccountDates.clear();
    m_newAccountCounts.clear();
    m_newAccountPage = 1;
    wxGetApp().GetClient()->SendNewAddAccount(from.wc_str(), channel.wc_str(),
                                              results.m_dayCount);
    return;
  }
  if (pageOrMode > 0 && pageOrMode <= results.m_pageCount) {
    m_newAccountPage = pageOrMode;
    frame->GetPageTurner()->SetPage(pageOrMode);
    frame->ShowQueryResult(kQueryType, pageOrMode);
  }
}

void NewAccountStore::HandleReply(const CCmdOrvaneReply& envelope) {
  if (envelope.GetType() != kTypeCode) return;
  const auto reply = DecodeReply<orvane::OV_NewAddAccount_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kTypeCode, reply.result());
  // Rows stop at the shorter list so both columns keep the same length. They are appended to the
  // columns emptied when the query started.
  const int rows = std::min(reply.dates_size(), reply.counts_size());
  for (int i = 0; i < rows; ++i) {
    m_newAccountDates.Add(FromWire(reply.dates(i)));
    m_newAccountCounts.Add(wxString::Format("%d", reply.counts(i)));
  }
  m_newAccountTotal = reply.total();
  // The paging stays as the day range set it.
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  frame->ShowQueryResult(kQueryType, m_newAccountPage);
  frame->GetPageTurner()->SetPage(m_newAccountPage);
}
