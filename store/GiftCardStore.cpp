#include "store/GiftCardStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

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

constexpr int kQueryType = 4;
constexpr int kTypeCode = 5;
constexpr int kAllTestAccountsOut = -1;

/// A decimal text read the C way: leading blanks, sign, digits up to the
/// first other character; no digits give 0. Clamped instead of overflowing.
int ParseAmount(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// In UTF-16 the surrogates of U+10000 and above sort below U+E000..U+FFFF;
// wchar_t holds whole code points here, so those are moved above them.
std::uint32_t Utf16Rank(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  return code >= 0xE000 && code <= 0xFFFF ? code + 0x110000 : code;
}

bool Utf16Less(const wxString& a, const wxString& b) {
  const wchar_t* left = a.wx_str();
  const wchar_t* right = b.wx_str();
  const std::size_t common = std::min(a.length(), b.length());
  for (std::size_t i = 0; i < common; ++i) {
    if (left[i] != right[i]) return Utf16Rank(left[i]) < Utf16Rank(right[i]);
  }
  return a.length() < b.length();
}

/// The key of each sortable column: a text, a number, or none (the column
/// only moves the arrows).
struct SortKey {
  wxString GiftCardRecord::*text = nullptr;
  int GiftCardRecord::*number = nullptr;
};

// Column 6 shows the card number, so it sorts by it rather than by the
// hidden second number the pay list sorts its column 6 by.
const SortKey kSortKeys[GiftCardStore::kSortColumns] = {
    {&GiftCardRecord::date, nullptr},       {&GiftCardRecord::userId, nullptr},
    {},                                     {&GiftCardRecord::channel, nullptr},
    {&GiftCardRecord::cardKind, nullptr},   {nullptr, &GiftCardRecord::amount},
    {&GiftCardRecord::cardNumber, nullptr}, {},
    {}};

// Records are sorted through their indices: a record holds eight texts, and
// moving each of them at every swap costs far more than one pass at the end.
template <typename Less>
void SortBy(std::vector<GiftCardRecord>& records, int direction, Less less) {
  std::vector<std::size_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return direction == -1 ? less(records[b], records[a]) : less(records[a], records[b]);
  });
  std::vector<GiftCardRecord> sorted;
  sorted.reserve(records.size());
  for (std::size_t index : order) sorted.push_back(std::move(records[index]));
  records.swap(sorted);
}

void SortRecords(std::vector<GiftCardRecord>& records, int column, int direction) {
  const SortKey& key = kSortKeys[column];
  if (key.text) {
    const auto text = key.text;
    SortBy(records, direction, [text](const GiftCardRecord& a, const GiftCardRecord& b) {
      return Utf16Less(a.*text, b.*text);
    });
  } else if (key.number) {
    const auto number = key.number;
    SortBy(records, direction, [number](const GiftCardRecord& a, const GiftCardRecord& b) {
      return a.*number < b.*number;
    });
  }
}

}  // namespace

void GiftCardStore::QueryGiftCard(const wxString& from, const wxString& to,
                                  const wxString& userId, const wxString& channel,
                                  const wxString& item, const wxString& testAccounts) {
  long testFlag = kAllTestAccountsOut;
  if (!testAccounts.ToLong(&testFlag, 10)) testFlag = 0;
  Start(query::kFullQuery, from, to, userId, channel, item, static_cast<int>(testFlag));
}

void GiftCardStore::RequestPage(int /*queryType*/, int pageOrMode, const wxString& from,
                                const wxString& to, const wxString& channel) {
  if (pageOrMode == query::kBasicQuery) {
    Start(pageOrMode, from, to, wxString(), channel, wxString(), kAllTestAccountsOut);
    return;
  }
  if (pageOrMode > 0 && pageOrMode <= ResultStore::Instance().m_pageCount) {
    m_giftCardPage = pageOrMode;
    ShowPage(pageOrMode);
  }
}

void GiftCardStore::Start(int mode, const wxString& from, const wxString& to,
                          const wxString& userId, const wxString& channel, const wxString& item,
                          int testFlag) {
  // The totals stay until the reply replaces them.
  m_giftCardRecords.clear();
  m_giftCardPage = 1;
  wxGetApp().GetClient()->SendGiftCard(mode, from.wc_str(), to.wc_str(), userId.wc_str(),
                                       channel.wc_str(), item.wc_str(), testFlag);
}

void GiftCardStore::HandleReply(const CCmdOrvaneReply& envelope) {
  if (envelope.GetType() != kTypeCode) return;
  const auto reply = DecodeReply<orvane::OV_GiftCard_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kTypeCode, reply.result());

  GiftCardTotals& totals = m_giftCardTotals;
  totals.dealAmount = reply.deal_amount();
  totals.dealUsers = reply.deal_users();
  totals.dealEntries = reply.deal_entries();
  totals.submitAmount = reply.submit_amount();
  totals.submitUsers = reply.submit_users();
  totals.submitEntries = reply.submit_entries();
  totals.viewUsers = reply.view_users();
  totals.viewEntries = reply.view_entries();
  totals.shopUsers = reply.shop_users();
  totals.shopCount = reply.shop_count();
  // Whole units per payer, as the pay records show it; 64 bits keep
  // INT_MIN / -1 defined.
  totals.arppu = totals.dealUsers == 0
                     ? 0.0f
                     : static_cast<float>(std::int64_t{totals.dealAmount} / totals.dealUsers);

  const int rows = std::min({reply.dates_size(), reply.user_ids_size(), reply.nicknames_size(),
                             reply.channels_size(), reply.card_kinds_size(),
                             reply.amounts_size(), reply.quantities_size(),
                             reply.card_numbers_size(), reply.device_models_size(),
                             reply.regions_size()});
  m_giftCardRecords.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    m_giftCardRecords.push_back({FromWire(reply.dates(i)), FromWire(reply.user_ids(i)),
                                 FromWire(reply.nicknames(i)), FromWire(reply.channels(i)),
                                 FromWire(reply.card_kinds(i)), ParseAmount(reply.amounts(i)),
                                 reply.quantities(i), FromWire(reply.card_numbers(i)),
                                 FromWire(reply.device_models(i)), FromWire(reply.regions(i))});
  }
  m_sortDirections.fill(0);
  m_sortDirections[0] = -1;
  ShowPage(m_giftCardPage);
}

void GiftCardStore::SortGiftCards(int column) {
  if (column < 0 || column >= kSortColumns) return;
  int& direction = m_sortDirections[column];
  if (direction != 0) {
    direction = -direction;
  } else {
    m_sortDirections.fill(0);
    direction = -1;
  }
  SortRecords(m_giftCardRecords, column, direction);
  wxGetApp().GetQueryFrame()->ShowQueryResult(kQueryType, m_giftCardPage);
}

void GiftCardStore::ShowPage(int page) const {
  // Another query may have been shown since: the paging is this result's again.
  ResultStore::Instance().SetPaging(m_giftCardTotals.dealEntries);
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  frame->GetPageTurner()->SetPage(page);
  frame->ShowQueryResult(kQueryType, page);
}
