/*
 * Keeps at most one asynchronous read pending. onTick drives the I/O context, so reads complete on
 * the caller's thread. Each chunk goes into the frame decoder, which hands complete frames to the
 * analyser. A counter bumped on every close makes completions of an older connection return at
 * once. send writes a framed command synchronously.
 */
#include "platform/net/CCommandSocket.h"

#include <asio/write.hpp>

#include "platform/net/CCmdAnalyserSocket.h"
#include "platform/net/CCmdHead.h"

CCommandSocket::CCommandSocket(CCmdAnalyserSocket* analyser, std::uint32_t maxFrameLength)
    : m_analyser(analyser), m_decoder(maxFrameLength) {}

void CCommandSocket::onConnected() {
  // Resets the decoder so leftover bytes of an earlier connection cannot prefix the new stream.
  m_decoder.Reset();
  m_readPending = false;
  StartRead();
}

void CCommandSocket::StartRead() {
  // Guards against a second outstanding read on the same socket.
  if (m_readPending || !socket().is_open()) return;
  m_readPending = true;
  socket().async_read_some(
      asio::buffer(m_readBuffer),
      [this, generation = m_generation](const asio::error_code& error, std::size_t size) {
        if (generation != m_generation) return;  // a read of a connection closed since
        m_readPending = false;
        OnRead(error, size);
      });
}

void CCommandSocket::OnRead(const asio::error_code& error, std::size_t size) {
  if (error) {
    // Peer gone or read failure: the handle becomes -1 and the owner sees it.
    close();
    return;
  }
  const bool ok = m_decoder.Feed(m_readBuffer.data(), size, [this](vexo::net::Frame&& frame) {
    if (m_analyser) m_analyser->Analyse(this, frame.commandId, std::move(frame.payload));
  });
  // After a framing error the decoder stays failed, so the connection is closed rather than read
  // further.
  if (!ok) {
    close();
    return;
  }
  // Re-arms the read only after this chunk's frames were handled, so one read is outstanding at a
  // time.
  StartRead();
}

void CCommandSocket::onTick(std::uint32_t /*elapsedMs*/) {
  if (!isConnected()) return;
  // The context stops after running out of work, and restart is needed before it can poll or run
  // again.
  io().restart();
  // When nothing is ready, waits at most the read wait for one handler, then polls whatever became
  // ready with it.
  if (io().poll() == 0 && m_readWait.count() > 0) {
    io().restart();
    if (io().run_one_for(m_readWait) > 0) {
      io().restart();
      io().poll();
    }
  }
  io().restart();
}

void CCommandSocket::close() {
  TcpConnection::close();
  // Makes the completion of the read still pending on the closed socket return without calling
  // OnRead, which would otherwise close again.
  ++m_generation;
  m_readPending = false;
  m_decoder.Reset();
}

bool CCommandSocket::send(const CCmdHead& command) {
  if (!isConnected()) return false;
  CCmdPackager payload;
  if (!command.Write(&payload)) return false;
  std::string frame;
  frame.reserve(vexo::net::kFrameLengthBytes + vexo::net::kCommandIdBytes +
                payload.bytes().size());
  // Example: a 10-byte payload gets length 12, making a 16-byte frame.
  vexo::net::AppendFrame(frame, command.GetCommandId(), payload.bytes());
  asio::error_code error;
  // A blocking write of the whole frame; a failure also closes the connection.
  asio::write(socket(), asio::buffer(frame), error);
  if (error) {
    close();
    return false;
  }
  return true;
}
