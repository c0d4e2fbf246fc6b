/*
 * Builds the text of a property list in one string: the fixed header, the value, and the closing
 * tag. appendValue writes one value by its type and calls itself for the members of arrays and
 * dictionaries, while appendEscaped handles both strings and keys. On an error the string is left
 * half written, and serializePropertyList drops it and returns only the message.
 */
#include <algorithm>
#include <cstdio>

#include "engine/services/Base64.h"
#include "engine/services/PropertyList.h"

namespace vorlane::engine {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string characterReference(unsigned char c) {
  char buffer[8];
  // The largest value, 255, gives "&#255;", six characters and the terminator, which fits the
  // buffer.
  std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(c));
  return buffer;
}

// Escapes markup characters, and writes as character references what a reader would
// otherwise change: carriage returns (read as line feeds), other control characters, and
// text that is nothing but white space (dropped by some readers).
Status appendEscaped(std::string& out, const std::string& text) {
  if (text.find('\0') != std::string::npos) return Error{"a string holds a zero byte"};
  const bool allSpace = !text.empty() && std::all_of(text.begin(), text.end(), isXmlSpace);
  for (char ch : text) {
    // Unsigned, because the bytes of UTF-8 letters are 0x80 and above; as negative chars they
    // would pass the test for control characters below and be split into wrong references.
    const auto c = static_cast<unsigned char>(ch);
    // Tabs and line feeds stay as they are beside other text: "a\tb" is unchanged, but "\t" alone
    // becomes "&#9;". A '\r' becomes "&#13;" in either case.
    if (allSpace || c == '\r' || (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      out += characterReference(c);
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += ch;
    }
  }
  return Status::success();
}

Status appendValue(std::string& out, const PlistValue& value, int indent) {
  // One tab for each level of nesting. The padding stands outside the string and key tags, so it
  // never becomes part of a value.
  const std::string pad(static_cast<std::size_t>(indent), '\t');
  switch (value.type()) {
    case PlistValue::Type::String: {
      out += pad + "<string>";
      if (auto status = appendEscaped(out, *value.asString()); !status) return status;
      out += "</string>\n";
      return Status::success();
    }
    case PlistValue::Type::Integer:
      out += pad + "<integer>" + std::to_string(*value.asInteger()) + "</integer>\n";
      return Status::success();
    case PlistValue::Type::Boolean:
      out += pad + (*value.asBoolean() ? "<true/>\n" : "<false/>\n");
      return Status::success();
    case PlistValue::Type::Data:
      out += pad + "<data>" + base64Encode(value.asData()->bytes) + "</data>\n";
      return Status::success();
    case PlistValue::Type::Array: {
      const auto& array = *value.asArray();
      if (array.empty()) {
        out += pad + "<array/>\n";
        return Status::success();
      }
      out += pad + "<array>\n";
      // Stops at the first item that fails, so one bad string deep inside fails the whole
      // document.
      for (const auto& item : array)
        if (auto status = appendValue(out, item, indent + 1); !status) return status;
      out += pad + "</array>\n";
      return Status::success();
    }
    case PlistValue::Type::Dictionary: {
      const auto& dict = *value.asDict();
      if (dict.empty()) {
        out += pad + "<dict/>\n";
        return Status::success();
      }
      out += pad + "<dict>\n";
      for (std::size_t i = 0; i < dict.size(); ++i) {
        // Keys stand one tab deeper than their dictionary, level with the values, which get indent
        // + 1.
        out += pad + "\t<key>";
        if (auto status = appendEscaped(out, dict.keyAt(i)); !status) return status;
        out += "</key>\n";
        if (auto status = appendValue(out, dict.valueAt(i), indent + 1); !status) return status;
      }
      out += pad + "</dict>\n";
      return Status::success();
    }
  }
  return Error{"unknown value type"};
}

}  // namespace

Result<std::string> serializePropertyList(const PlistValue& value) {
  std::string out(kHeader);
  if (auto status = appendValue(out, value, 0); !status) return Error{status.error()};
  out += "</plist>\n";
  return out;
}

}  // namespace vorlane::engine
