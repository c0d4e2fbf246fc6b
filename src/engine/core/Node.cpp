/*
 * Implements a tree in which a parent holds its children by Ref and each child points back with a
 * plain pointer. Changes to the tree, transforms and appearance raise one process-wide revision
 * number, and siblings are sorted only when children() is called. Enter and exit calls pass from a
 * node to its children; removal runs the exit calls, then the optional cleanup, and only then
 * detaches the child. Loops that call into other nodes or actions mostly walk copies, because
 * those calls may change the lists.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace vorlane::engine {
namespace {

// Relaxed order is enough for counting changes, but the number does not publish other data between
// threads.
std::atomic<std::uint64_t> g_revision{1};
// Main-thread only, like the whole scene graph.
std::uint64_t g_nextArrival = 1;

}  // namespace

std::uint64_t Node::sceneRevision() { return g_revision.load(std::memory_order_relaxed); }
void Node::markSceneChanged() { g_revision.fetch_add(1, std::memory_order_relaxed); }

Node::~Node() {
  // A child can outlive its parent when someone else holds a Ref, so its back pointer must not be
  // left dangling.
  for (auto& child : children_) child->parent_ = nullptr;
}

// --- Tree -------------------------------------------------------------------------------------

void Node::insertChild(const Ref<Node>& child, int zOrder) {
  child->parent_ = this;
  child->zOrder_ = zOrder;
  child->arrival_ = g_nextArrival++;
  children_.push_back(child);
  childrenSorted_ = false;
  markSceneChanged();
}

void Node::addChild(const Ref<Node>& child, int zOrder, int tag) {
  if (!child) {
    logError("addChild: no child given");
    return;
  }
  if (child->parent_) {
    logError("addChild: the node already has a parent");
    return;
  }
  // The walk starts at this node, so adding a node to itself is refused too. A loop in the tree
  // would make the walks up through parent_ endless.
  for (Node* up = this; up; up = up->parent_) {
    if (up == child.get()) {
      logError("addChild: a node cannot be added below itself");
      return;
    }
  }
  if (tag != kNoTag) child->tag_ = tag;
  insertChild(child, zOrder);
  // A child that joins a running tree gets the calls it missed. If the transition is still going
  // on, it gets only onEnter() now and the second call later, along with its siblings.
  if (running_) {
    child->onEnter();
    if (transitionFinished_) child->onEnterTransitionFinished();
  }
}

void Node::addChild(const Ref<Node>& child, int zOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, zOrder, kNoTag);
}

void Node::removeChild(Node* child, Cleanup cleanup) {
  if (!child || child->parent_ != this) return;
  // Keep the child alive through its exit calls even if this was its last reference.
  Ref<Node> keep(child);
  // The exit calls and cleanup run while parent_ is still set, so overrides can reach the parent.
  if (child->running_) {
    child->onExitTransitionStart();
    child->onExit();
  }
  // Without cleanup the node keeps its actions, timers and listeners, ready to be added again.
  if (cleanup == Cleanup::Yes) child->cleanup();
  child->parent_ = nullptr;
  std::erase_if(children_, [&](const Ref<Node>& c) { return c.get() == child; });
  markSceneChanged();
}

void Node::removeChildByTag(int tag, Cleanup cleanup) {
  if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(Cleanup cleanup) {
  // removeChild() erases from children_, which would invalidate a loop running over it directly.
  auto copy = children_;
  for (auto& child : copy) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(Cleanup cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

const std::vector<Ref<Node>>& Node::children() {
  sortChildren();
  return children_;
}

void Node::sortChildren() {
  if (childrenSorted_) return;
  // Lower z comes first and arrival breaks ties: nodes arriving as 1, 2 and 3 with z 0, 0 and -1
  // end up in the order 3, 1, 2.
  std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

// Searches direct children in their stored order without sorting first, so with duplicate tags the
// answer can change after a sort.
Node* Node::childByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Depth first: a child's whole branch is searched before its next sibling. This node's own name is
// not tested.
Node* Node::descendantByName(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->descendantByName(name)) return found;
  }
  return nullptr;
}

void Node::setZOrder(int z) {
  zOrder_ = z;
  if (parent_) {
    // A new arrival number puts the node after siblings of equal z, even when z itself stays the
    // same.
    arrival_ = g_nextArrival++;
    parent_->childrenSorted_ = false;
  }
  markSceneChanged();
}

// --- Transform --------------------------------------------------------------------------------

void Node::setPosition(Point p) {
  if (p == position_) return;
  position_ = p;
  markSceneChanged();
}

void Node::setAnchorPoint(Point anchor) {
  anchor_ = anchor;
  markSceneChanged();
}

void Node::setIgnoresAnchorForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markSceneChanged();
}

void Node::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  markSceneChanged();
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markSceneChanged();
}

Transform Node::localTransform() const {
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  // Scale about the anchor; the anchor sits at the position unless the kind ignores it, in which
  // case the unscaled bottom-left corner does.
  const float px = position_.x + (ignoreAnchor_ ? ax : 0), py = position_.y + (ignoreAnchor_ ? ay : 0);
  // Take size 100 by 50, anchor (0.5, 0.5), position (200, 100) and scale 2. The anchor offset is
  // (50, 25), so the translation is (200 - 100, 100 - 50) = (100, 50) and the box spans x 100 to
  // 300. When the anchor is ignored, px is 250 and the box spans x 150 to 350.
  return {scaleX_, 0, 0, scaleY_, px - scaleX_ * ax, py - scaleY_ * ay};
}

Transform Node::worldTransform() const {
  Transform t = localTransform();
  // Each ancestor multiplies from the left because its map applies after those of the nodes below
  // it.
  for (const Node* up = parent_; up; up = up->parent_) t = up->localTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return localTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldRect() const {
  return worldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// Tests the content rectangle in the node's own coordinates, edges included. Visibility and
// clipping are separate questions, answered by isVisibleInTree() and isPointInsideClipping().
bool Node::hitTest(Point world) const {
  Point local = toLocal(world);
  return Rect{0, 0, contentSize_.width, contentSize_.height}.contains(local);
}

// --- Appearance -------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  markSceneChanged();
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacity(std::uint8_t opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  markSceneChanged();
}

void Node::setCascadesOpacity(bool cascade) {
  cascadeOpacity_ = cascade;
  markSceneChanged();
}

void Node::setClipsChildren(bool clips) {
  clipsChildren_ = clips;
  markSceneChanged();
}

// The point must lie inside every clipping node on the way up, this node included if it clips.
bool Node::isPointInsideClipping(Point world) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->clipsChildren_ && !n->hitTest(world)) return false;
  return true;
}

// --- Actions ----------------------------------------------------------------------------------

Action* Node::runAction(const Ref<Action>& action) {
  if (!action) {
    logError("runAction: no action given");
    return nullptr;
  }
  if (action->target()) {
    logError("runAction: the action already runs on a node");
    return nullptr;
  }
  action->start(this);
  actions_.push_back(action);
  return action.get();
}

void Node::stopAction(Action* action) {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a.get() == action; });
  if (it == actions_.end()) return;
  // Erasing may drop the last reference, so this one keeps the action alive for stop().
  Ref<Action> keep = *it;
  actions_.erase(it);
  keep->stop();
}

void Node::stopActionByTag(int tag) {
  // Stops every action with the tag, so a restarted animation cannot leave a twin running.
  std::vector<Ref<Action>> stopped;
  std::erase_if(actions_, [&](const Ref<Action>& a) {
    if (a->tag() != tag) return false;
    stopped.push_back(a);
    return true;
  });
  for (auto& a : stopped) a->stop();
}

void Node::stopAllActions() {
  // The list is emptied before any stop() runs. A moved-from vector has no guaranteed content,
  // hence the explicit clear().
  auto stopped = std::move(actions_);
  actions_.clear();
  for (auto& a : stopped) a->stop();
}

Action* Node::actionByTag(int tag) const {
  for (const auto& a : actions_)
    if (a->tag() == tag) return a.get();
  return nullptr;
}

void Node::stepActions(float dt) {
  if (actions_.empty()) return;
  Ref<Node> keep(this);  // an action's call-back may drop the last reference to its node
  // Stepping an action may start or stop others. The copy keeps the loop valid, and actions added
  // meanwhile wait for the next step.
  auto snapshot = actions_;
  for (auto& action : snapshot) {
    // Skip actions stopped by an earlier one in this frame.
    if (action->target() != this) continue;
    action->step(dt);
    // The target is checked again because the step itself may have stopped the action, which must
    // not be stopped twice.
    if (action->isDone() && action->target() == this) {
      std::erase(actions_, action);
      action->stop();
    }
    // A call-back may have taken the node out of the running tree; the remaining actions then do
    // not step.
    if (!running_) break;
  }
}

// --- Input ------------------------------------------------------------------------------------

void Node::addTouchListener(const Ref<TouchListener>& listener) {
  if (listener) touchListeners_.push_back(listener);
}
void Node::addKeyListener(const Ref<KeyListener>& listener) {
  if (listener) keyListeners_.push_back(listener);
}
void Node::removeTouchListener(TouchListener* listener) {
  // Matches by address and removes every match, so a listener added twice loses both entries.
  std::erase_if(touchListeners_, [&](const auto& l) { return l.get() == listener; });
}
void Node::removeKeyListener(KeyListener* listener) {
  std::erase_if(keyListeners_, [&](const auto& l) { return l.get() == listener; });
}

// --- Life cycle -------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children are visited, so a child added during this loop is entered by
  // addChild(). The copy and the running_ test keep children from being entered twice or after
  // they have been removed.
  running_ = true;
  transitionFinished_ = false;
  auto copy = children();
  for (auto& c : copy)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionFinished() {
  transitionFinished_ = true;
  auto copy = children();
  for (auto& c : copy)
    if (c->parent_ == this && c->running_) c->onEnterTransitionFinished();
}

void Node::onExitTransitionStart() {
  auto copy = children();
  for (auto& c : copy)
    if (c->parent_ == this) c->onExitTransitionStart();
}

void Node::onExit() {
  // Cleared first, so a child added while the exit calls run is not entered.
  running_ = false;
  transitionFinished_ = false;
  auto copy = children();
  for (auto& c : copy)
    if (c->parent_ == this && c->running_) c->onExit();
}

// Clears the whole branch below as well, but leaves the tree links alone. Afterwards the nodes are
// still connected but have lost their actions, timers and listeners.
void Node::cleanup() {
  stopAllActions();
  timers_.unscheduleAll();
  touchListeners_.clear();
  keyListeners_.clear();
  auto copy = children_;
  for (auto& c : copy) c->cleanup();
}

void Node::draw(Canvas&, const Transform&, float) const {}

}  // namespace vorlane::engine
