// The statistics server measured at a client over loopback:
//  - the 100,000-row pay query of the demo database (last 90 days, no
//    filters), from sending the request to a decoded reply;
//  - requests per second of a small query (the channel list) with 50
//    clients at once.
//  - the same SQL run by the sqlite3 shell on the same file, for the ratio.
// The demo database is created in a temporary directory, or taken from
// ORVANE_BENCH_DB when set (scripts/bench_server.sh compares with sqlite3).

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <spdlog/spdlog.h>

#include "platform/net/CCmdHead.h"
#include "platform/net/FrameCodec.h"
#include "platform/protocol/orvane.pb.h"
#include "server/StatisticsServer.h"
#include "server/demo/DemoData.h"
#include "server/queries/PayQuery.h"
#include "server/storage/Dates.h"

namespace {

using namespace orvane::server;

std::uint16_t g_port = 0;
std::filesystem::path g_database;
std::filesystem::path g_sqlFile;

// A blocking client: one request, one reply.
class Client {
 public:
  explicit Client(std::uint16_t port) : m_socket(m_io) {
    m_socket.connect({asio::ip::make_address("127.0.0.1"), port});
    m_socket.set_option(asio::ip::tcp::no_delay(true));
  }

  std::string Call(std::int32_t type, const google::protobuf::Message* body) {
    CCmdOrvaneRequest request;
    request.SetType(type);
    if (body) request.Body().Write(*body);
    CCmdPackager payload;
    request.Write(&payload);
    std::string frame;
    vexo::net::AppendFrame(frame, CCmdOrvaneRequest::kCommandId, payload.bytes());
    asio::write(m_socket, asio::buffer(frame));
    std::string reply;
    bool done = false;
    while (!done) {
      const std::size_t size = m_socket.read_some(asio::buffer(m_buffer));
      m_decoder.Feed(m_buffer.data(), size, [&](vexo::net::Frame&& received) {
        CCmdOrvaneReply envelope;
        envelope.ReadPayload(std::move(received.payload));
        reply = std::move(envelope.Body().bytes());
        done = true;
      });
    }
    return reply;
  }

  bool Login() {
    orvane::OV_Login_Request request;
    request.set_account("demo");
    request.set_password("demo1234");
    orvane::OV_Login_Reply reply;
    reply.ParseFromString(Call(13, &request));
    return reply.accepted();
  }

 private:
  asio::io_context m_io;
  asio::ip::tcp::socket m_socket;
  vexo::net::FrameDecoder m_decoder;
  std::array<char, 256 * 1024> m_buffer{};
};

orvane::OV_Payment_Pay_Request NinetyDays() {
  const std::int64_t today = LocalNowSeconds() / kSecondsPerDay;
  orvane::OV_Payment_Pay_Request request;
  request.set_mode(10000);
  request.set_from_date(FormatClientDate(today - 89));
  request.set_to_date(FormatClientDate(today));
  request.set_test_flag(-1);
  return request;
}

void BM_PayQuery100k(benchmark::State& state) {
  Client client(g_port);
  if (!client.Login()) {
    state.SkipWithError("demo login refused");
    return;
  }
  const auto request = NinetyDays();
  std::int64_t rows = 0;
  for (auto _ : state) {
    orvane::OV_Payment_Pay_Reply reply;
    reply.ParseFromString(client.Call(2, &request));
    rows = reply.deal_entries();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PayQuery100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The statements the server runs for that query, parameters written in.
std::string LiteralSql(std::string sql, const SqlParams& params) {
  std::size_t at = 0;
  for (const SqlValue& value : params) {
    at = sql.find('?', at);
    std::string text;
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
      text = std::to_string(*n);
    } else if (const auto* t = std::get_if<std::string_view>(&value)) {
      text = "'" + std::string(*t) + "'";  // the benchmark's own texts hold no quotes
    }
    sql.replace(at, 1, text);
    at += text.size();
  }
  return sql + ";\n";
}

void WritePaySql(const std::filesystem::path& file) {
  const std::int64_t today = LocalNowSeconds() / kSecondsPerDay;
  PayFilter filter;
  filter.range = DayRange{today - 89, 90};
  const SqlParams params = PayParams(filter);
  std::ofstream out(file);
  out << LiteralSql(PayRowsSql(), params) << LiteralSql(PayTotalsSql(), params);
}

// The same statements through the sqlite3 shell, its output discarded.
void BM_Sqlite3ShellSameSql(benchmark::State& state) {
  const std::string command =
      "sqlite3 '" + g_database.string() + "' < '" + g_sqlFile.string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("sqlite3 shell failed");
      return;
    }
  }
}
BENCHMARK(BM_Sqlite3ShellSameSql)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ChannelList50Clients(benchmark::State& state) {
  Client client(g_port);
  if (!client.Login()) {
    state.SkipWithError("demo login refused");
    return;
  }
  for (auto _ : state) {
    orvane::OV_SelectChannel_Reply reply;
    reply.ParseFromString(client.Call(29, nullptr));
    benchmark::DoNotOptimize(reply);
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChannelList50Clients)->Threads(50)->UseRealTime()->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Connection logs would interleave with the results.
  spdlog::set_level(spdlog::level::warn);
  std::filesystem::path file;
  std::filesystem::path dir;
  if (const char* given = std::getenv("ORVANE_BENCH_DB")) {
    file = given;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    file = dir / "demo.db";
    CreateDemoDatabase(file, DemoOptions{});
  }
  g_database = file;
  g_sqlFile = file.string() + ".pay.sql";
  WritePaySql(g_sqlFile);
  {
    ServerConfig config;
    config.databasePath = file.string();
    StatisticsServer server(config);
    std::string error;
    if (!server.Start(&error)) {
      std::cerr << "server did not start: " << error << "\n";
      return 1;
    }
    g_port = server.Port();
    benchmark::RunSpecifiedBenchmarks();
    server.Stop();
  }
  std::filesystem::remove(g_sqlFile);
  if (!dir.empty()) std::filesystem::remove_all(dir);
  benchmark::Shutdown();
  return 0;
}
