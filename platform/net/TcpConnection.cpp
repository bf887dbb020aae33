#include "platform/net/TcpConnection.h"

#include <asio/connect.hpp>
#include <asio/steady_timer.hpp>
#include <codecvt>
#include <locale>
#include <string>

#include "platform/core/WideText.h"

namespace vexo::net {

TcpConnection::TcpConnection() : m_socket(m_io) {}

TcpConnection::~TcpConnection() {
  asio::error_code ignored;
  m_socket.close(ignored);
}

long long TcpConnection::handle() const {
  return m_socket.is_open() ? static_cast<long long>(
                                  const_cast<asio::ip::tcp::socket&>(m_socket).native_handle())
                            : -1;
}

bool TcpConnection::connect(const wchar_t* host, unsigned short port, bool /*blocking*/) {
  close();
  const std::string hostText = vexo::ToUtf8(host ? host : L"");
  asio::ip::tcp::resolver resolver(m_io);
  asio::steady_timer timer(m_io);
  asio::error_code result = asio::error::timed_out;
  bool finished = false;

  auto finish = [&](const asio::error_code& error) {
    if (finished) return;
    finished = true;
    result = error;
    timer.cancel();
    resolver.cancel();
  };

  timer.expires_after(m_connectTimeout);
  timer.async_wait([&](const asio::error_code& error) {
    if (error || finished) return;
    finished = true;
    result = asio::error::timed_out;
    resolver.cancel();
    asio::error_code ignored;
    m_socket.close(ignored);
  });

  if (hostText.empty()) {
    finish(asio::error::host_not_found);
  } else {
    resolver.async_resolve(
        hostText, std::to_string(port),
        [&](const asio::error_code& error, asio::ip::tcp::resolver::results_type endpoints) {
          if (finished) return;
          if (error) return finish(error);
          asio::async_connect(m_socket, endpoints,
                              [&](const asio::error_code& connectError,
                                  const asio::ip::tcp::endpoint&) { finish(connectError); });
        });
  }

  m_io.restart();
  m_io.run();
  m_io.restart();

  if (result) {
    m_lastConnectError = result.value();
    asio::error_code ignored;
    m_socket.close(ignored);
    return false;
  }
  m_lastConnectError = 0;
  asio::error_code ignored;
  m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  onConnected();
  return true;
}

void TcpConnection::close() {
  asio::error_code ignored;
  if (m_socket.is_open()) {
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
  }
}

}  // namespace vexo::net
