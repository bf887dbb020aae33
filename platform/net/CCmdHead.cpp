/*
 * Serialises the request and reply envelopes: Write emits the type code as four big-endian bytes
 * followed by the body bytes, and ReadPayload splits them back apart.
 */
#include "platform/net/CCmdHead.h"

void CCmdHead::OutDebug(FILE* out) const {
  std::fprintf(out, "command %u\n", static_cast<unsigned>(GetCommandId()));
}

bool CCmdOrvaneEnvelope::Write(CCmdPackager* out) const {
  std::string& bytes = out->bytes();
  const auto type = static_cast<std::uint32_t>(m_type);
  // Replaces whatever out held. Example: type 258 gives 00 00 01 02 before the body.
  bytes.clear();
  bytes.reserve(kTypeCodeBytes + m_body.bytes().size());
  bytes.push_back(static_cast<char>(type >> 24));
  bytes.push_back(static_cast<char>(type >> 16));
  bytes.push_back(static_cast<char>(type >> 8));
  bytes.push_back(static_cast<char>(type));
  bytes.append(m_body.bytes());
  return true;
}

bool CCmdOrvaneEnvelope::Read(CCmdPackager* in) {
  // ReadPayload consumes its argument, so it gets a copy and in keeps its bytes.
  std::string copy = in->bytes();
  return ReadPayload(std::move(copy));
}

bool CCmdOrvaneEnvelope::ReadPayload(std::string&& payload) {
  if (payload.size() < kTypeCodeBytes) return false;
  const auto* u = reinterpret_cast<const unsigned char*>(payload.data());
  // Assembled as unsigned and then cast, so negative type codes survive the round trip.
  m_type = static_cast<std::int32_t>((std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) |
                                     (std::uint32_t{u[2]} << 8) | std::uint32_t{u[3]});
  // The header is cut off in place and the rest moves into the body without another copy.
  payload.erase(0, kTypeCodeBytes);
  m_body.bytes() = std::move(payload);
  return true;
}
