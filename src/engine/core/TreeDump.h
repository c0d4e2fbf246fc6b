#pragma once
// The scene tree as JSON for scripts and tests: every node's kind, name, tag, world rectangle
// (design pixels, bottom-left origin), visibility, opacity, z-order, text and children.

#include <string>

namespace vorlane::engine {

class Engine;
class Node;

std::string dumpTree(Node& root);
// The running page with the engine's frame, time and visible size.
std::string dumpEngine(Engine& engine);

}  // namespace vorlane::engine
