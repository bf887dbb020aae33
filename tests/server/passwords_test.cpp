// Passwords are kept only as Argon2id hashes.

#include <gtest/gtest.h>

#include "server/auth/LoginGuard.h"
#include "server/auth/Passwords.h"

namespace orvane::server {
namespace {

// Covers both cost levels; rfind at position 0 tests for the $argon2id$ prefix, and the plain
// password must not appear in the hash.
TEST(PasswordsTest, HashesVerifyOnlyTheirPassword) {
  for (const HashCost cost : {HashCost::kTesting, HashCost::kInteractive}) {
    const std::string hash = HashPassword("demo1234", cost);
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("demo1234"), std::string::npos);
    EXPECT_TRUE(VerifyPassword(hash, "demo1234"));
    EXPECT_FALSE(VerifyPassword(hash, "demo12345"));
    EXPECT_FALSE(VerifyPassword(hash, ""));
    // Salted: the same password never gives the same hash.
    EXPECT_NE(HashPassword("demo1234", cost), hash);
  }
  // A string that is no hash verifies as false.
  EXPECT_FALSE(VerifyPassword("not a hash", "demo1234"));
}

// With two free failures and 100 ms steps, failures 3 and 4 wait 100 and 200 ms; 5 would be 300
// and is capped at 250, as is 50.
TEST(LoginGuardTest, DelaysGrowToTheLimitAndAddressesBlockWithinTheWindow) {
  LoginLimits limits;
  limits.freeFailures = 2;
  limits.delayStep = std::chrono::milliseconds(100);
  limits.maxDelay = std::chrono::milliseconds(250);
  limits.addressFailureLimit = 3;
  limits.addressWindow = std::chrono::seconds(60);
  LoginGuard guard(limits);
  const struct {
    int failures;
    int delayMs;
  } delays[] = {{0, 0}, {1, 0}, {2, 0}, {3, 100}, {4, 200}, {5, 250}, {50, 250}};
  for (const auto& d : delays) {
    EXPECT_EQ(guard.DelayFor(d.failures).count(), d.delayMs) << d.failures;
  }
  const auto start = LoginGuard::Clock::now();
  // Each check before recording sees fewer than the limit of 3; the block then holds at 59 s, is
  // per address and lapses past the 60 s window.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(guard.AddressBlocked("10.0.0.1", start));
    guard.RecordFailure("10.0.0.1", start);
  }
  EXPECT_TRUE(guard.AddressBlocked("10.0.0.1", start + std::chrono::seconds(59)));
  EXPECT_FALSE(guard.AddressBlocked("10.0.0.2", start));
  EXPECT_FALSE(guard.AddressBlocked("10.0.0.1", start + std::chrono::seconds(61)));
}

}  // namespace
}  // namespace orvane::server
