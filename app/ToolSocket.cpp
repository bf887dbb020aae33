/*
 * Reads host and port from servers.ini when constructed, and registers OnReplyReceived with the
 * command analyser for the reply command id. Each received reply envelope is then moved into
 * ResultStore's reply queue, where ToolApp's idle pass dispatches it. onTick and close forward to
 * CCommandSocket, with ticks passed on only while connected.
 */
#include "app/ToolSocket.h"

#include <memory>

#include "app/ServerAddresses.h"
#include "platform/net/CCmdHead.h"
#include "platform/system/ProgramEnvironment.h"
#include "store/ResultStore.h"

ToolSocket::ToolSocket() : CCommandSocket(&m_analyser) {
  LoadServerConfig();
  // Registers the static handler with this socket's address as the first parameter, which
  // OnReplyReceived does not use.
  m_analyser.Install(CCmdOrvaneReply::kCommandId, &CCmdOrvaneReply_ProcessSocket,
                     &ToolSocket::OnReplyReceived, reinterpret_cast<std::uintptr_t>(this), 0);
}

ToolSocket::~ToolSocket() {
  if (isConnected()) CCommandSocket::close();
}

void ToolSocket::LoadServerConfig() {
  const auto file = ServerListFile();
  m_host = vexo::WString(platform::ReadProfileString(file, L"OrvaneServer", L"IP", L"", 511));
  m_port = platform::ReadProfileInt(file, L"OrvaneServer", L"PORT", 0);
}

void ToolSocket::onTick(std::uint32_t elapsedMs) {
  if (isConnected()) CCommandSocket::onTick(elapsedMs);
}

void ToolSocket::close() { CCommandSocket::close(); }

void ToolSocket::OnReplyReceived(CCommandSocket* /*socket*/, CCmdHead* command,
                                 std::uintptr_t /*param1*/, std::uintptr_t /*param2*/) {
  // Any other command id is ignored.
  if (command->GetCommandId() != CCmdOrvaneReply::kCommandId) return;
  // The library's receive object is reused at once, so the queue keeps its own
  // envelope; the body is moved, not copied.
  auto reply = std::make_shared<CCmdOrvaneReply>(std::move(*static_cast<CCmdOrvaneReply*>(command)));
  // Appended at the back, so replies keep their arrival order.
  ResultStore::Instance().m_replyQueue.push_back(std::move(reply));
}
