#pragma once
// The scene graph's node: children in drawing order, a transform, opacity, visibility, timed
// actions, scheduled calls and input listeners.
//
// Life cycle, in the order the calls arrive (each recurses into the children after the node):
//   onEnter                     the node joins the running page (added to it, or its page is
//                               shown); from now on its actions, scheduled calls and listeners run
//   onEnterTransitionFinished   the page's entering transition has ended (at once without one)
//   onExitTransitionStart       the page starts to leave (before any leaving transition)
//   onExit                      the node leaves the running page (removed, or its page is
//                               covered or popped); actions and calls pause, listeners stop
//   cleanup                     the node is removed for good: actions, calls and listeners are
//                               dropped (removeFromParent with Cleanup::Yes, a popped page)
// A node added to a page whose transition already finished gets onEnter and then
// onEnterTransitionFinished at once. Overrides must call the base version.
//
// When the page stack changes from page A (leaving) to page B (arriving):
//   with a transition: A.onExitTransitionStart, B.onEnter ... (transition runs) ...
//                      A.onExit, A.cleanup (only when A left the stack), B.onEnterTransitionFinished
//   without:           A.onExitTransitionStart, A.onExit, A.cleanup (when A left the stack),
//                      B.onEnter, B.onEnterTransitionFinished
// A page covered by a push stays on the stack without cleanup and enters again when uncovered.
// Pages popped from under the top in one go (pop several levels) only get cleanup, having
// exited when they were covered. Pages still on the stack at shutdown exit and are cleaned up.
//
// Changes to the tree during a traversal (a frame's update, a touch dispatch, drawing) take
// effect after it: the traversal works through the tree as it was when it began, and skips
// nodes that have left the running page meanwhile.
//
// Drawing order: children with a negative z-order, then the node, then the other children; ties
// in z-order go to the child added (or re-ordered) later, which is drawn on top.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Timers.h"

namespace vorlane::engine {

class Canvas;

enum class Cleanup { No, Yes };

class Node : public RefCounted {
 public:
  static constexpr int kNoTag = -1;

  static Ref<Node> create() { return makeRef<Node>(); }
  Node() = default;
  ~Node() override;

  // The kind's name in tree dumps ("Node", "Layer", "Sprite", ...).
  virtual const char* kind() const { return "Node"; }
  // The node's text, for tree dumps and tests; empty for kinds without text.
  virtual std::string text() const { return {}; }

  // --- Tree -----------------------------------------------------------------------------------
  void addChild(const Ref<Node>& child, int zOrder = 0, int tag = kNoTag);
  void addChild(const Ref<Node>& child, int zOrder, const std::string& name);
  void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes);
  void removeChildByTag(int tag, Cleanup cleanup = Cleanup::Yes);
  void removeAllChildren(Cleanup cleanup = Cleanup::Yes);
  void removeFromParent(Cleanup cleanup = Cleanup::Yes);
  Node* parent() const { return parent_; }
  // In drawing order (back to front).
  const std::vector<Ref<Node>>& children();
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;
  // Searches the whole subtree, depth first.
  Node* descendantByName(const std::string& name) const;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Shown beside the mouse pointer when it rests on the node (desktop only); empty: none.
  void setTooltip(std::string text) { tooltip_ = std::move(text); }
  const std::string& tooltip() const { return tooltip_; }
  int zOrder() const { return zOrder_; }
  void setZOrder(int z);

  // --- Transform ------------------------------------------------------------------------------
  Point position() const { return position_; }
  void setPosition(Point p);
  void setPosition(float x, float y) { setPosition(Point{x, y}); }
  // Fraction of the content size that sits at the position (0,0 bottom-left, 0.5,0.5 centre).
  Point anchorPoint() const { return anchor_; }
  void setAnchorPoint(Point anchor);
  // Layers keep their bottom-left corner at the position whatever the anchor; the anchor is
  // still the centre of scaling.
  bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
  void setIgnoresAnchorForPosition(bool ignore);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);

  Transform localTransform() const;   // node space to parent space
  Transform worldTransform() const;   // node space to screen (design pixels)
  Point toWorld(Point local) const { return worldTransform().apply(local); }
  Point toLocal(Point world) const { return worldTransform().inverse().apply(world); }
  // The content rectangle in parent and in screen coordinates.
  Rect boundingBox() const;
  Rect worldRect() const;
  // True when a screen point lies within the content rectangle.
  bool hitTest(Point world) const;

  // --- Appearance -----------------------------------------------------------------------------
  bool isVisible() const { return visible_; }
  void setVisible(bool visible);
  // Visible itself and through every ancestor.
  bool isVisibleInTree() const;
  std::uint8_t opacity() const { return opacity_; }
  void setOpacity(std::uint8_t opacity);
  // When on, the children's opacity is multiplied by this node's.
  bool cascadesOpacity() const { return cascadeOpacity_; }
  void setCascadesOpacity(bool cascade);
  // When on, the subtree is drawn only inside this node's content rectangle, and touches
  // outside it do not reach the subtree's listeners (scrolling lists need both).
  bool clipsChildren() const { return clipsChildren_; }
  void setClipsChildren(bool clips);
  // False when a clipping ancestor (or this node, if it clips) cuts the screen point away.
  bool isPointInsideClipping(Point world) const;

  // --- Actions --------------------------------------------------------------------------------
  Action* runAction(const Ref<Action>& action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* actionByTag(int tag) const;
  std::size_t runningActionCount() const { return actions_.size(); }

  // --- Scheduled calls ------------------------------------------------------------------------
  Timers& timers() { return timers_; }
  void schedule(const std::string& key, Timers::Callback callback, float interval, float delay = 0,
                unsigned times = Timers::kForever) {
    timers_.schedule(key, std::move(callback), interval, delay, times);
  }
  void scheduleOnce(const std::string& key, Timers::Callback callback, float delay) {
    timers_.scheduleOnce(key, std::move(callback), delay);
  }
  void unschedule(const std::string& key) { timers_.unschedule(key); }
  bool isScheduled(const std::string& key) const { return timers_.isScheduled(key); }

  // --- Input ----------------------------------------------------------------------------------
  void addTouchListener(const Ref<TouchListener>& listener);
  void addKeyListener(const Ref<KeyListener>& listener);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }
  const std::vector<Ref<KeyListener>>& keyListeners() const { return keyListeners_; }

  // --- Life cycle (see the top of this file) --------------------------------------------------
  bool isRunning() const { return running_; }
  bool transitionFinished() const { return transitionFinished_; }
  virtual void onEnter();
  virtual void onEnterTransitionFinished();
  virtual void onExitTransitionStart();
  virtual void onExit();
  virtual void cleanup();

  // --- Frame loop and drawing (called by the engine) ------------------------------------------
  void stepActions(float dt);
  void stepTimers(float dt) { timers_.step(dt); }
  // Draws this node alone; children are drawn by the traversal.
  virtual void draw(Canvas& canvas, const Transform& world, float opacity) const;

  // Changes on every visible change of any node, so a frame in which nothing changed is skipped.
  static std::uint64_t sceneRevision();
  static void markSceneChanged();

 protected:
  void setKindAnchor(Point anchor) { anchor_ = anchor; }

 private:
  void sortChildren();
  void insertChild(const Ref<Node>& child, int zOrder);

  Node* parent_ = nullptr;  // non-owning back-reference
  std::vector<Ref<Node>> children_;
  bool childrenSorted_ = true;
  std::uint64_t arrival_ = 0;
  int zOrder_ = 0;
  int tag_ = kNoTag;
  std::string name_;
  std::string tooltip_;

  Point position_;
  Point anchor_;
  bool ignoreAnchor_ = false;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;

  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  bool clipsChildren_ = false;

  std::vector<Ref<Action>> actions_;
  Timers timers_;
  std::vector<Ref<TouchListener>> touchListeners_;
  std::vector<Ref<KeyListener>> keyListeners_;

  bool running_ = false;
  bool transitionFinished_ = false;
};

// Calls fn for every visible node of the subtree in drawing order (back to front), with the
// node's world transform and its displayed opacity (0 to 1).
template <typename Fn>
void visitVisibleInDrawOrder(Node& node, const Transform& parentWorld, float parentOpacity,
                             bool parentCascades, Fn&& fn);

}  // namespace vorlane::engine

#include "engine/core/NodeVisit.inl"
