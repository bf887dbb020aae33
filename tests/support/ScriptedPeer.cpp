/*
 * Acts as a scripted server peer for client tests: it listens on a TCP port, accepts every
 * connection and reads frames on an asio io_context run by its own thread. Each decoded request is
 * stored under m_mutex, WaitForRequests waiters are woken, and the auto-reply function, if set,
 * may answer on the same connection. The test thread reaches sockets only through Run, which posts
 * work to the io thread and blocks until it ran, so SendRaw, DropConnections and StopListening do
 * not overlap the read handlers. Sessions, requests, the auto reply and the connection count are
 * shared by both threads under m_mutex.
 */
#include "support/ScriptedPeer.h"

#include <google/protobuf/message_lite.h>

#include <future>

#include "platform/net/CCmdHead.h"
#include "platform/net/FrameCodec.h"

namespace testing_support {

struct ScriptedPeer::Session : std::enable_shared_from_this<ScriptedPeer::Session> {
  explicit Session(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  vexo::net::FrameDecoder decoder;
  // Each read takes at most 64 KiB; the decoder joins reads that split a frame.
  std::array<char, 65536> buffer{};
};

// Wraps a type code and a body into a full reply frame, the form both the auto replies and Reply
// send.
std::string ReplyFrame(std::int32_t typeCode, const std::string& body) {
  CCmdOrvaneReply reply;
  reply.SetType(typeCode);
  reply.Body().Assign(body);
  CCmdPackager payload;
  reply.Write(&payload);
  std::string frame;
  vexo::net::AppendFrame(frame, CCmdOrvaneReply::kCommandId, payload.bytes());
  return frame;
}

// Port 0 lets the system pick a free port, read back into m_port.
ScriptedPeer::ScriptedPeer() : ScriptedPeer("127.0.0.1", 0) {}

ScriptedPeer::ScriptedPeer(const std::string& address, unsigned short port) : m_acceptor(m_io) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), port);
  m_acceptor.open(endpoint.protocol());
  m_acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  m_acceptor.bind(endpoint);
  m_acceptor.listen();
  m_port = m_acceptor.local_endpoint().port();
  // The first accept is queued before the thread starts, and the work guard keeps run() from
  // returning when it has nothing to do.
  Accept();
  m_thread = std::thread([this] {
    auto guard = asio::make_work_guard(m_io);
    m_io.run();
  });
}

// Stopping the context makes run() return, so the join cannot hang on pending reads or accepts.
ScriptedPeer::~ScriptedPeer() {
  m_io.stop();
  if (m_thread.joinable()) m_thread.join();
}

// Must be called from outside the io thread: work runs only there while the caller blocks, which
// keeps done and work alive on this stack; called on the io thread it would wait forever.
void ScriptedPeer::Run(std::function<void()> work) {
  std::promise<void> done;
  asio::post(m_io, [&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

void ScriptedPeer::Accept() {
  auto session = std::make_shared<Session>(m_io);
  m_acceptor.async_accept(session->socket, [this, session](const asio::error_code& error) {
    // An error, such as the acceptor closed by StopListening, ends the accept loop because Accept
    // is not called again.
    if (error) return;
    {
      std::lock_guard lock(m_mutex);
      m_sessions.push_back(session);
      ++m_connections;
    }
    // The handler holds a shared pointer to itself so each completion can queue the next read.
    auto read = std::make_shared<std::function<void()>>();
    *read = [this, session, read] {
      session->socket.async_read_some(
          asio::buffer(session->buffer), [this, session, read](const asio::error_code& e,
                                                               std::size_t size) {
            // A read error, as when the client leaves or DropConnections closes the socket, stops
            // the reads of that session.
            if (e) return;
            session->decoder.Feed(session->buffer.data(), size, [&](vexo::net::Frame&& frame) {
              CCmdOrvaneRequest request;
              // A payload that is not a valid request is dropped without being recorded.
              if (!request.ReadPayload(std::move(frame.payload))) return;
              PeerRequest received{request.GetType(), request.Body().bytes()};
              AutoReply autoReply;
              {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(received);
                // The auto-reply function is copied under the lock and called after it is
                // released, so it runs without holding m_mutex.
                autoReply = m_autoReply;
              }
              m_arrived.notify_all();
              if (autoReply) {
                if (auto answer = autoReply(received)) {
                  const std::string bytes = ReplyFrame(answer->first, answer->second);
                  asio::error_code ignored;
                  // The answer is written synchronously on the io thread to the session that sent
                  // the request; write errors are ignored.
                  asio::write(session->socket, asio::buffer(bytes), ignored);
                }
              }
            });
            (*read)();
          });
    };
    (*read)();
    Accept();
  });
}

std::vector<PeerRequest> ScriptedPeer::Requests() {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

void ScriptedPeer::ClearRequests() {
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

bool ScriptedPeer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  // The predicate is checked first, so requests recorded before the call count; count is measured
  // from construction or the last ClearRequests.
  return m_arrived.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

int ScriptedPeer::Connections() {
  std::lock_guard lock(m_mutex);
  // Counts every accepted connection; DropConnections does not lower it.
  return m_connections;
}

void ScriptedPeer::Reply(std::int32_t typeCode, const google::protobuf::MessageLite& body) {
  ReplyBody(typeCode, body.SerializeAsString());
}

void ScriptedPeer::ReplyBody(std::int32_t typeCode, const std::string& body) {
  SendRaw(ReplyFrame(typeCode, body));
}

void ScriptedPeer::SendRaw(const std::string& bytes) {
  Run([&] {
    std::shared_ptr<Session> newest;
    {
      std::lock_guard lock(m_mutex);
      // The newest session is the last one accepted and not yet dropped; with none, the bytes are
      // discarded.
      if (!m_sessions.empty()) newest = m_sessions.back();
    }
    if (!newest) return;
    asio::error_code ignored;
    asio::write(newest->socket, asio::buffer(bytes), ignored);
  });
}

void ScriptedPeer::SetAutoReply(AutoReply autoReply) {
  std::lock_guard lock(m_mutex);
  m_autoReply = std::move(autoReply);
}

void ScriptedPeer::DropConnections() {
  Run([&] {
    std::lock_guard lock(m_mutex);
    for (auto& session : m_sessions) {
      asio::error_code ignored;
      session->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      session->socket.close(ignored);
    }
    // Cleared so that SendRaw finds no session until a new one is accepted.
    m_sessions.clear();
  });
}

void ScriptedPeer::StopListening() {
  Run([&] {
    asio::error_code ignored;
    // Closing the acceptor first fails the pending accept, so no new session can arrive before the
    // existing ones are dropped.
    m_acceptor.close(ignored);
  });
  DropConnections();
}

}  // namespace testing_support
