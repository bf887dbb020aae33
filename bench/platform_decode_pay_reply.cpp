// Decoding a 100,000-row payment reply from its frame, against a bare
// protobuf parse of the same body: the command library should add no more
// than copying the bytes it must.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and compare the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "platform/net/FrameCodec.h"

namespace {

// Builds one 100,000-row payment reply, then times three ways of decoding it: frame to parsed
// reply, frame to envelope only, and a bare protobuf parse of the body. Fixture holds the
// serialized body and the full frame, and Data builds it on first use. main calls Data before
// running the benchmarks, so building it never falls inside a timing. Each benchmark checks its
// result and marks the run as errored if decoding came up short.
constexpr int kRows = 100000;
constexpr std::size_t kReadPiece = 64 * 1024;  // what one socket read hands the decoder

orvane::OV_Payment_Pay_Reply MakeReply() {
  static const char* const kNicknames[] = {"小明",       "快乐的猫", "王者归来", "星辰大海",
                                           "Lucky_Star", "阿飞",     "天天向上", "游戏达人"};
  static const char* const kChannels[] = {"marendi-mitv", "marendi-hisense", "marendi-letv",
                                          "marendi-tcl", "marendi-skyworth"};
  static const char* const kItems[] = {"钻石", "VIP月卡半价", "VIP月卡", "体力药水", "新手礼包"};
  static const char* const kAmounts[] = {"6.00", "12.00", "30.00", "68.00", "128.00", "648.00"};
  static const char* const kMethods[] = {"支付宝", "微信支付", "银联", "话费"};
  static const char* const kDevices[] = {"MiTV-4A", "Hisense-E8", "LeTV-X55", "TCL-C76",
                                         "Skyworth-Q40"};
  static const char* const kRegions[] = {"广东", "北京", "上海", "浙江", "四川", "湖北"};

  // The same seed every run makes the bytes, and the sizes main prints, repeat; pick takes
  // random() modulo the array's element count.
  std::mt19937 random(20140305);
  auto pick = [&](const auto& table) { return table[random() % (sizeof table / sizeof table[0])]; };
  orvane::OV_Payment_Pay_Reply reply;
  // Summary fields are fixed numbers; only deal_entries matches the row count.
  reply.set_deal_amount(3141592);
  reply.set_deal_users(42000);
  reply.set_deal_entries(kRows);
  reply.set_submit_amount(4000000);
  reply.set_submit_users(51000);
  reply.set_submit_entries(130000);
  reply.set_view_users(250000);
  reply.set_view_entries(900000);
  reply.set_shop_users(120000);
  reply.set_shop_count(300000);
  reply.set_result("0");
  char text[64];
  for (int row = 0; row < kRows; ++row) {
    // Seven seconds per row keeps every stamp within 1 to 9 March; for example, row 12,343 is
    // second 86,401, printed 2014-03-02 00:00:01.
    const int second = row * 7;
    std::snprintf(text, sizeof text, "2014-03-%02d %02d:%02d:%02d", 1 + (second / 86400) % 28,
                  (second / 3600) % 24, (second / 60) % 60, second % 60);
    reply.add_dates(text);
    // User ids fall between 10000000 and 18999999, always eight digits.
    std::snprintf(text, sizeof text, "%u", 10000000u + static_cast<unsigned>(random() % 9000000));
    reply.add_user_ids(text);
    reply.add_nicknames(pick(kNicknames));
    reply.add_channels(pick(kChannels));
    reply.add_items(pick(kItems));
    reply.add_amounts(pick(kAmounts));
    reply.add_quantities(1 + static_cast<int>(random() % 5));
    reply.add_pay_methods(pick(kMethods));
    reply.add_device_models(pick(kDevices));
    reply.add_regions(pick(kRegions));
  }
  return reply;
}

struct Fixture {
  std::string body;
  std::string frame;

  Fixture() {
    body = MakeReply().SerializeAsString();
    CCmdOrvaneReply envelope;
    // Type 2 is the payment reply's code; Write turns the envelope into payload bytes, and
    // AppendFrame adds the framing with the reply command id, giving what a socket would carry.
    envelope.SetType(2);
    envelope.Body().Assign(body);
    CCmdPackager payload;
    envelope.Write(&payload);
    vexo::net::AppendFrame(frame, CCmdOrvaneReply::kCommandId, payload.bytes());
  }
};

const Fixture& Data() {
  // A function-local static is built once, on the first call, and shared read-only by every
  // benchmark.
  static const Fixture fixture;
  return fixture;
}

/// Frame bytes in socket-sized pieces -> envelope -> reply object.
void BM_FrameToPayReply(benchmark::State& state) {
  const std::string& frame = Data().frame;
  for (auto _ : state) {
    // A fresh decoder per iteration starts with nothing buffered, so each pass decodes the whole
    // frame from its first byte.
    vexo::net::FrameDecoder decoder;
    orvane::OV_Payment_Pay_Reply reply;
    bool parsed = false;
    // Pieces are 64 KiB, with a shorter last one: a 200,000-byte frame would take four Feed calls,
    // the fourth of 3,392 bytes; the callback runs once a whole frame has arrived.
    for (std::size_t at = 0; at < frame.size(); at += kReadPiece) {
      decoder.Feed(frame.data() + at, std::min(kReadPiece, frame.size() - at),
                   [&](vexo::net::Frame&& received) {
                     CCmdOrvaneReply envelope;
                     envelope.ReadPayload(std::move(received.payload));
                     // parsed is set only here, so a frame that never completes leaves it false
                     // and the check below errors the run.
                     parsed = envelope.Body().Read(reply);
                   });
    }
    if (!parsed || reply.dates_size() != kRows) state.SkipWithError("reply did not decode");
    benchmark::DoNotOptimize(reply);
  }
  // Throughput counts frame bytes, header included, while the bare parse counts body bytes only.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_FrameToPayReply)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What the command library itself adds: framing and the envelope, no parse.
/// The gap between the two benchmarks above can be larger than this, because
/// parsing right after the frame's buffer is freed meets a heap that malloc
/// has just trimmed and must fault back in.
void BM_FrameToEnvelopeOnly(benchmark::State& state) {
  const std::string& frame = Data().frame;
  for (auto _ : state) {
    vexo::net::FrameDecoder decoder;
    std::size_t bodySize = 0;
    for (std::size_t at = 0; at < frame.size(); at += kReadPiece) {
      decoder.Feed(frame.data() + at, std::min(kReadPiece, frame.size() - at),
                   [&](vexo::net::Frame&& received) {
                     CCmdOrvaneReply envelope;
                     envelope.ReadPayload(std::move(received.payload));
                     // Only the body's length is kept; nothing parses it.
                     bodySize = envelope.Body().bytes().size();
                   });
    }
    // Equal lengths show that framing and the envelope passed the whole body through.
    if (bodySize != Data().body.size()) state.SkipWithError("frame did not decode");
    benchmark::DoNotOptimize(bodySize);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_FrameToEnvelopeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The floor: protobuf alone, straight from the body bytes.
void BM_BareProtobufParse(benchmark::State& state) {
  const std::string& body = Data().body;
  for (auto _ : state) {
    orvane::OV_Payment_Pay_Reply reply;
    // The int cast needs the body to stay below INT_MAX bytes.
    const bool parsed = reply.ParseFromArray(body.data(), static_cast<int>(body.size()));
    if (!parsed || reply.dates_size() != kRows) state.SkipWithError("reply did not decode");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_BareProtobufParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::printf("pay reply: %d rows, body %zu bytes, frame %zu bytes\n", kRows, Data().body.size(),
              Data().frame.size());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
