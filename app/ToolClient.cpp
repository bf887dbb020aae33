/*
 * Wraps one ToolSocket. Poll feeds it elapsed time on each idle pass, Connect and ChangeConnect
 * open it to the configured or newly given host, and Send wraps each catalogue request in a
 * CCmdOrvaneRequest envelope carrying its type code. Disconnection is judged only by the socket
 * handle being -1, which Connect, the destructor and the reconnect policy all rely on.
 */
#include "app/ToolClient.h"

#include <google/protobuf/message_lite.h>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "app/ToolSocket.h"
#include "platform/core/Log.h"
#include "platform/net/CCmdHead.h"
#include "platform/system/ProgramEnvironment.h"
#include "ui/main/QueryFrame.h"

ToolClient::ToolClient() : m_socket(std::make_shared<ToolSocket>()) {}

ToolClient::~ToolClient() {
  if (!IsDisconnected()) m_socket->close();
}

void ToolClient::Poll() {
  const std::uint32_t now = platform::MillisecondClock();
  // The first call reports 0 elapsed. Later calls subtract in unsigned 32-bit arithmetic, so a
  // clock wrap still gives the small difference: last 4294967290 and now 6 give 12.
  const std::uint32_t elapsed = m_firstPoll ? 0 : now - m_lastPollTime;
  m_firstPoll = 0;
  m_lastPollTime = now;
  m_socket->onTick(elapsed);
}

bool ToolClient::Connect() {
  if (!IsDisconnected()) return true;
  const bool connected = m_socket->connect(m_socket->Host().c_str(), m_socket->Port(), true);
  vexo::Log::whistle(connected);
  // A failed attempt that left a handle is closed, so IsDisconnected reports true and the next
  // reconnect starts from a closed socket.
  if (!connected && m_socket->handle() != -1) m_socket->close();
  return connected;
}

bool ToolClient::IsDisconnected() const { return m_socket->handle() == -1; }

bool ToolClient::ChangeConnect(vexo::WString host) {
  // For the same host nothing is closed or reopened, and the call counts as success.
  if (host.compare(m_socket->Host()) == 0) return true;
  const vexo::WString oldHost = m_socket->Host();
  m_socket->SetHost(host);
  m_socket->close();
  if (Connect()) return true;
  seams::ShowMessage(wxString::Format(L"%s连接失败：%d", wxString(host.c_str()),
                                      m_socket->lastConnectError()),
                     "ChangeConnect Fail!", wxOK | wxICON_EXCLAMATION);
  m_socket->SetHost(oldHost);
  return false;
}

bool ToolClient::Send(std::int32_t typeCode, bool busy, const google::protobuf::MessageLite* body) {
  if (busy) {
    if (QueryFrame* frame = wxGetApp().GetQueryFrame()) frame->SetBusy(true);
  }
  CCmdOrvaneRequest envelope;
  envelope.SetType(typeCode);
  if (body) envelope.Body().Write(*body);
  return m_socket->send(envelope);
}
