#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/ScrollView.h"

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
  // In the background time goes on (a script's wait ends) but nothing of the game runs.
  if (paused_) {
    now_ += dt;
    return;
  }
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
  showTooltipIfResting();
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
  hideTooltip();
  pointerRestSince_ = now_ + 1e9;  // no tooltip again until the mouse moves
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
  hideTooltip();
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

// --- Pointer, tooltips and the wheel ------------------------------------------------------------

namespace {
// The frontmost visible node under `p` that `wanted` accepts.
template <typename Wanted>
Node* frontmostAt(Scene* page, Point p, Wanted wanted) {
  Node* found = nullptr;
  if (!page) return nullptr;
  visitVisibleInDrawOrder(*page, Transform{}, 1, false, [&](Node& node, const Transform&, float) {
    if (node.isRunning() && wanted(node) && node.hitTest(p) && node.isPointInsideClipping(p)) found = &node;
  });
  return found;
}
}  // namespace

void Engine::pointerMoved(Point p) {
  if (pointerInside_ && std::abs(p.x - pointer_.x) < 4 && std::abs(p.y - pointer_.y) < 4) return;
  pointerInside_ = true;
  pointer_ = p;
  pointerRestSince_ = now_;
  hideTooltip();
}

void Engine::pointerLeft() {
  pointerInside_ = false;
  hideTooltip();
}

void Engine::hideTooltip() {
  if (tooltip_) tooltip_->removeFromParent();
  tooltip_ = nullptr;
  tooltipOwner_ = nullptr;
}

void Engine::showTooltipIfResting() {
  Scene* page = pages_->top();
  if (tooltip_ && (tooltip_->parent() != page || !tooltipOwner_ || !canReceive(*tooltipOwner_))) hideTooltip();
  if (tooltip_ || !pointerInside_ || touchActive_ || !page || pages_->inTransition()) return;
  if (now_ - pointerRestSince_ < kTooltipDelay) return;
  auto textOf = [this](const Node& n) {
    if (!n.tooltip().empty() || !tooltipSource_) return n.tooltip();
    return tooltipSource_(n);
  };
  Node* owner = frontmostAt(page, pointer_, [&](Node& n) { return !textOf(n).empty(); });
  if (!owner) return;
  // A dark tag with light text below the pointer, kept on the screen.
  auto label = Label::create(textOf(*owner), 44, {255, 255, 255, 255});
  const Size text = label->contentSize();
  auto tag = ColorLayer::create({40, 40, 40, 230}, {text.width + 48, text.height + 24});
  tag->setName("tooltip");
  label->setPosition(tag->contentSize().width / 2, tag->contentSize().height / 2);
  tag->addChild(label);
  float x = pointer_.x - tag->contentSize().width / 2;
  float y = pointer_.y - 60 - tag->contentSize().height;
  if (y < 0) y = pointer_.y + 60;
  // A tag flush with the window's edge reads as cut off: keep a margin where there is room.
  constexpr float kEdgeMargin = 16;
  const float marginX = std::min(kEdgeMargin, std::max(0.0f, (visibleSize_.width - tag->contentSize().width) / 2));
  const float marginY = std::min(kEdgeMargin, std::max(0.0f, (visibleSize_.height - tag->contentSize().height) / 2));
  x = std::clamp(x, marginX, std::max(marginX, visibleSize_.width - tag->contentSize().width - marginX));
  y = std::clamp(y, marginY, std::max(marginY, visibleSize_.height - tag->contentSize().height - marginY));
  tag->setPosition(x, y);
  page->addChild(tag, 1 << 30);
  tooltip_ = tag;
  tooltipOwner_ = Ref<Node>(owner);
}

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
