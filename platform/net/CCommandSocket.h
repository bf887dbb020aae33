#pragma once
// A command socket: frames outgoing commands and hands every complete
// incoming command to its analyser, inside onTick, on the calling thread.

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/net/FrameCodec.h"
#include "platform/net/TcpConnection.h"

class CCmdAnalyserSocket;
class CCmdHead;

class CCommandSocket : public vexo::net::TcpConnection {
 public:
  explicit CCommandSocket(CCmdAnalyserSocket* analyser,
                          std::uint32_t maxFrameLength = vexo::net::kDefaultMaxFrameLength);

  /// Runs the ready I/O and hands every complete command to the analyser
  /// before it returns. When nothing is ready it waits at most the read wait
  /// for data, so a caller that ticks in a loop does not spin.
  virtual void onTick(std::uint32_t elapsedMs);
  void close() override;
  /// Frames and sends one command; false when not connected or the write fails.
  bool send(const CCmdHead& command);

  void setReadWait(std::chrono::microseconds wait) { m_readWait = wait; }

 protected:
  void onConnected() override;

 private:
  void StartRead();
  void OnRead(const asio::error_code& error, std::size_t size);

  CCmdAnalyserSocket* m_analyser;
  vexo::net::FrameDecoder m_decoder;
  std::array<char, 64 * 1024> m_readBuffer{};
  bool m_readPending = false;
  std::uint64_t m_generation = 0;  // bumped on every close; stale handlers see a mismatch
  std::chrono::microseconds m_readWait{1000};
};
