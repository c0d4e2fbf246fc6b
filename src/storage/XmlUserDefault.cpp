/*
 * Holds an XML document as text and answers typed lookups from it. Every getter goes through
 * lookup, which parses the text afresh and finds the entry, and then converts what it found; when
 * lookup fails, the caller's default is returned. The shared instance is made on the first
 * getInstance call and lives until destroyInstance, after which the next call reads the file
 * again.
 */
#include "storage/XmlUserDefault.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/FileAccess.h"
#include "engine/services/Base64.h"

namespace vorlane {
namespace {

std::unique_ptr<XmlUserDefault>& instance() {
  static std::unique_ptr<XmlUserDefault> store;
  return store;
}

}  // namespace

XmlUserDefault* XmlUserDefault::getInstance() {
  if (!instance()) {
    // An unreadable file still yields a store, with empty text, so every lookup falls back to its
    // default. The file is not tried again until the instance is destroyed.
    auto file = engine::FileAccess::shared().readAll(kFileName);
    instance() = std::make_unique<XmlUserDefault>(file ? std::move(file.bytes) : std::string());
  }
  return instance().get();
}

// Pointers obtained earlier from getInstance dangle after this, so they should not be kept.
void XmlUserDefault::destroyInstance() { instance().reset(); }

// `value` is written only when true is returned. A null key, empty or malformed text, a missing
// entry and an entry without text all give false.
bool XmlUserDefault::lookup(const char* key, std::string& value) const {
  if (!key || text_.empty()) return false;
  // Entities are decoded, and white space around a text is kept, so it becomes part of the value.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(text_.data(), text_.size()) != tinyxml2::XML_SUCCESS) return false;
  const auto* root = document.FirstChildElement();
  if (!root) return false;
  for (const auto* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
    // The first entry of that name decides: if it holds no text the search ends with false, even
    // if a later one of the same name has some.
    if (std::strcmp(entry->Name(), key) != 0) continue;
    // Only text counts: the first child of an entry holding markup has no value.
    const auto* content = entry->FirstChild() ? entry->FirstChild()->ToText() : nullptr;
    if (!content || !content->Value()) return false;
    // Copied because the text belongs to `document`, which is gone when the function returns.
    value = content->Value();
    return true;
  }
  return false;
}

bool XmlUserDefault::getBoolForKey(const char* key, bool def) const {
  std::string value;
  // The match is exact: an entry with "1", "TRUE" or " true" reads as false even when `def` is
  // true.
  return lookup(key, value) ? value == "true" : def;
}

int XmlUserDefault::getIntegerForKey(const char* key, int def) const {
  std::string value;
  // The default covers only a failed lookup. Text that is no number gives 0, and "12px" gives 12;
  // the floating-point getters convert in the same way.
  return lookup(key, value) ? std::atoi(value.c_str()) : def;
}

float XmlUserDefault::getFloatForKey(const char* key, float def) const {
  std::string value;
  return lookup(key, value) ? std::strtof(value.c_str(), nullptr) : def;
}

double XmlUserDefault::getDoubleForKey(const char* key, double def) const {
  std::string value;
  return lookup(key, value) ? std::strtod(value.c_str(), nullptr) : def;
}

std::string XmlUserDefault::getStringForKey(const char* key, const std::string& def) const {
  std::string value;
  return lookup(key, value) ? value : def;
}

std::string XmlUserDefault::getDataForKey(const char* key, const std::string& def) const {
  std::string value;
  if (!lookup(key, value)) return def;
  // Base64 text may be wrapped and indented in the file, so white space is removed before
  // decoding: "QUJD", a line break and "RA==" join to "QUJDRA==", which decodes to "ABCD". Text
  // that cannot be decoded gives `def`.
  std::string compact;
  for (char c : value)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact += c;
  return engine::base64Decode(compact).value_or(def);
}

}  // namespace vorlane
