#pragma once
// Reading the scene tree a script's "dump" wrote: nodes by name or kind, their text and rectangle.

#include <rapidjson/document.h>

#include <string>

namespace vorlane::testing {

struct DumpedTree {
  rapidjson::Document doc;
  bool parse(const std::string& json) {
    doc.Parse(json.c_str());
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("tree");
  }
  const rapidjson::Value& tree() const { return doc["tree"]; }
  int frame() const { return doc["frame"].GetInt(); }
  int pages() const { return doc["pages"].GetInt(); }

  // The first node, depth first, whose `field` ("name" or "kind") is `value`; none if absent.
  static const rapidjson::Value* find(const rapidjson::Value& node, const char* field, const std::string& value) {
    if (node.HasMember(field) && value == node[field].GetString()) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const auto& child : node["children"].GetArray())
      if (const auto* found = find(child, field, value)) return found;
    return nullptr;
  }
  const rapidjson::Value* named(const std::string& name) const { return find(tree(), "name", name); }
  const rapidjson::Value* ofKind(const std::string& kind) const { return find(tree(), "kind", kind); }
  const rapidjson::Value* tagged(int tag) const { return findTag(tree(), tag); }

  static std::string text(const rapidjson::Value* node) { return node ? node->operator[]("text").GetString() : ""; }
  // The centre of a node's world rectangle, in design pixels.
  static std::string centre(const rapidjson::Value& node) {
    const auto& r = node["rect"];
    return std::to_string(r[0].GetDouble() + r[2].GetDouble() / 2) + " " +
           std::to_string(r[1].GetDouble() + r[3].GetDouble() / 2);
  }

 private:
  static const rapidjson::Value* findTag(const rapidjson::Value& node, int tag) {
    if (node.HasMember("tag") && node["tag"].GetInt() == tag) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const auto& child : node["children"].GetArray())
      if (const auto* found = findTag(child, tag)) return found;
    return nullptr;
  }
};

}  // namespace vorlane::testing
