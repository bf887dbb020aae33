#pragma once
// One client connection: decodes request frames, runs them through the
// handler table in order and writes the replies.

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/FrameCodec.h"
#include "server/protocol/HandlerContext.h"

namespace orvane::server {

/// What every session shares; owned by the server, outlives the sessions.
struct SessionServices {
  Database* database = nullptr;
  LoginGuard* loginGuard = nullptr;
  HandlerSettings settings;
  std::uint32_t maxFrameLength = vexo::net::kDefaultMaxFrameLength;
  std::chrono::milliseconds frameTimeout{10000};
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(asio::ip::tcp::socket socket, const SessionServices& services);
  ~Session();

  void Start();
  asio::any_io_executor Executor() { return m_socket.get_executor(); }
  /// Closes the connection from any thread.
  void Close();

 private:
  void Read();
  void OnRead(const asio::error_code& error, std::size_t size);
  void UpdateFrameTimer(bool frameCompleted);
  void ProcessFrames();
  /// Handles one request frame; false when the connection must close.
  bool HandleFrame(vexo::net::Frame& frame);
  void Send(std::string frame);
  void Write();
  void CloseNow(const char* reason);
  bool CanRead() const;

  asio::ip::tcp::socket m_socket;
  asio::steady_timer m_frameTimer;
  asio::steady_timer m_delayTimer;
  const SessionServices& m_services;
  SessionState m_state;
  vexo::net::FrameDecoder m_decoder;
  std::array<char, 64 * 1024> m_readBuffer{};
  std::deque<vexo::net::Frame> m_frames;  ///< decoded, not yet handled
  std::deque<std::string> m_writes;
  std::size_t m_queuedBytes = 0;
  bool m_reading = false;
  bool m_writing = false;
  bool m_frameTimerArmed = false;
  bool m_delaying = false;  ///< a held-back reply keeps later ones in order
  bool m_closed = false;
};

}  // namespace orvane::server
