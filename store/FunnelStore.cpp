/*
 * Keeps the zero-price purchase funnel result. A new query clears the lists and sends the three
 * condition texts, with the query type as the funnel code. A reply of code 26 replaces all
 * fourteen per-user lists and the detail records at once, then derives per-event user counts and
 * totals from the number lists. The reply also sets the shared paging from the user count; page
 * turns only redisplay and never ask the server again.
 */
#include "store/FunnelStore.h"

#include <algorithm>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "platform/net/CCmdHead.h"
#include "store/QueryTypes.h"
#include "store/ReplyDecoding.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/TurningPagePanel.h"

namespace {

// Only replies of this type code are read; any other envelope is left to the other family stores.
constexpr int kFunnelCode = 26;

QueryFrame& Frame() { return *wxGetApp().GetQueryFrame(); }

template <typename List>
std::vector<wxString> Texts(const List& list) {
  std::vector<wxString> texts;
  texts.reserve(static_cast<std::size_t>(list.size()));
  for (const auto& text : list) texts.push_back(FromWire(text));
  return texts;
}

template <typename List>
std::vector<int> Numbers(const List& list) {
  return std::vector<int>(list.begin(), list.end());
}

}  // namespace

int FunnelStore::UserCount() const {
  std::size_t users = m_funnelTexts[0].size();
  // The count starts from list 0 and takes the minimum over all fourteen lists, so any empty list
  // gives 0.
  for (const auto& list : m_funnelTexts) users = std::min(users, list.size());
  for (const auto& list : m_funnelNumbers) users = std::min(users, list.size());
  return static_cast<int>(users);
}

const orvane::FunnelDetail* FunnelStore::Detail(int user) const {
  // The detail list is not cut to UserCount, so its own size is the bound.
  if (user < 0 || user >= static_cast<int>(m_funnelDetails.size())) return nullptr;
  return &m_funnelDetails[static_cast<std::size_t>(user)];
}

void FunnelStore::Clear() {
  for (auto& list : m_funnelTexts) list.clear();
  for (auto& list : m_funnelNumbers) list.clear();
  m_funnelDetails.clear();
}

void FunnelStore::RequestPage(int queryType, int pageOrMode, const wxString& text1,
                              const wxString& text2, const wxString& text3) {
  if (query::IsNewQuery(pageOrMode)) {
    Clear();
    m_funnelPage = 1;
    m_funnelCode = queryType;
    wxGetApp().GetClient()->SendLingYuanGou(text1.wc_str(), text2.wc_str(), text3.wc_str(),
                                            m_funnelCode);
    return;
  }
  // Page 0, negative pages and pages past the shared page count are ignored.
  if (pageOrMode <= 0 || pageOrMode > ResultStore::Instance().m_pageCount) return;
  m_funnelPage = pageOrMode;
  Frame().GetPageTurner()->SetPage(pageOrMode);
  Frame().ShowQueryResult(queryType, pageOrMode);
}

void FunnelStore::HandleReply(const CCmdOrvaneReply& envelope) {
  if (envelope.GetType() != kFunnelCode) return;
  const auto reply = DecodeReply<orvane::OV_LingYuanGou_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kFunnelCode, reply.result());

  m_funnelTexts = {Texts(reply.user_ids()), Texts(reply.nicknames()),
                   Texts(reply.created_times()), Texts(reply.channels()),
                   Texts(reply.versions()), Texts(reply.bound()),
                   Texts(reply.vip())};
  m_funnelNumbers = {Numbers(reply.no_device_jumps()), Numbers(reply.no_stamina_jumps()),
                     Numbers(reply.pay_failures()),    Numbers(reply.cancelled_orders()),
                     Numbers(reply.clicks()),          Numbers(reply.generated_orders()),
                     Numbers(reply.completed_orders())};
  m_funnelDetails.assign(reply.details().begin(), reply.details().end());

  // Counts and totals are rebuilt from zero on every reply; Clear leaves them untouched.
  m_funnelCounts.fill(0);
  m_funnelTotals.fill(0);
  for (int pair = 0; pair < kPairs; ++pair) {
    // kPairLists minus kTextLists gives number lists 3, 5, 2, 6, 4, which puts the pairs in Event
    // order. For example, entries 0, 2, 1 give 2 users and a total of 3.
    for (const int count : m_funnelNumbers[kPairLists[pair] - kTextLists]) {
      if (count > 0) ++m_funnelCounts[pair];
      m_funnelTotals[pair] += count;
    }
  }
  ResultStore::Instance().SetPaging(UserCount());
  Frame().ShowQueryResult(m_funnelCode, m_funnelPage);
  Frame().GetPageTurner()->SetPage(m_funnelPage);
}
