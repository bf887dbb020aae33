/*
 * Keeps one process-wide ResultStore, created on first use, that owns the reply queue, one store
 * per query family and the paging counters. Each family accessor builds its store on its first
 * call. RequestPage routes a query type to its family by fixed code ranges. SetPaging and
 * SetDayRange turn a row count or a date range into a page count and the rows on the last page.
 */
#include "store/ResultStore.h"

#include <cmath>

#include "platform/net/CCmdHead.h"
#include "store/CompetitionStore.h"
#include "store/DateText.h"
#include "store/FunnelStore.h"
#include "store/GiftCardStore.h"
#include "store/NewAccountStore.h"
#include "store/OnlineStore.h"
#include "store/PayOverviewStore.h"
#include "store/PaymentStore.h"
#include "store/QueryTypes.h"

namespace {

std::unique_ptr<ResultStore>& Slot() {
  static std::unique_ptr<ResultStore> instance;
  return instance;
}

template <typename Store>
Store& CreateOnFirstUse(std::unique_ptr<Store>& slot) {
  // Built on the first call only; later calls return the same object until the owning ResultStore
  // is destroyed.
  if (!slot) slot = std::make_unique<Store>();
  return *slot;
}

}  // namespace

ResultStore::ResultStore() = default;

ResultStore::~ResultStore() {
  // Family stores first, then the replies still queued.
  m_payments.reset();
  m_online.reset();
  m_payOverview.reset();
  m_competition.reset();
  m_funnel.reset();
  m_newAccounts.reset();
  m_giftCards.reset();
  m_replyQueue.clear();
}

ResultStore& ResultStore::Instance() {
  auto& slot = Slot();
  // Not make_unique, because the constructor is private.
  if (!slot) slot.reset(new ResultStore());
  return *slot;
}

// Destroys the stores and any queued replies. The next Instance() builds a fresh, empty store, and
// references taken before must not be used.
void ResultStore::ResetInstance() { Slot().reset(); }

PaymentStore& ResultStore::Payments() { return CreateOnFirstUse(m_payments); }
OnlineStore& ResultStore::Online() { return CreateOnFirstUse(m_online); }
PayOverviewStore& ResultStore::PayOverview() { return CreateOnFirstUse(m_payOverview); }
CompetitionStore& ResultStore::Competition() { return CreateOnFirstUse(m_competition); }
FunnelStore& ResultStore::Funnel() { return CreateOnFirstUse(m_funnel); }
NewAccountStore& ResultStore::NewAccounts() { return CreateOnFirstUse(m_newAccounts); }
GiftCardStore& ResultStore::GiftCards() { return CreateOnFirstUse(m_giftCards); }

void ResultStore::SetPaging(int rows) {
  // With the 20-row pages the channel list shows, 25 rows give remainder 5 and 1 + 1 = 2 pages. 40
  // rows give 2 pages, with the last then set to 20. 0 rows give 0 pages and 0 last rows.
  m_lastPageRows = rows % query::kRowsPerPage;
  m_pageCount = rows / query::kRowsPerPage + (m_lastPageRows != 0 ? 1 : 0);
  if (m_lastPageRows == 0 && rows > 0) m_lastPageRows = query::kRowsPerPage;
}

void ResultStore::SetDayRange(const wxString& from, const wxString& to) {
  // An empty text keeps every earlier counter unchanged.
  if (from.empty() || to.empty()) return;
  const wxDateTime first = ParseDateText(from);
  const wxDateTime last = ParseDateText(to);
  // The start is stored even when a date fails to parse.
  m_rangeStart = first;
  if (!first.IsValid() || !last.IsValid()) {
    // An unparsable date counts as zero days, so SetPaging below yields zero pages.
    m_dayCount = 0;
  } else {
    // Whole calendar days, so a range across a daylight-saving change is not
    // a day short.
    m_dayCount = static_cast<int>(std::lround(last.GetDateOnly().GetJDN() -
                                              first.GetDateOnly().GetJDN())) +
                 1;
  }
  SetPaging(m_dayCount);
  if (m_dayCount > 0 && m_dayCount % query::kRowsPerPage == 0) m_lastPageRows = query::kRowsPerPage;
}

void ResultStore::CutAtBlank(wxString& text) {
  // "2014-03-01 10:00:00" becomes "2014-03-01". A text with no blank keeps at most its first 63
  // characters.
  constexpr std::size_t kMaxChars = 63;
  const std::size_t blank = text.find(L' ');
  const std::size_t end = std::min(blank == wxString::npos ? text.length() : blank, kMaxChars);
  text = text.substr(0, end);
}

void ResultStore::RequestPage(int queryType, int pageOrMode, const wxString& text1,
                              const wxString& text2, const wxString& text3) {
  FamilyStore* family = nullptr;
  // Types 1–3 go to payments, 4 to gift cards, 5–6 to online, 7–15 to competition, 16 and 18 to
  // the pay overview, and 19 to new accounts. The funnel test comes last, so any code matched
  // above never reaches it. Type 17 and unmatched codes request nothing.
  if (queryType >= 1 && queryType <= 3) {
    family = &Payments();
  } else if (queryType == 4) {
    family = &GiftCards();
  } else if (queryType == 5 || queryType == 6) {
    family = &Online();
  } else if (queryType >= 7 && queryType <= 15) {
    family = &Competition();
  } else if (queryType == 16 || queryType == 18) {
    family = &PayOverview();
  } else if (queryType == 19) {
    family = &NewAccounts();
  } else if (query::IsFunnelCode(queryType)) {
    family = &Funnel();
  }
  if (family) family->RequestPage(queryType, pageOrMode, text1, text2, text3);
}
