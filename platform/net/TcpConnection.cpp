#include "platform/net/TcpConnection.h"

#include <asio/connect.hpp>
#include <asio/steady_timer.hpp>
#include <codecvt>
#include <locale>
#include <memory>
#include <string>

#include "platform/core/WideText.h"

namespace vexo::net {

TcpConnection::TcpConnection() : m_socket(m_io) {}

TcpConnection::~TcpConnection() {
  asio::error_code ignored;
  m_socket.close(ignored);
}

long long TcpConnection::handle() const {
  return m_socket.is_open()
             ? static_cast<long long>(const_cast<asio::ip::tcp::socket&>(m_socket).native_handle())
             : -1;
}

bool TcpConnection::connect(const wchar_t* host, unsigned short port, bool /*blocking*/) {
  close();
  const std::string hostText = vexo::ToUtf8(host ? host : L"");

  // Handlers may outlive this call: a name lookup cannot be interrupted, so
  // when the deadline passes its completion is left to a later run of the
  // context and must find nothing of this call but this shared state.
  struct Attempt {
    explicit Attempt(asio::io_context& io) : resolver(io), timer(io) {}
    asio::ip::tcp::resolver resolver;
    asio::steady_timer timer;
    asio::error_code result = asio::error::timed_out;
    bool finished = false;
  };
  const auto attempt = std::make_shared<Attempt>(m_io);
  auto finish = [this](Attempt& state, const asio::error_code& error) {
    if (state.finished) return;
    state.finished = true;
    state.result = error;
    state.timer.cancel();
    state.resolver.cancel();
    if (error) {
      asio::error_code ignored;
      m_socket.close(ignored);
    }
  };

  attempt->timer.expires_after(m_connectTimeout);
  attempt->timer.async_wait([attempt, finish](const asio::error_code& error) {
    if (!error) finish(*attempt, asio::error::timed_out);
  });

  if (hostText.empty()) {
    finish(*attempt, asio::error::host_not_found);
  } else {
    attempt->resolver.async_resolve(
        hostText, std::to_string(port),
        [this, attempt, finish](const asio::error_code& error,
                                asio::ip::tcp::resolver::results_type endpoints) {
          if (attempt->finished) return;
          if (error) return finish(*attempt, error);
          asio::async_connect(m_socket, endpoints,
                              [attempt, finish](const asio::error_code& connectError,
                                                const asio::ip::tcp::endpoint&) {
                                finish(*attempt, connectError);
                              });
        });
  }

  // The timer normally ends the wait; the deadline only covers a timer that
  // cannot run because the context is busy with nothing else to do.
  const auto deadline =
      std::chrono::steady_clock::now() + m_connectTimeout + std::chrono::milliseconds(100);
  m_io.restart();
  while (!attempt->finished && m_io.run_one_until(deadline) > 0) {
  }
  if (!attempt->finished) finish(*attempt, asio::error::timed_out);
  // Let the cancelled handlers that are already due run now rather than
  // during the first tick of the connection.
  m_io.restart();
  m_io.poll();
  m_io.restart();

  if (attempt->result) {
    m_lastConnectError = attempt->result.value();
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
