/*
 * Turns a node tree into indented JSON through one streaming writer. writeNode writes a node's
 * fields and then calls itself for the children, so the output nests as the tree does; dumpEngine
 * puts the same node output inside an object with the engine's state. Each Key call must be
 * followed by exactly one value, or the JSON breaks.
 */
#include "engine/core/TreeDump.h"

#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace vorlane::engine {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Passing the length keeps text with embedded zero bytes whole.
void writeString(Writer& w, const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); }

void writeNode(Writer& w, Node& node) {
  w.StartObject();
  w.Key("kind");
  w.String(node.kind());
  w.Key("name");
  writeString(w, node.name());
  w.Key("tag");
  w.Int(node.tag());
  Rect r = node.worldRect();
  w.Key("rect");
  w.StartArray();
  // Rounded to hundredths, so 12.3456 becomes 12.35 and small float noise rarely shows when dumps
  // are compared.
  for (float v : {r.x, r.y, r.width, r.height}) w.Double(std::round(static_cast<double>(v) * 100) / 100);
  w.EndArray();
  w.Key("visible");
  w.Bool(node.isVisible());
  w.Key("opacity");
  w.Int(node.opacity());
  w.Key("z");
  w.Int(node.zOrder());
  w.Key("text");
  writeString(w, node.text());
  w.Key("children");
  w.StartArray();
  for (const auto& child : node.children()) writeNode(w, *child);
  w.EndArray();
  w.EndObject();
}

}  // namespace

std::string dumpTree(Node& root) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.SetIndent(' ', 1);
  writeNode(w, root);
  return buffer.GetString();
}

std::string dumpEngine(Engine& engine) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.SetIndent(' ', 1);
  w.StartObject();
  w.Key("frame");
  w.Uint64(engine.frameCount());
  w.Key("time");
  // Rounded to whole microseconds for the same reason.
  w.Double(std::round(engine.now() * 1e6) / 1e6);
  w.Key("visibleSize");
  w.StartArray();
  w.Double(engine.visibleSize().width);
  w.Double(engine.visibleSize().height);
  w.EndArray();
  w.Key("pages");
  w.Int(engine.pages().depth());
  w.Key("tree");
  // With no running page the key stays and its value is null.
  if (Scene* page = engine.runningPage()) writeNode(w, *page);
  else w.Null();
  w.EndObject();
  return buffer.GetString();
}

}  // namespace vorlane::engine
