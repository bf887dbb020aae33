/*
 * Holds online users per day and per hour of one day, as text columns. For type 5, a new query
 * sets the shared day range, empties the four columns and sends from, channel and day count; a
 * page number only redisplays. Type 6 asks the server again on every call for one day, using the
 * channel kept in m_hoursChannel, so a day opened from the days list reuses that list's channel.
 * Replies of codes 10 and 11 fill the columns and show the stored page.
 */
#include "store/OnlineStore.h"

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

constexpr int kDaysType = 5;
constexpr int kHoursType = 6;
constexpr int kDaysCode = 10;
constexpr int kHoursCode = 11;

void ShowPage(int queryType, int page) {
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  frame->ShowQueryResult(queryType, page);
  frame->GetPageTurner()->SetPage(page);
}

}  // namespace

void OnlineStore::RequestPage(int queryType, int pageOrMode, const wxString& from,
                              const wxString& to, const wxString& channel) {
  // Any other query type passes both tests and does nothing.
  if (queryType == kDaysType) RequestDays(pageOrMode, from, to, channel);
  if (queryType == kHoursType) RequestHours(pageOrMode, from, to, channel);
}

void OnlineStore::RequestDays(int pageOrMode, const wxString& from, const wxString& to,
                              const wxString& channel) {
  ResultStore& results = ResultStore::Instance();
  if (query::IsNewQuery(pageOrMode)) {
    results.SetDayRange(from, to);
    m_dayDates.clear();
    m_dayAverages.clear();
    m_dayPeaks.clear();
    m_dayRatios.clear();
    m_daysPage = 1;
    // A day opened from this list shows the hours of the channel the list
    // was asked for.
    m_hoursChannel = channel;
    wxGetApp().GetClient()->SendDaysOnline(from.wc_str(), channel.wc_str(), results.m_dayCount);
    return;
  }
  if (pageOrMode > 0 && pageOrMode <= results.m_pageCount) {
    m_daysPage = pageOrMode;
    wxGetApp().GetQueryFrame()->GetPageTurner()->SetPage(pageOrMode);
    wxGetApp().GetQueryFrame()->ShowQueryResult(kDaysType, pageOrMode);
  }
}

void OnlineStore::RequestHours(int pageOrMode, const wxString& from, const wxString& to,
                               const wxString& channel) {
  // Even a page number re-sends the request, so the old rows are dropped first and the reply
  // refills them.
  m_slotTimes.clear();
  m_slotCounts.clear();
  ResultStore::Instance().SetDayRange(from, to);
  // Only a full query from the condition strip changes the channel. Any other value is taken as
  // the page to show when the reply arrives.
  if (pageOrMode == query::kFullQuery) {
    m_hoursChannel = channel;
    m_hoursPage = 1;
  } else {
    m_hoursPage = pageOrMode;
  }
  wxString day = from;
  // The day sent is from after CutAtBlank, and the channel is the kept one, not the channel
  // argument.
  ResultStore::CutAtBlank(day);
  wxGetApp().GetClient()->SendHours24Online(day.wc_str(), m_hoursChannel.wc_str());
}

void OnlineStore::HandleReply(const CCmdOrvaneReply& reply) {
  if (reply.GetType() == kDaysCode) HandleDaysReply(reply);
  if (reply.GetType() == kHoursCode) HandleHoursReply(reply);
}

void OnlineStore::HandleDaysReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_OnlineQuery_DaysOnline_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kDaysCode, reply.result());
  // Rows stop at the shortest list, so the four arrays stay of equal length.
  const int rows = std::min({reply.dates_size(), reply.averages_size(), reply.peaks_size(),
                             reply.ratios_size()});
  for (int i = 0; i < rows; ++i) {
    m_dayDates.Add(FromWire(reply.dates(i)));
    m_dayAverages.Add(wxString::Format("%d", reply.averages(i)));
    m_dayPeaks.Add(wxString::Format("%d", reply.peaks(i)));
    // "%f" without the locale's decimal comma.
    m_dayRatios.Add(wxString::FromCDouble(reply.ratios(i), 6));
  }
  // The paging stays as the day range set it when the query started.
  ShowPage(kDaysType, m_daysPage);
}

void OnlineStore::HandleHoursReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_OnlineQuery_Hours24Online_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kHoursCode, reply.result());
  // Rows stop at the shorter of the two lists, so times and counts stay paired.
  const int rows = std::min(reply.times_size(), reply.counts_size());
  for (int i = 0; i < rows; ++i) {
    m_slotTimes.Add(FromWire(reply.times(i)));
    m_slotCounts.Add(wxString::Format("%d", reply.counts(i)));
  }
  ShowPage(kHoursType, m_hoursPage);
}
