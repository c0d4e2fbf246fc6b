/*
 * Splits a request target into its path and query parameters and decodes the URL escapes. The
 * constructor cuts at '?', '&' and '=' before decoding, so an escaped "%26" stays inside its
 * value.
 */
#include "GameRequest.h"

namespace vorlane::server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string decodeUrlText(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // An escape needs two characters after the '%': "%4" at the end of the text is copied
    // unchanged.
    if (c == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%4a" gives 4 * 16 + 10 = 74, the letter J.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += (c == '+' && plusIsSpace) ? ' ' : c;
  }
  return out;
}

RequestTarget::RequestTarget(std::string_view target) {
  const auto question = target.find('?');
  path_ = decodeUrlText(target.substr(0, question), false);
  if (question == std::string_view::npos) return;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // The query moves on before the empty check, so "a=1&&b=2" skips the gap and still ends.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    // Only the first '=' splits: "a=b=c" has the value "b=c".
    params_.emplace_back(decodeUrlText(pair.substr(0, equals), true),
                         equals == std::string_view::npos ? std::string() : decodeUrlText(pair.substr(equals + 1), true));
  }
}

bool RequestTarget::has(std::string_view key) const {
  for (const auto& [name, value] : params_)
    if (name == key) return true;
  return false;
}

std::string RequestTarget::value(std::string_view key) const {
  for (const auto& [name, value] : params_)
    if (name == key) return value;
  return {};
}

}  // namespace vorlane::server
