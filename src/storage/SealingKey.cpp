#include "storage/SealingKey.h"

#include <array>

// VORLANE_SEAL_KEY_HEX is set on this file alone by the build, as hexadecimal digits, so that
// no other translation unit (and no generated header) carries the key.
#ifndef VORLANE_SEAL_KEY_HEX
#error "VORLANE_SEAL_KEY_HEX must be defined by the build"
#endif

namespace vorlane::detail {
namespace {

constexpr int hexDigit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
}

constexpr std::array<char, 8> decodeKey(const char (&hex)[17]) {
  std::array<char, 8> key{};
  for (int i = 0; i < 8; ++i) key[i] = static_cast<char>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
  return key;
}

constexpr auto kKey = decodeKey(VORLANE_SEAL_KEY_HEX);

}  // namespace

std::string_view sealingKey() { return {kKey.data(), kKey.size()}; }

}  // namespace vorlane::detail
