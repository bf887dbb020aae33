// The frame decoder fed arbitrary bytes in arbitrary pieces. Whatever the
// pieces, it must deliver the same frames as when fed the whole stream at
// once, never a frame over its limit, and stay failed after a bad length.
// Reply frames go on through the envelope, as the command socket does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/net/CCmdHead.h"
#include "platform/net/FrameCodec.h"

namespace {

struct Decoded {
  std::vector<vexo::net::Frame> frames;
  bool ok = true;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void OnFrame(Decoded& decoded, std::uint32_t limit, vexo::net::Frame&& frame) {
  Check(frame.payload.size() + vexo::net::kCommandIdBytes <= limit);
  if (frame.commandId == CCmdOrvaneReply::kCommandId) {
    CCmdOrvaneReply reply;
    const std::size_t size = frame.payload.size();
    const bool read = reply.ReadPayload(std::string(frame.payload));
    Check(read == (size >= CCmdOrvaneEnvelope::kTypeCodeBytes));
    if (read) Check(reply.Body().bytes().size() == size - CCmdOrvaneEnvelope::kTypeCodeBytes);
  }
  decoded.frames.push_back(std::move(frame));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: the frame limit (small, so the fuzzer reaches it); second:
  // the seed of the piece sizes.
  const std::uint32_t limit = 2 + data[0] * 4u;
  std::uint32_t seed = data[1];
  const char* stream = reinterpret_cast<const char*>(data + 2);
  const std::size_t length = size - 2;

  Decoded whole;
  vexo::net::FrameDecoder once(limit);
  whole.ok = once.Feed(stream, length,
                       [&](vexo::net::Frame&& frame) { OnFrame(whole, limit, std::move(frame)); });

  Decoded pieces;
  vexo::net::FrameDecoder piecewise(limit);
  for (std::size_t at = 0; at < length;) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t piece = std::min<std::size_t>(1 + (seed >> 16) % 97, length - at);
    const bool ok = piecewise.Feed(stream + at, piece, [&](vexo::net::Frame&& frame) {
      OnFrame(pieces, limit, std::move(frame));
    });
    if (!pieces.ok) Check(!ok);  // a failed decoder stays failed
    pieces.ok = pieces.ok && ok;
    at += piece;
  }

  Check(whole.ok == pieces.ok);
  Check(whole.frames.size() == pieces.frames.size());
  for (std::size_t i = 0; i < whole.frames.size(); ++i) {
    Check(whole.frames[i].commandId == pieces.frames[i].commandId);
    Check(whole.frames[i].payload == pieces.frames[i].payload);
  }
  if (whole.ok) Check(once.buffered() == piecewise.buffered());
  return 0;
}
