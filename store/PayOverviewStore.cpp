/*
 * Fetches the pay overview and pay-preference figures and keeps them for the query frame.
 * RequestPage fills the default date texts once, then starts either the overview sequence or a
 * preference request. The overview takes two round trips. The first server's reply fills the
 * blocks and sets m_overviewStage to the second-server stage, and the saved conditions are then
 * sent to the second server. That server's reply writes block 2 and resets the stage. Each handler
 * shows the result once the figures are stored.
 */
#include "store/PayOverviewStore.h"

#include <cmath>

#include "app/Seams.h"
#include "app/ServerAddresses.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/DateText.h"
#include "store/ReplyDecoding.h"
#include "store/ReplyFailure.h"
#include "ui/main/QueryFrame.h"

namespace {

// Envelope type codes of the two replies, distinct from the query types 16 and 18 under which the
// results are shown.
constexpr int kOverviewCode = 15;
constexpr int kPreferenceCode = 27;

void ShowResult(int queryType) { wxGetApp().GetQueryFrame()->ShowQueryResult(queryType, 1); }

float Ratio(float amount, int payers) {
  return payers == 0 ? 0.0f : amount / static_cast<float>(payers);
}

/// One product's figures of an overview reply.
template <typename Amounts, typename Payers>
PayFigures ProductFigures(const Amounts& amounts, const Payers& payers, unsigned number,
                          const std::string& text, float customAmount, int customPayers) {
  PayFigures figures;
  for (int period = 0; period < 4; ++period) {
    figures.amounts[period] = EntryOrEmpty(amounts, period);
    figures.payers[period] = EntryOrEmpty(payers, period);
  }
  figures.number = number;
  figures.text = FromWire(text);
  figures.customAmount = customAmount;
  figures.customPayers = customPayers;
  // ARPPU comes last, after the amounts, payers and custom figures it divides are in place.
  figures.ComputeArppu();
  return figures;
}

// Products A and B share the reply's text; only the a_ or b_ fields differ.
PayFigures ProductA(const orvane::OV_OverviewPay_Reply& reply) {
  return ProductFigures(reply.a_amounts(), reply.a_payers(), reply.a_cumulative_payers(),
                        reply.text(), reply.a_custom_amount(), reply.a_custom_payers());
}

PayFigures ProductB(const orvane::OV_OverviewPay_Reply& reply) {
  return ProductFigures(reply.b_amounts(), reply.b_payers(), reply.b_cumulative_payers(),
                        reply.text(), reply.b_custom_amount(), reply.b_custom_payers());
}

}  // namespace

void PayFigures::ComputeArppu() {
  for (std::size_t period = 0; period < arppu.size(); ++period) {
    arppu[period] = Ratio(amounts[period], payers[period]);
  }
  customArppu = Ratio(customAmount, customPayers);
}

void PayOverviewStore::ComputeDefaultTexts() {
  // Runs once per store, so later requests reuse the first request's date texts, even after
  // midnight.
  if (m_defaultsReady) return;
  m_defaultsReady = true;
  const wxDateTime today = seams::Now().GetDateOnly();
  // The first of the month as the day after the last day of the previous
  // month (December of the previous year in January). A calendar day rather
  // than 24 hours, so a daylight-saving change cannot land on the day before.
  const bool january = today.GetMonth() == wxDateTime::Jan;
  const wxDateTime::Month previousMonth =
      january ? wxDateTime::Dec : static_cast<wxDateTime::Month>(today.GetMonth() - 1);
  const int previousYear = january ? today.GetYear() - 1 : today.GetYear();
  wxDateTime monthStart = today;
  monthStart.SetToLastMonthDay(previousMonth, previousYear);
  monthStart += wxDateSpan::Day();
  // Our date form, which the servers read; the toolkit's default date-time
  // text depends on the locale.
  m_todayText = FormatDateText(today);
  m_monthStartText = FormatDateText(monthStart);
  // Inclusive day count: on 14 March the month start is 1 March and the JDN difference is 13, so
  // the month has 14 days so far; lround turns the double difference into an int.
  m_monthDays = static_cast<int>(std::lround(today.GetJDN() - monthStart.GetJDN())) + 1;
}

void PayOverviewStore::RequestPage(int queryType, int /*pageOrMode*/, const wxString& text1,
                                   const wxString& text2, const wxString& text3) {
  ComputeDefaultTexts();
  if (queryType == kOverviewType) {
    RequestOverview(text1, text2);
  } else if (queryType == kPreferenceType) {
    // The preference conditions are kept on the store, so they stay readable after the request.
    m_preferenceFrom = text1;
    m_preferenceTo = text2;
    m_preferenceChannel = text3;
    wxGetApp().GetClient()->SendOverviewPayPreference(
        m_todayText.wc_str(), m_monthStartText.wc_str(), m_monthDays, m_preferenceFrom.wc_str(),
        m_preferenceTo.wc_str(), m_preferenceChannel.wc_str());
  }
}

void PayOverviewStore::RequestOverview(const wxString& from, const wxString& to) {
  // A stage left at the second server by a failed step sends the next request there first.
  const vexo::WString& server =
      m_overviewStage == kSecondServerStage ? ServerAddress2() : ServerAddress1();
  // Without the switch the request would go to the wrong product's server,
  // or nowhere, and leave the window busy.
  if (!wxGetApp().GetClient()->ChangeConnect(server)) return;
  // Snapshot of the conditions, so the send from HandleOverviewReply repeats them exactly to the
  // second server.
  m_overviewToday = m_todayText;
  m_overviewMonthStart = m_monthStartText;
  m_overviewMonthDays = m_monthDays;
  m_overviewFrom = from;
  m_overviewTo = to;
  SendOverview();
}

bool PayOverviewStore::SendOverview() {
  return wxGetApp().GetClient()->SendOverviewPay(
      m_overviewToday.wc_str(), m_overviewMonthStart.wc_str(), m_overviewMonthDays,
      m_overviewFrom.wc_str(), m_overviewTo.wc_str());
}

void PayOverviewStore::HandleReply(const CCmdOrvaneReply& envelope) {
  if (envelope.GetType() == kOverviewCode) {
    HandleOverviewReply(envelope);
  } else if (envelope.GetType() == kPreferenceCode) {
    HandlePreferenceReply(envelope);
  }
}

void PayOverviewStore::HandleOverviewReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_OverviewPay_Reply>(envelope);
  // The stage stays, so the next request continues where this one failed.
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kOverviewCode, reply.result());

  // Second server's reply: its product A figures go to block 2, the stage returns to 0 and the
  // result is shown again.
  if (m_overviewStage == kSecondServerStage) {
    m_blocks[2] = ProductA(reply);
    m_overviewStage = 0;
    ShowResult(kOverviewType);
    return;
  }
  // First server's reply: blocks 0 and 1 are emptied, and blocks 2 and 3 are filled from products
  // A and B. The result is shown before the second server answers.
  m_blocks[0] = PayFigures{};
  m_blocks[1] = PayFigures{};
  m_blocks[2] = ProductA(reply);
  m_blocks[3] = ProductB(reply);
  ShowResult(kOverviewType);
  // The stage moves before the switch, so if ChangeConnect fails, the next RequestOverview goes
  // straight to the second server.
  m_overviewStage = kSecondServerStage;
  if (wxGetApp().GetClient()->ChangeConnect(ServerAddress2())) SendOverview();
}

void PayOverviewStore::HandlePreferenceReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_OverviewPayPreference_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(kPreferenceCode, reply.result());

  const std::array groups = {&reply.today(), &reply.yesterday(), &reply.past7(), &reply.past30(),
                             &reply.custom()};
  // The totals are rebuilt from zero on every reply, so they never add up across replies.
  m_preferenceTotals.fill(0);
  for (std::size_t group = 0; group < groups.size(); ++group) {
    auto& figures = m_preferenceFigures[group];
    for (int value = 0; value < kPreferenceValues; ++value) {
      figures[value] = EntryOrEmpty(*groups[group], value);
      // Even values land in the group's first total and odd values in its second; for group 1,
      // value 4 adds to totals[2] and value 5 to totals[3].
      m_preferenceTotals[2 * group + value % 2] += figures[value];
    }
  }
  ShowResult(kPreferenceType);
}
