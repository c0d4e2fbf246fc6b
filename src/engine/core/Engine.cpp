#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vorlane::engine {
namespace {
Engine* g_current = nullptr;

// Parents before children, children in drawing order: the order nodes are updated in.
void collectSubtree(Node& node, std::vector<Ref<Node>>& out) {
  out.emplace_back(&node);
  for (const auto& child : node.children()) collectSubtree(*child, out);
}
}  // namespace

Engine::Engine() : previous_(g_current) {
  g_current = this;
  setFrameSize(frameWidth_, frameHeight_);
  pages_ = std::make_unique<PageStack>([this] { return visibleSize_; }, [this] { requestQuit(); });
}

Engine::~Engine() {
  claims_.clear();
  pages_.reset();
  g_current = previous_;
}

Engine* Engine::current() { return g_current; }

void Engine::setFrameSize(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    logError("setFrameSize: the size must be positive");
    return;
  }
  frameWidth_ = pixelWidth;
  frameHeight_ = pixelHeight;
  visibleSize_ = {kDesignSize.height * pixelWidth / static_cast<float>(pixelHeight), kDesignSize.height};
  Node::markSceneChanged();
}

Point Engine::designPointFromPixels(float px, float py) const {
  float s = pixelScale();
  return {px / s, (frameHeight_ - py) / s};
}

void Engine::setFrameInterval(float seconds) {
  if (seconds > 0) frameInterval_ = seconds;
}

void Engine::step(float dt) {
  if (paused_) return;
  queue_.drain();
  timers_.step(dt);
  // Snapshot of the nodes on screen; nodes added meanwhile start next frame, nodes removed
  // meanwhile are skipped because they are no longer running.
  std::vector<Ref<Node>> nodes;
  for (Scene* page : pages_->pagesToDraw()) collectSubtree(*page, nodes);
  for (auto& n : nodes)
    if (n->isRunning()) n->stepTimers(dt);
  for (auto& n : nodes)
    if (n->isRunning()) n->stepActions(dt);
  pages_->step(dt);
  now_ += dt;
  ++frames_;
}

void Engine::advance(double seconds) {
  long frames = std::lround(seconds / frameInterval_);
  for (long i = 0; i < frames && !quit_; ++i) step(frameInterval_);
}

// --- Input ------------------------------------------------------------------------------------

namespace {
// Listeners on nodes in front-to-back order: the reverse of drawing order.
template <typename Listener, typename Target, typename Get>
std::vector<Target> collectTargets(Scene* page, Get get) {
  std::vector<Target> found;
  if (!page) return found;
  visitVisibleInDrawOrder(*page, Transform{}, 1, false, [&](Node& node, const Transform&, float) {
    const auto& listeners = get(node);
    // Later listeners of one node sit in front, like later children.
    for (const auto& l : listeners) found.push_back({l, Ref<Node>(&node)});
  });
  std::reverse(found.begin(), found.end());
  return found;
}

bool canReceive(const Node& node) { return node.isRunning() && node.isVisibleInTree(); }
}  // namespace

std::vector<Engine::Target<TouchListener>> Engine::touchTargets() const {
  return collectTargets<TouchListener, Target<TouchListener>>(
      pages_->top(), [](Node& n) -> const auto& { return n.touchListeners(); });
}

std::vector<Engine::Target<KeyListener>> Engine::keyTargets() const {
  return collectTargets<KeyListener, Target<KeyListener>>(
      pages_->top(), [](Node& n) -> const auto& { return n.keyListeners(); });
}

void Engine::touchBegan(Point p) {
  if (touchActive_) touchCancelled();
  // A page in motion takes no touches: what is under the finger is about to change.
  if (pages_->inTransition()) return;
  touchActive_ = true;
  touch_ = {p, p, p};
  claims_.clear();
  for (auto& target : touchTargets()) {
    if (!target.listener->enabled || !target.listener->onBegan || !canReceive(*target.node)) continue;
    if (!target.node->isPointInsideClipping(p)) continue;
    if (!target.listener->onBegan(touch_)) continue;
    claims_.push_back({target.listener, target.node});
    if (target.listener->swallowsTouches) break;
  }
}

void Engine::deliver(TouchPhase phase, Point p) {
  if (!touchActive_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = p;
  auto claims = claims_;
  if (phase != TouchPhase::Moved) {
    touchActive_ = false;
    claims_.clear();
  }
  for (auto& claim : claims) {
    if (!claim.listener->enabled || !canReceive(*claim.node)) continue;
    auto& l = *claim.listener;
    if (phase == TouchPhase::Moved && l.onMoved) l.onMoved(touch_);
    if (phase == TouchPhase::Ended && l.onEnded) l.onEnded(touch_);
    if (phase == TouchPhase::Cancelled && l.onCancelled) l.onCancelled(touch_);
  }
}

void Engine::scrollWheel(Point p, Point delta) {
  if (pages_->inTransition() || touchActive_) return;
  std::vector<Node*> inFront;
  for (auto& target : touchTargets()) {
    if (!target.listener->enabled || !canReceive(*target.node)) continue;
    Node& node = *target.node;
    if (!node.isPointInsideClipping(p) || !node.hitTest(p)) continue;
    if (target.listener->onScroll) {
      // Buttons and rows inside the scrolling node do not stop it; anything else in front does.
      const bool blocked = std::any_of(inFront.begin(), inFront.end(), [&node](Node* front) {
        for (Node* n = front; n != nullptr; n = n->parent())
          if (n == &node) return false;
        return true;
      });
      if (blocked) return;
      if (target.listener->onScroll(p, delta)) return;
    }
    if (target.listener->swallowsTouches) inFront.push_back(&node);
  }
}

void Engine::touchMoved(Point p) { deliver(TouchPhase::Moved, p); }
void Engine::touchEnded(Point p) { deliver(TouchPhase::Ended, p); }
void Engine::touchCancelled() { deliver(TouchPhase::Cancelled, touch_.location); }

void Engine::keyPressed(int code) {
  if (pages_->inTransition()) return;
  const bool onlyText = textInputActive_ && code == keys::kBack;
  for (auto& t : keyTargets()) {
    if (!t.listener->enabled || !t.listener->onKeyPressed || !canReceive(*t.node)) continue;
    if (onlyText && !t.listener->onText) continue;
    t.listener->onKeyPressed(code);
  }
}

void Engine::keyReleased(int code) {
  if (pages_->inTransition()) return;
  // While text is being typed, the back key only puts the keyboard away (as on a phone): it
  // goes to the listeners that take text, not to the page.
  const bool onlyText = textInputActive_ && code == keys::kBack;
  for (auto& t : keyTargets()) {
    if (!t.listener->enabled || !t.listener->onKeyReleased || !canReceive(*t.node)) continue;
    if (onlyText && !t.listener->onText) continue;
    t.listener->onKeyReleased(code);
  }
}

void Engine::textTyped(const std::string& text) {
  for (auto& t : keyTargets())
    if (t.listener->enabled && t.listener->onText && canReceive(*t.node)) t.listener->onText(text);
}

void Engine::textBackspace() {
  for (auto& t : keyTargets())
    if (t.listener->enabled && t.listener->onTextBackspace && canReceive(*t.node)) t.listener->onTextBackspace();
}

void Engine::editKey(EditKey key, bool extendSelection) {
  for (auto& t : keyTargets())
    if (t.listener->enabled && t.listener->onEditKey && canReceive(*t.node)) t.listener->onEditKey(key, extendSelection);
}

}  // namespace vorlane::engine
