#pragma once
// The statistics server: answers the Kelvoro client's requests over TCP
// from a database. Used by orvane-server and, in-process, by tests.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/FrameCodec.h"
#include "server/auth/LoginGuard.h"

namespace orvane::server {

struct ServerConfig {
  std::string listenAddress = "127.0.0.1";
  std::uint16_t port = 0;  ///< 0: an ephemeral port, see Port()
  std::string databasePath;
  std::string requiredVersion = "V2.11";
  bool maintenance = false;
  int threads = 0;  ///< 0: one per hardware thread
  std::uint32_t maxFrameLength = vexo::net::kDefaultMaxFrameLength;
  /// A frame begun but not finished within this closes the connection.
  std::chrono::milliseconds frameTimeout{10000};
  LoginLimits loginLimits;
};

class StatisticsServer {
 public:
  explicit StatisticsServer(ServerConfig config);
  ~StatisticsServer();
  StatisticsServer(const StatisticsServer&) = delete;
  StatisticsServer& operator=(const StatisticsServer&) = delete;

  /// Opens the database, binds, starts the worker threads and returns at
  /// once. On failure returns false with a one-line reason in *error.
  bool Start(std::string* error);
  /// The bound port; valid after a successful Start.
  std::uint16_t Port() const;
  /// Closes the listener and every connection and joins the threads.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace orvane::server
