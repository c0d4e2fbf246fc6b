#pragma once
// A clipping window onto a larger container that the finger drags about. Content beyond the
// ends follows the finger at half speed and springs back when let go (the bounce); without
// bounce it stops at the ends. The container's content size is the scrollable area; its
// position is the scroll offset (0 at the bottom-left, negative as content moves left or down).

#include <functional>

#include "engine/core/Node.h"

namespace vorlane::engine {

class ScrollView : public Node {
 public:
  enum class Direction { Vertical, Horizontal, Both };

  static Ref<ScrollView> create(Size viewSize, Direction direction = Direction::Vertical);
  ScrollView(Size viewSize, Direction direction);
  const char* kind() const override { return "ScrollView"; }

  // Holds the scrolled content.
  Node& container() { return *container_; }
  // The scrollable area; the view scrolls to the top when the area changes.
  void setInnerSize(Size size);
  Size innerSize() const { return container_->contentSize(); }

  Point contentOffset() const { return container_->position(); }
  void setContentOffset(Point offset, bool animated = false);
  // Range of offsets that keep the view filled: from minOffset() to (0, 0).
  Point minOffset() const;
  // The container's top edge at the view's top edge.
  void scrollToTop(bool animated = false);

  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool isDragging() const { return dragging_; }
  // Distance the finger moves before the touch counts as a scroll rather than a tap.
  static constexpr float kDragThreshold = 20;

  // Called whenever the offset changes.
  std::function<void(ScrollView&)> onScroll;

  void setContentSize(Size size) override;

 protected:
  // Hooks for kinds built on the scroll view (the table view): the offset changed; a touch
  // began inside the view; it turned into a scroll; it ended (as a tap when not a scroll).
  virtual void didScroll() {}
  virtual void touchBeganAt(Point) {}
  virtual void dragDidStart() {}
  virtual void touchEndedAt(Point, bool wasTap) { (void)wasTap; }

 private:
  Point clamp(Point offset) const;
  void moveBy(Point delta);

  Ref<Node> container_;
  Direction direction_;
  bool bounces_ = true;
  bool dragging_ = false;
  Point touchStart_;
};

}  // namespace vorlane::engine
