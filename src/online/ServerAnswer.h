#pragma once
// Reading what the game server answers. Only a status code of 200 with a non-empty body that
// is a JSON object counts as an answer; everything else (no network, a time-out, another
// status code, an empty body, a body that is not JSON) is a failure the pages report alike.
// Everything read from an answer is treated as untrusted text.

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace vorlane {

// The answer's JSON object, or nothing when it is no answer.
std::optional<rapidjson::Document> parseServerAnswer(int code, const std::string& body);

// A member that is a string; nothing when absent or of another kind.
std::optional<std::string> answerString(const rapidjson::Value& object, const char* name);
// A member that is a whole number in the 32-bit range; nothing otherwise.
std::optional<int> answerInt(const rapidjson::Value& object, const char* name);
// The leading decimal number of a text, as the C library's atoi reads it, bounded to 32 bits.
int leadingNumber(const std::string& text);
// The "status" string's number; -1 when there is no "status" string.
int answerStatus(const rapidjson::Value& object);

}  // namespace vorlane
