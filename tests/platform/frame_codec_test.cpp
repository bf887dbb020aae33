/*
 * Exercises the length-prefixed framing: AppendFrame writes a frame to a string, and
 * FrameDecoder::Feed takes bytes in arbitrary chunks, calls its callback once per complete frame
 * and returns false once the stream is malformed. The decoder keeps partial frames between feeds.
 * It reports the bytes it holds through buffered() and its failure through error(), and Reset()
 * empties it. FeedInPieces slices one stream into equal reads, so the same bytes can be decoded
 * under different read sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/FrameCodec.h"

using vexo::net::AppendFrame;
using vexo::net::Frame;
using vexo::net::FrameDecoder;
using vexo::net::FrameError;

namespace {

// Feeds the bytes in chunks of piece bytes, the last one possibly shorter, and collects every
// delivered frame; ok, when given, is set to whether every Feed returned true.
std::vector<Frame> FeedInPieces(FrameDecoder& decoder, const std::string& bytes, std::size_t piece,
                                bool* ok = nullptr) {
  std::vector<Frame> frames;
  bool allOk = true;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    // Feed comes before && allOk so that it still runs for the remaining chunks after a failure
    // instead of being short-circuited.
    allOk = decoder.Feed(bytes.data() + at, size, [&](Frame&& frame) {
      frames.push_back(std::move(frame));
    }) && allOk;
  }
  if (ok) *ok = allOk;
  return frames;
}

}  // namespace

TEST(FrameCodec, FramesSplitAcrossManyReadsAndManyInOneRead) {
  std::string stream;
  AppendFrame(stream, 257, "first");
  AppendFrame(stream, 257, std::string(70000, 'x'));
  AppendFrame(stream, 12, "");
  // Reads of 1 and 3 bytes split even the length header, 4096 spreads the 70000-byte payload over
  // many reads, and the whole stream puts all three frames in one read.
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
    FrameDecoder decoder;
    bool ok = false;
    const auto frames = FeedInPieces(decoder, stream, piece, &ok);
    ASSERT_TRUE(ok) << "piece " << piece;
    ASSERT_EQ(frames.size(), 3u) << "piece " << piece;
    EXPECT_EQ(frames[0].commandId, 257);
    EXPECT_EQ(frames[0].payload, "first");
    EXPECT_EQ(frames[1].payload.size(), 70000u);
    EXPECT_EQ(frames[2].commandId, 12);
    EXPECT_TRUE(frames[2].payload.empty());
    // Once the last frame is out, nothing may stay held, whatever the read size.
    EXPECT_EQ(decoder.buffered(), 0u);
  }
}

TEST(FrameCodec, LengthsOutsideTheLimitsAreFramingErrors) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"zero length", std::string("\0\0\0\0", 4)},
      {"shorter than a command id", std::string("\0\0\0\1x", 5)},
      {"over the limit", std::string("\0\0\4\1", 4)},  // 1025 > 1024
      {"huge", std::string("\xff\xff\xff\xff", 4)},
  };
  for (const auto& c : cases) {
    // The limit of 1024 applies to the announced length, which covers the 2-byte command id as
    // well as the payload.
    FrameDecoder decoder(1024);
    int delivered = 0;
    EXPECT_FALSE(decoder.Feed(c.bytes.data(), c.bytes.size(), [&](Frame&&) { ++delivered; }))
        << c.name;
    EXPECT_EQ(decoder.error(), FrameError::kInvalidLength) << c.name;
    EXPECT_EQ(delivered, 0) << c.name;
    // A failed decoder stays failed: nothing after the bad length is trusted.
    std::string good;
    AppendFrame(good, 257, "x");
    EXPECT_FALSE(decoder.Feed(good.data(), good.size(), [&](Frame&&) { ++delivered; }));
    EXPECT_EQ(delivered, 0);
  }
}

TEST(FrameCodec, FrameAtTheLimitIsAccepted) {
  FrameDecoder decoder(1024);
  std::string stream;
  // 1022 payload bytes plus the 2-byte command id give a length of exactly 1024, the limit set
  // above.
  AppendFrame(stream, 257, std::string(1022, 'a'));
  int delivered = 0;
  EXPECT_TRUE(decoder.Feed(stream.data(), stream.size(), [&](Frame&&) { ++delivered; }));
  EXPECT_EQ(delivered, 1);
}

TEST(FrameCodec, TruncatedFrameWaitsWithoutDelivering) {
  std::string stream;
  AppendFrame(stream, 257, "payload");
  FrameDecoder decoder;
  int delivered = 0;
  // All but the last byte arrive, so the frame is incomplete: Feed still succeeds and keeps every
  // byte it was given.
  EXPECT_TRUE(decoder.Feed(stream.data(), stream.size() - 1, [&](Frame&&) { ++delivered; }));
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(decoder.buffered(), stream.size() - 1);
}

TEST(FrameCodec, FrameAnnouncedAtTheDefaultLimitWaitsForItsBytes) {
  // The decoder makes room for the announced frame before its bytes arrive;
  // an announcement alone must neither deliver nor fail.
  const std::uint32_t length = vexo::net::kDefaultMaxFrameLength;
  // Four big-endian length bytes followed by a 2-byte command id, with none of the payload yet.
  const std::string header = {static_cast<char>(length >> 24),
                              static_cast<char>(length >> 16),
                              static_cast<char>(length >> 8),
                              static_cast<char>(length),
                              '\x01',
                              '\x01'};
  FrameDecoder decoder;
  int delivered = 0;
  EXPECT_TRUE(decoder.Feed(header.data(), header.size(), [&](Frame&&) { ++delivered; }));
  const std::string more(1000, 'x');
  EXPECT_TRUE(decoder.Feed(more.data(), more.size(), [&](Frame&&) { ++delivered; }));
  EXPECT_EQ(delivered, 0);
  // Both feeds stay held: 6 header bytes plus 1000 gives 1006.
  EXPECT_EQ(decoder.buffered(), header.size() + more.size());
  decoder.Reset();
  EXPECT_EQ(decoder.buffered(), 0u);
}

TEST(FrameCodec, PayloadsAreExactWhereverFramesEndInAFeed) {
  // Frames that end a feed are handed over without a copy; frames inside a
  // feed are copied out. Both must carry exactly their own bytes.
  std::string stream;
  // The 100000-byte payload is longer than a 65536-byte read, so with that read size one frame
  // spans two feeds.
  std::vector<std::string> payloads = {"a", std::string(100000, 'b'), "", "tail"};
  for (const auto& payload : payloads) AppendFrame(stream, 257, payload);
  // With a read of 7, the first frame (4 length bytes, 2 command-id bytes, 1 payload byte) fills
  // the first feed exactly; the whole stream ends its single feed with the last frame.
  for (std::size_t piece : {std::size_t{7}, std::size_t{65536}, stream.size()}) {
    FrameDecoder decoder;
    const auto frames = FeedInPieces(decoder, stream, piece);
    ASSERT_EQ(frames.size(), payloads.size()) << piece;
    for (std::size_t i = 0; i < frames.size(); ++i)
      EXPECT_EQ(frames[i].payload, payloads[i]) << piece;
    // The decoder is reusable after handing its buffer over.
    std::string next;
    // A frame with another command id must decode normally after the decoder has given its buffer
    // away with the previous frame.
    AppendFrame(next, 256, "again");
    int delivered = 0;
    decoder.Feed(next.data(), next.size(), [&](Frame&& frame) {
      EXPECT_EQ(frame.payload, "again");
      ++delivered;
    });
    EXPECT_EQ(delivered, 1);
  }
}
