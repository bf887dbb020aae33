#pragma once
// Slows and then refuses repeated failed logins, per connection and per
// peer address, so passwords cannot be guessed at network speed.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvane::server {

struct LoginLimits {
  /// Failures on one connection answered at once; later ones are delayed.
  int freeFailures = 2;
  /// Delay added per failure beyond the free ones, up to maxDelay.
  std::chrono::milliseconds delayStep{250};
  std::chrono::milliseconds maxDelay{2000};
  /// Failures after which a connection gets only refusals.
  int connectionFailureLimit = 5;
  /// Failures from one address within the window after which that address
  /// gets only refusals until the window has passed.
  int addressFailureLimit = 20;
  std::chrono::seconds addressWindow{600};
};

class LoginGuard {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LoginGuard(LoginLimits limits = {}) : m_limits(limits) {}

  const LoginLimits& limits() const { return m_limits; }
  bool AddressBlocked(const std::string& address, Clock::time_point now = Clock::now());
  void RecordFailure(const std::string& address, Clock::time_point now = Clock::now());
  /// How long to hold back the reply to the connection's n-th failure.
  std::chrono::milliseconds DelayFor(int connectionFailures) const;

 private:
  struct Window {
    Clock::time_point start;
    int failures = 0;
  };

  LoginLimits m_limits;
  std::mutex m_mutex;
  std::unordered_map<std::string, Window> m_addresses;
};

}  // namespace orvane::server
