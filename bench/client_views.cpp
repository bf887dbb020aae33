// From a reply leaving the queue to its page drawn: a days-online answer
// over a year and a 100,000-row gift-card answer, through the real
// dispatcher, store and panel of a shown main window (run under Xvfb).
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and compare the medians.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/GiftCardStore.h"
#include "store/OnlineStore.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"
#include "ui/views/MyListCtrl.h"

namespace {

// Times how long a queued server reply takes to reach the result store and be painted by the
// current panel's list, inside a wxWidgets application that main starts with its query frame
// shown. Each benchmark builds a serialized reply body once. While timing is paused, it resets the
// store fields that reply fills and queues the body through Queue. It then times
// ResultStore::DispatchReply followed by Draw. main must start wxWidgets, stub message boxes and
// run the app's OnInit before any benchmark runs, because Draw reaches the frame through wxGetApp.
constexpr int kGiftCardRows = 100000;

std::string YearOfDaysBody() {
  orvane::OV_OnlineQuery_DaysOnline_Reply reply;
  reply.set_result("0");
  // 2013 has no 29 February, so days 0 to 364 end exactly on 2013/12/31, matching the range set
  // before each dispatch and the 365-row check after the loop.
  const wxDateTime first(1, wxDateTime::Jan, 2013);
  for (int day = 0; day < 365; ++day) {
    const wxDateTime date = first + wxDateSpan::Days(day);
    // wxDateTime months count from zero, hence the +1: day 31 prints as 2013/2/1.
    reply.add_dates(wxString::Format("%d/%d/%d", date.GetYear(), date.GetMonth() + 1,
                                     date.GetDay())
                        .ToStdString());
    reply.add_averages(1000 + day);
    reply.add_peaks(3000 + 2 * day);
    reply.add_ratios(static_cast<float>(1000 + day) / static_cast<float>(3000 + 2 * day));
  }
  return reply.SerializeAsString();
}

std::string GiftCardBody() {
  static const char* const kNicknames[] = {"小明", "快乐的猫", "", "星辰大海", "Lucky_Star", "阿飞"};
  static const char* const kChannels[] = {"marendi-mitv", "marendi-hisense", "marendi-letv"};
  static const char* const kKinds[] = {"钻石兑换卡", "永久VIP兑换卡", "普通VIP兑换卡"};
  // A fixed seed makes the body identical on every run; pick indexes by random() modulo the
  // element count, which sizeof yields because table binds to the whole array rather than a
  // pointer.
  std::mt19937 random(20140305);
  auto pick = [&](const auto& table) { return table[random() % (sizeof table / sizeof table[0])]; };
  orvane::OV_GiftCard_Reply reply;
  reply.set_result("0");
  reply.set_deal_amount(31415926);
  reply.set_deal_users(42000);
  reply.set_deal_entries(kGiftCardRows);
  char text[64];
  for (int row = 0; row < kGiftCardRows; ++row) {
    // Rows are 7 seconds apart: the last, row 99,999, is second 699,993, printed as 2014-03-09
    // 02:26:33, so the day stays within 1 to 9 and the modulo 28 never wraps.
    const int second = row * 7;
    std::snprintf(text, sizeof text, "2014-03-%02d %02d:%02d:%02d", 1 + (second / 86400) % 28,
                  (second / 3600) % 24, (second / 60) % 60, second % 60);
    reply.add_dates(text);
    reply.add_user_ids(std::to_string(10000000u + random() % 9000000));
    reply.add_nicknames(pick(kNicknames));
    reply.add_channels(pick(kChannels));
    reply.add_card_kinds(pick(kKinds));
    reply.add_amounts(std::to_string(1 + random() % 1000));
    reply.add_quantities(1);
    std::snprintf(text, sizeof text, "GC%010u", static_cast<unsigned>(random()));
    reply.add_card_numbers(text);
    reply.add_device_models("MiTV-4A");
    reply.add_regions("广东");
  }
  return reply.SerializeAsString();
}

// Wraps body in a reply envelope carrying typeCode and appends it to the singleton store's reply
// queue, ahead of the timed DispatchReply call.
void Queue(int typeCode, const std::string& body) {
  auto envelope = std::make_shared<CCmdOrvaneReply>();
  envelope->SetType(typeCode);
  envelope->Body().Assign(body);
  ResultStore::Instance().m_replyQueue.push_back(std::move(envelope));
}

/// Paints what changed in the current panel's list.
void Draw() {
  // Refresh only marks the list as needing paint; Update then paints it at once, so drawing falls
  // inside the timed region, since no event loop runs here.
  BasePanel* panel = wxGetApp().GetQueryFrame()->GetCurrentPanel();
  panel->m_listCtrl->Refresh();
  panel->m_listCtrl->Update();
}

void BM_DaysOnlineYearToPageDrawn(benchmark::State& state) {
  const std::string body = YearOfDaysBody();
  ResultStore& results = ResultStore::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    OnlineStore& online = results.Online();
    // What a new query leaves behind before its reply comes.
    results.SetDayRange("2013/1/1", "2013/12/31");
    online.m_dayDates.clear();
    online.m_dayAverages.clear();
    online.m_dayPeaks.clear();
    online.m_dayRatios.clear();
    online.m_daysPage = 1;
    // With the lists emptied and the page back at 1, each timed dispatch rebuilds the year from
    // nothing.
    Queue(10, body);
    state.ResumeTiming();
    results.DispatchReply();
    Draw();
  }
  if (results.Online().m_dayDates.size() != 365) state.SkipWithError("the year did not arrive");
}
BENCHMARK(BM_DaysOnlineYearToPageDrawn)->Unit(benchmark::kMillisecond);

void BM_GiftCards100kToPageDrawn(benchmark::State& state) {
  const std::string body = GiftCardBody();
  ResultStore& results = ResultStore::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    GiftCardStore& cards = results.GiftCards();
    cards.m_giftCardRecords.clear();
    // clear keeps the capacity; asking to release it makes each iteration allocate room for
    // 100,000 records again, as a first reply would.
    cards.m_giftCardRecords.shrink_to_fit();
    cards.m_giftCardPage = 1;
    Queue(5, body);
    state.ResumeTiming();
    results.DispatchReply();
    Draw();
  }
  if (results.GiftCards().m_giftCardRecords.size() != kGiftCardRows) {
    state.SkipWithError("the records did not arrive");
  }
}
BENCHMARK(BM_GiftCards100kToPageDrawn)->Unit(benchmark::kMillisecond);

void BM_GiftCards100kSortByAmountToPageDrawn(benchmark::State& state) {
  ResultStore& results = ResultStore::Instance();
  // Filled once, outside the loop, so iterations time only sorting the same records and redrawing.
  Queue(5, GiftCardBody());
  results.DispatchReply();
  for (auto _ : state) {
    results.GiftCards().SortGiftCards(5);
    Draw();
  }
}
BENCHMARK(BM_GiftCards100kSortByAmountToPageDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Initialize strips the flags it knows, so any leftover argument stops the run below and
  // wxWidgets sees only the program name.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxApp::SetInstance(new ToolApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (is DISPLAY set? run under xvfb-run)\n");
    return 1;
  }
  // No message box may wait for an operator here.
  seams::Hooks hooks;
  hooks.showMessage = [](const wxString&, const wxString&, long) { return wxOK; };
  seams::SetHooks(hooks);
  // wxEntryStart does not call OnInit and no main loop runs, so the app is initialized by hand
  // here and closed with OnExit at the end.
  if (!wxGetApp().OnInit()) return 1;
  // The login window stays up, so the idle loop never tries to reconnect.
  wxGetApp().ShowQueryFrame(true);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxGetApp().OnExit();
  return 0;
}
