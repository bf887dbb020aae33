#pragma once
// Routes received commands by their command id to installed decode functions
// and handlers, on the thread that reads the socket.

#include <cstdint>
#include <string>
#include <unordered_map>

class CCmdHead;
class CCommandSocket;

/// Handler of a decoded command: (socket, command, two parameter words).
using CmdHandler = void (*)(CCommandSocket* socket, CCmdHead* command, std::uintptr_t param1,
                            std::uintptr_t param2);
/// Decodes a payload into a command object and runs the handler with it.
using CmdDecodeFunction = bool (*)(CCommandSocket* socket, std::string&& payload,
                                   CmdHandler handler, std::uintptr_t param1,
                                   std::uintptr_t param2);
/// Called for commands whose id has no installed decoder.
using CmdFallback = void (*)(CCommandSocket* socket, std::uint16_t commandId);

class CCmdAnalyserSocket {
 public:
  explicit CCmdAnalyserSocket(CmdFallback unknownCommand = nullptr,
                              CmdFallback undecodable = nullptr);

  /// Binds a command id to its decode function and handler.
  void Install(std::uint16_t commandId, CmdDecodeFunction decode, CmdHandler handler,
               std::uintptr_t param1, std::uintptr_t param2);

  /// Decodes and handles one received command. Unknown ids are dropped.
  bool Analyse(CCommandSocket* socket, std::uint16_t commandId, std::string&& payload);

 private:
  struct Route {
    CmdDecodeFunction decode;
    CmdHandler handler;
    std::uintptr_t param1;
    std::uintptr_t param2;
  };
  std::unordered_map<std::uint16_t, Route> m_routes;
  CmdFallback m_unknownCommand;
  CmdFallback m_undecodable;
};

/// Decode function of the reply envelope (command id 257).
bool CCmdOrvaneReply_ProcessSocket(CCommandSocket* socket, std::string&& payload,
                                   CmdHandler handler, std::uintptr_t param1,
                                   std::uintptr_t param2);
/// Decode function of the request envelope (command id 256).
bool CCmdOrvaneRequest_ProcessSocket(CCommandSocket* socket, std::string&& payload,
                                     CmdHandler handler, std::uintptr_t param1,
                                     std::uintptr_t param2);
