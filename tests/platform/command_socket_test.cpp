// CCommandSocket against a scripted peer on loopback: connecting, the
// bounded connect, hand-over of complete commands inside onTick, and the
// framing errors that must close the connection.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "orvane.pb.h"
#include "platform/core/WideText.h"
#include "platform/net/CCmdAnalyserSocket.h"
#include "platform/net/CCmdHead.h"
#include "platform/net/CCommandSocket.h"
#include "platform/net/FrameCodec.h"

using asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

/// Accepts one connection on a loopback address and runs a script on it in a
/// background thread. The connection stays open after the script until the
/// peer is destroyed, unless the script closes it.
class ScriptedPeer {
 public:
  using Script = std::function<void(tcp::socket&)>;

  // Opens, binds to port 0 so the system picks a free port, listens, and makes accepts
  // non-blocking; on any error the thread is not started, listening() reports false and port()
  // stays 0.
  explicit ScriptedPeer(Script script,
                        const asio::ip::address& address = asio::ip::address_v4::loopback())
      : m_acceptor(m_io), m_script(std::move(script)) {
    asio::error_code error;
    // Each step runs only if the one before it succeeded, so m_bindError holds the first failure.
    m_acceptor.open(tcp::endpoint(address, 0).protocol(), error);
    if (!error) m_acceptor.bind(tcp::endpoint(address, 0), error);
    if (!error) m_acceptor.listen(asio::socket_base::max_listen_connections, error);
    // A non-blocking accept lets Run check m_stop between tries; a blocking accept would keep the
    // destructor's join waiting for a connection that may never come.
    if (!error) m_acceptor.non_blocking(true, error);
    if (error) {
      m_bindError = error;
      return;
    }
    // Read after binding, because the system chose the port.
    m_port = m_acceptor.local_endpoint().port();
    m_thread = std::thread([this] { Run(); });
  }

  // Setting m_stop ends either the accept loop or the wait after the script, so join returns; a
  // script that blocks keeps the destructor waiting until the script returns.
  ~ScriptedPeer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }

  bool listening() const { return !m_bindError; }
  asio::error_code bindError() const { return m_bindError; }
  unsigned short port() const { return m_port; }
  /// Set once the script has returned.
  bool scriptDone() const { return m_scriptDone; }
  bool stopping() const { return m_stop; }

 private:
  // Polls for one connection every millisecond until stopped; if stopped first, it returns without
  // running the script.
  void Run() {
    tcp::socket connection(m_io);
    while (!m_stop) {
      asio::error_code error;
      m_acceptor.accept(connection, error);
      if (!error) break;
      std::this_thread::sleep_for(1ms);
    }
    if (m_stop) return;
    asio::error_code ignored;
    // The accepted socket goes back to blocking so scripts can use plain reads and writes;
    // no_delay sends small writes at once.
    connection.non_blocking(false, ignored);
    connection.set_option(tcp::no_delay(true), ignored);
    // The script runs on the peer thread while the test drives the client on its own thread.
    m_script(connection);
    // The connection is local to Run, so it stays open while Run idles until m_stop is set.
    m_scriptDone = true;
    while (!m_stop) std::this_thread::sleep_for(1ms);
  }

  asio::io_context m_io;
  tcp::acceptor m_acceptor;
  Script m_script;
  asio::error_code m_bindError;
  unsigned short m_port = 0;
  // Atomic because the test thread and the peer thread both read or write these flags.
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_scriptDone{false};
  std::thread m_thread;
};

// Write errors are dropped; each test judges the outcome on the client side.
void WriteAll(tcp::socket& socket, const std::string& bytes) {
  asio::error_code ignored;
  asio::write(socket, asio::buffer(bytes), ignored);
}

/// True once the client closed its end; false when the time ran out.
bool WaitForClientClose(tcp::socket& socket, std::chrono::milliseconds timeout = 3s) {
  // Non-blocking mode makes each one-byte read return at once: would_block means the client is
  // still there, and any other error, end of file included, means it has closed.
  asio::error_code error;
  socket.non_blocking(true, error);
  const auto deadline = Clock::now() + timeout;
  char byte;
  while (Clock::now() < deadline) {
    socket.read_some(asio::buffer(&byte, 1), error);
    if (error && error != asio::error::would_block) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

/// Reads frames the client sent until count arrived or the time is up.
std::vector<vexo::net::Frame> ReadFrames(tcp::socket& socket, std::size_t count,
                                         std::chrono::milliseconds timeout = 3s) {
  std::vector<vexo::net::Frame> frames;
  vexo::net::FrameDecoder decoder;
  const auto deadline = Clock::now() + timeout;
  char buffer[4096];
  // Reads only what available() reports, so read_some never blocks past the deadline; the decoder
  // joins frames across reads.
  while (frames.size() < count && Clock::now() < deadline) {
    asio::error_code error;
    const std::size_t ready = socket.available(error);
    if (error) break;
    if (ready == 0) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    const std::size_t size = socket.read_some(asio::buffer(buffer), error);
    if (error) break;
    // A single chunk may yield zero, one or several frames.
    decoder.Feed(buffer, size,
                 [&](vexo::net::Frame&& frame) { frames.push_back(std::move(frame)); });
  }
  return frames;
}

// Serialises a reply envelope with the command's own Write into a packager and returns its bytes
// as the frame payload.
std::string ReplyPayload(std::int32_t type, const std::string& body) {
  CCmdOrvaneReply reply;
  reply.SetType(type);
  reply.Body().Assign(body);
  CCmdPackager payload;
  reply.Write(&payload);
  return payload.bytes();
}

// A whole frame as the client receives it: the reply command id followed by the envelope payload.
std::string ReplyFrame(std::int32_t type, const std::string& body) {
  std::string frame;
  vexo::net::AppendFrame(frame, CCmdOrvaneReply::kCommandId, ReplyPayload(type, body));
  return frame;
}

// Any message with a result field serves as a body; the client hands bodies over without decoding
// them.
std::string ResultBody(const std::string& result) {
  orvane::OV_HandleSelectChannel_Reply reply;
  reply.set_result(result);
  return reply.SerializeAsString();
}

/// The first four bytes of a frame: a big-endian length.
std::string LengthHeader(std::uint32_t length) {
  // Most significant byte first; e.g. 256 gives the bytes 0, 0, 1, 0.
  return {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
          static_cast<char>(length >> 8), static_cast<char>(length)};
}

/// Bytes that arrived on the connection and wait to be read.
std::size_t PendingBytes(const vexo::net::TcpConnection& connection) {
  // FIONREAD counts the bytes waiting in the kernel's receive buffer; a closed handle or a failed
  // ioctl counts as zero.
  int pending = 0;
  if (connection.handle() == -1 ||
      ::ioctl(static_cast<int>(connection.handle()), FIONREAD, &pending) != 0) {
    return 0;
  }
  return static_cast<std::size_t>(pending);
}

struct Received {
  std::int32_t type;
  std::string body;
};

// Has the analyser's handler shape; param1 carries the address of the replies vector given at
// install time.
void RecordReply(CCommandSocket*, CCmdHead* command, std::uintptr_t param1, std::uintptr_t) {
  auto* replies = reinterpret_cast<std::vector<Received>*>(param1);
  // The handler is installed only for the reply command id, so each command it gets is a reply
  // envelope.
  auto* reply = static_cast<CCmdOrvaneReply*>(command);
  // Copies the type and the body bytes so that the record outlives the command.
  replies->push_back({reply->GetType(), reply->Body().bytes()});
}

/// A command socket whose analyser records every reply envelope it decodes.
struct Client {
  std::vector<Received> replies;
  CCmdAnalyserSocket analyser;
  // Declared after analyser, so the socket is constructed with the address of an analyser that
  // already exists.
  CCommandSocket socket{&analyser};

  Client() {
    // Routes reply commands through the reply decode function to RecordReply, with the replies
    // vector as the first parameter.
    analyser.Install(CCmdOrvaneReply::kCommandId, CCmdOrvaneReply_ProcessSocket, RecordReply,
                     reinterpret_cast<std::uintptr_t>(&replies), 0);
  }

  bool Connect(const wchar_t* host, unsigned short port) {
    return socket.connect(host, port, true);
  }

  /// Ticks until done() holds; false when the time ran out first.
  bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3s) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
      if (Clock::now() >= deadline) return false;
      socket.onTick(1);
    }
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------- connect

TEST(CommandSocketConnect, ReachesThePeerByLiteralAndByName) {
  // The IPv6 literal needs a listener on the IPv6 loopback, while the literal and the name are
  // both served on IPv4.
  struct Case {
    const wchar_t* host;
    asio::ip::address listenOn;
  } cases[] = {
      {L"127.0.0.1", asio::ip::address_v4::loopback()},
      {L"::1", asio::ip::address_v6::loopback()},
      {L"localhost", asio::ip::address_v4::loopback()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vexo::ToUtf8(c.host));
    std::promise<void> accepted;
    ScriptedPeer peer([&](tcp::socket&) { accepted.set_value(); }, c.listenOn);
    // Binding fails on hosts without an IPv6 loopback; that case is skipped and the loop goes on.
    if (!peer.listening()) {
      // A host without IPv6 loopback cannot take this case; the others still run.
      std::cerr << "skipping " << vexo::ToUtf8(c.host) << ": " << peer.bindError().message()
                << "\n";
      continue;
    }
    Client client;
    ASSERT_TRUE(client.Connect(c.host, peer.port()));
    EXPECT_NE(client.socket.handle(), -1);
    EXPECT_EQ(client.socket.lastConnectError(), 0);
    // The script runs only after accept, so a ready future proves that the connection reached the
    // peer.
    EXPECT_EQ(accepted.get_future().wait_for(3s), std::future_status::ready);
  }
}

TEST(CommandSocketConnect, ClosedPortAndEmptyHostFailFast) {
  // The acceptor takes a free port and is destroyed at the end of the block, leaving a known port
  // where nothing listens.
  unsigned short closedPort = 0;
  {
    asio::io_context io;
    tcp::acceptor probe(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    closedPort = probe.local_endpoint().port();
  }
  struct Case {
    const wchar_t* host;
    unsigned short port;
  } cases[] = {
      {L"127.0.0.1", closedPort},
      {L"", closedPort},
      {nullptr, closedPort},
      {L"127.0.0.1", 0},
  };
  // A closed port, an empty host, a null host and port zero must each fail within 2 s, leave no
  // handle and record a nonzero error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host ? vexo::ToUtf8(c.host) : "null host");
    SCOPED_TRACE(c.port);
    Client client;
    const auto start = Clock::now();
    EXPECT_FALSE(client.Connect(c.host, c.port));
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(client.socket.handle(), -1);
    EXPECT_NE(client.socket.lastConnectError(), 0);
  }
}

TEST(CommandSocketConnect, GivesUpAfterTheConnectTimeout) {
  // The default connect timeout is 3 s; this test shortens it so that it runs quickly.
  EXPECT_EQ(vexo::net::TcpConnection::kDefaultConnectTimeout, 3000ms);

  // A listener with a full accept queue drops further handshakes, so a
  // connect to it waits like one to an unreachable host, all on loopback.
  asio::io_context io;
  tcp::acceptor listener(io);
  listener.open(tcp::v4());
  listener.bind(tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  // A backlog of 0 asks for the smallest accept queue, and nothing ever accepts from it.
  listener.listen(0);
  const unsigned short port = listener.local_endpoint().port();

  std::vector<std::unique_ptr<vexo::net::TcpConnection>> fillers;
  bool full = false;
  // Opens up to 16 connections with a short timeout, and the first one that fails shows the queue
  // is full; the fillers are kept alive so that their slots stay taken.
  for (int i = 0; i < 16 && !full; ++i) {
    auto filler = std::make_unique<vexo::net::TcpConnection>();
    filler->setConnectTimeout(200ms);
    full = !filler->connect(L"127.0.0.1", port, true);
    fillers.push_back(std::move(filler));
  }
  // The test is skipped, not failed, on a kernel that keeps accepting handshakes.
  if (!full) GTEST_SKIP() << "this kernel never fills a loopback accept queue";

  Client client;
  client.socket.setConnectTimeout(300ms);
  const auto start = Clock::now();
  EXPECT_FALSE(client.Connect(L"127.0.0.1", port));
  const auto waited = Clock::now() - start;
  // With a 300 ms timeout the wait must come close to it, at least 250 ms, and stay well under 2
  // s.
  EXPECT_GE(waited, 250ms);
  EXPECT_LT(waited, 2s);
  EXPECT_EQ(client.socket.handle(), -1);
  EXPECT_EQ(client.socket.lastConnectError(), asio::error_code(asio::error::timed_out).value());
  // The socket is usable again afterwards.
  client.socket.onTick(1);
  EXPECT_TRUE(client.replies.empty());
}

TEST(CommandSocketConnect, ReconnectReplacesTheOldConnection) {
  std::promise<void> firstGone;
  // The first peer waits for the client to drop it, which the second connect should cause by
  // replacing the connection.
  ScriptedPeer first([&](tcp::socket& socket) {
    if (WaitForClientClose(socket)) firstGone.set_value();
  });
  ScriptedPeer second(
      [](tcp::socket& socket) { WriteAll(socket, ReplyFrame(29, ResultBody("0"))); });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", first.port()));
  ASSERT_TRUE(client.Connect(L"127.0.0.1", second.port()));
  EXPECT_EQ(firstGone.get_future().wait_for(3s), std::future_status::ready);
  // The reply from the second peer arrives, so the socket now reads from the new connection.
  ASSERT_TRUE(client.TickUntil([&] { return !client.replies.empty(); }));
  EXPECT_EQ(client.replies[0].type, 29);
}

// ---------------------------------------------------------------- onTick

TEST(CommandSocketTick, BeforeConnectAndAfterCloseDoesNothing) {
  Client client;
  const auto start = Clock::now();
  for (int i = 0; i < 1000; ++i) client.socket.onTick(0);
  // No wait for a socket that is not there: 1 ms per tick would take 1 s.
  EXPECT_LT(Clock::now() - start, 500ms);
  EXPECT_EQ(client.socket.handle(), -1);
  EXPECT_TRUE(client.replies.empty());

  ScriptedPeer peer([](tcp::socket& socket) { WriteAll(socket, ReplyFrame(2, ResultBody("0"))); });
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  // Closing before any tick drops the peer's pending reply: later ticks deliver nothing, and send
  // fails on the closed socket.
  client.socket.close();
  EXPECT_EQ(client.socket.handle(), -1);
  for (int i = 0; i < 20; ++i) client.socket.onTick(1);
  EXPECT_TRUE(client.replies.empty());
  EXPECT_FALSE(client.socket.send(CCmdOrvaneRequest()));
}

TEST(CommandSocketTick, TwoRepliesArrivingTogetherAreHandedOverInOneTickInOrder) {
  std::promise<void> sent;
  // The peer writes only once connect() has returned: a reply already there
  // when the socket starts reading is taken at once, before any tick.
  std::promise<void> connected;
  // The future is taken before the peer thread starts, so the script waits on it while the test
  // keeps the promise.
  auto connectedFuture = connected.get_future();
  ScriptedPeer peer([&](tcp::socket& socket) {
    // Holds the peer until connect() has returned, so both frames arrive after the socket has
    // begun reading.
    connectedFuture.wait();
    WriteAll(socket, ReplyFrame(13, ResultBody("first")));
    WriteAll(socket, ReplyFrame(14, ResultBody("second")));
    sent.set_value();
  });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  connected.set_value();
  ASSERT_EQ(sent.get_future().wait_for(3s), std::future_status::ready);
  // Both replies wait in the client's receive buffer before the one tick.
  const std::size_t both =
      ReplyFrame(13, ResultBody("first")).size() + ReplyFrame(14, ResultBody("second")).size();
  const auto deadline = Clock::now() + 3s;
  // Polls the kernel buffer until the bytes of both frames are there, so that a single tick sees
  // both.
  while (PendingBytes(client.socket) < both && Clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(PendingBytes(client.socket), both);

  // A tick with zero wait still hands over every complete frame already buffered, in the order
  // they arrived.
  client.socket.onTick(0);
  ASSERT_EQ(client.replies.size(), 2u);
  EXPECT_EQ(client.replies[0].type, 13);
  EXPECT_EQ(client.replies[0].body, ResultBody("first"));
  EXPECT_EQ(client.replies[1].type, 14);
  EXPECT_EQ(client.replies[1].body, ResultBody("second"));
}

TEST(CommandSocketTick, WaitsAtMostAboutOneMillisecondWhenIdle) {
  ScriptedPeer peer([](tcp::socket&) {});
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  const auto start = Clock::now();
  // 100 idle ticks of 1 ms must take at least 50 ms, which shows each tick waits instead of
  // returning at once.
  for (int i = 0; i < 100; ++i) client.socket.onTick(1);
  const auto waited = Clock::now() - start;
  // An idle tick neither spins nor blocks: about 1 ms each.
  EXPECT_GE(waited, 50ms);
  EXPECT_LT(waited, 5s);  // generous for a loaded machine; a blocking tick never ends
  EXPECT_NE(client.socket.handle(), -1);
}

TEST(CommandSocketTick, FramesInPiecesAndManyFramesInOneWrite) {
  orvane::OV_SelectChannel_Reply channels;
  channels.set_result("0");
  // 2000 channel names make a body large enough to be split across many reads and writes.
  for (int i = 0; i < 2000; ++i) channels.add_channels("marendi-mitv-" + std::to_string(i));
  const std::string bigBody = channels.SerializeAsString();

  struct Case {
    const char* name;
    std::vector<std::string> writes;  // what the peer writes, one write each
    std::vector<std::int32_t> types;  // the replies expected, in order
  };
  std::vector<Case> cases;
  {
    const std::string frame = ReplyFrame(29, bigBody);
    Case split{"one frame in many writes", {}, {29}};
    // Cuts the frame into 997-byte pieces; only the last piece is shorter.
    for (std::size_t at = 0; at < frame.size(); at += 997)
      split.writes.push_back(frame.substr(at, 997));
    cases.push_back(split);
  }
  {
    const std::string frame = ReplyFrame(31, ResultBody("0"));
    Case bytes{"one frame a byte at a time", {}, {31}};
    // One write per byte, so the length header and the command id arrive split as well.
    for (char byte : frame) bytes.writes.emplace_back(1, byte);
    cases.push_back(bytes);
  }
  {
    Case many{"many frames in one write", {""}, {}};
    for (std::int32_t i = 0; i < 200; ++i) {
      // Types cycle through 2 to 34; e.g. i = 33 gives 2 again.
      const std::int32_t type = 2 + i % 33;
      many.writes[0] += ReplyFrame(type, ResultBody(std::to_string(i)));
      many.types.push_back(type);
    }
    cases.push_back(many);
  }
  {
    // Frame boundaries fall inside writes: the second write ends a frame and
    // starts the next.
    const std::string stream =
        ReplyFrame(10, bigBody) + ReplyFrame(11, ResultBody("0")) + ReplyFrame(12, std::string());
    // The first write stops 5000 bytes in, inside the big frame, and the middle write ends three
    // bytes before the end, so the last frame's final bytes arrive alone.
    cases.push_back({"frames straddling writes",
                     {stream.substr(0, 5000), stream.substr(5000, stream.size() - 5003),
                      stream.substr(stream.size() - 3)},
                     {10, 11, 12}});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer([&](tcp::socket& socket) {
      for (const auto& piece : c.writes) {
        WriteAll(socket, piece);
        // A short pause between writes lets the pieces arrive separately; the byte-at-a-time case
        // has too many writes to pause after each one.
        if (c.writes.size() < 500) std::this_thread::sleep_for(200us);
      }
    });
    Client client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
    // The limit is 10 s because the byte-at-a-time case may need many ticks.
    ASSERT_TRUE(client.TickUntil([&] { return client.replies.size() >= c.types.size(); }, 10s));
    // The extra ticks show that no duplicate or stray reply follows the last one.
    for (int i = 0; i < 5; ++i) client.socket.onTick(1);  // nothing extra follows
    ASSERT_EQ(client.replies.size(), c.types.size());
    for (std::size_t i = 0; i < c.types.size(); ++i)
      EXPECT_EQ(client.replies[i].type, c.types[i]) << i;
    // Partial frames are never treated as framing errors, so the connection stays open.
    EXPECT_NE(client.socket.handle(), -1);
  }
}

TEST(CommandSocketTick, FramingErrorsCloseTheConnection) {
  const std::string good = ReplyFrame(2, ResultBody("0"));
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t deliveredBefore;  // good replies that precede the fault
  } cases[] = {
      {"length over 64 MiB", LengthHeader(vexo::net::kDefaultMaxFrameLength + 1) + "\x01\x01", 0},
      {"length 0xFFFFFFFF", LengthHeader(0xFFFFFFFFu), 0},
      {"length 0", LengthHeader(0) + good, 0},
      {"length 1, shorter than a command id", LengthHeader(1) + "x" + good, 0},
      {"good reply then a garbled length", good + LengthHeader(1) + "xyz", 1},
  };
  // The cases are a length above the maximum, all bits set, zero, a length too short for a command
  // id, and a garbled length after a good reply; each must close the connection, and replies
  // decoded before the fault still count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer([&](tcp::socket& socket) { WriteAll(socket, c.bytes); });
    Client client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
    EXPECT_TRUE(client.TickUntil([&] { return client.socket.handle() == -1; }));
    EXPECT_EQ(client.replies.size(), c.deliveredBefore);
    // Ticking and sending on the closed socket: the tick does nothing and send returns false.
    client.socket.onTick(1);  // ticking a closed socket is harmless
    EXPECT_FALSE(client.socket.send(CCmdOrvaneRequest()));
  }
}

TEST(CommandSocketTick, PeerClosingMakesTheHandleMinusOne) {
  const std::string frame = ReplyFrame(2, ResultBody("0"));
  struct Case {
    const char* name;
    std::string before;  // written just before the peer closes
    std::size_t delivered;
  } cases[] = {
      {"silent close", "", 0},
      {"close after a reply", frame, 1},
      {"close inside a frame", frame.substr(0, frame.size() - 1), 0},
      {"close inside a length", frame.substr(0, 2), 0},
  };
  // A close anywhere, even inside a frame or its length header, closes the client; only a complete
  // frame written before the close is delivered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer([&](tcp::socket& socket) {
      WriteAll(socket, c.before);
      asio::error_code ignored;
      // Shutting down before closing sends the end of the stream right away.
      socket.shutdown(tcp::socket::shutdown_both, ignored);
      socket.close(ignored);
    });
    Client client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
    EXPECT_TRUE(client.TickUntil([&] { return client.socket.handle() == -1; }));
    EXPECT_EQ(client.replies.size(), c.delivered);
    EXPECT_FALSE(client.socket.isConnected());
  }
}

TEST(CommandSocketTick, UndecodableBodyStillReachesTheHandler) {
  orvane::OV_Payment_Pay_Reply pay;
  pay.set_deal_amount(648);
  pay.set_result("0");
  pay.add_dates("2014-03-05 13:45:10");
  pay.add_dates("2014-03-06 08:00:01");
  pay.add_user_ids("10086");
  const std::string whole = pay.SerializeAsString();
  // Cut inside the last list entry: the body no longer decodes as a whole.
  const std::string cut = whole.substr(0, whole.size() - 2);
  const std::string garbage("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11);

  ScriptedPeer peer([&](tcp::socket& socket) {
    // Three frames in one write: a truncated body, bytes that are no valid message, and the intact
    // body.
    WriteAll(socket, ReplyFrame(2, cut) + ReplyFrame(3, garbage) + ReplyFrame(4, whole));
  });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  ASSERT_TRUE(client.TickUntil([&] { return client.replies.size() >= 3; }));
  EXPECT_NE(client.socket.handle(), -1);  // a bad body is no framing error
  EXPECT_EQ(client.replies[0].body, cut);
  EXPECT_EQ(client.replies[1].body, garbage);

  // Decoding the body is the caller's business: Read reports the failure and
  // leaves what was decoded before it.
  orvane::OV_Payment_Pay_Reply partial;
  // Read fails yet keeps the fields decoded before the cut: the amount, the result and both dates.
  EXPECT_FALSE(CCmdPackager(client.replies[0].body).Read(partial));
  EXPECT_EQ(partial.deal_amount(), 648);
  EXPECT_EQ(partial.result(), "0");
  ASSERT_GE(partial.dates_size(), 2);
  EXPECT_EQ(partial.dates(1), "2014-03-06 08:00:01");

  orvane::OV_Payment_Pay_Reply fromGarbage;
  EXPECT_FALSE(CCmdPackager(client.replies[1].body).Read(fromGarbage));

  orvane::OV_Payment_Pay_Reply complete;
  // The intact body decodes fully, including the user id that follows the dates.
  EXPECT_TRUE(CCmdPackager(client.replies[2].body).Read(complete));
  EXPECT_EQ(complete.user_ids(0), "10086");
}

TEST(CommandSocketTick, CommandsThatAreNoRepliesAreDroppedAndReadingGoesOn) {
  std::string stream;
  // No handler is installed for command id 999, so the analyser drops this frame.
  vexo::net::AppendFrame(stream, 999, "unknown command");
  // A reply too short to hold a type code.
  vexo::net::AppendFrame(stream, CCmdOrvaneReply::kCommandId, std::string_view("\x00\x02", 2));
  stream += ReplyFrame(-1, "");
  stream += ReplyFrame(34, ResultBody("0"));
  ScriptedPeer peer([&](tcp::socket& socket) { WriteAll(socket, stream); });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  // Of the four frames only two reach the handler, and the connection stays open.
  ASSERT_TRUE(client.TickUntil([&] { return client.replies.size() >= 2; }));
  EXPECT_EQ(client.replies[0].type, -1);
  EXPECT_TRUE(client.replies[0].body.empty());
  EXPECT_EQ(client.replies[1].type, 34);
  EXPECT_NE(client.socket.handle(), -1);
}

// ---------------------------------------------------------------- send

TEST(CommandSocketSend, FramesOneRequestPerSend) {
  std::promise<std::vector<vexo::net::Frame>> received;
  // The peer collects three frames from the client and passes them back through the promise.
  ScriptedPeer peer([&](tcp::socket& socket) { received.set_value(ReadFrames(socket, 3)); });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));

  orvane::OV_Login_Request login;
  login.set_account("运营");
  login.set_password("pw");
  CCmdOrvaneRequest first;
  first.SetType(13);
  first.Body().Write(login);
  // A request without a body only sets its type.
  CCmdOrvaneRequest empty;
  empty.SetType(12);
  CCmdOrvaneRequest negative;
  negative.SetType(-2);
  ASSERT_TRUE(client.socket.send(first));
  ASSERT_TRUE(client.socket.send(empty));
  ASSERT_TRUE(client.socket.send(negative));

  auto future = received.get_future();
  ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
  const auto frames = future.get();
  ASSERT_EQ(frames.size(), 3u);
  const std::int32_t types[] = {13, 12, -2};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Each send makes its own frame carrying the request command id, in send order, and the
    // negative type survives the round trip.
    EXPECT_EQ(frames[i].commandId, CCmdOrvaneRequest::kCommandId);
    CCmdOrvaneRequest decoded;
    ASSERT_TRUE(decoded.ReadPayload(std::string(frames[i].payload)));
    EXPECT_EQ(decoded.GetType(), types[i]);
  }
  // The payload starts with a four-byte type field followed by the body's message bytes, so the
  // login request parses from offset 4.
  EXPECT_EQ(frames[0].payload.substr(0, 4), std::string("\x00\x00\x00\x0d", 4));
  orvane::OV_Login_Request back;
  ASSERT_TRUE(back.ParseFromString(frames[0].payload.substr(4)));
  EXPECT_EQ(back.account(), "运营");
  // Requests without a body have a payload of just the type field.
  EXPECT_EQ(frames[1].payload, std::string("\x00\x00\x00\x0c", 4));
  EXPECT_EQ(frames[2].payload, std::string("\xff\xff\xff\xfe", 4));
}

TEST(CommandSocketSend, FailsWhenThePeerIsGone) {
  ScriptedPeer peer([](tcp::socket& socket) {
    asio::error_code ignored;
    socket.close(ignored);
  });
  Client client;
  ASSERT_TRUE(client.Connect(L"127.0.0.1", peer.port()));
  // Ticks until the peer's script has closed its end.
  ASSERT_TRUE(client.TickUntil([&] { return peer.scriptDone(); }));
  // Writes into a connection the peer reset fail sooner or later; the
  // failure closes the socket.
  CCmdOrvaneRequest request;
  request.SetType(29);
  // Sends repeat until one fails, because the first writes after a reset can still succeed; the
  // failed send closes the socket.
  const bool sentAll = client.TickUntil([&] { return !client.socket.send(request); }, 3s);
  EXPECT_TRUE(sentAll);
  EXPECT_EQ(client.socket.handle(), -1);
}
