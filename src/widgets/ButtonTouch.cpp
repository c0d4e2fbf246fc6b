#include "widgets/ButtonTouch.h"

#include <memory>

namespace vorlane {

void installButtonTouch(engine::Node& button, ButtonFaces faces) {
  auto listener = engine::TouchListener::create();
  listener->swallowsTouches = true;
  auto shared = std::make_shared<ButtonFaces>(std::move(faces));
  // The node owns the listener, so the plain pointer never outlives it.
  engine::Node* node = &button;
  listener->onBegan = [node, shared](const engine::Touch& touch) {
    if (!node->isVisibleInTree() || !node->hitTest(touch.location)) return false;
    if (shared->show) shared->show(true);
    return true;
  };
  listener->onEnded = [node, shared](const engine::Touch& touch) {
    if (shared->show) shared->show(false);
    if (node->hitTest(touch.location) && shared->fire) shared->fire();
  };
  listener->onCancelled = [shared](const engine::Touch&) {
    if (shared->show) shared->show(false);
  };
  button.addTouchListener(listener);
}

}  // namespace vorlane
