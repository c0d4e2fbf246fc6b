/*
 * Moves a container node inside a clipping view in answer to touches, the wheel and direct calls.
 * The container's position is the only record of the offset, and dragging_ tells a scroll from a
 * tap. A touch stops a running settle, moves past the threshold go through moveBy(), and letting
 * go animates back to the clamped offset if the content lies beyond an end.
 */
#include "engine/core/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"

namespace vorlane::engine {
namespace {
// One tag for both kinds of animation, so a single stop call cancels whichever is running.
constexpr int kSettleTag = 0x5c011;  // the spring-back and animated scrolls
}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Direction direction) {
  return makeRef<ScrollView>(viewSize, direction);
}

ScrollView::ScrollView(Size viewSize, Direction direction) : container_(Node::create()), direction_(direction) {
  setContentSize(viewSize);
  setClipsChildren(true);
  container_->setContentSize(viewSize);
  addChild(container_);

  auto listener = TouchListener::create();
  listener->onBegan = [this](const Touch& t) {
    if (!hitTest(t.location)) return false;
    // Catches content that is still sliding; otherwise the animation would go on moving the
    // container against the finger.
    container_->stopActionByTag(kSettleTag);
    dragging_ = false;
    touchStart_ = t.location;
    touchBeganAt(t.location);
    return true;
  };
  listener->onMoved = [this](const Touch& t) {
    Point total = t.location - touchStart_;
    // A move of (12, 16) has length 20 and starts the drag. Once started, coming back near the
    // start point does not end it.
    if (!dragging_ && std::hypot(total.x, total.y) < kDragThreshold) return;
    if (!dragging_) {
      dragging_ = true;
      dragDidStart();
    }
    // Converting both points gives the step in the view's own units even when the view is scaled.
    // Only the latest move counts, so the content does not jump by the threshold distance.
    Point step = toLocal(t.location) - toLocal(t.previousLocation);
    moveBy(step);
  };
  auto settle = [this](const Touch& t, bool ended) {
    // Read before dragging_ is cleared, or every ended touch would look like a tap. A cancelled
    // touch is never one.
    const bool wasTap = ended && !dragging_;
    dragging_ = false;
    Point rest = clamp(contentOffset());
    if (rest != contentOffset()) setContentOffset(rest, true);
    touchEndedAt(t.location, wasTap);
  };
  listener->onScroll = [this](Point, Point delta) {
    if (isDragging()) return false;
    // The wheel stops at the ends: there is no finger to let go for a spring-back.
    const Point before = contentOffset();
    container_->stopActionByTag(kSettleTag);
    const Point step = direction_ == Direction::Vertical     ? Point{0, delta.y}
                       : direction_ == Direction::Horizontal ? Point{delta.x, 0}
                                                             : delta;
    setContentOffset(clamp(before + step));
    return true;
  };
  listener->onEnded = [settle](const Touch& t) { settle(t, true); };
  listener->onCancelled = [settle](const Touch& t) { settle(t, false); };
  addTouchListener(listener);
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  // A new view size changes minOffset(), so the old offset may now lie out of range.
  if (container_) setContentOffset(clamp(contentOffset()));
}

void ScrollView::setInnerSize(Size size) {
  container_->setContentSize({std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
  scrollToTop();
}

Point ScrollView::minOffset() const {
  Size view = contentSize(), inner = container_->contentSize();
  // A view 300 high over content 1000 high gives -700. Content smaller than the view gives 0,
  // which keeps the lower limit from exceeding the upper one, as std::clamp requires.
  return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Point ScrollView::clamp(Point offset) const {
  Point lo = minOffset();
  return {std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f)};
}

void ScrollView::scrollToTop(bool animated) {
  setContentOffset({0, minOffset().y}, animated);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  container_->stopActionByTag(kSettleTag);
  if (!animated) {
    container_->setPosition(offset);
    didScroll();
    if (onScroll) onScroll(*this);
    return;
  }
  auto move = EaseOut::create(MoveTo::create(0.2f, offset), 2);
  // Runs after the move has ended, so the hook and the callback read the final offset.
  auto report = CallBack::create([this] {
    didScroll();
    if (onScroll) onScroll(*this);
  });
  auto settle = Sequence::create({move, report});
  // The tag sits on the whole sequence, so stopping it drops the pending report along with the
  // move.
  settle->setTag(kSettleTag);
  container_->runAction(settle);
}

void ScrollView::moveBy(Point delta) {
  if (direction_ == Direction::Vertical) delta.x = 0;
  if (direction_ == Direction::Horizontal) delta.y = 0;
  Point next = contentOffset() + delta;
  Point inside = clamp(next);
  if (!bounces_) {
    next = inside;
  } else {
    // Beyond the ends the content follows at half speed, so the edge is felt.
    if (next.x != inside.x) next.x = contentOffset().x + delta.x / 2;
    if (next.y != inside.y) next.y = contentOffset().y + delta.y / 2;
  }
  container_->setPosition(next);
  didScroll();
  if (onScroll) onScroll(*this);
}

}  // namespace vorlane::engine
