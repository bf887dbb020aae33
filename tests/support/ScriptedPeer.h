#pragma once
// A scripted statistics server on loopback for client tests: records every
// request it receives, answers what the test tells it to, drops the
// connection or stops listening on demand.

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace google::protobuf {
class MessageLite;
}

namespace testing_support {

struct PeerRequest {
  std::int32_t typeCode = 0;
  std::string body;  // the protobuf body
};

class ScriptedPeer {
 public:
  /// An automatic answer: type code and body, or nothing.
  using AutoReply = std::function<std::optional<std::pair<std::int32_t, std::string>>(
      const PeerRequest& request)>;

  ScriptedPeer();
  /// Listens on a given loopback address and port (0: any free port), so
  /// two peers can stand for two servers on one port.
  ScriptedPeer(const std::string& address, unsigned short port);
  ~ScriptedPeer();

  unsigned short Port() const { return m_port; }
  std::vector<PeerRequest> Requests();
  void ClearRequests();
  /// Waits until at least count requests have arrived.
  bool WaitForRequests(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
  int Connections();

  /// Sends a reply envelope on the newest connection.
  void Reply(std::int32_t typeCode, const google::protobuf::MessageLite& body);
  void ReplyBody(std::int32_t typeCode, const std::string& body);
  /// Sends raw bytes (garbled frames).
  void SendRaw(const std::string& bytes);
  void SetAutoReply(AutoReply autoReply);

  /// Closes the open connections; keeps listening.
  void DropConnections();
  /// Closes the listener too: further connects are refused.
  void StopListening();

 private:
  struct Session;
  void Accept();
  void Run(std::function<void()> work);

  asio::io_context m_io;
  asio::ip::tcp::acceptor m_acceptor;
  unsigned short m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<PeerRequest> m_requests;
  std::vector<std::shared_ptr<Session>> m_sessions;
  AutoReply m_autoReply;
  int m_connections = 0;
};

/// Builds the bytes of a reply frame.
std::string ReplyFrame(std::int32_t typeCode, const std::string& body);

}  // namespace testing_support
