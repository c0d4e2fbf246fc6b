#include "widgets/ButtonTouch.h"

#include <cmath>
#include <memory>

#include "engine/core/ScrollView.h"

namespace vorlane {

namespace {
bool insideScrollView(const engine::Node& node) {
  for (const engine::Node* up = node.parent(); up; up = up->parent())
    if (dynamic_cast<const engine::ScrollView*>(up)) return true;
  return false;
}

struct ButtonState {
  ButtonFaces faces;
  bool scrolled = false;  // the touch became a scroll of the list the button sits in
};
}  // namespace

void installButtonTouch(engine::Node& button, ButtonFaces faces) {
  auto listener = engine::TouchListener::create();
  listener->swallowsTouches = true;
  auto state = std::make_shared<ButtonState>();
  state->faces = std::move(faces);
  // The node owns the listener, so the plain pointers never outlive it.
  engine::Node* node = &button;
  engine::TouchListener* self = listener.get();
  listener->onBegan = [node, self, state](const engine::Touch& touch) {
    if (!node->isVisibleInTree() || !node->hitTest(touch.location)) return false;
    // In a scrolling list the touch must also reach the list, so that a drag that starts on a
    // button still scrolls it; elsewhere the button keeps the touch to itself.
    self->swallowsTouches = !insideScrollView(*node);
    state->scrolled = false;
    if (state->faces.show) state->faces.show(true);
    return true;
  };
  listener->onMoved = [node, state](const engine::Touch& touch) {
    if (state->scrolled || !insideScrollView(*node)) return;
    const engine::Point moved = touch.location - touch.startLocation;
    if (std::hypot(moved.x, moved.y) > engine::ScrollView::kDragThreshold) {
      state->scrolled = true;
      if (state->faces.show) state->faces.show(false);
    }
  };
  listener->onEnded = [node, state](const engine::Touch& touch) {
    if (state->faces.show) state->faces.show(false);
    if (!state->scrolled && node->hitTest(touch.location) && state->faces.fire) state->faces.fire();
  };
  listener->onCancelled = [state](const engine::Touch&) {
    if (state->faces.show) state->faces.show(false);
  };
  button.addTouchListener(listener);
}

}  // namespace vorlane
