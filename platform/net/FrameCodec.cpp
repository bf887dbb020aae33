#include "platform/net/FrameCodec.h"

namespace vexo::net {
namespace {

std::uint32_t ReadBigEndian32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) |
         std::uint32_t{u[3]};
}

std::uint16_t ReadBigEndian16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>((u[0] << 8) | u[1]);
}

}  // namespace

FrameDecoder::FrameDecoder(std::uint32_t maxFrameLength) : m_maxFrameLength(maxFrameLength) {}

void FrameDecoder::Reset() {
  m_buffer.clear();
  m_readPos = 0;
  m_error = FrameError::kNone;
}

bool FrameDecoder::Feed(const char* data, std::size_t size, const FrameCallback& onFrame) {
  if (m_error != FrameError::kNone) return false;
  m_buffer.append(data, size);
  while (m_buffer.size() - m_readPos >= kFrameLengthBytes) {
    const char* head = m_buffer.data() + m_readPos;
    const std::uint32_t length = ReadBigEndian32(head);
    if (length < kCommandIdBytes || length > m_maxFrameLength) {
      m_error = FrameError::kInvalidLength;
      m_buffer.clear();
      m_readPos = 0;
      return false;
    }
    if (m_buffer.size() - m_readPos < kFrameLengthBytes + length) break;
    Frame frame;
    frame.commandId = ReadBigEndian16(head + kFrameLengthBytes);
    const std::size_t frameEnd = m_readPos + kFrameLengthBytes + length;
    if (frameEnd == m_buffer.size()) {
      // The frame ends the buffer, as a large reply usually does: hand the
      // buffer over and cut the headers off in place instead of copying the
      // payload into a fresh allocation.
      frame.payload = std::move(m_buffer);
      frame.payload.erase(0, m_readPos + kFrameLengthBytes + kCommandIdBytes);
      m_buffer.clear();
      m_readPos = 0;
    } else {
      frame.payload.assign(head + kFrameLengthBytes + kCommandIdBytes, length - kCommandIdBytes);
      m_readPos = frameEnd;
    }
    onFrame(std::move(frame));
    if (m_error != FrameError::kNone) return false;  // the callback may have reset us
  }
  // Compact once per feed instead of once per frame.
  if (m_readPos == m_buffer.size()) {
    m_buffer.clear();
    m_readPos = 0;
  } else if (m_readPos > 0) {
    m_buffer.erase(0, m_readPos);
    m_readPos = 0;
  }
  // Room for the whole unfinished frame at once (its length was checked
  // above), so a large reply is not copied again each time the buffer grows.
  // Capacity the bytes have not reached yet costs no memory.
  if (m_buffer.size() >= kFrameLengthBytes) {
    m_buffer.reserve(kFrameLengthBytes + ReadBigEndian32(m_buffer.data()));
  }
  return true;
}

void AppendFrame(std::string& out, std::uint16_t commandId, std::string_view payload) {
  const auto length = static_cast<std::uint32_t>(kCommandIdBytes + payload.size());
  const char header[kFrameLengthBytes + kCommandIdBytes] = {
      static_cast<char>(length >> 24),   static_cast<char>(length >> 16),
      static_cast<char>(length >> 8),    static_cast<char>(length),
      static_cast<char>(commandId >> 8), static_cast<char>(commandId)};
  out.append(header, sizeof header);
  out.append(payload);
}

}  // namespace vexo::net
