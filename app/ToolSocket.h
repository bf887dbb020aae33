#pragma once
// The client's connection to the statistics server.

#include "platform/core/TString.h"
#include "platform/net/CCmdAnalyserSocket.h"
#include "platform/net/CCommandSocket.h"

class ToolSocket : public CCommandSocket {
 public:
  ToolSocket();
  ~ToolSocket() override;

  /// Ticks the command library only while connected.
  void onTick(std::uint32_t elapsedMs) override;
  void close() override;

  const vexo::WString& Host() const { return m_host; }
  void SetHost(const vexo::WString& host) { m_host = host; }
  unsigned short Port() const { return static_cast<unsigned short>(m_port); }

 private:
  /// Reads host and port of servers.ini; missing file or keys give "" and 0.
  void LoadServerConfig();
  /// Queues a copy of every reply envelope, in arrival order.
  static void OnReplyReceived(CCommandSocket* socket, CCmdHead* command, std::uintptr_t param1,
                              std::uintptr_t param2);

  CCmdAnalyserSocket m_analyser;
  vexo::WString m_host;
  std::int32_t m_port = 0;
};
