/*
 * Turns property-list XML into a PlistValue tree with tinyxml2. parsePropertyList first rewrites
 * white-space-only text, then parses, checks that the root holds exactly one value, and hands that
 * to readValue. readValue picks a reader by element name; readDict and readArray call it again for
 * their children, one level deeper. The first error travels up unchanged and the partly built tree
 * is dropped, so a caller gets a whole value or none.
 */
#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "engine/services/Base64.h"
#include "engine/services/PropertyList.h"

namespace vorlane::engine {
namespace {

// Hostile files must not exhaust the stack.
constexpr int kMaxDepth = 64;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// tinyxml2 drops text that is nothing but white space, even when asked to preserve white
// space, so "<string>\n \n</string>" would read as "". Before parsing, such contents of
// <string> and <key> are rewritten as character references, which it keeps.
std::string protectWhitespaceOnlyText(std::string_view xml) {
  std::string out;
  out.reserve(xml.size());
  std::size_t pos = 0;
  while (pos < xml.size()) {
    const std::size_t open = xml.find('<', pos);
    if (open == std::string_view::npos) break;
    std::size_t contentStart = std::string_view::npos;
    std::string_view closing;
    // Only these exact spellings match; a tag with attributes or inner spaces is copied like any
    // other.
    for (std::string_view tag : {std::string_view("<string>"), std::string_view("<key>")}) {
      if (xml.substr(open, tag.size()) == tag) {
        contentStart = open + tag.size();
        closing = tag == "<string>" ? "</string>" : "</key>";
      }
    }
    if (contentStart == std::string_view::npos) {
      // Any other tag is copied up to and including its '<', and the search resumes one character
      // later, so the next '<' found is a new one.
      out.append(xml.substr(pos, open + 1 - pos));
      pos = open + 1;
      continue;
    }
    out.append(xml.substr(pos, contentStart - pos));
    std::size_t end = contentStart;
    while (end < xml.size() && isXmlSpace(xml[end])) ++end;
    // The run of white space must be non-empty and reach the matching closing tag. In " a" it
    // stops at the 'a', and the space is copied as it stands.
    if (end > contentStart && xml.substr(end, closing.size()) == closing) {
      // For example, "\r\n \t" becomes "&#10;&#32;&#9;": the '\r' is skipped because '\n' follows,
      // and the other three are written by their codes.
      for (std::size_t i = contentStart; i < end; ++i) {
        // XML reads a line break written "\r\n" as one line feed.
        if (xml[i] == '\r' && i + 1 < end && xml[i + 1] == '\n') continue;
        out += xml[i] == '\r' ? "&#10;" : "&#" + std::to_string(static_cast<int>(xml[i])) + ";";
      }
    } else {
      out.append(xml.substr(contentStart, end - contentStart));
    }
    // Everything before end is now in out, so the scan goes on at the closing tag or at the first
    // character that is not white space.
    pos = end;
  }
  // After the last '<' no tag can start, so the rest is copied as it is.
  if (pos < xml.size()) out.append(xml.substr(pos));
  return out;
}

Error errorAt(const tinyxml2::XMLNode* node, const std::string& what) {
  return Error{"line " + std::to_string(node->GetLineNum()) + ": " + what};
}

// The text of an element made of text only (several text nodes when CDATA or comments
// interleave); nothing when it holds an element.
std::optional<std::string> textOf(const tinyxml2::XMLElement* element) {
  // An element without children gives an empty string, which is a valid result and differs from
  // the nothing returned for a nested element. Comments are neither text nor elements and are
  // skipped, so "a", a comment and "b" read as "ab".
  std::string text;
  for (const auto* child = element->FirstChild(); child; child = child->NextSibling()) {
    if (const auto* piece = child->ToText()) {
      text += piece->Value();
    } else if (child->ToElement()) {
      return std::nullopt;
    }
  }
  return text;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Declared ahead because the container readers and readValue call each other.
Result<PlistValue> readValue(const tinyxml2::XMLElement* element, int depth);

// Takes the child elements in pairs, a key and then its value; text between them is ignored. When
// a key occurs twice, set() replaces the earlier value, so the last one wins and keeps the first
// one's position.
Result<PlistValue> readDict(const tinyxml2::XMLElement* element, int depth) {
  PlistDict dict;
  for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::strcmp(child->Name(), "key") != 0)
      return errorAt(child, std::string("expected <key> in <dict>, found <") + child->Name() + ">");
    auto key = textOf(child);
    if (!key) return errorAt(child, "<key> holds an element");
    const auto* valueElement = child->NextSiblingElement();
    if (!valueElement) return errorAt(child, "<key>" + *key + "</key> has no value");
    auto value = readValue(valueElement, depth + 1);
    if (!value) return value;
    dict.set(*key, std::move(value).value());
    // Steps onto the value, so that the loop's own advance lands on the next key.
    child = valueElement;
  }
  return PlistValue(std::move(dict));
}

Result<PlistValue> readArray(const tinyxml2::XMLElement* element, int depth) {
  PlistArray array;
  for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    auto value = readValue(child, depth + 1);
    if (!value) return value;
    array.push_back(std::move(value).value());
  }
  return PlistValue(std::move(array));
}

Result<PlistValue> readInteger(const tinyxml2::XMLElement* element) {
  auto text = textOf(element);
  if (!text) return errorAt(element, "<integer> holds an element");
  std::string_view digits = trimmed(*text);
  // from_chars accepts a leading '-' but not a '+', so the plus sign is dropped first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // All the digits must be consumed: "12a" stops at the 'a' and is refused, and
  // 9223372036854775808, one above the largest 64-bit value, fails as out of range.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return errorAt(element, "<integer> is not a 64-bit decimal number: \"" + *text + "\"");
  return PlistValue(number);
}

Result<PlistValue> readData(const tinyxml2::XMLElement* element) {
  auto text = textOf(element);
  if (!text) return errorAt(element, "<data> holds an element");
  // Base64 text is often wrapped and indented inside the element, so white space goes before
  // decoding.
  std::string compact;
  for (char c : *text)
    if (!isXmlSpace(c)) compact += c;
  auto bytes = base64Decode(compact);
  if (!bytes) return errorAt(element, "<data> is not Base64");
  return PlistValue(PlistData{std::move(*bytes)});
}

Result<PlistValue> readValue(const tinyxml2::XMLElement* element, int depth) {
  // The top value has depth 0, so a value at depth 64 is still read and one at 65 is refused
  // before its children are visited.
  if (depth > kMaxDepth) return errorAt(element, "nested too deeply");
  const std::string_view name = element->Name();
  if (name == "string") {
    auto text = textOf(element);
    if (!text) return errorAt(element, "<string> holds an element");
    return PlistValue(std::move(*text));
  }
  if (name == "integer") return readInteger(element);
  if (name == "true" || name == "false") {
    if (element->FirstChildElement()) return errorAt(element, "<" + std::string(name) + "/> holds an element");
    return PlistValue(name == "true");
  }
  if (name == "data") return readData(element);
  if (name == "array") return readArray(element, depth);
  if (name == "dict") return readDict(element, depth);
  // Other property-list types, such as real and date, end here and fail the whole document instead
  // of being skipped.
  return errorAt(element, "unsupported element <" + std::string(name) + ">");
}

}  // namespace

Result<PlistValue> parsePropertyList(std::string_view xml) {
  const std::string text = protectWhitespaceOnlyText(xml);
  // The first argument turns on entity processing, which changes the character references written
  // above back into white space.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    return Error{std::string("not well-formed XML: ") + document.ErrorStr()};
  const auto* root = document.RootElement();
  if (!root) return Error{"no root element"};
  if (std::strcmp(root->Name(), "plist") != 0)
    return errorAt(root, std::string("root element is <") + root->Name() + ">, not <plist>");
  const auto* top = root->FirstChildElement();
  if (!top) return errorAt(root, "<plist> holds no value");
  if (top->NextSiblingElement()) return errorAt(top->NextSiblingElement(), "<plist> holds more than one value");
  return readValue(top, 0);
}

}  // namespace vorlane::engine
