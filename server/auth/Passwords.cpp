/*
 * Wraps libsodium's Argon2id password hashing. HashPassword produces a string that carries its own
 * salt and cost, and VerifyPassword checks a password against such a string, so the cost used for
 * hashing needs no separate record.
 */
#include "server/auth/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace orvane::server {
namespace {

void EnsureSodium() {
  // A function-local static runs sodium_init once, safely across threads, on first use; a failed
  // init is remembered, and every later call throws.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

}  // namespace

std::string HashPassword(std::string_view password, HashCost cost) {
  EnsureSodium();
  // crypto_pwhash_STRBYTES includes the terminating zero, so the return below copies up to it.
  char hash[crypto_pwhash_STRBYTES];
  const bool testing = cost == HashCost::kTesting;
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(),
                            testing ? crypto_pwhash_OPSLIMIT_MIN
                                    : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            testing ? crypto_pwhash_MEMLIMIT_MIN
                                    : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return hash;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  EnsureSodium();
  // The hash string names its own parameters, so hashes made at the testing cost verify here as
  // well.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace orvane::server
