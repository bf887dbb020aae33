// The request and reply envelopes, the packager and the analyser's routing,
// without a socket.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "orvane.pb.h"
#include "platform/net/CCmdAnalyserSocket.h"
#include "platform/net/CCmdHead.h"
#include "platform/net/CCmdPackager.h"
#include "platform/net/FrameCodec.h"

// Write puts the type as four big-endian two's-complement bytes before the body. For example,
// 10000 = 0x2710 gives 00 00 27 10, and -1 gives ff ff ff ff.
TEST(Envelope, TypeCodeIsBigEndianSignedBeforeTheBody) {
  struct Case {
    std::int32_t type;
    std::string header;
  } cases[] = {
      {0, std::string("\x00\x00\x00\x00", 4)},
      {2, std::string("\x00\x00\x00\x02", 4)},
      {34, std::string("\x00\x00\x00\x22", 4)},
      {10000, std::string("\x00\x00\x27\x10", 4)},
      {-1, std::string("\xff\xff\xff\xff", 4)},
      {INT32_MIN, std::string("\x80\x00\x00\x00", 4)},
      {INT32_MAX, std::string("\x7f\xff\xff\xff", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CCmdOrvaneReply reply;
    reply.SetType(c.type);
    reply.Body().Assign("body");
    CCmdPackager out;
    ASSERT_TRUE(reply.Write(&out));
    EXPECT_EQ(out.bytes(), c.header + "body");

    CCmdOrvaneReply back;
    // Reading back must recover both the type and the body from the same packager.
    ASSERT_TRUE(back.Read(&out));
    EXPECT_EQ(back.GetType(), c.type);
    EXPECT_EQ(back.Body().bytes(), "body");
    EXPECT_EQ(out.bytes(), c.header + "body");  // Read leaves its input alone
  }
}

TEST(Envelope, PayloadWithoutRoomForATypeCodeIsRejected) {
  // Payloads shorter than four bytes cannot hold a type. ReadPayload then returns false and leaves
  // the earlier type 7 and body "kept" in place.
  for (std::size_t size : {0u, 1u, 3u}) {
    CCmdOrvaneReply reply;
    reply.SetType(7);
    reply.Body().Assign("kept");
    EXPECT_FALSE(reply.ReadPayload(std::string(size, '\x01'))) << size;
    EXPECT_EQ(reply.GetType(), 7);
    EXPECT_EQ(reply.Body().bytes(), "kept");
  }
  CCmdOrvaneReply empty;
  // Exactly four bytes is accepted: 0x0c decodes to type 12, with an empty body.
  EXPECT_TRUE(empty.ReadPayload(std::string("\x00\x00\x00\x0c", 4)));
  EXPECT_EQ(empty.GetType(), 12);
  EXPECT_TRUE(empty.Body().Empty());
}

TEST(Envelope, CommandIdsAndCopies) {
  // These are the ids that the routing test below installs handlers under.
  EXPECT_EQ(CCmdOrvaneRequest().GetCommandId(), 256);
  EXPECT_EQ(CCmdOrvaneReply().GetCommandId(), 257);

  CCmdOrvaneReply original;
  original.SetType(31);
  original.Body().Assign("cards");
  CCmdOrvaneReply copy;
  // After assignment the copy holds its own body. Reassigning the original's body afterwards does
  // not reach the copy.
  copy = original;
  original.Body().Assign("changed");
  EXPECT_EQ(copy.GetType(), 31);
  EXPECT_EQ(copy.Body().bytes(), "cards");
}

TEST(Packager, WritesAndReadsProtobufBodies) {
  orvane::OV_Payment_Pay_Request request;
  request.set_mode(10001);
  request.set_user_id("10086");
  request.set_from_date("2014/3/1");
  request.set_to_date("2014/3/5");
  request.set_item("VIP月卡半价");
  request.set_test_flag(-1);

  CCmdPackager packager;
  // The round trip below only matches if Write leaves nothing of these earlier bytes in the
  // decoded message.
  packager.Assign("stale bytes");
  ASSERT_TRUE(packager.Write(request));
  orvane::OV_Payment_Pay_Request back;
  ASSERT_TRUE(packager.Read(back));
  // Serialized forms are compared because generated protobuf messages have no operator==.
  EXPECT_EQ(back.SerializeAsString(), request.SerializeAsString());

  // An empty body decodes to a message of defaults: empty result text.
  orvane::OV_HandleSelectChannel_Reply empty;
  // A default packager has an empty body. It parses successfully, and every field keeps its
  // default.
  EXPECT_TRUE(CCmdPackager().Read(empty));
  EXPECT_EQ(empty.result(), "");
}

TEST(Packager, FailedReadKeepsWhatDecodedFirst) {
  orvane::OV_CardQuery_Reply cards;
  cards.set_result("0");
  cards.add_card_types("VIP");
  cards.add_card_numbers("8888-0001");
  const std::string whole = cards.SerializeAsString();

  struct Case {
    // resultKept is true only where the bad bytes come after a complete copy of the reply. Read
    // fails, but the fields parsed before the error stay set.
    const char* name;
    std::string bytes;
    bool resultKept;
  } cases[] = {
      {"cut inside the last text", whole.substr(0, whole.size() - 1), true},
      {"length past the end", whole + std::string("\x12\x7f", 2), true},
      {"invalid wire type", whole + std::string("\x0f", 1), true},
      {"field number zero", std::string("\x00\x01", 2), false},
      {"overlong varint", std::string(11, '\xff'), false},
      // A text in another encoding (here GBK) fails the whole reply.
      {"text not UTF-8", whole + std::string("\x12\x02\xb2\xe2", 4), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    orvane::OV_CardQuery_Reply reply;
    EXPECT_FALSE(CCmdPackager(c.bytes).Read(reply));
    // This checks whether the result "0" decoded before the failure survived in the message.
    EXPECT_EQ(reply.result() == "0", c.resultKept);
  }
}

namespace {

// This records what the callbacks receive. param2 holds only the most recent value passed.
struct Routed {
  std::vector<std::int32_t> types;
  std::vector<std::uint16_t> unknown;
  std::vector<std::uint16_t> undecodable;
  std::uintptr_t param2 = 0;
};
// The fallback callbacks get no user value, so they reach the record through this global. The test
// resets it before returning.
Routed* g_routed = nullptr;

// param1 carries the Routed pointer given to Install. The command is cast to the envelope type to
// read its type code.
void OnCommand(CCommandSocket*, CCmdHead* command, std::uintptr_t param1, std::uintptr_t param2) {
  auto* routed = reinterpret_cast<Routed*>(param1);
  routed->types.push_back(static_cast<CCmdOrvaneEnvelope*>(command)->GetType());
  routed->param2 = param2;
}
void OnUnknown(CCommandSocket*, std::uint16_t id) { g_routed->unknown.push_back(id); }
void OnUndecodable(CCommandSocket*, std::uint16_t id) { g_routed->undecodable.push_back(id); }

}  // namespace

TEST(Analyser, RoutesByCommandIdWithFallbacks) {
  Routed routed;
  g_routed = &routed;
  CCmdAnalyserSocket analyser(OnUnknown, OnUndecodable);
  // Each Install binds a command id to a decoder, a handler and two values. Those values come back
  // as param1 and param2.
  analyser.Install(257, CCmdOrvaneReply_ProcessSocket, OnCommand,
                   reinterpret_cast<std::uintptr_t>(&routed), 77);
  analyser.Install(256, CCmdOrvaneRequest_ProcessSocket, OnCommand,
                   reinterpret_cast<std::uintptr_t>(&routed), 66);

  // A four-byte payload under id 257 decodes to type 2. It reaches OnCommand with the 77 installed
  // for that id.
  EXPECT_TRUE(analyser.Analyse(nullptr, 257, std::string("\x00\x00\x00\x02", 4)));
  EXPECT_EQ(routed.param2, 77u);
  EXPECT_TRUE(analyser.Analyse(nullptr, 256, std::string("\x00\x00\x00\x0d", 4)));
  EXPECT_EQ(routed.param2, 66u);
  // Nothing is installed for 258, so OnUnknown receives the id and Analyse returns false.
  EXPECT_FALSE(analyser.Analyse(nullptr, 258, "x"));
  // Two bytes cannot hold a type, so decoding fails. OnUndecodable then receives 257.
  EXPECT_FALSE(analyser.Analyse(nullptr, 257, "ab"));

  EXPECT_EQ(routed.types, (std::vector<std::int32_t>{2, 13}));
  EXPECT_EQ(routed.unknown, (std::vector<std::uint16_t>{258}));
  EXPECT_EQ(routed.undecodable, (std::vector<std::uint16_t>{257}));

  // Without fallbacks, unknown and undecodable commands are simply dropped.
  CCmdAnalyserSocket quiet;
  // With no handlers and no fallbacks, even a well-formed payload is refused, and nothing is
  // called.
  EXPECT_FALSE(quiet.Analyse(nullptr, 257, std::string("\x00\x00\x00\x02", 4)));
  // This resets the global so that it never points at this test's stack object after it returns.
  g_routed = nullptr;
}

namespace {

// The envelope's payload is written first and then wrapped under its command id by AppendFrame.
// Write's result is not checked.
std::string Framed(const CCmdOrvaneEnvelope& envelope) {
  CCmdPackager payload;
  envelope.Write(&payload);
  std::string frame;
  vexo::net::AppendFrame(frame, envelope.GetCommandId(), payload.bytes());
  return frame;
}

}  // namespace

// The example bytes of docs/protocol.md, so the document and the code agree.
TEST(Envelope, DocumentedExampleFrames) {
  CCmdOrvaneRequest version;
  version.SetType(14);
  orvane::OV_CheckVersion_Request versionBody;
  versionBody.set_version("V2.11");
  version.Body().Write(versionBody);

  CCmdOrvaneRequest conditions;
  // With no body set, this request's payload is only its four-byte type.
  conditions.SetType(12);

  CCmdOrvaneReply accepted;
  accepted.SetType(14);
  orvane::OV_CheckVersion_Reply acceptedBody;
  acceptedBody.set_accepted(true);
  acceptedBody.set_result("0");
  accepted.Body().Write(acceptedBody);

  struct Case {
    const char* name;
    std::string frame;
    std::string expected;
  } cases[] = {
      {"version check", Framed(version),
       std::string("\x00\x00\x00\x0d\x01\x00\x00\x00\x00\x0e\x0a\x05V2.11", 17)},
      {"query conditions", Framed(conditions),
       std::string("\x00\x00\x00\x06\x01\x00\x00\x00\x00\x0c", 10)},
      {"version accepted", Framed(accepted),
       std::string("\x00\x00\x00\x0b\x01\x01\x00\x00\x00\x0e\x08\x01\x1a\x01\x30", 15)},
  };
  // The frames must equal the listed bytes exactly.
  for (const auto& c : cases) EXPECT_EQ(c.frame, c.expected) << c.name;
}
