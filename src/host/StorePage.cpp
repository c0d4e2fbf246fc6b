/*
 * Checks an application id in one pass over its characters and builds a store address from an id
 * that passes, which then needs no escaping.
 */
#include "host/StorePage.h"

namespace vorlane {
namespace {

constexpr std::size_t kMaxIdentifierLength = 150;
constexpr std::string_view kStorePageBase = "https://play.google.com/store/apps/details?id=";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isValidAppIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdentifierLength) return false;
  int segments = 0;
  // Also set after a dot, so "a..b" and "a.1b" fail the letter test.
  bool segmentStart = true;
  for (char c : id) {
    if (segmentStart) {
      if (!isLetter(c)) return false;
      segmentStart = false;
      ++segments;
    } else if (c == '.') {
      segmentStart = true;
    } else if (!isLetter(c) && !isDigit(c) && c != '_') {
      return false;
    }
  }
  // "a.b." counts two segments but ends with segmentStart set, so it is refused.
  return !segmentStart && segments >= 2;
}

std::string storePageUrl(std::string_view id) {
  if (!isValidAppIdentifier(id)) return {};
  return std::string(kStorePageBase) + std::string(id);
}

}  // namespace vorlane
