/*
 * Runs one connection on its socket's executor: Read fills m_readBuffer, the decoder queues
 * complete frames in m_frames, ProcessFrames hands them one by one to HandleFrame, and replies
 * pass through Send into m_writes, which Write drains one async_write at a time. Each async
 * handler holds shared_from_this, keeping the session alive while an operation is pending. Reading
 * pauses at 64 waiting frames or 16 MiB of queued replies, and every finished write or delayed
 * reply resumes processing and reading. Once CloseNow sets m_closed, each completion stops early.
 */
#include "server/net/Session.h"

#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/write.hpp>
#include <spdlog/spdlog.h>

#include "platform/net/CCmdHead.h"
#include "server/protocol/HandlerTable.h"

namespace orvane::server {
namespace {

// A client that sends faster than it reads its replies stops being read.
constexpr std::size_t kMaxPendingFrames = 64;
// 16 MiB, 16,777,216 bytes; it is checked before each read and each frame, so one large reply can
// take the total above it.
constexpr std::size_t kMaxQueuedReplyBytes = 16u * 1024u * 1024u;

std::string PeerAddress(const asio::ip::tcp::socket& socket) {
  asio::error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  return error ? std::string("unknown") : endpoint.address().to_string();
}

}  // namespace

// The address is read once for the logs; m_services is a reference, so the SessionServices must
// outlive the session.
Session::Session(asio::ip::tcp::socket socket, const SessionServices& services)
    : m_socket(std::move(socket)),
      m_frameTimer(m_socket.get_executor()),
      m_delayTimer(m_socket.get_executor()),
      m_services(services),
      m_decoder(services.maxFrameLength) {
  m_state.address = PeerAddress(m_socket);
}

Session::~Session() = default;

void Session::Start() {
  spdlog::info("{}: connected", m_state.address);
  asio::error_code ignored;
  m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  Read();
}

// dispatch moves CloseNow onto the socket's executor, where the async handlers run, and runs it
// inline when the caller is already there.
void Session::Close() {
  asio::dispatch(m_socket.get_executor(),
                 [self = shared_from_this()] { self->CloseNow("server stopping"); });
}

// m_reading keeps a second async_read_some from starting while one is pending.
bool Session::CanRead() const {
  return !m_closed && !m_reading && m_frames.size() < kMaxPendingFrames &&
         m_queuedBytes < kMaxQueuedReplyBytes;
}

void Session::Read() {
  if (!CanRead()) return;
  m_reading = true;
  m_socket.async_read_some(asio::buffer(m_readBuffer),
                           [self = shared_from_this()](const asio::error_code& error,
                                                       std::size_t size) {
                             self->m_reading = false;
                             self->OnRead(error, size);
                           });
}

void Session::OnRead(const asio::error_code& error, std::size_t size) {
  if (m_closed) return;
  if (error) {
    CloseNow(error == asio::error::eof ? "peer closed" : "read failed");
    return;
  }
  bool completed = false;
  const bool ok = m_decoder.Feed(m_readBuffer.data(), size, [&](vexo::net::Frame&& frame) {
    m_frames.push_back(std::move(frame));
    completed = true;
  });
  if (!ok) {
    spdlog::warn("{}: invalid frame length", m_state.address);
    CloseNow("framing error");
    return;
  }
  UpdateFrameTimer(completed);
  ProcessFrames();
  Read();
}

// A peer that starts a frame and never finishes it would hold the
// connection and its buffer forever.
void Session::UpdateFrameTimer(bool frameCompleted) {
  if (m_decoder.buffered() == 0) {
    if (m_frameTimerArmed) m_frameTimer.cancel();
    m_frameTimerArmed = false;
    return;
  }
  // Still the same unfinished frame: its deadline stands.
  if (m_frameTimerArmed && !frameCompleted) return;
  // A completed frame followed by the start of another gets a fresh deadline, 10000 ms with the
  // default SessionServices.
  m_frameTimerArmed = true;
  m_frameTimer.expires_after(m_services.frameTimeout);
  m_frameTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
    // expires_after cancels the previous wait, so a replaced or cancelled wait returns here and
    // never clears the flag of the wait that replaced it.
    if (error) return;
    self->m_frameTimerArmed = false;
    if (self->m_closed || self->m_decoder.buffered() == 0) return;
    spdlog::warn("{}: frame not finished within {} ms", self->m_state.address,
                 self->m_services.frameTimeout.count());
    self->CloseNow("frame timeout");
  });
}

void Session::ProcessFrames() {
  // A held-back reply stops the loop so replies keep request order; leftover frames resume after a
  // write completes or the delay ends.
  while (!m_closed && !m_delaying && !m_frames.empty() && m_queuedBytes < kMaxQueuedReplyBytes) {
    vexo::net::Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    if (!HandleFrame(frame)) return;
  }
}

bool Session::HandleFrame(vexo::net::Frame& frame) {
  CCmdOrvaneRequest request;
  if (frame.commandId != CCmdOrvaneRequest::kCommandId ||
      !request.ReadPayload(std::move(frame.payload))) {
    spdlog::warn("{}: malformed command (id {})", m_state.address, frame.commandId);
    CloseNow("malformed command");
    return false;
  }
  HandlerContext context{m_state, *m_services.database, *m_services.loginGuard,
                         m_services.settings};
  // The context is built per frame, so replyDelay starts at 0 for each request; an empty result
  // means the request gets no reply.
  std::optional<std::string> body =
      HandlerTable::Instance().Handle(context, request.GetType(), request.Body().bytes());
  if (!body) return true;

  CCmdOrvaneReply reply;
  reply.SetType(request.GetType());
  reply.Body().bytes() = std::move(*body);
  CCmdPackager payload;
  reply.Write(&payload);
  std::string bytes;
  bytes.reserve(vexo::net::kFrameLengthBytes + vexo::net::kCommandIdBytes +
                payload.bytes().size());
  vexo::net::AppendFrame(bytes, CCmdOrvaneReply::kCommandId, payload.bytes());

  if (context.replyDelay.count() == 0) {
    Send(std::move(bytes));
    return true;
  }
  m_delaying = true;
  m_delayTimer.expires_after(context.replyDelay);
  m_delayTimer.async_wait([self = shared_from_this(), bytes = std::move(bytes)](
                              const asio::error_code& error) mutable {
    self->m_delaying = false;
    if (error || self->m_closed) return;
    self->Send(std::move(bytes));
    self->ProcessFrames();
    self->Read();
  });
  return true;
}

void Session::Send(std::string frame) {
  m_queuedBytes += frame.size();
  m_writes.push_back(std::move(frame));
  Write();
}

void Session::Write() {
  if (m_writing || m_writes.empty() || m_closed) return;
  m_writing = true;
  // The front string stays in m_writes until the write finishes, and push_back on a deque does not
  // move existing elements, so the buffer stays valid.
  asio::async_write(m_socket, asio::buffer(m_writes.front()),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->m_writing = false;
                      if (self->m_closed) return;
                      if (error) {
                        self->CloseNow("write failed");
                        return;
                      }
                      self->m_queuedBytes -= self->m_writes.front().size();
                      self->m_writes.pop_front();
                      self->Write();
                      self->ProcessFrames();
                      self->Read();
                    });
}

void Session::CloseNow(const char* reason) {
  // Runs once; cancelling the timers makes their handlers return, and pending reads and writes
  // complete with errors that find m_closed set.
  if (m_closed) return;
  m_closed = true;
  spdlog::info("{}: disconnected ({})", m_state.address, reason);
  asio::error_code ignored;
  m_frameTimer.cancel();
  m_delayTimer.cancel();
  m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  m_socket.close(ignored);
  m_frames.clear();
  m_writes.clear();
  m_queuedBytes = 0;
}

}  // namespace orvane::server
