#pragma once
// Length-prefixed framing of commands on a TCP stream.
//
// A frame is a 4-byte big-endian length L followed by L bytes: a 2-byte
// big-endian command id and the command's payload. The decoder never trusts
// the peer's length: a length below the command-id size or above the limit
// is a framing error, after which the connection must be closed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexo::net {

/// The one place that knows the default frame limit: 64 MiB, so a reply of
/// 100,000 payment rows fits.
inline constexpr std::uint32_t kDefaultMaxFrameLength = 64u * 1024u * 1024u;
inline constexpr std::size_t kFrameLengthBytes = 4;
inline constexpr std::size_t kCommandIdBytes = 2;

enum class FrameError {
  kNone,
  kInvalidLength,  ///< shorter than a command id or longer than the limit
};

/// One complete frame: its command id and its payload.
struct Frame {
  std::uint16_t commandId = 0;
  std::string payload;
};

/// Reassembles frames from bytes that arrive in arbitrary pieces.
class FrameDecoder {
 public:
  using FrameCallback = std::function<void(Frame&&)>;

  explicit FrameDecoder(std::uint32_t maxFrameLength = kDefaultMaxFrameLength);

  /// Appends bytes and hands every complete frame to onFrame, in order.
  /// Returns false on a framing error; the decoder then stays failed.
  bool Feed(const char* data, std::size_t size, const FrameCallback& onFrame);

  FrameError error() const { return m_error; }
  /// Bytes of an unfinished frame still waiting for the rest.
  std::size_t buffered() const { return m_buffer.size() - m_readPos; }
  std::uint32_t maxFrameLength() const { return m_maxFrameLength; }
  void Reset();

 private:
  std::uint32_t m_maxFrameLength;
  std::string m_buffer;
  std::size_t m_readPos = 0;
  FrameError m_error = FrameError::kNone;
};

/// Appends one frame holding commandId and payload to out.
void AppendFrame(std::string& out, std::uint16_t commandId, std::string_view payload);

}  // namespace vexo::net
