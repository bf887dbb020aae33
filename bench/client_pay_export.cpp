// The pay records at 100,000 rows: the CSV export from the panel's
// ExportToCsv to the closed file, a reply leaving the queue to page 1
// drawn, and a sort by amount (run under Xvfb).
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and compare the medians.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "platform/system/ProgramEnvironment.h"
#include "store/PaymentStore.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PayPanel.h"

namespace {

constexpr int kRows = 100000;

std::string PayBody() {
  static const char* const kNicknames[] = {"小明", "快乐的猫", "", "星辰大海", "Lucky_Star", "阿飞"};
  static const char* const kChannels[] = {"marendi-mitv", "marendi-hisense", "marendi-letv"};
  static const char* const kItems[] = {"钻石", "VIP月卡半价", "VIP月卡", "体力药水", "新手礼包"};
  static const char* const kAmounts[] = {"6", "12", "30", "68", "128", "648"};
  static const char* const kMethods[] = {"支付宝", "微信支付", "银联", "话费"};
  static const char* const kRegions[] = {"广东", "北京", "上海", "浙江"};
  std::mt19937 random(20140305);
  auto pick = [&](const auto& table) { return table[random() % (sizeof table / sizeof table[0])]; };
  orvane::OV_Payment_Pay_Reply reply;
  reply.set_result("0");
  reply.set_deal_amount(3141592);
  reply.set_deal_users(42000);
  reply.set_deal_entries(kRows);
  char text[64];
  for (int row = 0; row < kRows; ++row) {
    const int second = row * 7;
    std::snprintf(text, sizeof text, "2014-03-%02d %02d:%02d:%02d", 1 + (second / 86400) % 28,
                  (second / 3600) % 24, (second / 60) % 60, second % 60);
    reply.add_dates(text);
    reply.add_user_ids(std::to_string(10000000u + random() % 9000000));
    reply.add_nicknames(pick(kNicknames));
    reply.add_channels(pick(kChannels));
    reply.add_items(pick(kItems));
    reply.add_amounts(pick(kAmounts));
    reply.add_quantities(1 + static_cast<int>(random() % 5));
    reply.add_pay_methods(pick(kMethods));
    reply.add_device_models("MiTV-4A");
    reply.add_regions(pick(kRegions));
  }
  return reply.SerializeAsString();
}

const std::string& Body() {
  static const std::string body = PayBody();
  return body;
}

void Queue(const std::string& body) {
  auto envelope = std::make_shared<CCmdOrvaneReply>();
  envelope->SetType(2);
  envelope->Body().Assign(body);
  ResultStore::Instance().m_replyQueue.push_back(std::move(envelope));
}

/// Lets the lists lay out what changed and paints the main window.
void Draw() {
  wxTheApp->ProcessIdle();
  wxGetApp().GetQueryFrame()->Update();
}

/// The pay result of 100,000 rows, shown.
void LoadPayResult() {
  PaymentStore& payments = ResultStore::Instance().Payments();
  if (payments.m_payRecords.size() == kRows) return;
  Queue(Body());
  ResultStore::Instance().DispatchReply();
}

std::filesystem::path ExportPath() {
  return std::filesystem::temp_directory_path() / "kelvoro-bench-pay-export.csv";
}

void BM_PayExport100kToClosedFile(benchmark::State& state) {
  LoadPayResult();
  PayPanel* panel = wxGetApp().GetQueryFrame()->FindPanel<PayPanel>();
  for (auto _ : state) panel->ExportToCsv();
  std::error_code error;
  const auto size = std::filesystem::file_size(ExportPath(), error);
  if (error || size < kRows * 40u) state.SkipWithError("the file was not written");
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  std::filesystem::remove(ExportPath(), error);
}
BENCHMARK(BM_PayExport100kToClosedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PayReply100kToPageDrawn(benchmark::State& state) {
  ResultStore& results = ResultStore::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    PaymentStore& payments = results.Payments();
    // What a new query leaves behind before its reply comes.
    payments.m_payRecords.clear();
    payments.m_payRecords.shrink_to_fit();
    payments.m_payPage = 1;
    Queue(Body());
    state.ResumeTiming();
    results.DispatchReply();
    Draw();
  }
  if (results.Payments().m_payRecords.size() != kRows) state.SkipWithError("no records");
}
BENCHMARK(BM_PayReply100kToPageDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaySort100kByAmount(benchmark::State& state) {
  LoadPayResult();
  PaymentStore& payments = ResultStore::Instance().Payments();
  for (auto _ : state) payments.SortPay(5);  // flips between descending and ascending
}
BENCHMARK(BM_PaySort100kByAmount)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The sort arrows are drawn as in the installed program.
  platform::OverrideProgramDirectory(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "resources");
  wxApp::SetInstance(new ToolApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (is DISPLAY set? run under xvfb-run)\n");
    return 1;
  }
  // No box waits for an operator; the save dialog answers with a temporary file.
  seams::Hooks hooks;
  hooks.showMessage = [](const wxString&, const wxString&, long) { return wxOK; };
  hooks.askSaveFile = [](wxWindow*, const wxString&, const wxString&) {
    return wxString(ExportPath().string());
  };
  seams::SetHooks(hooks);
  if (!wxGetApp().OnInit()) return 1;
  // The login window stays up, so the idle loop never tries to reconnect.
  wxGetApp().ShowQueryFrame(true);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxGetApp().OnExit();
  wxEntryCleanup();
  return 0;
}
