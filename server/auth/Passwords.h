#pragma once
// Password hashes of operator accounts: libsodium's Argon2id strings.

#include <string>
#include <string_view>

namespace orvane::server {

enum class HashCost {
  kInteractive,  ///< real accounts
  kTesting,      ///< fixture accounts only: the cheapest cost libsodium allows
};

/// Throws std::runtime_error when libsodium cannot start or runs out of memory.
std::string HashPassword(std::string_view password, HashCost cost = HashCost::kInteractive);
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace orvane::server
