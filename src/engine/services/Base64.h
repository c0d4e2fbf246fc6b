#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).

#include <optional>
#include <string>
#include <string_view>

namespace vorlane::engine {

std::string base64Encode(std::string_view bytes);

// The decoded bytes, or nothing when the text is not canonical Base64: a length that is not a
// multiple of four, a character outside the alphabet, padding anywhere but at the end, or
// padding bits that are not zero. White space is not accepted either; strip it first where a
// format allows it.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace vorlane::engine
