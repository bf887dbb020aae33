#pragma once
// A blocking loopback client for the server tests: speaks the framing and
// envelopes of the command library and can also send raw bytes.

#include <google/protobuf/message.h>
#include <poll.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/net/CCmdHead.h"
#include "platform/net/FrameCodec.h"

namespace orvane::server::testing {

struct ReceivedReply {
  std::int32_t type = 0;
  std::string body;
};

class TestClient {
 public:
  explicit TestClient(std::uint16_t port) : m_socket(m_io) {
    m_socket.connect({asio::ip::make_address("127.0.0.1"), port});
    m_socket.set_option(asio::ip::tcp::no_delay(true));
  }

  void SendRaw(std::string_view bytes) { asio::write(m_socket, asio::buffer(bytes)); }

  /// Frames a request envelope; body may be null for the codes without one.
  void Send(std::int32_t type, const google::protobuf::Message* body = nullptr) {
    CCmdOrvaneRequest request;
    request.SetType(type);
    if (body) request.Body().Write(*body);
    CCmdPackager payload;
    request.Write(&payload);
    std::string frame;
    vexo::net::AppendFrame(frame, CCmdOrvaneRequest::kCommandId, payload.bytes());
    SendRaw(frame);
  }

  /// The next reply, or nothing when none arrives in time or the server
  /// closed the connection.
  std::optional<ReceivedReply> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_replies.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || m_closed) return std::nullopt;
      pollfd fd{m_socket.native_handle(), POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
      asio::error_code error;
      const std::size_t size = m_socket.read_some(asio::buffer(m_buffer), error);
      if (error) {
        m_closed = true;
        return std::nullopt;
      }
      m_decoder.Feed(m_buffer.data(), size, [this](vexo::net::Frame&& frame) {
        CCmdOrvaneReply reply;
        if (frame.commandId == CCmdOrvaneReply::kCommandId &&
            reply.ReadPayload(std::move(frame.payload))) {
          m_replies.push_back({reply.GetType(), reply.Body().bytes()});
        }
      });
    }
    ReceivedReply reply = std::move(m_replies.front());
    m_replies.pop_front();
    return reply;
  }

  /// Sends a request and decodes the reply; a failed test when the reply is
  /// missing, of another type code or undecodable.
  template <typename Reply>
  Reply Call(std::int32_t type, const google::protobuf::Message* body = nullptr) {
    Send(type, body);
    Reply reply;
    const auto received = Receive();
    if (!received) {
      ADD_FAILURE() << "no reply to type code " << type;
      return reply;
    }
    EXPECT_EQ(received->type, type);
    EXPECT_TRUE(reply.ParseFromString(received->body)) << "undecodable reply to " << type;
    return reply;
  }

  /// True when the server closes the connection within the timeout.
  bool ClosedByServer(std::chrono::milliseconds timeout) {
    while (Receive(timeout)) {
    }
    return m_closed;
  }

 private:
  asio::io_context m_io;
  asio::ip::tcp::socket m_socket;
  vexo::net::FrameDecoder m_decoder;
  std::array<char, 64 * 1024> m_buffer{};
  std::deque<ReceivedReply> m_replies;
  bool m_closed = false;
};

}  // namespace orvane::server::testing
