/*
 * Turns a raw HTTP reply into values the rest of the program can test without exceptions. A caller
 * parses the body once, then reads members from the resulting document; each reader gives nothing
 * on a missing or wrongly typed member, so one bad field never stops the reading of another.
 * Numbers sent as strings go through leadingNumber.
 */
#include "online/ServerAnswer.h"

#include <cctype>
#include <climits>

namespace vorlane {

std::optional<rapidjson::Document> parseServerAnswer(int code, const std::string& body) {
  if (code != 200 || body.empty()) return std::nullopt;
  rapidjson::Document document;
  document.Parse(body.data(), body.size());
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  return document;
}

// The object check comes first because rapidjson asserts when FindMember is used on another kind
// of value.
std::optional<std::string> answerString(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return std::nullopt;
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return std::nullopt;
  // The explicit length keeps a string that holds an escaped null character whole.
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::optional<int> answerInt(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return std::nullopt;
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsInt()) return std::nullopt;
  return member->value.GetInt();
}

int leadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the long long far from overflow however many digits follow.
    // "-2147483648" also leaves here, with the right result INT_MIN, while "12ab" ends the loop at
    // 'a' and gives 12.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

int answerStatus(const rapidjson::Value& object) {
  const auto status = answerString(object, "status");
  return status ? leadingNumber(*status) : -1;
}

}  // namespace vorlane
