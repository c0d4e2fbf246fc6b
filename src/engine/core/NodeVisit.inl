#pragma once
// Drawing-order traversal; kept out of Node.h's body so the header reads as an API.

namespace vorlane::engine {

template <typename Fn>
void visitVisibleInDrawOrder(Node& node, const Transform& parentWorld, float parentOpacity,
                             bool parentCascades, Fn&& fn) {
  if (!node.isVisible()) return;
  Transform world = parentWorld * node.localTransform();
  float own = node.opacity() / 255.0f;
  float displayed = parentCascades ? parentOpacity * own : own;
  // A copy: fn must not see children added or removed by anything it triggers.
  std::vector<Ref<Node>> children = node.children();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->zOrder() < 0; ++i)
    visitVisibleInDrawOrder(*children[i], world, displayed, node.cascadesOpacity(), fn);
  fn(node, world, displayed);
  for (; i < children.size(); ++i)
    visitVisibleInDrawOrder(*children[i], world, displayed, node.cascadesOpacity(), fn);
}

}  // namespace vorlane::engine
