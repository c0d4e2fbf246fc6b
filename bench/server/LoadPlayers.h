#pragma once
// What the seeding tool puts into the database and the load tool relies on: player ids
// from 1, a known login token for each of the first players, a few players with a real
// password for the login part of the mix.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace loadplayers {

// The first players start at score 0: the durability burst counts uploads on them.
inline constexpr std::int64_t kBurstPlayers = 1024;
inline constexpr int kLoginPlayers = 64;
inline constexpr const char* kLoginPassword = "load-password";

// 64 lower-case hexadecimal digits, the shape of the server's own tokens.
inline std::string tokenFor(std::int64_t playerId) {
  char text[65];
  std::snprintf(text, sizeof text, "%064" PRIx64, static_cast<std::uint64_t>(playerId) * std::uint64_t{0x9e3779b97f4a7c15});
  return text;
}

inline std::string loginName(int index) { return "load-login-" + std::to_string(index); }

}  // namespace loadplayers
