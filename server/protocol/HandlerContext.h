#pragma once
// What a request handler may see: its own connection's state and the
// services shared by all connections.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "server/storage/Database.h"

namespace orvane::server {

class LoginGuard;

/// Settings the handlers read; fixed while the server runs.
struct HandlerSettings {
  std::string requiredVersion;
  bool maintenance = false;
};

/// State of one connection. Only its own session touches it.
struct SessionState {
  std::string address;  ///< peer address, for logs and login limits
  bool loggedIn = false;
  std::string account;
  bool channelAdmin = false;
  std::int32_t product = 0;  ///< 0 until the client announces one (type code 1)
  int failedLogins = 0;
};

struct HandlerContext {
  SessionState& session;
  Database& database;
  LoginGuard& loginGuard;
  const HandlerSettings& settings;
  /// Set by a handler that wants its reply held back (failed logins).
  std::chrono::milliseconds replyDelay{0};
};

/// A request the server cannot answer; what() is the reply's result text,
/// shown to the operator.
class RequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::server
