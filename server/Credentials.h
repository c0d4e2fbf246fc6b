#pragma once
// Passwords and login tokens. Passwords are kept only as slow salted hashes; tokens are
// random, handed to the player once and kept only as their digest, so a copy of the
// database logs nobody in.

#include <optional>
#include <string>

namespace vorlane::server {

// Must succeed once before any other call.
[[nodiscard]] bool initCredentials();

// The self-describing hash text of a password; nothing when hashing fails (out of memory).
std::optional<std::string> hashPassword(const std::string& password);
bool verifyPassword(const std::string& hash, const std::string& password);
// A hash text that no password matches, for accounts nobody logs into.
std::string unusablePasswordHash();

// 32 random bytes as 64 lower-case hexadecimal digits.
std::string newToken();
// The 32-byte digest under which a token is stored and looked up.
std::string tokenDigest(const std::string& token);

// A uniform random number in [0, bound).
unsigned randomBelow(unsigned bound);

}  // namespace vorlane::server
