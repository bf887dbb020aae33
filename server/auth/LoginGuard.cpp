/*
 * Keeps per-address failure windows under a mutex and turns per-connection failure counts into
 * reply delays. A window starts at its first failure and lasts addressWindow; AddressBlocked
 * deletes an expired window when it reads it.
 */
#include "server/auth/LoginGuard.h"

#include <algorithm>

namespace orvane::server {

bool LoginGuard::AddressBlocked(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(m_mutex);
  const auto found = m_addresses.find(address);
  if (found == m_addresses.end()) return false;
  if (now - found->second.start >= m_limits.addressWindow) {
    m_addresses.erase(found);
    return false;
  }
  return found->second.failures >= m_limits.addressFailureLimit;
}

void LoginGuard::RecordFailure(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(m_mutex);
  Window& window = m_addresses[address];
  // A new entry (failures 0) or an expired one restarts the window at now, so failures are counted
  // from the window's first failure, not over a sliding range.
  if (window.failures == 0 || now - window.start >= m_limits.addressWindow) {
    window = {now, 0};
  }
  ++window.failures;
}

std::chrono::milliseconds LoginGuard::DelayFor(int connectionFailures) const {
  const int beyond = connectionFailures - m_limits.freeFailures;
  if (beyond <= 0) return std::chrono::milliseconds{0};
  // With the default limits, the fourth failure is 2 beyond the free ones and gets 500 ms; by the
  // tenth failure, 8 × 250 reaches the 2000 ms cap.
  return std::min(m_limits.maxDelay, m_limits.delayStep * beyond);
}

}  // namespace orvane::server
