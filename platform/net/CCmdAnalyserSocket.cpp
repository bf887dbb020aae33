/*
 * Keeps a table from command id to decode function, handler and two parameter words. Analyse looks
 * up the received id, runs the decoder, and reports unknown ids or failed decodes to the optional
 * fallbacks. The two envelope decode functions share a template: it reads the payload into a local
 * envelope and passes that to the handler.
 */
#include "platform/net/CCmdAnalyserSocket.h"

#include "platform/net/CCmdHead.h"

CCmdAnalyserSocket::CCmdAnalyserSocket(CmdFallback unknownCommand, CmdFallback undecodable)
    : m_unknownCommand(unknownCommand), m_undecodable(undecodable) {}

void CCmdAnalyserSocket::Install(std::uint16_t commandId, CmdDecodeFunction decode,
                                 CmdHandler handler, std::uintptr_t param1,
                                 std::uintptr_t param2) {
  // A second Install for the same id replaces the earlier route.
  m_routes[commandId] = Route{decode, handler, param1, param2};
}

bool CCmdAnalyserSocket::Analyse(CCommandSocket* socket, std::uint16_t commandId,
                                 std::string&& payload) {
  const auto found = m_routes.find(commandId);
  if (found == m_routes.end()) {
    // The id is dropped, but it is reported first when an unknown-command fallback was given.
    if (m_unknownCommand) m_unknownCommand(socket, commandId);
    return false;
  }
  const Route& route = found->second;
  const bool decoded =
      route.decode(socket, std::move(payload), route.handler, route.param1, route.param2);
  // The fallback runs only when the decoder itself returns false, not for unknown ids.
  if (!decoded && m_undecodable) m_undecodable(socket, commandId);
  return decoded;
}

namespace {

template <typename Envelope>
bool ProcessEnvelope(CCommandSocket* socket, std::string&& payload, CmdHandler handler,
                     std::uintptr_t param1, std::uintptr_t param2) {
  // The envelope lives only for this call, so a handler must copy what it keeps beyond its return.
  Envelope envelope;
  if (!envelope.ReadPayload(std::move(payload))) return false;
  // With no handler, a payload that reads still counts as decoded.
  if (handler) handler(socket, &envelope, param1, param2);
  return true;
}

}  // namespace

bool CCmdOrvaneReply_ProcessSocket(CCommandSocket* socket, std::string&& payload,
                                   CmdHandler handler, std::uintptr_t param1,
                                   std::uintptr_t param2) {
  return ProcessEnvelope<CCmdOrvaneReply>(socket, std::move(payload), handler, param1, param2);
}

bool CCmdOrvaneRequest_ProcessSocket(CCommandSocket* socket, std::string&& payload,
                                     CmdHandler handler, std::uintptr_t param1,
                                     std::uintptr_t param2) {
  return ProcessEnvelope<CCmdOrvaneRequest>(socket, std::move(payload), handler, param1, param2);
}
