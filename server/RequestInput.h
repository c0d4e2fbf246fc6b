#pragma once
// Reading and checking what a request carries: JSON bodies, query numbers, names,
// passwords and tokens. Everything here treats its input as hostile.

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vorlane::server {

struct InputLimits {
  static constexpr std::size_t kMaxNameBytes = 64;      // decoded
  static constexpr std::size_t kMaxPasswordBytes = 128;  // decoded
  static constexpr std::size_t kMaxFeedbackBytes = 8 * 1024;
  static constexpr std::size_t kMaxDeviceIdBytes = 64;
  static constexpr int kHeadIcons = 12;
  static constexpr std::int64_t kStages = 15000;
  static constexpr std::int64_t kMaxScore = 2147483647;
};

// The body as a JSON object; nothing when it is not one.
std::optional<rapidjson::Document> parseObject(const std::string& body);
std::optional<std::string> stringMember(const rapidjson::Value& object, const char* name);
// A whole number given either as a JSON integer or as a string of decimal digits.
std::optional<std::int64_t> numberMember(const rapidjson::Value& object, const char* name);
// A query value of decimal digits with an optional leading minus; nothing otherwise.
std::optional<std::int64_t> parseDecimal(const std::string& text);

// The Base64 name as sent, when it decodes to 1 to kMaxNameBytes bytes with no NUL and
// something besides spaces.
bool isValidName(const std::string& base64Name);
// The decoded password, when it is 1 to kMaxPasswordBytes bytes.
std::optional<std::string> decodePassword(const std::string& base64Password);
// A token has exactly the shape the server hands out: 64 lower-case hexadecimal digits.
bool looksLikeToken(const std::string& token);
bool isValidHead(std::int64_t head);
bool isValidGuanka(std::int64_t guanka);
bool isValidScore(std::int64_t score);
// Printable ASCII only, 1 to kMaxDeviceIdBytes bytes.
bool isValidDeviceId(const std::string& id);
// Non-empty valid UTF-8 within kMaxFeedbackBytes.
bool isValidFeedback(const std::string& text);

}  // namespace vorlane::server
