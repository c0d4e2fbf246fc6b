/*
 * Wraps libsodium for password hashes, login tokens, token digests and random numbers, keeping no
 * state of its own.
 */
#include "Credentials.h"

#include <sodium.h>

namespace vorlane::server {

bool initCredentials() { return sodium_init() >= 0; }

std::optional<std::string> hashPassword(const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(hash);
}

bool verifyPassword(const std::string& hash, const std::string& password) {
  // A valid hash text plus its terminator fits in crypto_pwhash_STRBYTES, so anything this long
  // cannot be one.
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// "!" is not in libsodium's hash format, so verification fails for every password.
std::string unusablePasswordHash() { return "!"; }

std::string newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return std::string(hex);
}

std::string tokenDigest(const std::string& token) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  // The digest is raw bytes and may contain zeros, hence the explicit length.
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

unsigned randomBelow(unsigned bound) { return bound == 0 ? 0 : randombytes_uniform(bound); }

}  // namespace vorlane::server
