// Hostile and broken input closes only its own connection; many clients
// at once all get their own correct answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ServerTestSupport.h"

namespace orvane::server::testing {
namespace {

// Builds the 4-byte length prefix of a frame, most significant byte first; each cast keeps only
// the low 8 bits of the shifted value, so 65537 becomes the bytes 00 01 00 01.
std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The pay query every test reuses; ExpectServing and the bystander check compare its reply against
// the same fixed totals, so changing a field here changes what those checks must expect.
orvane::OV_Payment_Pay_Request PayRequest() {
  orvane::OV_Payment_Pay_Request request;
  request.set_mode(10000);
  request.set_from_date("2014/3/5");
  request.set_to_date("2014/3/7");
  request.set_test_flag(-1);
  return request;
}

// A logged-in client whose pay query must keep answering correctly.
void ExpectServing(std::uint16_t port) {
  TestClient client(port);
  // ASSERT inside a void helper only returns from the helper, so a refused login ends it before
  // the pay checks run.
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  const auto request = PayRequest();
  const auto reply = client.Call<orvane::OV_Payment_Pay_Reply>(2, &request);
  EXPECT_EQ(reply.result(), "0");
  EXPECT_EQ(reply.deal_amount(), 155);
  EXPECT_EQ(reply.deal_entries(), 4);
}

class RobustnessTest : public ::testing::Test {
 protected:
  static ServerConfig Config() {
    ServerConfig config;
    // The "oversized length" case below exceeds this 64 KiB limit by one byte.
    config.maxFrameLength = 64 * 1024;
    // A started frame has 300 ms to finish; the timeout tests measure against this value.
    config.frameTimeout = std::chrono::milliseconds(300);
    return config;
  }
  RunningServer m_running{Config()};
};

TEST_F(RobustnessTest, BrokenFramesCloseOnlyTheirConnection) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"length below a command id", BigEndian32(1) + "x"},
      {"length zero", BigEndian32(0)},
      {"oversized length", BigEndian32(64 * 1024 + 1) + std::string(100, 'a')},
      {"huge length", BigEndian32(0xffffffffu) + std::string(16, 'z')},
      {"payload without a type code", BigEndian32(4) + std::string("\x01\x00\x01\x02", 4)},
      {"unknown command id", BigEndian32(6) + std::string("\x01\x01\x00\x00\x00\x02", 6)},
      {"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00 GET / HTTP/1.1\r\n\r\n")},
  };
  // Logged in before any broken frame arrives, so the final pay query shows that an established
  // session survives the other connections being closed.
  TestClient bystander(m_running.port());
  ASSERT_TRUE(Login(bystander, kOperator, kOperatorPassword).accepted());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh connection per case, so each close is seen on its own and one close cannot hide
    // another.
    TestClient client(m_running.port());
    client.SendRaw(c.bytes);
    // Waits up to three seconds, well above the 300 ms frame timeout, so a case passes whether the
    // server closes at once on reading the bytes or only when the frame's deadline runs out.
    EXPECT_TRUE(client.ClosedByServer(std::chrono::seconds(3)));
  }
  // The connection opened before the attacks still works.
  const auto request = PayRequest();
  EXPECT_EQ(bystander.Call<orvane::OV_Payment_Pay_Reply>(2, &request).deal_amount(), 155);
  // A connection opened after all the closes must also log in and get the same totals.
  ExpectServing(m_running.port());
}

TEST_F(RobustnessTest, UnfinishedFrameIsClosedAfterTheFrameTimeout) {
  TestClient slow(m_running.port());
  slow.SendRaw(BigEndian32(100) + std::string("\x01\x00", 2) + "only part");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(slow.ClosedByServer(std::chrono::seconds(5)));
  // The bound is 200 ms rather than 300 to leave room for timing slack, yet it still fails if the
  // half frame is closed at once instead of after its deadline.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  ExpectServing(m_running.port());
}

TEST_F(RobustnessTest, UnfinishedFrameAfterAServedOneIsClosedToo) {
  TestClient client(m_running.port());
  // A frame in two pieces starts and stops the deadline...
  CCmdOrvaneRequest request;
  request.SetType(12);
  CCmdPackager payload;
  request.Write(&payload);
  std::string frame;
  vexo::net::AppendFrame(frame, CCmdOrvaneRequest::kCommandId, payload.bytes());
  // Splitting after three bytes cuts the 4-byte length prefix itself; the 50 ms pause is well
  // inside the 300 ms deadline, so the frame must still be served.
  client.SendRaw(frame.substr(0, 3));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  client.SendRaw(frame.substr(3));
  ASSERT_TRUE(client.Receive());
  // ...and the next frame, never finished, gets a deadline of its own.
  client.SendRaw(BigEndian32(100) + std::string("\x01\x00", 2));
  EXPECT_TRUE(client.ClosedByServer(std::chrono::seconds(5)));
}

TEST_F(RobustnessTest, FrameSentInPiecesWithinTheTimeoutIsServed) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  CCmdOrvaneRequest request;
  request.SetType(29);
  CCmdPackager payload;
  request.Write(&payload);
  std::string frame;
  vexo::net::AppendFrame(frame, CCmdOrvaneRequest::kCommandId, payload.bytes());
  // One byte at a time with 20 ms gaps, each far below the 300 ms frame timeout, so the server
  // must keep assembling the frame across many reads.
  for (const char byte : frame) {
    client.SendRaw(std::string(1, byte));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto reply = client.Receive();
  ASSERT_TRUE(reply);
  // The reply carries the request's type code, which is how it is matched here.
  EXPECT_EQ(reply->type, 29);
}

TEST_F(RobustnessTest, ClientLeavingMidFrameLeavesTheServerServing) {
  {
    TestClient leaving(m_running.port());
    leaving.SendRaw(BigEndian32(50) + std::string("\x01\x00\x00\x00", 4));
  }
  ExpectServing(m_running.port());
}

TEST_F(RobustnessTest, QuotesAndSqlInTextsAreJustTexts) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // Quotes, comment markers and the % and _ wildcards must all be matched as literal text; as no
  // stored value contains them, each query must succeed with result "0" and find nothing, rather
  // than fail or match everything.
  for (const char* text : {"'", "\"", "' OR '1'='1", "'; DROP TABLE pay_events; --",
                           "marendi-mitv' --", "%", "_", "\\", "1) UNION SELECT * FROM accounts --"}) {
    SCOPED_TRACE(text);
    auto request = PayRequest();
    request.set_channel(text);
    request.set_user_id(text);
    request.set_item(text);
    const auto reply = client.Call<orvane::OV_Payment_Pay_Reply>(2, &request);
    EXPECT_EQ(reply.result(), "0");
    EXPECT_EQ(reply.deal_entries(), 0);
    EXPECT_EQ(reply.shop_count(), 0);
    orvane::OV_CardQuery_Request cards;
    cards.set_batch(text);
    // Type 31 uses the same text as a card batch name, which must also match no card.
    EXPECT_EQ(client.Call<orvane::OV_CardQuery_Reply>(31, &cards).card_numbers_size(), 0);
  }
  ExpectServing(m_running.port());
}

TEST_F(RobustnessTest, LongConditionTextsAreRefused) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  auto request = PayRequest();
  // 10000 characters must be turned away with a refusal text instead of being queried.
  request.set_channel(std::string(10000, 'x'));
  EXPECT_EQ(client.Call<orvane::OV_Payment_Pay_Reply>(2, &request).result(), "查询条件过长");
}

TEST(ConcurrencyTest, FiftyClientsAtOnceGetTheirOwnCorrectAnswers) {
  ServerConfig config;
  // Four server threads under fifty clients make many sessions share each thread at once.
  config.threads = 4;
  // All clients share 127.0.0.1; the address limit is tested elsewhere.
  config.loginLimits.addressFailureLimit = 1000;
  RunningServer running(config);
  constexpr int kClients = 50;
  std::atomic<int> correct{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // i is copied per thread; running and correct are captured by reference, which holds because
    // every thread is joined before they leave scope.
    threads.emplace_back([&, i] {
      TestClient client(running.port());
      // Half the clients use the wrong password first: one session's
      // refusal must not leak into another's.
      if (i % 2 == 1 && Login(client, kOperator, "wrong").accepted()) return;
      // Every third client logs in as the viewer; for example i = 3 first fails with the wrong
      // password, then logs in as the viewer.
      if (!Login(client, i % 3 == 0 ? kViewer : kOperator,
                 i % 3 == 0 ? kViewerPassword : kOperatorPassword)
               .accepted()) {
        return;
      }
      auto request = PayRequest();
      // Even clients filter by one channel and expect 110, odd ones send an empty channel and
      // expect 155, so an answer crossed between sessions shows as a wrong total.
      request.set_channel(i % 2 == 0 ? "marendi-mitv" : "");
      for (int round = 0; round < 5; ++round) {
        const auto reply = client.Call<orvane::OV_Payment_Pay_Reply>(2, &request);
        // Any wrong reply in any of the five rounds returns early, leaving this client uncounted.
        if (reply.result() != "0" || reply.deal_amount() != (i % 2 == 0 ? 110 : 155)) return;
        const auto channels = client.Call<orvane::OV_SelectChannel_Reply>(29);
        if (channels.channels_size() != 3) return;
      }
      ++correct;
    });
  }
  for (auto& thread : threads) thread.join();
  // Only clients that passed every check incremented correct, so anything below fifty means some
  // client got a wrong or missing answer.
  EXPECT_EQ(correct.load(), kClients);
}

}  // namespace
}  // namespace orvane::server::testing
