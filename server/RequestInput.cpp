/*
 * Parses request bodies and checks single values, answering bad input with an empty optional or
 * false. A body is first turned into a JSON object, from which members are then read by name;
 * numbers sent as strings go through the same decimal parser as query values. Names and passwords
 * are measured after Base64 decoding.
 */
#include "RequestInput.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>

#include "engine/services/Base64.h"

namespace vorlane::server {

std::optional<rapidjson::Document> parseObject(const std::string& body) {
  rapidjson::Document document;
  // Without this flag RapidJSON lets ill-formed UTF-8 inside strings pass.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(body.data(), body.size());
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  return document;
}

std::optional<std::string> stringMember(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return std::nullopt;
  // The explicit length keeps text behind an embedded NUL, which JSON can carry as an escape.
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

std::optional<std::int64_t> numberMember(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd()) return std::nullopt;
  // A value such as 1.0, or an integer beyond 64 bits, fails both tests and gives nothing.
  if (it->value.IsInt64()) return it->value.GetInt64();
  if (it->value.IsString()) return parseDecimal(std::string(it->value.GetString(), it->value.GetStringLength()));
  return std::nullopt;
}

std::optional<std::int64_t> parseDecimal(const std::string& text) {
  // Skips the sign, so a lone "-" has no digits left and is refused below.
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  // 18 digits always fit in 64 bits; longer texts are no number any caller wants.
  if (text.size() == i || text.size() - i > 18) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  // For "-42" the loop builds 4, then 42, and the sign is applied here.
  return text[0] == '-' ? -value : value;
}

bool isValidName(const std::string& base64Name) {
  const auto name = engine::base64Decode(base64Name);
  if (!name || name->empty() || name->size() > InputLimits::kMaxNameBytes) return false;
  if (name->find('\0') != std::string::npos) return false;
  return name->find_first_not_of(' ') != std::string::npos;
}

std::optional<std::string> decodePassword(const std::string& base64Password) {
  auto password = engine::base64Decode(base64Password);
  if (!password || password->empty() || password->size() > InputLimits::kMaxPasswordBytes) return std::nullopt;
  return password;
}

bool looksLikeToken(const std::string& token) {
  if (token.size() != 64) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Accepts -1 to 11.
bool isValidHead(std::int64_t head) { return head >= -1 && head < InputLimits::kHeadIcons; }
bool isValidGuanka(std::int64_t guanka) { return guanka >= 0 && guanka < InputLimits::kStages; }
bool isValidScore(std::int64_t score) { return score >= 0 && score <= InputLimits::kMaxScore; }

bool isValidDeviceId(const std::string& id) {
  if (id.empty() || id.size() > InputLimits::kMaxDeviceIdBytes) return false;
  for (char c : id)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

bool isValidFeedback(const std::string& text) {
  if (text.empty() || text.size() > InputLimits::kMaxFeedbackBytes) return false;
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::StringBuffer sink;
  // One call checks one code point and advances the stream. A sequence cut off at the end reads a
  // NUL there, which is no continuation byte, so it fails.
  while (stream.Tell() < text.size())
    if (!rapidjson::UTF8<>::Validate(stream, sink)) return false;
  return true;
}

}  // namespace vorlane::server
