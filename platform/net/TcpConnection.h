#pragma once
// A client TCP connection driven from one thread: connects with a bounded
// wait, and runs its I/O only when its owner ticks it.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>

namespace vexo::net {

class TcpConnection {
 public:
  /// How long connect() waits for name resolution and the handshake.
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{3000};

  TcpConnection();
  virtual ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  /// Resolves host (a name or an IPv4/IPv6 literal) and connects. The third
  /// argument asks for a blocking connect; the wait is bounded either way.
  /// True means connected.
  virtual bool connect(const wchar_t* host, unsigned short port, bool blocking);
  virtual void close();

  /// The native socket handle, -1 while not connected.
  long long handle() const;
  bool isConnected() const { return handle() != -1; }
  /// System error code of the last failed connect, 0 after a success.
  int lastConnectError() const { return m_lastConnectError; }
  void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }

 protected:
  asio::io_context& io() { return m_io; }
  asio::ip::tcp::socket& socket() { return m_socket; }
  /// Called after a successful connect, before connect() returns.
  virtual void onConnected() {}

 private:
  asio::io_context m_io;
  asio::ip::tcp::socket m_socket;
  std::chrono::milliseconds m_connectTimeout = kDefaultConnectTimeout;
  int m_lastConnectError = 0;
};

}  // namespace vexo::net
